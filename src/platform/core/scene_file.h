#pragma once
// Scene files: JSON documents of objects with id, name, tag, active, parent,
// transform and components with their field values.
//
//   {"objects": [
//     {"id": 1, "name": "Car", "tag": "Car", "active": true, "parent": null,
//      "transform": {"position": [0, 2, 0], "rotation": 0, "scale": [1, 1, 1]},
//      "components": [{"type": "RigidBody", "mass": 900},
//                     {"type": "CarController", "rb": {"ref": 1}}]}]}
//
// References: {"ref": ID} names an object of the same file; {"prefab": NAME}
// names the template assets/scenes/prefabs/NAME.json, loaded once per scene
// into an inactive holder so copies can be made of it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/json_value.h"
#include "platform/core/world.h"

namespace gh {

// A parsed scene, ready to be built.
struct SceneData {
  std::string file;
  JsonDocument document;
};

// Reads and checks a scene file completely (by building it into a world that
// never runs); throws SceneError naming the fault.
SceneData ReadSceneFile(const std::string& path);
// The same for a scene's text already in memory, named `file` in errors.
SceneData ReadSceneText(const std::string& text, const std::string& file);
// Only parses the text: for scenes made by the game itself while it runs,
// where staging them checks them anyway and a second build would double the work.
SceneData ParseSceneText(std::string text, const std::string& file);
// Reads a scene file without checking it (its build checks it), kept for the
// next load while the file is unchanged, so a scene loaded again at once (a
// restart by the script or a tool) is not read twice. Only the last few
// scenes are kept; a file that is not valid JSON throws SceneError.
std::shared_ptr<const SceneData> ParseSceneFileKept(const std::string& path);
std::string ScenePath(const std::string& sceneName);

// Builds the scene's objects into the world without attaching them: no hook
// runs and nothing outside the objects is touched (physics, audio, tags)
// until the caller attaches them in the returned order. On a fault every
// object made is gone again and SceneError names the file and the fault.
std::vector<SceneObject*> StageScene(World& world, const SceneData& scene);
// Stages the scene and attaches it (creation hooks included).
void BuildScene(World& world, const SceneData& scene);

// An asynchronous load: its work is split into steps done once per frame.
struct SceneLoad {
  std::string name;
  float progress = 0;  // 0..1, the share of the work done
  bool done = false;
  std::string error;   // set when the file was refused; done stays false
  std::string reason;  // with an error: why, in words for the player (a failed download)

  // Does one slice of the work; returns true when the scene is ready to build.
  bool Advance();
  std::shared_ptr<const SceneData> data;

  SceneLoad();
  ~SceneLoad();

 private:
  struct Checker;
  std::unique_ptr<Checker> checker_;
  size_t checked_ = 0;
  int stage_ = 0;
  float fetchShare_ = 0;  // the part of the progress spent waiting for a download
  std::string path_;
};

}  // namespace gh
