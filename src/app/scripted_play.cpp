#include "app/scripted_play.h"

#include <iostream>

#include "app/session.h"

namespace gh {

bool ScriptedPlay::Start(World& world) {
  try {
    if (!options_.inputFile.empty()) script_ = InputScript::Load(options_.inputFile);
    world.LoadSceneNow(StartScene(options_));
  } catch (const std::exception& e) {
    std::cerr << "gravehill: " << e.what() << "\n";
    return false;
  }
  return true;
}

void ScriptedPlay::BeforeFrame(World& world) {
  // A scene a scripted click loads replaces the old one once the clicks are done.
  World::Dispatch dispatch(world);
  script_.DeliverDue(world);
  if (options_.autopilot) pilot_.Drive(world);
}

}  // namespace gh
