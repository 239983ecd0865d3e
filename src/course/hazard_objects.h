#pragma once
// What stands on a course: zombies, breakable crates and iron sticks, fixed
// obstacles to climb (grave mounds, fences), ground waters and scenery props.
//
// What lies on the ground (a crate, a bar, a mound, a puddle) is turned
// `rotation` degrees, the line of the ground under it, with its foot at
// (x, groundY); a zombie stands upright on the highest ground under its feet.
#include <string>
#include <vector>

#include "course/scene_writer.h"

namespace gh::course {

constexpr double kZombieHalfWidth = 0.3;  // half its collider's width: the feet it stands on
constexpr int kZombieLooks = 2;
constexpr double kStickLength = 2.4;
constexpr double kMoundWidth = 4.4, kFenceWidth = 3.6;
constexpr double kWaterNarrowest = 5.0, kWaterWidest = 8.0;

struct ZombieLook {
  int look = 0;           // 0: green in purple, 1: grey in red
  bool walksLeft = true;  // towards a car coming from the left
  double speed = 5.0;
};

// A walking zombie standing at x on ground at groundY, with its six hidden body parts.
int AddZombie(SceneWriter& scene, int parent, double x, double groundY, const ZombieLook& zombie);
// A wooden crate of `size` that splits into `planks` planks and a burst of splinters.
int AddCrate(SceneWriter& scene, int parent, double x, double groundY, double rotation, double size,
             int planks, bool wheelCollide);
// An iron bar lying across the track; the wheels break it into two halves.
int AddStick(SceneWriter& scene, int parent, double x, double groundY, double rotation);
// A heaped grave with its tombstone: fixed, to be climbed over.
int AddGraveMound(SceneWriter& scene, int parent, double x, double groundY, double rotation);
// A low fallen fence lying on a bank of earth: fixed, to be climbed over.
int AddFence(SceneWriter& scene, int parent, double x, double groundY, double rotation);
// A puddle in the ground that the car drives through.
int AddGroundWater(SceneWriter& scene, int parent, double x, double groundY, double rotation, double width);

// Scenery behind the track, standing on its bottom edge: a little sunk into
// the ground, the bigger further back. No colliders.
struct Prop {
  std::string sprite;
  double width = 1, height = 1;
};
int AddBackgroundProp(SceneWriter& scene, int parent, double x, double groundY, const Prop& prop);

}  // namespace gh::course
