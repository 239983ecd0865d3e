#pragma once
// What every run of the game sets up before its first scene: language, random
// seed, saved progress, and the scene to start in.
#include <functional>
#include <string>

#include "app/options.h"

namespace gh {

// Applies the options that do not depend on a window. Returns false (with a
// message on stderr) when the game cannot start.
bool PrepareSession(const Options& options);
std::string StartScene(const Options& options);
// Gives the world what drives the outside services (the adverts' loads and
// cards, the analytics checks, vibration by the player's setting); both
// loops call it once.
class World;
void InstallServices(World& world);
// The share button of the results saves the run beside the screenshots; `show`
// puts the notices before the player (and is told which are failures).
void InstallDesktopRunSharing(std::function<void(const std::string& notice, bool failed)> show);
// Writes the --dump document if one was asked for; false, after a message on
// stderr, when the file cannot be written.
bool WriteRequestedDump(const World& world, const Options& options);
// The --dump document as text.
std::string DumpDocument(const World& world);

int RunHeadless(const Options& options);

}  // namespace gh
