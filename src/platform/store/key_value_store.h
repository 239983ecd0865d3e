#pragma once
// The player's progress: whole numbers by name (coins, best distances,
// unlocked vehicles...) kept in one SQLite file that survives every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gh {

class KeyValueStore {
 public:
  // Opens the store at `path`, creating its folder and file when absent. A
  // file that is not a store (not SQLite, corrupt, unreadable, or another
  // program's tables) is moved aside to "<path>.corrupt-<timestamp>", never
  // deleted, with a warning naming both paths; an empty store takes its place.
  // Never throws and never returns null: when no file can be used at all, the
  // store lives in memory for this run and a warning says so.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path);
  // A store that lasts as long as the object, for tests and runs without a data folder.
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  // On disk when it returns. A failed write (disk full, read-only) logs a
  // warning with the SQLite error and leaves the stored value as it was.
  void SetInt(const std::string& key, int32_t value);
  void DeleteAll();
  // Writes between BeginBatch and EndBatch land in one commit: a crash before
  // EndBatch keeps none of them, after it all of them. Batches nest; the
  // outermost EndBatch commits.
  void BeginBatch();
  void EndBatch();
  bool HasKey(const std::string& key) const;
  // Called after every write that reached the file: a save or a deletion
  // outside a batch, an outermost batch's commit. Where the file system is
  // only a copy (a browser's), the listener makes the copy last.
  void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
  // Every entry, sorted by key byte by byte.
  std::vector<std::pair<std::string, int32_t>> All() const;

  // The file behind the store; empty when it lives in memory.
  const std::string& path() const { return path_; }
  // How many transactions have been committed (tests check that saves which
  // belong together land as one).
  long long commitCount() const { return commits_; }

 private:
  KeyValueStore(sqlite3* db, std::string path);
  bool Prepare();
  // The stored whole number, or nothing when absent, unreadable or not a 32-bit value.
  std::optional<int32_t> Lookup(const std::string& key) const;
  void Warn(const char* doing, const std::string& key) const;
  void Committed() const;

  sqlite3* db_ = nullptr;
  std::string path_;
  mutable std::mutex mutex_;  // one connection and its statements, shared by callers
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int batchDepth_ = 0;
  long long commits_ = 0;
  std::function<void()> commitListener_;
};

// The writes made while it lives are committed together when it ends.
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~StoreBatch() { store_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  KeyValueStore& store_;
};

// "$XDG_DATA_HOME/gravehill" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/gravehill"; empty when neither is usable (no data folder).
std::string DefaultDataDir();
// The store file inside a data folder: "<dir>/progress.db".
std::string StorePathIn(const std::string& dir);

// The store the game reads and writes. Until one is installed, an in-memory
// store made on first use. The reference stays valid until the next install.
KeyValueStore& GameStore();
void InstallGameStore(std::unique_ptr<KeyValueStore> store);

}  // namespace gh
