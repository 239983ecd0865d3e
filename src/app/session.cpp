#include "app/session.h"

#include <fcntl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/run_file.h"
#include "app/screenshot_folder.h"
#include "course/road_seed.h"
#include "platform/ads/advert_presenter.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio_device.h"
#include "platform/core/assets.h"
#include "platform/core/dump.h"
#include "platform/input/haptics.h"
#include "platform/store/atomic_file.h"
#include "platform/store/folder_lock.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "platform/text/random.h"
#include "race/endless_road.h"
#include "race/ghost_file.h"
#include "race/run_sharing.h"
#include "settings/game_settings.h"

namespace gh {

namespace {
constexpr const char* kNoHomeFolder = "no home folder to keep the progress in (HOME is not set)";

// Held from the start to the end of the process: this copy alone saves in the folder.
std::unique_ptr<FolderLock>& HeldFolder() {
  static std::unique_ptr<FolderLock> lock;
  return lock;
}

bool OpenSavedProgress(const std::string& dir) {
  FolderLock::Outcome outcome;
  std::string why;
  HeldFolder() = FolderLock::Take(dir, outcome, why);
  if (outcome == FolderLock::Outcome::HeldElsewhere) {
    // The other copy's saves stay its own: this one shows the progress as it
    // is now and keeps what it does in memory.
    std::cerr << "gravehill: " << why << "; this copy saves nothing\n";
    InstallGameStore(KeyValueStore::OpenSnapshot(StorePathIn(dir), why));
    return true;
  }
  // Nobody else writes here, so a temporary file is what a killed write left.
  if (outcome == FolderLock::Outcome::Taken) RemoveStaleTemporaryFiles(GhostFolderIn(dir));
  auto store = KeyValueStore::Open(StorePathIn(dir));
  if (!store) {
    std::cerr << "gravehill: cannot open the saved progress in " << dir << "\n";
    return false;
  }
  InstallGameStore(std::move(store));
  return true;
}
}  // namespace

namespace {
// --ghost FILE: the run is read, and its road checked against --scene,
// before anything of the saved game is touched.
bool TakeRacedGhost(const Options& options) {
  if (options.ghostFile.empty()) return true;
  std::string error;
  std::optional<SharedRun> shared = ReadSharedRunFile(options.ghostFile, error);
  if (!shared) {
    std::cerr << "gravehill: --ghost " << options.ghostFile << " cannot be raced: " << error << "\n";
    return false;
  }
  const std::string road = shared->road.SceneName();
  std::error_code ec;
  if (auto scene = ResolveAsset("scenes/" + road + ".json"); !scene || !std::filesystem::exists(*scene, ec)) {
    std::cerr << "gravehill: --ghost " << options.ghostFile << " is a run of " << road
              << ", a road this game does not have\n";
    return false;
  }
  if (!options.scene.empty() && options.scene != road) {
    std::cerr << "gravehill: --ghost " << options.ghostFile << " is a run of " << road << ", not of --scene "
              << options.scene << "\n";
    return false;
  }
  // --endless and --daily choose an endless road, seed and all: the run
  // must be of that road, or its ghost would silently not be raced.
  if (options.endless || options.daily) {
    const int32_t today = TodayUtc();
    SharedRoad chosen;
    chosen.kind = SharedRoad::Kind::Endless;
    chosen.level = options.daily ? DailyLevel(today) : *options.endless;
    chosen.seed = options.daily ? DailySeed(today) : EndlessSeed(chosen.level);
    if (!(shared->road == chosen)) {
      const bool otherSeed = shared->road.kind == SharedRoad::Kind::Endless &&
                             shared->road.seed != EndlessSeed(shared->road.level);
      std::cerr << "gravehill: --ghost " << options.ghostFile << " is a run of " << road
                << (otherSeed ? " on the road of seed " + std::to_string(shared->road.seed) : "")
                << ", not of "
                << (options.daily ? "--daily (today's road)"
                                  : "--endless " + std::to_string(*options.endless))
                << "\n";
      return false;
    }
  }
  SetRacedGhost(std::move(*shared));
  return true;
}
}  // namespace

bool PrepareSession(const Options& options) {
  if (!options.assetsDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "scenes", ec)) {
      std::cerr << "gravehill: --assets " << options.assetsDir
                << " is not the game's assets folder (it has no scenes folder)\n";
      return false;
    }
    SetAssetRoot(options.assetsDir);
  }
  if (!TakeRacedGhost(options)) return false;
  if (options.seed) SeedRandom(*options.seed);
  SetAdMode(options.ads);
  // Headless runs are silent: no device is opened, players keep their state.
  AudioDevice::Get().SetMuted(options.mute || options.headless);
  // Headless runs keep no progress unless asked to, so tests and tools never
  // touch the player's saved game.
  std::string dir = options.dataDir;
  if (dir.empty() && !options.headless) dir = DefaultDataDir();
  ConfigureAnalytics(dir, GH_GAME_VERSION);
  if (dir.empty()) {
    InstallGameStore(KeyValueStore::OpenInMemory());
    // A player's window run with nowhere to save is told so on screen.
    if (!options.headless) {
      std::cerr << "gravehill: " << kNoHomeFolder << "; progress made in this run will not be saved\n";
      GameStore().SetNotSavedReason(kNoHomeFolder);
    }
  } else if (!OpenSavedProgress(dir)) {
    return false;
  }
  // The kill test follows every save through this trace (see ./fuzz --kill).
  if (const char* trace = std::getenv("GRAVEHILL_SAVE_TRACE"); trace && *trace) {
    int fd = open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) std::cerr << "gravehill: cannot write the save trace " << trace << "\n";
    GameStore().TraceSavesTo(fd);
  }
