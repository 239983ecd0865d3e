#pragma once
// The player's progress: whole numbers by name (coins, best distances,
// unlocked vehicles...) kept in one SQLite file that survives every run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gh {

class KeyValueStore {
 public:
  // Opens the store at `path`, creating its folder and file when absent. A
  // file that was read and is not a store (not SQLite, corrupt, or another
  // program's tables) is moved aside to "<path>.corrupt-<timestamp>", never
  // deleted, with a warning naming both paths; an empty store takes its place.
  // One that cannot be opened or read (no permission, a link to nothing, a
  // directory, in use, an I/O error) is left exactly where it is. Never throws
  // and never returns null: when no file can be used, the store lives in
  // memory for this run and a warning says so. A folder the game cannot write
  // is warned about at once.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path);
  // A store that lasts as long as the object, for tests and runs without a data folder.
  static std::unique_ptr<KeyValueStore> OpenInMemory();
  // The values of the store at `path` as they are now, in memory: a run that
  // must not save (another copy saves there) still shows the player's
  // progress. Read only, never moved or changed; empty when it cannot be read.
  // `reason` says why nothing is saved (see saveProblem()).
  static std::unique_ptr<KeyValueStore> OpenSnapshot(const std::string& path, std::string reason);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  // On disk when it returns. A write that fails (the file locked past the
  // wait, disk full, read-only) logs a warning with the SQLite error; its value
  // is kept back, read as written, and saved by the next write that succeeds
  // or when the store closes.
  void SetInt(const std::string& key, int32_t value);
  void DeleteAll();
  // Writes between BeginBatch and EndBatch land in one commit: a crash before
  // EndBatch keeps none of them, after it all of them. Batches nest; the
  // outermost EndBatch commits. Reads see the batch's writes at once. The
  // outermost BeginBatch takes the file's write lock, so what a batch reads
  // is not changed by anyone else before its writes land.
  void BeginBatch();
  void EndBatch();
  bool HasKey(const std::string& key) const;
  // Called after every write that reached the file: a save or a deletion
  // outside a batch, an outermost batch's commit. Where the file system is
  // only a copy (a browser's), the listener makes the copy last.
  void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
  // For crash tests: each save is announced on `fd` as one line before it
  // begins ("save 3 delete-all cash=120 map_index=1") and once it reached the
  // file ("saved 3"), with plain writes, so whatever was announced survives
  // the process being killed. -1 stops it.
  void TraceSavesTo(int fd) { traceFd_ = fd; }
  // Every entry, sorted by key byte by byte.
  std::vector<std::pair<std::string, int32_t>> All() const;

  // The file behind the store; empty when it lives in memory.
  const std::string& path() const { return path_; }
  // A file opened only for reading (its permissions say so): writes are
  // warned about and kept back, never saved.
  bool readOnly() const;
  // Why progress made now may not be kept, for the player to see: the
  // store lives in memory (no folder, another copy saving there, a file that
  // cannot be used), is read-only, or its last save failed. Empty while
  // saves land. `problemChanges()` counts changes of it, so a screen can
  // look every frame and fetch the text only when it changed.
  std::string saveProblem() const;
  int problemChanges() const { return problemChanges_; }
  void SetNotSavedReason(std::string reason);
  // How many transactions have been committed (tests check that saves which
  // belong together land as one).
  long long commitCount() const { return commits_; }

 private:
  KeyValueStore(sqlite3* db, std::string path);
  bool Prepare();
  void LoadKnown();
  // The stored whole number, or nothing when absent or not a number.
  std::optional<int32_t> Lookup(const std::string& key) const;
  // A stored value, clamped to 32 bits; what is not one is warned about once per key.
  std::optional<int32_t> ReadStored(sqlite3_stmt* s, int column, const std::string& key) const;
  void Warn(const char* doing, const std::string& key) const;
  std::string Where() const;  // the file, or "in memory"
  // Writes everything kept back in one transaction; false (with a warning)
  // when it could not, keeping it all back.
  bool Flush();
  bool WritePending();
  void Committed() const;
  void Trace(const std::string& line) const;

  sqlite3* db_ = nullptr;
  std::string path_;
  mutable std::mutex mutex_;  // one connection and its statements, shared by callers
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int batchDepth_ = 0;
  std::map<std::string, int32_t> pending_;  // written by the game, not yet on disk
  bool pendingDeleteAll_ = false;           // ... and a deletion of all before them
  bool keptBack_ = false;                   // a save failed since the last one that worked
  std::string saveError_;                   // ... and why
  std::string notSavedReason_;              // nothing this run does is kept, and why
  int problemChanges_ = 0;
  // The last value read or written of each key, for a read that meets a lock.
  mutable std::map<std::string, int32_t> known_;
  mutable std::set<std::string> warnedKeys_;
  long long commits_ = 0;
  std::function<void()> commitListener_;
  int traceFd_ = -1;
  long long saves_ = 0;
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
// Closes the game's store, giving the saves a lock kept back their last
// chance. The game calls it before it returns from main, while the log still
// works; a later GameStore() gets a fresh in-memory store.
void CloseGameStore();

}  // namespace gh
