/*
 * Keeps one client for the whole process, which checks the data folder and notes the start of a
 * session in a local file. ConfigureAnalytics comes first, as it sets the folder and clears the
 * flags. A check then waits in `pending` until PumpAnalytics completes it, and its continuation
 * may enable collection, which writes the line at once. Nothing locks the shared client, so all
 * calls belong on one thread.
 */
#include "platform/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/text/language.h"
#include "platform/text/log.h"

namespace gh {

namespace {

struct Client {
  std::string dataDir;
  std::string gameVersion;
  bool collecting = false;
  bool sessionRecorded = false;
  long long pumps = 0;
  std::vector<std::shared_ptr<DependencyCheck>> pending;
};

Client& TheClient() {
  static Client client;
  return client;
}

// Makes the folder as a side effect; one that is already there is no error.
DependencyStatus CheckDataDir(const std::string& dir) {
  if (dir.empty()) return DependencyStatus::UnavailableMissing;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || ::access(dir.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
  return DependencyStatus::Available;
}

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Appends one whole line in a single write, so lines of runs sharing the
// folder never interleave; the file is made if absent. A link at its name is
// not followed: the line would land in whatever file it points to.
bool AppendLine(const std::string& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ssize_t written = ::write(fd, line.data(), line.size());
  bool ok = written == static_cast<ssize_t>(line.size());
  // The file is closed even after a failed or short write, so the descriptor is not leaked.
  return ::close(fd) == 0 && ok;
}

void RecordSessionStart(Client& c) {
  if (c.sessionRecorded || c.dataDir.empty()) return;
  // Set before the write, so a failed write is not tried again and switching collection off and on
  // adds no second line.
  c.sessionRecorded = true;
  nlohmann::json entry = {{"event", "session_start"},
                          {"time", UtcNow()},
                          {"version", c.gameVersion},
                          {"language", std::string(LanguageCode(DeviceLanguage()))}};
  const std::string path = AnalyticsFile();
  if (!AppendLine(path, entry.dump() + "\n"))
    LogWarning("analytics: cannot record the session in " + path + ": " + std::strerror(errno));
}

}  // namespace

void DependencyCheck::ContinueWith(std::function<void(DependencyStatus)> continuation) {
  if (completed_) return continuation(status_);
  // There is room for one continuation: a second one given before completion replaces the first.
  continuation_ = std::move(continuation);
}

void DependencyCheck::Complete(DependencyStatus status) {
  completed_ = true;
  status_ = status;
  if (!continuation_) return;
  // Moved out before it runs, so the check no longer holds the continuation or what it captured.
  std::function<void(DependencyStatus)> run = std::move(continuation_);
  run(status);
}

std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync() {
  auto check = std::make_shared<DependencyCheck>();
  check->startedAtPump_ = TheClient().pumps;
  TheClient().pending.push_back(check);
  return check;
}

void PumpAnalytics() {
  Client& c = TheClient();
  ++c.pumps;
  if (c.pending.empty()) return;
  // Continuations may start new checks: those wait for a later pump.
  std::vector<std::shared_ptr<DependencyCheck>> due;
  // A check started at pump count 4 is passed over when the count becomes 5 (4 < 4 fails) and
  // completes at 6 (4 < 5).
  for (auto& check : c.pending)
    if (check->startedAtPump_ < c.pumps - 1) due.push_back(check);
  // Done before any continuation runs, since one may add to `pending`.
  std::erase_if(c.pending, [&c](const auto& check) { return check->startedAtPump_ < c.pumps - 1; });
  for (auto& check : due) check->Complete(CheckDataDir(c.dataDir));
}

void SetAnalyticsCollectionEnabled(bool enabled) {
  Client& c = TheClient();
  c.collecting = enabled;
  if (enabled) RecordSessionStart(c);
}

bool AnalyticsCollectionEnabled() { return TheClient().collecting; }

// Checks still pending are kept, and complete against the new folder.
void ConfigureAnalytics(std::string dataDir, std::string gameVersion) {
  Client& c = TheClient();
  c.dataDir = std::move(dataDir);
  c.gameVersion = std::move(gameVersion);
  c.collecting = false;
  c.sessionRecorded = false;
}

std::string AnalyticsFile() {
  const std::string& dir = TheClient().dataDir;
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / "analytics.jsonl").string();
}

}  // namespace gh