#ifdef __EMSCRIPTEN__
  // In a page the file system is a copy in memory: the page writes it through
  // to the browser's lasting storage after every commit.
  GameStore().SetCommitListener([] { EM_ASM(if (Module.ghPersist) Module.ghPersist();); });
#endif
  // --lang wins over the saved choice for this run.
  SetDeviceLanguage(options.lang.empty() ? GameSettings::ChosenLanguage() : LanguageFromCode(options.lang));
  return true;
}

std::string StartScene(const Options& options) {
  if (options.daily) {
    const int32_t today = TodayUtc();
    EndlessRoadChoice::Current() = {DailyLevel(today), DailySeed(today), today};
    return EndlessSceneName(DailyLevel(today));
  }
  if (options.endless) {
    EndlessRoadChoice::Current() = {};
    return EndlessSceneName(*options.endless);
  }
  if (!options.scene.empty()) return options.scene;
  if (const SharedRun* raced = RacedGhost()) return raced->road.ChooseForRace();
  for (const char* name : {"Garage", "Level_01_01", "Sandbox"})
    if (auto p = ResolveAsset(std::string("scenes/") + name + ".json"); p && std::filesystem::exists(*p))
      return name;
  return "Garage";
}

void InstallDesktopRunSharing(std::function<void(const std::string& notice, bool failed)> show) {
  InstallRunSharing({[show](const SharedRun& shared) {
                       const RunFileOutcome saved =
                           SaveRunBesideScreenshots(shared, ScreenshotFolder(), std::time(nullptr));
                       show(saved.notice, !saved.saved);
                     },
                     [show](const std::string& notice) { show(notice, false); }});
}

void InstallServices(World& world) {
  world.System<AdvertPresenter>();
  world.System<AnalyticsPump>();
  world.System<Haptics>().SetAllowedBy(&GameSettings::Haptics);
}

std::string DumpDocument(const World& world) {
  json doc = DumpWorld(world, GameStore().All());
  // The pulses the player felt (or would have, headless), by kind.
  if (const Haptics* haptics = world.FindSystem<Haptics>()) {
    json& sent = doc["haptics"];
    for (size_t i = 0; i < kHapticKindCount; ++i) {
      const auto kind = static_cast<HapticKind>(i);
      sent[HapticKindName(kind)] = haptics->sent(kind);
    }
  }
  return doc.dump(2) + "\n";
}

namespace {
bool WriteDump(const World& world, const std::string& path) {
  std::ofstream out(path);
  if (!out) return false;
  out << DumpDocument(world);
  return static_cast<bool>(out);
}
}  // namespace

bool WriteRequestedDump(const World& world, const Options& options) {
  if (options.dumpFile.empty() || WriteDump(world, options.dumpFile)) return true;
  std::cerr << "gravehill: cannot write the dump to " << options.dumpFile << "\n";
  return false;
}

}  // namespace gh
