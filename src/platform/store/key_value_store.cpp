#include "platform/store/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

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

// Another running copy of the game (or a backup tool) may hold the file for a
// moment: each write waits this long for it before keeping its values back.
constexpr int kBusyTimeoutMs = 2000;

// Files SQLite keeps beside a database; they travel with it when it is moved.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

enum class Verdict {
  Good,
  NotAStore,    // read, and not a store: moved aside and replaced
  Unavailable,  // could not be opened or read (in use, no permission, I/O error, not a
                // file...): left exactly where it is; the run goes on in memory
};

struct Attempt {
  Verdict verdict = Verdict::Good;
  std::string reason;
  sqlite3* db = nullptr;
  bool needsTable = false;
};

// Only what SQLite found in the bytes it read condemns a file. Failing to open
// or read it says nothing about its content: a drive not mounted, a moment's
// I/O error or a permission can all pass.
bool MeansNotAStore(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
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

// SQLite's own objects beside the table: the index of its key (when it was
// made with row ids) and the statistics ANALYZE leaves.
bool IsOwnOrStatistics(const std::string& type, const std::string& name, const std::string& table) {
  if (type == "index" && table == "ints" && name.rfind("sqlite_autoindex_ints_", 0) == 0) return true;
  return type == "table" && name.rfind("sqlite_stat", 0) == 0;
}

bool SameWord(std::string a, const char* b) {
  for (char& c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return a == b;
}

// Whether the statement that made the table holds a CHECK clause, outside
// its quoted names: the one constraint SQLite lists nowhere else.
bool HasCheck(const std::string& sql) {
  std::string bare;
  char quote = 0;
  for (char c : sql) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '[') {
      quote = ']';
    } else {
      bare +=
          static_cast<char>(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? std::toupper(c) : ' ');
    }
  }
  return (" " + bare + " ").find(" CHECK ") != std::string::npos;
}

// The game's table as it holds its rows, however its statement was written:
// a text key that is the whole primary key, compared byte by byte, and a
// whole-number value; nothing else that could refuse or drop a write.
std::optional<std::string> TableProblem(sqlite3* db) {
  int columns = 0;
  bool key = false, value = false;
  Query(db, "PRAGMA table_xinfo(ints)", [&](sqlite3_stmt* s) {
    ++columns;
    const std::string name = ColumnText(s, 1), type = ColumnText(s, 2);
    const int pk = sqlite3_column_int(s, 5), hidden = sqlite3_column_int(s, 6);
    if (hidden == 0 && name == "key" && SameWord(type, "TEXT") && pk == 1) key = true;
    if (hidden == 0 && name == "value" && SameWord(type, "INTEGER") && pk == 0) value = true;
  });
  if (columns != 2 || !key || !value) return "its table has the wrong columns";
  int indexes = 0, foreign = 0;
  bool binaryKey = true;
  Query(db, "PRAGMA index_list(ints)", [&](sqlite3_stmt* s) {
    ++indexes;
    if (ColumnText(s, 3) != "pk") binaryKey = false;
  });
  Query(
      db,
      "SELECT coll FROM pragma_index_xinfo((SELECT name FROM pragma_index_list('ints') WHERE origin = 'pk'))"
      " WHERE key = 1",
      [&](sqlite3_stmt* s) { binaryKey = binaryKey && ColumnText(s, 0) == "BINARY"; });
  Query(db, "PRAGMA foreign_key_list(ints)", [&](sqlite3_stmt*) { ++foreign; });
  std::string sql;
  Query(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'ints'",
        [&](sqlite3_stmt* s) { sql = ColumnText(s, 0); });
  if (indexes > 1 || !binaryKey || foreign > 0 || HasCheck(sql))
    return "its table has constraints a progress store never has";
  return std::nullopt;
}

