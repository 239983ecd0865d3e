/*
 * Builds what stands or lies on a course as scene objects: zombies, crates, iron sticks, bumps,
 * puddles and scenery. Each Add function for one of these puts a root under `parent`, adds any
 * children, and returns the root's id. Things that come apart carry their pieces from the start as
 * inactive children with bodies of their own. What lies on a slope is placed through OnGround and
 * turned with it, while zombies and scenery stand upright on groundY. A component that refers to
 * other objects is added after them, because it needs their ids.
 */
#include "course/hazard_objects.h"

#include <algorithm>
#include <cmath>

#include "course/python_number.h"
#include "names/shared_names.h"

namespace gh::course {
namespace {

constexpr double kZombieHeight = 1.9;
constexpr int kZombieOrder = 3;  // behind the car (4), in front of the terrain
constexpr const char* kLookPrefix[kZombieLooks] = {"zombie", "zombie2"};
constexpr double kBumpSink = 0.05;  // a bump's feet a little into the ground
constexpr double kWaterSink = 0.1;  // a puddle's middle line below the ground

JsonOut Sprite(const std::string& sprite, JsonOut size, int order) {
  return Component("SpriteRenderer")
      .Set("sprite", sprite)
      .Set("size", std::move(size))
      .Set("sortingOrder", order);
}

// The path is put together from look and part: "zombie2" and "leg" give sprites/zombie2_leg.svg,
// so every look needs a picture for each part named below.
JsonOut ZombieSprite(const char* look, const char* part, double w, double h, int order, bool flip) {
  return Sprite(std::string("sprites/") + look + "_" + part + ".svg", JsonOut::Reals({w, h}), order)
      .Set("flipX", flip);
}

// Where an object's origin goes when its foot, `lift` below the origin in its
// own frame, lies at (x, groundY) on ground turned `rotation` degrees.
std::vector<double> OnGround(double x, double groundY, double rotation, double lift) {
  // The shift runs along the object's own up direction: a rotation of 30 degrees and a lift of 1
  // move the origin 0.5 to the left and 0.87 up. A negative lift puts the origin below the surface
  // instead, which the bumps and puddles use.
  const double a = Radians(rotation);
  return {x - lift * std::sin(a), groundY + lift * std::cos(a), 0};
}

// A climbable bump's outline: gentle flanks, a flat top, a foot sunk into the ground.
JsonOut Bump(double width, double height) {
  // For a width of 4 and a height of 0.75 the flat top runs from -0.7 to 0.7 and each flank climbs
  // the 0.75 over a run of 1.3. The base goes 0.8 below the origin, so the outline stays closed
  // where the ground falls away under it.
  const double w = width / 2, h = height;
  return JsonOut::Points({{-w, -0.8}, {w, -0.8}, {w, 0.0}, {w * 0.35, h}, {-w * 0.35, h}, {-w, 0.0}});
}

// The zombie art faces left; a zombie that walks to -x is turned by 180
// degrees, and its pieces are written in that turned frame so they still
// stand upright.
struct Frame {
  bool turned;
  // A position given upright; 0 stays 0 when turned.
  std::vector<double> At(double x, double y) const {
    // A half turn negates both coordinates, so (0.06, -0.76) is written as (-0.06, 0.76). The
    // tests for 0 keep a negative zero out of the scene.
    if (!turned) return {x, y, 0.0};
    return {x == 0 ? 0.0 : -x, y == 0 ? 0.0 : -y, 0.0};
  }
  // The added 180 completes the parent's half turn to a full one, so the piece ends up at the
  // angle given.
  double Turn(double degrees) const { return turned ? degrees + 180 : degrees; }
};

// A pivot at a hip or shoulder with its sprite hanging below.
int AddLimb(SceneWriter& scene, int parent, const std::string& name, const char* look, const char* part,
            double pivotX, double pivotY, double w, double h, double rest, int order, bool flip) {
  // The joint is an object of its own, so turning it swings the limb about its upper end and not
  // about the middle of its picture.
  const int pivot = scene.Add(NewObject(name).Parent(parent).At({pivotX, pivotY}).Turned(rest));
  // The picture overlaps the joint by 0.03: a leg 0.72 long has its centre at -0.33 and runs from
  // 0.03 above the pivot to 0.69 below it.
  scene.Add(NewObject(name + "Sprite")
                .Parent(pivot)
                .At({0, -h / 2 + 0.03, 0})
                .Components({ZombieSprite(look, part, w, h, order, flip)}));
  return pivot;
}

// One piece of a zombie that falls apart. The position is the upright one, measured from the
// zombie's middle, and must go through Frame::At before it is written under the turned root.
struct BodyPart {
  const char* name;
  double x, y;
  const char* sprite;
  double w, h;
  int mass;
};

}  // namespace

int AddZombie(SceneWriter& scene, int parent, double x, double groundY, const ZombieLook& zombie) {
  // A look past the last one wraps round to the first.
  const char* prefix = kLookPrefix[zombie.look % kZombieLooks];
  const Frame frame{zombie.walksLeft};
  const bool flip = !zombie.walksLeft;  // the art faces left
  // Flipping a picture does not move its object, so each x offset and arm angle is written for art
  // that faces left and mirrored with this sign: the head's -0.04 becomes 0.04 on a zombie that
  // walks right.
  const int side = flip ? -1 : 1;       // the art's forward x, before a flip
  // The origin is the middle of the 1.9 tall figure, 0.95 above the ground. Fixed rotation keeps
  // the body from tipping over on slopes, and the box is centred on the origin, so the half turn
  // of a zombie walking left does not change its outline.
  const int root = scene.Add(
      NewObject("Zombie")
          .Parent(parent)
          .Tag(names::tag::kZombie)
          .At({x, groundY + kZombieHeight / 2, 0})
          .Turned(zombie.walksLeft ? 180.0 : 0.0)
          .Components({
              Component("RigidBody").Set("mass", 60).Set("fixedRotation", true).Set("linearDamping", 0.5),
              Component("BoxCollider")
                  .Set("size", JsonOut::Reals({0.6, kZombieHeight - 0.05}))
                  .Set("friction", 0.7),
              Component("Zombie").Set("speed", zombie.speed),
          }));
  // The walking figure: upright again inside the turned zombie.
  const int body = scene.Add(NewObject("Figure").Parent(root).Turned(zombie.walksLeft ? 180.0 : 0.0));
  // The back limbs get the sorting order one below the torso's, so the torso covers them where
  // they join. The ids of all four limbs are kept for ZombieWalk.
  const int backLeg = AddLimb(scene, body, "BackLeg", prefix, "leg", 0.06 * side, -0.25, 0.22, 0.72, 0,
                              kZombieOrder - 1, flip);
  const int frontLeg =
      AddLimb(scene, body, "FrontLeg", prefix, "leg", -0.04 * side, -0.25, 0.22, 0.72, 0, kZombieOrder, flip);
  // A limb hangs straight down at 0 degrees. At -70 it reaches forward to the left, and for a
  // zombie walking right the sign turns this into 70, forward to the right.
  const int backArm = AddLimb(scene, body, "BackArm", prefix, "arm", -0.02 * side, 0.4, 0.16, 0.46,
                              -70 * side, kZombieOrder - 1, flip);
  scene.Add(NewObject("Torso")
                .Parent(body)
                .At({0, 0.1, 0})
                .Components({ZombieSprite(prefix, "torso", 0.48, 0.78, kZombieOrder, flip)}));
  scene.Add(NewObject("Head")
                .Parent(body)
                .At({-0.04 * side, 0.69, 0})
                .Components({ZombieSprite(prefix, "head", 0.5, 0.5, kZombieOrder, flip)}));
  const int frontArm = AddLimb(scene, body, "FrontArm", prefix, "arm", -0.08 * side, 0.38, 0.16, 0.46,
                               -80 * side, kZombieOrder, flip);
  // Added to the figure only now, because it refers to limbs that had no ids when the figure
  // itself was made.
  scene.AddComponent(body, Component("ZombieWalk")
                               .Set("frontLeg", JsonOut::Ref(frontLeg))
                               .Set("backLeg", JsonOut::Ref(backLeg))
                               .Set("frontArm", JsonOut::Ref(frontArm))
                               .Set("backArm", JsonOut::Ref(backArm)));

  // The body parts it falls apart into: hidden until the hit.
  namespace child = names::child;
  // The pieces lie where the walking figure shows them, so the change from figure to pieces does
  // not jump. Head and torso repeat its positions, and each leg is split in two: the thigh covers
  // -0.255 to -0.585 and the foot -0.58 to -0.94, against -0.22 to -0.94 for the whole leg. Change
  // the figure and these rows together.
  const BodyPart parts[] = {
      {child::kZombieHead, -0.04 * side, 0.69, "head", 0.5, 0.5, 4},
      {child::kZombieLeftFoot, 0.06 * side, -0.76, "foot", 0.22, 0.36, 4},
      {child::kZombieRightFoot, -0.04 * side, -0.76, "foot", 0.22, 0.36, 4},
      {child::kZombieLeftHip, 0.06 * side, -0.42, "thigh", 0.22, 0.33, 5},
      {child::kZombieRightHip, -0.04 * side, -0.42, "thigh", 0.22, 0.33, 5},
      {child::kZombieBody, 0, 0.1, "torso", 0.48, 0.78, 18},
  };
  // Entry i belongs to parts[i], so both arrays must keep the same order and length. The shapes
  // are a little smaller than their pictures.
  const JsonOut colliders[] = {
      Component("CircleCollider").Set("radius", 0.2),
      Component("BoxCollider").Set("size", JsonOut::Reals({0.18, 0.3})),
      Component("BoxCollider").Set("size", JsonOut::Reals({0.18, 0.3})),
      Component("BoxCollider").Set("size", JsonOut::Reals({0.18, 0.26})),
      Component("BoxCollider").Set("size", JsonOut::Reals({0.18, 0.26})),
      Component("BoxCollider").Set("size", JsonOut::Reals({0.4, 0.66})),
  };
  // The pieces hang from the root and not from the upright figure, so the root's half turn has to
  // be undone for each of them, in position and in angle.
  for (size_t i = 0; i < std::size(parts); ++i) {
    const BodyPart& p = parts[i];
    const int id = scene.Add(NewObject(p.name)
                                 .Parent(root)
                                 .Active(false)
                                 .At(frame.At(p.x, p.y))
                                 .Turned(frame.Turn(0))
                                 .Components({
                                     Component("RigidBody").Set("mass", p.mass).Set("angularDamping", 0.2),
                                     colliders[i],
                                     ZombieSprite(prefix, p.sprite, p.w, p.h, kZombieOrder, flip),
                                     Component("ZombieBodyPart"),
                                 }));
    // This relies on the torso being the last row of `parts`. The torso piece already stands
    // upright, so the arm's position is written plainly, without Frame::At.
    if (i + 1 == std::size(parts))  // the body keeps an arm
      scene.Add(NewObject("Arm")
                    .Parent(id)
                    .At({-0.1 * side, 0.12, 0})
                    .Turned(60.0 * side)
                    .Components({ZombieSprite(prefix, "arm", 0.16, 0.46, kZombieOrder, flip)}));
  }
  return root;
}

int AddCrate(SceneWriter& scene, int parent, double x, double groundY, double rotation, double size,
             int planks, bool wheelCollide) {
  // The mass grows with the area: 30 at size 1, 120 at size 2. The origin is the crate's centre,
  // half its size above the ground along the slope's normal.
  const int root = scene.Add(
      NewObject("Crate")
          .Parent(parent)
          .Tag(names::tag::kDestroyableObject)
          .At(OnGround(x, groundY, rotation, size / 2))
          .Turned(rotation)
          .Components({
              Component("RigidBody").Set("mass", 30 * size * size).Set("angularDamping", 0.3),
              Component("BoxCollider").Set("size", JsonOut::Reals({size, size})).Set("friction", 0.8),
              Sprite("sprites/crate.svg", JsonOut::Reals({size, size}), 2),
          }));
  for (int i = 1; i <= planks; ++i) {
    // Each plank sits in the middle of its own band, counted from the bottom: size 1 with 4 planks
    // gives -0.375, -0.125, 0.125 and 0.375. With 0 planks the loop does not run, so nothing is
    // divided by zero.
    const double y = -size / 2 + size * (i - 0.5) / planks;
    // Odd planks lean by -4 degrees and even ones by 4, so the stack looks broken. The colliders
    // take only 60 percent of a band's height, which leaves room between neighbours.
    const int tilt = (i % 2 ? -1 : 1) * 4;
    scene.Add(NewObject("part_" + std::to_string(i))
                  .Parent(root)
                  .Active(false)
                  .At({0, y, 0})
                  .Turned(static_cast<double>(tilt))
                  .Components({
                      Component("RigidBody").Set("mass", 3).Set("angularDamping", 0.2),
                      Component("BoxCollider")
                          .Set("size", JsonOut::Reals({size * 0.95, size / planks * 0.6}))
                          .Set("friction", 0.8),
                      Sprite("sprites/crate_plank.svg", JsonOut::Reals({size, size / planks * 0.9}), 2),
                      Component("DestroyableObjectPart"),
                  }));
  }
  // With an emission rate of 0 nothing streams out by itself. The 24 splinters asked for below fit
  // under the limit of 30 particles, so raise both together.
  const int splinters = scene.Add(NewObject("Splinters")
                                      .Parent(root)
                                      .Active(false)
                                      .Components({Component("ParticleSystem")
                                                       .Set("emissionRate", 0)
                                                       .Set("startColor", "#ffffff")
                                                       .Set("startSize", 0.28)
                                                       .Set("startLifetime", 1.1)
                                                       .Set("startSpeed", 6)
                                                       .Set("direction", 90)
                                                       .Set("spread", 200)
                                                       .Set("gravity", JsonOut::Wholes({0, -14}))
                                                       .Set("maxParticles", 30)
                                                       .Set("sprite", "sprites/splinter.svg")
                                                       .Set("sortingOrder", 5)
                                                       .Set("growth", 0.6)}));
  // partCount has to equal the number of part_ children made above, which are numbered from 1. The
  // component comes last because it refers to the splinters object.
  scene.AddComponent(root, Component("DestroyableObject")
                               .Set("partCount", planks)
                               .Set("wheelCollide", wheelCollide)
                               .Set("splinters", JsonOut::Ref(splinters))
                               .Set("splinterCount", 24));
  return root;
}

int AddStick(SceneWriter& scene, int parent, double x, double groundY, double rotation) {
  const double length = kStickLength, thickness = 0.24;
  // The origin is 0.14 above the ground, half the thickness plus 0.02, so the stick starts just
  // clear of the surface. Its DestroyableObject can go in at once, since it refers to no child;
  // the count of 2 matches the loop below.
  const int root = scene.Add(
      NewObject("IronStick")
          .Parent(parent)
          .Tag(names::tag::kDestroyableStick)
          .At(OnGround(x, groundY, rotation, thickness / 2 + 0.02))
          .Turned(rotation)
          .Components({
              Component("RigidBody").Set("mass", 25).Set("angularDamping", 0.3),
              Component("BoxCollider").Set("size", JsonOut::Reals({length, thickness})).Set("friction", 0.9),
              Sprite("sprites/iron_stick.svg", JsonOut::Reals({length, thickness}), 2),
              Component("DestroyableObject").Set("partCount", 2).Set("wheelCollide", true),
          }));
  for (int i = 1; i <= 2; ++i) {
    // Each half is centred a quarter of the length from the middle. The tilts of -6 and 6 lower
    // the inner ends, so the broken stick sags into a shallow V, and colliders at 90 percent of a
    // half's length leave a gap at the break.
    const double dx = i == 1 ? -length / 4 : length / 4;
    scene.Add(NewObject("part_" + std::to_string(i))
                  .Parent(root)
                  .Active(false)
                  .At({dx, 0, 0})
                  .Turned(i == 1 ? -6.0 : 6.0)
                  .Components({
                      Component("RigidBody").Set("mass", 10).Set("angularDamping", 0.2),
                      Component("BoxCollider")
                          .Set("size", JsonOut::Reals({length / 2 * 0.9, thickness}))
                          .Set("friction", 0.9),
                      Sprite("sprites/iron_stick.svg", JsonOut::Reals({length / 2, thickness}), 2),
                      Component("DestroyableObjectPart"),
                  }));
  }
  return root;
}

namespace {

// A fixed bump to climb with its two pictures: the earth and what lies on it.
struct BumpArt {
  // Positions are in the bump's own frame. Only width and height shape the collider, so a change
  // to the picture sizes leaves the climb as it was, and the two must be matched by hand.
  const char* name;
  double width, height;
  const char* earthName;
  double earthY, earthW, earthH;
  const char* topName;
  const char* topSprite;
  double topX, topY, topZ, topRotation, topW, topH;
  int topOrder;
};

int AddBump(SceneWriter& scene, int parent, double x, double groundY, double rotation, const BumpArt& art) {
  // The negative lift puts the origin 0.05 below the surface, so the feet of the flanks are buried
  // and a wheel meets a slope instead of a step.
  const int root = scene.Add(
      NewObject(art.name)
          .Parent(parent)
          .Tag(names::tag::kNondestroyableObject)
          .At(OnGround(x, groundY, rotation, -kBumpSink))
          .Turned(rotation)
          .Components({
              Component("RigidBody").Set("bodyType", 2),
              Component("PolygonCollider").Set("points", Bump(art.width, art.height)).Set("friction", 1.0),
          }));
  scene.Add(
      NewObject(art.earthName)
          .Parent(root)
          .At({0, art.earthY, 0})
          .Components({Sprite("sprites/grave_mound.svg", JsonOut::Reals({art.earthW, art.earthH}), 1)}));
  scene.Add(NewObject(art.topName)
                .Parent(root)
                .At({art.topX, art.topY, art.topZ})
                .Turned(art.topRotation)
                .Components({Sprite(art.topSprite, JsonOut::Reals({art.topW, art.topH}), art.topOrder)}));
  return root;
}

}  // namespace

int AddGraveMound(SceneWriter& scene, int parent, double x, double groundY, double rotation) {
  // The values follow the field order of BumpArt. The tombstone is drawn at -1, behind the earth
  // at 1, which hides its lower edge: the stone starts at 0.35 while the earth reaches up to 0.8.
  // It has no collider, so only the mound is climbed.
  static const BumpArt kMound = {
      "GraveMound", kMoundWidth, 0.75, "Earth", 0.3, 4.6, 1.0, "Tombstone", "sprites/tombstone.svg",
      0.9,          1.05,        0.5,  -6,      1.1, 1.4, -1};
  return AddBump(scene, parent, x, groundY, rotation, kMound);
}

int AddFence(SceneWriter& scene, int parent, double x, double groundY, double rotation) {
  // The rails are a picture only; what a car climbs is the bank's outline, 0.55 high.
  static const BumpArt kFence = {
      "Fence", kFenceWidth, 0.55, "Bank", 0.2, 3.8,  0.75, "Rails", "sprites/fence.svg",
      0,       0.75,        0.2,  8,      2.6, 0.85, 1};
  return AddBump(scene, parent, x, groundY, rotation, kFence);
}

int AddGroundWater(SceneWriter& scene, int parent, double x, double groundY, double rotation, double width) {
  // There is no body or collider here, so the puddle is just a tagged picture and does not stop a
  // car. Its height is a fifth of its width: 5 wide gives 1 tall.
  return scene.Add(NewObject("Puddle")
                       .Parent(parent)
                       .Tag(names::tag::kGroundWater)
                       .At(OnGround(x, groundY, rotation, -kWaterSink))
                       .Turned(rotation)
                       .Components({Sprite("sprites/puddle.svg", JsonOut::Reals({width, width * 0.2}), 1)}));
}

int AddBackgroundProp(SceneWriter& scene, int parent, double x, double groundY, const Prop& prop) {
  // Together with the 0.2 taken off below, this sinks the foot of the picture into the ground: a
  // prop 5 tall has its centre 2.0 above the ground and its lower edge 0.5 under it.
  const double lift = prop.height * 0.44;
  // Wider props are set deeper, from 1 up to a limit of 3: a width of 2 gives 2, and 4 or more
  // gives 3.
  const double depth = Round(1.0 + std::min(2.0, prop.width / 2), 2);
  return scene.Add(NewObject("Prop")
                       .Parent(parent)
                       .Tag(names::tag::kBackground)
                       .At({x, groundY + lift - 0.2, depth})
                       .Components({Sprite(prop.sprite, JsonOut::Reals({prop.width, prop.height}), -2)}));
}

}  // namespace gh::course
