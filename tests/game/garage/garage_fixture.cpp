/*
 * Runs the garage scene for the tests: builds a world, loads the scene, taps its controls and
 * reads back labels, marks and controller fields. Scene lookups by path go through At, which
 * throws with the path when nothing is there, so a renamed object is reported by name. The advert
 * slots and mode live outside the world, so they are reset before each scene load and again at the
 * end, and no test inherits another's adverts.
 */
#include "game/garage/garage_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "garage/catalogue.h"
#include "garage/garage_manager.h"
#include "platform/ads/advert_presenter.h"
#include "platform/audio/audio_device.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/ui/focus_group.h"
#include "platform/ui/text_label.h"
#include "services/ad_manager.h"

namespace gh::test {

void ResetAdverts() {
  SetAdMode(AdMode::On);
  AdManager::interstitialStartRace.reset();
  AdManager::interstitialFinishRace.reset();
  AdManager::rewarded.reset();
}

GarageFixture::GarageFixture() {
  AudioDevice::Get().SetMuted(true);
  ResetAdverts();
  world.System<AdvertPresenter>();
  world.LoadSceneNow("Garage");
}

// The body runs before the members are destroyed, so the slots are emptied while the world still
// exists.
GarageFixture::~GarageFixture() { ResetAdverts(); }

GarageManager& GarageFixture::gm() { return *At("GarageManager").Get<GarageManager>(); }

CarController* GarageFixture::DisplayCar() { return gm().displayCar(); }

SceneObject& GarageFixture::At(const std::string& path) {
  SceneObject* o = world.FindByPath(path);
  if (!o) throw std::runtime_error("no object '" + path + "' in the garage");
  return *o;
}

std::string GarageFixture::Text(const std::string& path) {
  TextLabel* label = At(path).Get<TextLabel>();
  if (!label) throw std::runtime_error("'" + path + "' is no label");
  return label->text();
}

json GarageFixture::StateJson(const char* field) {
  const FieldInfo* info = gm().type().FindField(field);
  if (!info) throw std::runtime_error(std::string("the garage shows no field ") + field);
  return info->Write(gm());
}

void GarageFixture::Click(const std::string& target) {
  SceneObject* o = FindTarget(world, target);
  // A failed assertion returns from Click only; the calling test goes on without the tap.
  ASSERT_TRUE(o && o->live()) << target << " is not on the screen";
  // On the control's centre, where a finger would tap it.
  Vec2 at;
  if (const RectControl* rect = o->Get<RectControl>()) at = rect->rect().center();
  const PointerEvent finger{7, at.x, at.y};
  // The press may destroy the object, so the release goes through a handle and is dropped when
  // that no longer resolves.
  ObjectHandle h = o->handle();
  SendPointerDown(*o, finger);
  if (SceneObject* still = h.Get()) SendPointerUp(*still, finger);
}

ImageControl& GarageFixture::Mark(int optionId, int i) {
  // Indices start at 0 and scene names at 1: Mark(3, 0) is
  // "Canvas/Screen/WheelButton/Levels/Mark1".
  const std::string holder = optionId == 0 ? "Canvas/BuyPanel/Card/Levels" : CardPath(optionId) + "/Levels";
  return *At(holder + "/Mark" + std::to_string(i + 1)).Get<ImageControl>();
}

int GarageFixture::MarksShown(int optionId) {
  int n = 0;
  for (int i = 0; i < kMaxMarks; ++i) n += Mark(optionId, i).object().activeSelf();
  return n;
}

int GarageFixture::MarksFilled(int optionId) {
  int n = 0;
  for (int i = 0; i < kMaxMarks; ++i) {
    ImageControl& m = Mark(optionId, i);
    // Adds 0 or 1; a hidden mark that is still orange does not count.
    n += m.object().activeSelf() && m.color == kOrangeColor;
  }
  return n;
}

void GarageKeyboard::Press(SDL_Scancode key) {
  router.KeyDown(key);
  router.KeyUp(key);
  g.Frame();
}

std::string GarageKeyboard::Focused() {
  FocusSystem* focus = g.world.FindSystem<FocusSystem>();
  FocusGroup* group = focus ? focus->ActiveGroup() : nullptr;
  gh::Button* b = group ? group->focused() : nullptr;
  return b ? b->object().name() : "";
}

}  // namespace gh::test