// Checks that an existing file is sound and laid out as a progress store.
// SQLite first finishes or undoes a write cut short by a crash, from its
// journal; beyond that only reads, so a refused file is moved aside as found.
Attempt CheckExisting(sqlite3* db) {
  // Leaves another program's write-ahead log unmerged, to travel with its file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The full check, not the quick one: a file whose rows are out of key order
  // passes the quick check, yet a key written to it cannot be found again.
  // A progress store is a few dozen rows, so the full check costs nothing.
  std::string integrity;
  int rc = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    if (integrity.empty()) integrity = ColumnText(s, 0);
  });
  if (rc != SQLITE_OK) return Fail(db, rc, "cannot be read as a database");
  if (integrity != "ok") return Refuse(db, "corrupt: " + integrity);

  int objects = 0, triggers = 0, extra = 0;
  bool named = false;
  rc = Query(db, "SELECT type, name, tbl_name FROM sqlite_schema", [&](sqlite3_stmt* s) {
    ++objects;
    const std::string type = ColumnText(s, 0), name = ColumnText(s, 1), table = ColumnText(s, 2);
    if (type == "trigger") ++triggers;
    if (type == "table" && name == "ints")
      named = true;
    else if (!IsOwnOrStatistics(type, name, table))
      ++extra;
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
  // Only the one table the game makes (and SQLite's own statistics about
  // it): an extra index or constraint could refuse the game's writes, or (a
  // unique index on the values) delete rows.
  if (!named) return Refuse(db, "holds another program's tables");
  if (std::optional<std::string> problem = TableProblem(db)) return Refuse(db, *problem);
  if (extra > 0) return Refuse(db, "holds tables or indexes a progress store never has");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.db = db;
  return a;
}

Attempt OpenFile(const std::string& path, bool create) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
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

// What keeps an existing name from being opened as a file, if anything: the
// file it names is left exactly as it is.
std::optional<std::string> NotAFile(const std::string& path) {
  std::error_code error;
  fs::file_status target = fs::status(path, error);
  if (!fs::exists(target)) return "it is a link to nothing (" + fs::read_symlink(path, error).string() + ")";
  // Nothing the game writes is written through a link: it could point at any
  // file the player owns. A store kept elsewhere is reached through its folder.
  if (fs::is_symlink(fs::symlink_status(path, error)))
    return "it is a link (to " + fs::read_symlink(path, error).string() +
           "), which the game does not write through; give its folder with --data-dir instead";
  if (fs::is_directory(target)) return std::string("it is a directory");
  if (!fs::is_regular_file(target)) return std::string("it is not a regular file");
  return std::nullopt;
}

// Saving needs the folder as well as the file (for the journal of each write);
// better to say so at the start than at the first save.
// Returns the problem, empty when the folder can be written.
std::string FolderReadOnly(const std::string& file) {
  fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) folder = ".";
  if (access(folder.c_str(), W_OK | X_OK) == 0) return {};
  return "the folder " + folder.string() + " of the progress store cannot be written (" +
         std::strerror(errno) + ")";
}

