#pragma once
// The analytics client. Nothing leaves the machine: with collection enabled
// the client records one line per session start (time, game version,
// language) in "analytics.jsonl" in the game's data folder, and a run
// without a data folder records nothing.
//
//   CheckAndFixDependenciesAsync()->ContinueWith([](DependencyStatus) {
//     SetAnalyticsCollectionEnabled(true);
//   });
//
// The check completes on a later frame, when the world's AnalyticsPump runs.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"

namespace gh {

enum class DependencyStatus {
  Available,              // the data folder is there and writable
  UnavailableMissing,     // the run has no data folder
  UnavailablePermission,  // the data folder cannot be made or written
};

class DependencyCheck {
 public:
  // Runs `continuation` with the status when the check completes, or at once
  // when it has completed already.
  void ContinueWith(std::function<void(DependencyStatus)> continuation);
  bool IsCompleted() const { return completed_; }
  DependencyStatus status() const { return status_; }

 private:
  friend void PumpAnalytics();
  friend std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();
  void Complete(DependencyStatus status);

  long long startedAtPump_ = 0;
  bool completed_ = false;
  DependencyStatus status_ = DependencyStatus::UnavailableMissing;
  std::function<void(DependencyStatus)> continuation_;
};

// Checks what the client needs, making the data folder where it is missing.
std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();

void SetAnalyticsCollectionEnabled(bool enabled);
bool AnalyticsCollectionEnabled();

// Starts a session: collection off and nothing recorded yet. `dataDir` empty:
// the run keeps no records.
void ConfigureAnalytics(std::string dataDir, std::string gameVersion);
// The file the session line goes to; empty without a data folder.
std::string AnalyticsFile();

// Completes the checks started before the current frame.
void PumpAnalytics();

class AnalyticsPump : public WorldSystem {
 public:
  explicit AnalyticsPump(World&) {}
  void Frame(float) override { PumpAnalytics(); }
};

}  // namespace gh
