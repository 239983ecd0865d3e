// CarController's scene fields, run-time state for dumps, and the operations
// that scenes and buttons can call by name.
#include <string>

#include "controls/press_button.h"
#include "controls/turn_button.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh {

// Registers each member under a string name in three groups: Field and FieldAt entries for what
// scenes supply, State entries for what only dumps show, and Method entries for what can be called
// by name. It reads and writes no car itself; it hands the builder member pointers and accessors
// that are applied to a CarController given later. The strings are separate from the C++
// identifiers, so renaming a member leaves its entry's name as it was, and changing a string
// breaks whatever looks the entry up by it.
void CarController::Describe(FieldBuilder<CarController>& f) {
  // Some of these starting values also change in play: ThrowBullet takes one from currentBullet
  // for each shot and refuses to fire below 1. With bulletPrefab left empty it returns before
  // taking a bullet.
  f.Field("inGarage", &CarController::inGarage)
      .Field("speed", &CarController::speed)
      .Field("rotationSpeed", &CarController::rotationSpeed)
      .Field("maxSpeedIndicator", &CarController::maxSpeedIndicator)
      .Field("fuelVolume", &CarController::fuelVolume)
      .Field("fuelMaxVolume", &CarController::fuelMaxVolume)
      .Field("currentHealth", &CarController::currentHealth)
      .Field("currentDefense", &CarController::currentDefense)
      .Field("currentBullet", &CarController::currentBullet)
      .Field("boostVolume", &CarController::boostVolume)
      .Field("boostMaxVolume", &CarController::boostMaxVolume)
      .Field("boostMultiplier", &CarController::boostMultiplier)
      .Field("damageMultiplier", &CarController::damageMultiplier)
      .Field("bulletPrefab", &CarController::bulletPrefab);
  // The twenty joints first, then the twenty wheel objects, set by set.
  for (int i = 0; i < kWheelSets; ++i) {
    // Names count from 1 while the arrays count from 0, matching wheelType: set 1 is frontWheel_1
    // in the scene and frontWheel[0] here, the slot PlaceAtRest reaches as wheelType - 1.
    std::string n = std::to_string(i + 1);
    using J = Ref<WheelJoint>;
    // A member pointer cannot name one array element, so a lambda picks it. It captures i by
    // value, so it keeps its own slot after the loop moves on, and the written J& return type is
    // needed because a deduced one would hand back a copy of the joint reference.
    f.FieldAt<J>(("frontWheel_" + n).c_str(), [i](CarController& c) -> J& { return c.frontWheel[i]; });
    f.FieldAt<J>(("backWheel_" + n).c_str(), [i](CarController& c) -> J& { return c.backWheel[i]; });
    // The second pair puts its suffix after the set number: frontWheel_3_2 is frontWheel2[2], the
    // second front joint of set 3.
    f.FieldAt<J>(("frontWheel_" + n + "_2").c_str(),
                 [i](CarController& c) -> J& { return c.frontWheel2[i]; });
    f.FieldAt<J>(("backWheel_" + n + "_2").c_str(), [i](CarController& c) -> J& { return c.backWheel2[i]; });
  }
  // A loop of its own keeps every joint ahead of every wheel object; merging the two loops would
  // interleave them and change the order of declaration.
  for (int i = 0; i < kWheelSets; ++i) {
    std::string n = std::to_string(i + 1);
    using O = ObjectHandle;
    // These are handles to the wheel objects themselves, apart from the joints above. PlaceAtRest
    // needs both for each wheel: the spring's stiffness and anchor from the joint, the tyre's
    // radius and position from the object. A wheel lacking either is skipped there.
    f.FieldAt<O>(("frontWheel_object_" + n).c_str(),
                 [i](CarController& c) -> O& { return c.frontWheelObject[i]; });
    f.FieldAt<O>(("backWheel_object_" + n).c_str(),
                 [i](CarController& c) -> O& { return c.backWheelObject[i]; });
    f.FieldAt<O>(("frontWheel_object_" + n + "_2").c_str(),
                 [i](CarController& c) -> O& { return c.frontWheelObject2[i]; });
    f.FieldAt<O>(("backWheel_object_" + n + "_2").c_str(),
                 [i](CarController& c) -> O& { return c.backWheelObject2[i]; });
  }
  // PlaceAtRest gives up and returns false when rb is empty, since the weight and centre of mass
  // come from that body.
  f.Field("rb", &CarController::rb)
      .Field("boostObject", &CarController::boostObject)
      .Field("gunObject", &CarController::gunObject)
      .Field("sawObject_1", &CarController::sawObject_1)
      .Field("sawObject_2", &CarController::sawObject_2);
  // Run-time state, for dumps.
  f.State("speedMin", &CarController::speedMin)
      .State("speedMax", &CarController::speedMax)
      .State("gameManager", &CarController::gameManager)
      .State("speedPointer", &CarController::speedPointer)
      .State("currentSpeedText", &CarController::currentSpeedText)
      .State("fuelPointer", &CarController::fuelPointer)
      .State("boostPointer", &CarController::boostPointer)
      .State("gasButton", &CarController::gasButton)
      .State("boostButton", &CarController::boostButton)
      .State("turnUpButton", &CarController::turnUpButton)
      .State("turnDownButton", &CarController::turnDownButton)
      .State("gunButton", &CarController::gunButton)
      .State("windZone", &CarController::windZone)
      .State("smokeParticleSystem", &CarController::smokeParticleSystem)
      .State("boostFlameParticleSystem", &CarController::boostFlameParticleSystem)
      .State("prevPosition", &CarController::prevPosition)
      .State("isOutOfFuel", &CarController::isOutOfFuel)
      .State("isEngineBroken", &CarController::isEngineBroken)
      .State("isUpsideDown", &CarController::isUpsideDown)
      .State("upsideDownSeconds", &CarController::upsideDownSeconds)
      .State("outOfServiceCause", &CarController::outOfServiceCause_)
      .State("currentSpeedIndicator", &CarController::currentSpeedIndicator)
      .State("currentVelocityX", &CarController::currentVelocityX)
      .State("gasNotPressedSeconds", &CarController::gasNotPressedSeconds)
      .State("turnUp", &CarController::turnUp)
      .State("turnDown", &CarController::turnDown)
      .State("speedCheckCount", &CarController::speedCheckCount)
      .State("speedTotal", &CarController::speedTotal)
      .State("finished", &CarController::finished)
      .State("_inactiveCountdown", &CarController::_inactiveCountdown)
      .State("wheelType", &CarController::wheelType)
      .State("frontWheelMass", &CarController::frontWheelMass)
      .State("backWheelMass", &CarController::backWheelMass)
      .State("bulletSource", &CarController::bulletSource)
      .State("fuelConsumeSqrt", &CarController::fuelConsumeSqrt);
  for (int i = 0; i < kWheelSets; ++i) {
    // FieldAt alone declares a scene field, as in the loops above; AsState turns this entry into
    // run-time state, so scale_1 to scale_5 are grouped with the dump values.
    f.FieldAt<float>(("scale_" + std::to_string(i + 1)).c_str(), [i](CarController& c) -> float& {
       return c.scales[i];
     }).AsState();
  }
  // Callers by name can arrive at any moment, so a method has to check for itself whether it may
  // act; ThrowBullet, for one, does nothing until the game has started.
  f.Method("SetWheelType", &CarController::SetWheelType)
      .Method("SetEngine", &CarController::SetEngine)
      .Method("SetFuel", &CarController::SetFuel)
      .Method("SetBoost", &CarController::SetBoost)
      .Method("SetCurrentDefense", &CarController::SetCurrentDefense)
      .Method("SetCurrentBullet", &CarController::SetCurrentBullet)
      .Method("TurnUp", &CarController::TurnUp)
      .Method("TurnUpCancel", &CarController::TurnUpCancel)
      .Method("TurnDown", &CarController::TurnDown)
      .Method("TurnDownCancel", &CarController::TurnDownCancel)
      .Method("Forward", &CarController::Forward)
      .Method("ForwardCancel", &CarController::ForwardCancel)
      .Method("Boost", &CarController::Boost)
      .Method("PauseCar", &CarController::PauseCar)
      .Method("ThrowBullet", &CarController::ThrowBullet);
}

}  // namespace gh