std::unique_ptr<KeyValueStore> InMemoryAfter(const std::string& problem) {
  LogWarning(problem + "; progress is kept in memory for this run only");
  auto store = KeyValueStore::OpenInMemory();
  store->SetNotSavedReason(problem);
  return store;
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

// A value from a hand-edited or damaged file that is not a 32-bit whole
// number: a number is clamped to the range (a fraction cut off), anything
// else reads as absent; `problem` then says what was found.
std::optional<int32_t> ReadInt(sqlite3_stmt* s, int column, std::string* problem = nullptr) {
  const int type = sqlite3_column_type(s, column);
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, column);
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    const int32_t clamped = v < 0 ? INT32_MIN : INT32_MAX;
    if (problem)
      *problem =
          "holds " + std::to_string(v) + ", outside the 32-bit range; read as " + std::to_string(clamped);
    return clamped;
  }
  if (type == SQLITE_FLOAT) {
    const double v = sqlite3_column_double(s, column);
    const auto clamped =
        static_cast<int32_t>(std::clamp(std::trunc(v), double{INT32_MIN}, double{INT32_MAX}));
    if (problem)
      *problem = "holds " + std::to_string(v) + ", not a whole number; read as " + std::to_string(clamped);
    return clamped;
  }
  if (problem)
    *problem = type == SQLITE_TEXT
                   ? "holds the text '" + ColumnText(s, column).substr(0, 40) + "', not a number"
               : type == SQLITE_BLOB ? std::string("holds bytes, not a number")
                                     : std::string("holds no value");
  if (problem) *problem += "; read as absent";
  return std::nullopt;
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
  // Writes a lock kept back get their last chance at exit.
  if ((!pending_.empty() || pendingDeleteAll_) && !Flush())
    LogWarning("progress store " + Where() + ": " + std::to_string(pending_.size()) +
               " saved values could not be written before the game closed");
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
    if (std::optional<std::string> why = NotAFile(file))
      return InMemoryAfter("progress store " + path + " cannot be used now, " + *why +
                           "; it is left untouched");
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
      std::string readOnly = sqlite3_db_readonly(existing.db, "main") == 1
                                 ? "progress store " + path + " is read-only"
                                 : FolderReadOnly(file);
      if (!readOnly.empty()) {
        LogWarning(readOnly + "; progress made in this run will not be saved");
        store->SetNotSavedReason(readOnly);
      }
      store->LoadKnown();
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

std::unique_ptr<KeyValueStore> KeyValueStore::OpenSnapshot(const std::string& path, std::string reason) {
  auto store = OpenInMemory();
  store->SetNotSavedReason(std::move(reason));
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
    Harden(db);
    StoreBatch batch(*store);
    Query(db, "SELECT key, value FROM ints", [&](sqlite3_stmt* s) {
      if (std::optional<int32_t> v = ReadInt(s, 1)) store->SetInt(ColumnText(s, 0), *v);
    });
  }
  sqlite3_close_v2(db);
  return store;
}

void KeyValueStore::SetNotSavedReason(std::string reason) {
  std::lock_guard lock(mutex_);
  notSavedReason_ = std::move(reason);
  ++problemChanges_;
}

std::string KeyValueStore::saveProblem() const {
  std::lock_guard lock(mutex_);
  if (!notSavedReason_.empty()) return notSavedReason_;
  if (keptBack_) return "the last save could not be written (" + saveError_ + ")";
  return {};
}

bool KeyValueStore::readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

std::string KeyValueStore::Where() const { return path_.empty() ? "in memory" : path_; }

