#include "platform/store/key_value_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/text/log.h"

namespace gh {
namespace fs = std::filesystem;
namespace {

// The whole layout of a progress file. WITHOUT ROWID: the key is the row.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// Progress is saved a handful of times per run (end of a drive, a purchase), so
// each write may afford its own synced commit. The classic rollback journal
// (DELETE) with synchronous=FULL makes every autocommitted write durable when
// it returns and leaves exactly one file at rest: no -wal/-shm companions to
// lose when a player copies, backs up or moves the save. WAL would only pay
// off with many writers or frequent writes, which the game does not have.
constexpr const char* kConfigure = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL";

// Another running copy of the game may hold the file for a moment.
constexpr int kBusyTimeoutMs = 2000;

// Files SQLite keeps beside a database; they travel with it when it is moved.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

enum class Verdict {
  Good,
  NotAStore,    // moved aside and replaced
  Unavailable,  // left alone (in use, out of memory...); the run goes on in memory
};

struct Attempt {
  Verdict verdict = Verdict::Good;
  std::string reason;
  sqlite3* db = nullptr;
  bool needsTable = false;
};

bool MeansNotAStore(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

Attempt Fail(sqlite3* db, int rc, std::string reason) {
  Attempt a;
  a.verdict = MeansNotAStore(rc) ? Verdict::NotAStore : Verdict::Unavailable;
  a.reason = std::move(reason) + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
  sqlite3_close_v2(db);
  return a;
}

Attempt Refuse(sqlite3* db, std::string reason) {
  sqlite3_close_v2(db);
  Attempt a;
  a.verdict = Verdict::NotAStore;
  a.reason = std::move(reason);
  return a;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Runs a read-only query; `row` sees each row. Returns the final SQLite code.
template <class RowFn>
int Query(sqlite3* db, const char* sql, RowFn row) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    row(s);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reading a file written by something else: its schema must not run code of
// its own when the game writes to it.
void Harden(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// Checks that an existing file is sound and laid out as a progress store.
// SQLite first finishes or undoes a write cut short by a crash, from its
// journal; beyond that only reads, so a refused file is moved aside as found.
Attempt CheckExisting(sqlite3* db) {
  // Leaves another program's write-ahead log unmerged, to travel with its file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string integrity;
  int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
    if (integrity.empty()) integrity = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot be read as a database");
  if (integrity != "ok") return Refuse(db, "corrupt: " + integrity);

  int objects = 0, triggers = 0;
  rc = Query(db, "SELECT type FROM sqlite_schema", [&](sqlite3_stmt* s) {
    ++objects;
    if (ColumnText(s, 0) == "trigger") ++triggers;
  });
  if (rc != SQLITE_OK) return Fail(db, rc, "its table list cannot be read");
  if (triggers > 0) return Refuse(db, "holds triggers, which a progress store never has");

  Attempt a;
  if (objects == 0) {  // a fresh database nobody wrote to yet: ours to lay out
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.db = db;
    a.needsTable = true;
    return a;
  }
  std::string columns;
  rc = Query(db, "SELECT name, type, pk FROM pragma_table_info('ints')", [&](sqlite3_stmt* s) {
    columns += ColumnText(s, 0) + ' ' + ColumnText(s, 1) + ' ' + ColumnText(s, 2) + ';';
  });
  if (rc != SQLITE_OK) return Fail(db, rc, "its tables cannot be read");
  if (columns.empty()) return Refuse(db, "holds another program's tables");
  if (columns != "key TEXT 1;value INTEGER 0;") return Refuse(db, "its table has the wrong columns");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.db = db;
  return a;
}

Attempt OpenFile(const std::string& path, bool create) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot be opened");
  Harden(db);
  Attempt a;
  if (create) {
    a.db = db;
    a.needsTable = true;
  } else {
    a = CheckExisting(db);
    if (a.verdict != Verdict::Good) return a;
  }
  if ((rc = sqlite3_exec(a.db, kConfigure, nullptr, nullptr, nullptr)) != SQLITE_OK &&
      sqlite3_db_readonly(a.db, "main") != 1)
    return Fail(a.db, rc, "cannot be set up");
  if (a.needsTable && (rc = sqlite3_exec(a.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return Fail(a.db, rc, "cannot be laid out");
  return a;
}

bool Exists(const std::string& path) {
  std::error_code ignored;  // "not there" is an answer, not an error
  return fs::exists(fs::symlink_status(path, ignored));
}

bool NameTaken(const std::string& path) {
  if (Exists(path)) return true;
  for (const char* suffix : kCompanions)
    if (Exists(path + suffix)) return true;
  return false;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the bad file (and any journal beside it) to a free
// "<path>.corrupt-<timestamp>[-N]" name. Returns the new path, or nothing.
std::optional<std::string> MoveAside(const std::string& path, std::error_code& error) {
  std::string base = path + ".corrupt-" + Timestamp();
  std::string target = base;
  for (int n = 2; NameTaken(target); ++n) target = base + '-' + std::to_string(n);
  fs::rename(path, target, error);
  if (error) return std::nullopt;
  for (const char* suffix : kCompanions) {
    std::error_code ignored;  // the bad file itself is safe; a stuck companion is left in place
    if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ignored);
  }
  return target;
}

std::unique_ptr<KeyValueStore> InMemoryAfter(const std::string& problem) {
  LogWarning(problem + "; progress is kept in memory for this run only");
  return KeyValueStore::OpenInMemory();
}

// One use of a cached statement: bindings and state are cleared when done.
struct StatementUse {
  sqlite3_stmt* s;
  explicit StatementUse(sqlite3_stmt* statement) : s(statement) {}
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  // Keys are data, bound as text, never part of the SQL.
  bool BindKey(const std::string& key) {
    if (key.size() > static_cast<size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
  }
};

// A value from a hand-edited file that is not a 32-bit whole number reads as absent.
std::optional<int32_t> ReadInt(sqlite3_stmt* s, int column) {
  if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 v = sqlite3_column_int64(s, column);
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
  if (db_)
    sqlite3_commit_hook(
        db_,
        [](void* self) {
          ++static_cast<KeyValueStore*>(self)->commits_;
          return 0;  // let the commit go ahead
        },
        this);
}

KeyValueStore::~KeyValueStore() {
  for (sqlite3_stmt* s : {get_, set_, all_, deleteAll_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

bool KeyValueStore::Prepare() {
  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT value FROM ints WHERE key = ?1", &get_) &&
         prepare("INSERT OR REPLACE INTO ints (key, value) VALUES (?1, ?2)", &set_) &&
         prepare("SELECT key, value FROM ints ORDER BY key", &all_) &&
         prepare("DELETE FROM ints", &deleteAll_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
  if (path.empty()) return InMemoryAfter("no file given for the progress store");
  // A leading ':' would make SQLite read the name as a special one (":memory:").
  std::string file = path[0] == ':' ? "./" + path : path;

  std::error_code error;
  fs::path folder = fs::path(file).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error)
    return InMemoryAfter("cannot create the folder " + folder.string() + " for progress: " + error.message());

  if (Exists(file)) {
    Attempt existing = OpenFile(file, false);
    if (existing.verdict == Verdict::Unavailable)
      return InMemoryAfter("progress store " + path + " cannot be used now, " + existing.reason +
                           "; it is left untouched");
    if (existing.verdict == Verdict::NotAStore) {
      std::optional<std::string> moved = MoveAside(file, error);
      if (!moved)
        return InMemoryAfter("progress store " + path + " is not a valid store, " + existing.reason +
                             ", and cannot be moved aside: " + error.message() + "; it is left untouched");
      LogWarning("progress store " + path + " is not a valid store, " + existing.reason + "; moved it to " +
                 *moved + " and started an empty store");
    } else {
      auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(existing.db, path));
      if (!store->Prepare()) return InMemoryAfter("progress store " + path + " cannot be prepared");
      if (sqlite3_db_readonly(existing.db, "main") == 1)
        LogWarning("progress store " + path + " is read-only; progress made in this run will not be saved");
      return store;
    }
  }

  Attempt fresh = OpenFile(file, true);
  if (fresh.verdict != Verdict::Good)
    return InMemoryAfter("cannot create the progress store " + path + ", " + fresh.reason);
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(fresh.db, path));
  if (!store->Prepare()) return InMemoryAfter("progress store " + path + " cannot be prepared");
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(db, std::string()));
  // Only running out of memory can fail here; the calls below then warn and go on.
  if (db) sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (db && !store->Prepare()) LogWarning("in-memory progress store cannot be prepared");
  return store;
}

void KeyValueStore::Warn(const char* doing, const std::string& key) const {
  std::string where = path_.empty() ? "in memory" : path_;
  LogWarning("progress store " + where + ": cannot " + doing + (key.empty() ? "" : " \"" + key + "\"") +
             ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

std::optional<int32_t> KeyValueStore::Lookup(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (!get_) return std::nullopt;
  StatementUse use(get_);
  if (!use.BindKey(key)) return std::nullopt;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return ReadInt(get_, 0);
  if (rc != SQLITE_DONE) Warn("read", key);
  return std::nullopt;
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return Lookup(key).value_or(defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

void KeyValueStore::Committed() const {
  if (batchDepth_ == 0 && commitListener_) commitListener_();
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  if (!set_) return Warn("save", key);
  StatementUse use(set_);
  if (!use.BindKey(key) || sqlite3_bind_int(set_, 2, value) != SQLITE_OK || sqlite3_step(set_) != SQLITE_DONE)
    return Warn("save", key);
  Committed();
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (!deleteAll_) return Warn("delete all progress", {});
  StatementUse use(deleteAll_);
  if (sqlite3_step(deleteAll_) != SQLITE_DONE) return Warn("delete all progress", {});
  Committed();
}

void KeyValueStore::BeginBatch() {
  std::lock_guard lock(mutex_);
  if (batchDepth_++ > 0 || !db_) return;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    Warn("start a batch of saves", {});
}

void KeyValueStore::EndBatch() {
  std::lock_guard lock(mutex_);
  if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return;
  if (sqlite3_get_autocommit(db_)) return;  // the batch never began, or SQLite rolled it back
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Warn("commit a batch of saves", {});
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  Committed();
}

std::vector<std::pair<std::string, int32_t>> KeyValueStore::All() const {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, int32_t>> entries;
  if (!all_) return entries;
  StatementUse use(all_);
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const char* key = static_cast<const char*>(sqlite3_column_blob(all_, 0));
    std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
    if (std::optional<int32_t> v = ReadInt(all_, 1)) entries.emplace_back(std::move(keyText), *v);
  }
  if (rc != SQLITE_DONE) Warn("list", {});
  return entries;
}

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "gravehill").string();
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute())
    return (fs::path(home) / ".local" / "share" / "gravehill").string();
  return {};
}

std::string StorePathIn(const std::string& dir) { return (fs::path(dir) / "progress.db").string(); }

namespace {
struct GameStoreSlot {
  std::mutex mutex;
  std::unique_ptr<KeyValueStore> store;
};
GameStoreSlot& TheGameStore() {
  static GameStoreSlot slot;
  return slot;
}
}  // namespace

KeyValueStore& GameStore() {
  GameStoreSlot& slot = TheGameStore();
  std::lock_guard lock(slot.mutex);
  if (!slot.store) slot.store = KeyValueStore::OpenInMemory();
  return *slot.store;
}

void InstallGameStore(std::unique_ptr<KeyValueStore> store) {
  GameStoreSlot& slot = TheGameStore();
  std::lock_guard lock(slot.mutex);
  slot.store = std::move(store);
}

}  // namespace gh