void KeyValueStore::Warn(const char* doing, const std::string& key) const {
  LogWarning("progress store " + Where() + ": cannot " + doing + (key.empty() ? "" : " \"" + key + "\"") +
             ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

void KeyValueStore::LoadKnown() {
  for (auto& [key, value] : All()) known_[key] = value;
}

std::optional<int32_t> KeyValueStore::ReadStored(sqlite3_stmt* s, int column, const std::string& key) const {
  std::string problem;
  std::optional<int32_t> value = ReadInt(s, column, &problem);
  if (!problem.empty() && warnedKeys_.insert(key).second)
    LogWarning("progress store " + Where() + ": \"" + key + "\" " + problem);
  return value;
}

std::optional<int32_t> KeyValueStore::Lookup(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // Writes kept back (a batch, a lock) are what the game wrote last.
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (pendingDeleteAll_) return std::nullopt;
  if (!get_) return std::nullopt;
  StatementUse use(get_);
  if (!use.BindKey(key)) return std::nullopt;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    std::optional<int32_t> value = rc == SQLITE_ROW ? ReadStored(get_, 0, key) : std::nullopt;
    if (value)
      known_[key] = *value;
    else
      known_.erase(key);
    return value;
  }
  // A file locked or failing for a moment must not read as a fresh start: the
  // game would add to 0 and write that back over the real value.
  Warn("read", key);
  auto it = known_.find(key);
  return it == known_.end() ? std::nullopt : std::optional<int32_t>(it->second);
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return Lookup(key).value_or(defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

void KeyValueStore::Trace(const std::string& line) const {
  std::string whole = line + "\n";
  // One write per line, so a line is there whole or not at all.
  if (write(traceFd_, whole.data(), whole.size()) < 0) LogWarning("cannot write the save trace");
}

void KeyValueStore::Committed() const {
  if (batchDepth_ == 0 && commitListener_) commitListener_();
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  pending_[key] = value;
  if (batchDepth_ == 0) Flush();
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  pendingDeleteAll_ = true;
  if (batchDepth_ == 0) Flush();
}

void KeyValueStore::BeginBatch() {
  std::lock_guard lock(mutex_);
  // Reads inside the batch then see the file as its commit will find it. A
  // lock that cannot be had is met again, and warned about, by the commit.
  if (batchDepth_++ == 0 && db_ && !path_.empty() && sqlite3_get_autocommit(db_))
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

void KeyValueStore::EndBatch() {
  std::lock_guard lock(mutex_);
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!Flush() || !db_ || sqlite3_get_autocommit(db_)) return;
  // A batch that wrote nothing still holds the lock it took.
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

bool KeyValueStore::WritePending() {
  if (pendingDeleteAll_) {
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) return false;
  }
  for (auto& [key, value] : pending_) {
    StatementUse use(set_);
    if (!use.BindKey(key) || sqlite3_bind_int(set_, 2, value) != SQLITE_OK ||
        sqlite3_step(set_) != SQLITE_DONE)
      return false;
  }
  return true;
}

bool KeyValueStore::Flush() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  const std::string what =
      pending_.size() == 1 && !pendingDeleteAll_ ? pending_.begin()->first : std::string();
  if (!db_ || !set_ || !deleteAll_) {
    Warn("save", what);
    return false;
  }
  const long long save = ++saves_;
  if (traceFd_ >= 0) {
    std::string line = "save " + std::to_string(save) + (pendingDeleteAll_ ? " delete-all" : "");
    for (auto& [key, value] : pending_) line += " " + key + "=" + std::to_string(value);
    Trace(line);
  }
  // One transaction for everything kept back: all of it lands, or none. A lock
  // held elsewhere is waited for (the busy timeout) at BEGIN and at COMMIT.
  bool ok = !sqlite3_get_autocommit(db_) ||
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  ok = ok && WritePending() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && traceFd_ >= 0) Trace("saved " + std::to_string(save));
  if (!ok) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "no database";
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    LogWarning("progress store " + Where() + ": cannot save" +
               (what.empty() ? std::string() : " \"" + what + "\"") + ": " + message +
               "; kept for the next save");
    keptBack_ = true;
    saveError_ = message;
    ++problemChanges_;
    return false;
  }
  if (pendingDeleteAll_) known_.clear();
  for (auto& [key, value] : pending_) known_[key] = value;
  pending_.clear();
  pendingDeleteAll_ = false;
  if (std::exchange(keptBack_, false) && ++problemChanges_)
    LogInfo("progress store " + Where() + ": the saves kept back are written now");
  Committed();
  return true;
}

std::vector<std::pair<std::string, int32_t>> KeyValueStore::All() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, int32_t> entries;
  if (!pendingDeleteAll_ && all_) {
    StatementUse use(all_);
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
      const char* key = static_cast<const char*>(sqlite3_column_blob(all_, 0));
      std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
      if (std::optional<int32_t> v = ReadStored(all_, 1, keyText)) entries.emplace(std::move(keyText), *v);
    }
    if (rc != SQLITE_DONE) {
      Warn("list", {});
      entries.insert(known_.begin(), known_.end());
    }
  }
  for (auto& [key, value] : pending_) entries[key] = value;
  return {entries.begin(), entries.end()};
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
  std::unique_ptr<KeyValueStore> old;
  {
    std::lock_guard lock(slot.mutex);
    old = std::exchange(slot.store, std::move(store));
  }
  // Closed outside the slot's lock: its last saves may wait for a file lock.
  old.reset();
}

void CloseGameStore() { InstallGameStore(nullptr); }

}  // namespace gh
