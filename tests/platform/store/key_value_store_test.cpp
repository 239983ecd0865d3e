/*
 * Checks a store of 32-bit integers by text key, kept in an SQLite file, through the ways it can
 * go wrong: damaged or foreign files, locks held by others, folders and links it cannot use. The
 * tests prepare a file, open the store on it, then compare what it returns, the warnings the
 * fixture collected and the bytes on disk. A file that is readable but not a proper store is moved
 * aside and replaced; one that cannot be opened stays put and the run goes on in memory, which an
 * empty path() shows. Closing the store matters, because writes held back by a lock get a last
 * chance then.
 */
#include "platform/store/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "platform/store/store_fixture.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
  const std::string path = PathIn("nested/deeper/progress.db");
  {
    // The inner block closes the store at its end, so the second Open reads the file and not
    // something still in memory. The test makes neither folder of the path itself.
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->path(), path);
    store->SetInt("coins", 1250);
    store->SetInt("best_distance", 380);
    store->SetInt("coins", 1300);  // overwrites, no second row
    store->SetInt("unlocked_jeep", 1);
  }
  ASSERT_TRUE(fs::is_regular_file(path));
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("coins", -1), 1300);
  EXPECT_EQ(store->All(), (Entries{{"best_distance", 380}, {"coins", 1300}, {"unlocked_jeep", 1}}));
  // The message after << is evaluated only when the check fails, so warnings[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(StoreTest, MissingKeysGiveTheDefault) {
  auto store = KeyValueStore::Open(PathIn("progress.db"));
  EXPECT_EQ(store->GetInt("coins", 77), 77);
  EXPECT_FALSE(store->HasKey("coins"));
  store->SetInt("coins", 0);
  EXPECT_TRUE(store->HasKey("coins"));
  // A stored 0 is not a missing key: the default 77 must not replace it. HasKey tells the two
  // apart.
  EXPECT_EQ(store->GetInt("coins", 77), 0);
  EXPECT_FALSE(store->HasKey("Coins"));  // keys are case-sensitive
  EXPECT_FALSE(store->HasKey("coin"));
}

TEST_F(StoreTest, ExtremeValuesRoundTripThroughTheFile) {
  // The default used when reading back, 12345, is not in this list, so a lost row cannot pass for
  // a stored one.
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
  const std::string path = PathIn("progress.db");
  {
    auto store = KeyValueStore::Open(path);
    for (int32_t v : values) store->SetInt(std::string("v").append(std::to_string(v)), v);
  }
  auto store = KeyValueStore::Open(path);
  for (int32_t v : values)
    EXPECT_EQ(store->GetInt(std::string("v").append(std::to_string(v)), 12345), v) << v;
}

TEST_F(StoreTest, DeleteAllRemovesEveryKeyForGood) {
  const std::string path = PathIn("progress.db");
  {
    auto store = KeyValueStore::Open(path);
    for (int i = 0; i < 20; ++i) store->SetInt("key" + std::to_string(i), i);
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(store->HasKey("key3"));
    store->SetInt("after", 5);  // still usable
  }
  // Reopening shows that the deletion reached the file, and that the write made after it was not
  // swept away with the rest.
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->All(), (Entries{{"after", 5}}));
}

TEST_F(StoreTest, KeysAreDataNotSql) {
  const std::string keys[] = {
      "it's",
      "say \"hi\"",
      "'; DROP TABLE ints; --",
      "x' OR '1'='1",
      "Robert'); DELETE FROM ints; --",
      "?1",
      "%_*",
      "",
      "with space",
      "Пробег",
  };
  const std::string path = PathIn("progress.db");
  {
    auto store = KeyValueStore::Open(path);
    int v = 0;
    // Keys get the values 1 to 10 in turn, so two keys mistaken for one another would give a wrong
    // number. The default -1 is outside that range.
    for (const std::string& key : keys) store->SetInt(key, ++v);
  }
  auto store = KeyValueStore::Open(path);
  int v = 0;
  for (const std::string& key : keys) EXPECT_EQ(store->GetInt(key, -1), ++v) << key;
  // The count catches what the single reads cannot: extra rows left by a key that ran as SQL.
  EXPECT_EQ(store->All().size(), std::size(keys));
  EXPECT_FALSE(store->HasKey("x"));  // the OR '1'='1' key matched nothing else
  EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, AllIsSortedByteByByte) {
  auto store = KeyValueStore::OpenInMemory();
  for (const char* key : {"b", "B", "a", "ab", "a b", "é", "_"}) store->SetInt(key, 1);
  std::vector<std::string> keys;
  for (auto& [key, value] : store->All()) keys.push_back(key);
  // The order is that of the UTF-8 bytes, not of any language: B is 0x42, _ is 0x5F and a is 0x61.
  // A space, 0x20, puts "a b" before "ab", and é starts with 0xC3, after every ASCII letter.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "_", "a", "a b", "ab", "b", "é"}));
}

// Makes a SQLite file with the given statements.
void MakeDatabase(const std::string& path, const char* sql) {
  // sqlite3_open creates the file if it is absent and opens it if it is there, so a second call on
  // the same path adds to the first one's tables.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the error text and the caller must free it. Freeing null, as after a success,
  // does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string RandomBytes(size_t size) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 bits(42);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(bits());
  return bytes;
}

// One kind of unusable file and the function that makes it. The name also serves as the case's
// folder, so it must be unique and free of slashes: two cases in one folder would each find the
// other's moved file.
struct BadFile {
  const char* what;
  void (*make)(const std::string& path);
};

// The makers are plain function pointers, so these lambdas can capture nothing and get the path as
// their argument.
const BadFile kBadFiles[] = {
    {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(5000)); }},
    {"text", [](const std::string& p) { WriteBytes(p, "coins=1250\n"); }},
    // Found by the fuzzer: rows out of key order pass SQLite's quick check, yet a
    // key written to such a file cannot be found again.
    {"rows out of key order",
     [](const std::string& p) {
       // The table has no rowid, so its rows lie in the file sorted by key, and a lookup relies on
       // that order.
       MakeDatabase(p,
                    "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                    "INSERT INTO ints VALUES ('row_a', 1), ('row_b', 2), ('row_c', 3);");
       std::string bytes = ReadBytes(p);
       // The new key has the same length, so no offset in the page changes and only the order
       // breaks: row_z, row_b, row_c. If the text were not found, replace would throw.
       bytes.replace(bytes.find("row_a"), 5, "row_z");
       WriteBytes(p, bytes);
     }},
    {"a store cut in half",
     [](const std::string& p) {
       {
         // The block closes the store first, so the file is complete before it is read and cut.
         auto store = KeyValueStore::Open(p);
         for (int i = 0; i < 300; ++i) store->SetInt("key" + std::to_string(i), i);
       }
       std::string whole = ReadBytes(p);
       // The first half keeps the SQLite header, which still describes the whole file, while the
       // later pages are gone.
       WriteBytes(p, whole.substr(0, whole.size() / 2));
     }},
    {"a store cut inside its header",
     [](const std::string& p) {
       { KeyValueStore::Open(p)->SetInt("coins", 3); }
       // An SQLite header is 100 bytes long, so 60 bytes keep the opening signature but end before
       // the header does.
       WriteBytes(p, ReadBytes(p).substr(0, 60));
     }},
    {"another program's tables",
     [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
    {"the table with other columns",
     [](const std::string& p) { MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY, value TEXT);"); }},
    // An index or a constraint of its own could refuse the game's writes or drop rows.
    {"an index on the values",
     [](const std::string& p) {
       // With this index two keys could not both hold 1: saving the second would fail or push the
       // first one out.
       MakeDatabase(p,
                    "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                    "CREATE UNIQUE INDEX one_of_each ON ints (value);");
     }},
    {"a constraint on the values",
     [](const std::string& p) {
       // This check would refuse any value from 0 up, such as the 9 coins saved later in the test.
       MakeDatabase(
           p,
           "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK (value < 0))"
           " WITHOUT ROWID;");
     }},
    {"keys compared without case",
     [](const std::string& p) {
       // Under NOCASE "coins" and "Coins" would be one key, while the store treats them as two.
       MakeDatabase(p,
                    "CREATE TABLE ints (key TEXT PRIMARY KEY COLLATE NOCASE, value INTEGER) WITHOUT ROWID;");
     }},
    {"a unique value column",
     [](const std::string& p) {
       // UNIQUE in the column makes the same limit as the index case above, but through an index
       // SQLite creates by itself, with no CREATE INDEX statement in the schema.
       MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY, value INTEGER UNIQUE);");
     }},
    {"a key that is not the whole primary key",
     [](const std::string& p) {
       // A primary key over both columns allows the rows (coins, 1) and (coins, 2) side by side,
       // so a key would no longer have one value.
       MakeDatabase(p, "CREATE TABLE ints (key TEXT, value INTEGER, PRIMARY KEY (key, value));");
     }},
    {"a trigger on the table",
     [](const std::string& p) {
       // The columns are right here, but every insert would also run the trigger and write into a
       // second table.
       MakeDatabase(p,
                    "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                    "CREATE TABLE log (k TEXT);"
                    "CREATE TRIGGER spy AFTER INSERT ON ints BEGIN INSERT INTO log VALUES (new.key); END;");
     }},
};

TEST_F(StoreTest, BadFilesAreMovedAsideUntouchedAndReplaced) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    const std::string path = PathIn(std::string(bad.what) + "/progress.db");
    fs::create_directories(fs::path(path).parent_path());
    bad.make(path);
    // Read before Open touches the file, as the measure of what "untouched" means below.
    const std::string original = ReadBytes(path);
    warnings.clear();

    auto store = KeyValueStore::Open(path);

    std::vector<std::string> moved;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
      if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0)
        moved.push_back(entry.path().string());
    // An assertion, since the next lines index moved[0]. It also shows that one bad file gives one
    // file aside.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("warning: ", 0), 0u);
    // The space after the path matters: the new name begins with the old path, so without it the
    // moved file's name alone would satisfy this check.
    EXPECT_NE(warnings[0].find(path + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(moved[0]), std::string::npos) << warnings[0];

    EXPECT_EQ(store->path(), path);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("coins", 9);
    // Closed before the reopening below, so the 9 has to come from the replacement file, which
    // must now open without a warning.
    store.reset();
    warnings.clear();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("coins", 0), 9);
    EXPECT_TRUE(warnings.empty());
  }
}

TEST_F(StoreTest, EachBadFileGetsItsOwnPlaceAside) {
  const std::string path = PathIn("progress.db");
  WriteBytes(path, "first bad file");
  // Opening moves the bad file aside and puts a new store at the path. It is closed at once so
  // that the next line can overwrite it with the second bad file.
  KeyValueStore::Open(path).reset();
  WriteBytes(path, "second bad file");  // within the same second as the first
  KeyValueStore::Open(path).reset();

  std::vector<std::string> contents;
  for (const std::string& m : FilesStartingWith("progress.db.corrupt-")) contents.push_back(ReadBytes(m));
  // A directory lists its files in no set order, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(StoreTest, ForeignDatabaseKeepsItsUnmergedLog) {
  // Another program's database in write-ahead mode, its last writes still in the log.
  const std::string path = PathIn("progress.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Normally the last connection to close merges the log into the database and deletes it. This
  // setting leaves the log file behind, as a crash would.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE notes (t TEXT);"
                         "INSERT INTO notes VALUES ('keep me');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string file = ReadBytes(path), log = ReadBytes(path + "-wal");
  // Without a log holding data, the rest of the test would prove nothing.
  ASSERT_FALSE(log.empty());

  auto store = KeyValueStore::Open(path);
  std::vector<std::string> moved = FilesStartingWith("progress.db.corrupt-");
  // The database's name is the beginning of its log's name, so sorting puts the database first, at
  // moved[0].
  std::sort(moved.begin(), moved.end());
  ASSERT_GE(moved.size(), 2u);
  EXPECT_EQ(ReadBytes(moved[0]), file);
  // SQLite finds a log by the database's name plus "-wal", so the log must take the new name too
  // or the last writes would be lost to its owner.
  EXPECT_EQ(ReadBytes(moved[0] + "-wal"), log);
  // A log left at the old name would sit beside the new store as if it were its own.
  EXPECT_FALSE(fs::exists(path + "-wal"));
  store->SetInt("coins", 1);
  EXPECT_EQ(store->All(), (Entries{{"coins", 1}}));
}

TEST_F(StoreTest, EmptyFileIsANewStore) {
  const std::string path = PathIn("progress.db");
  WriteBytes(path, "");
  // SQLite takes a file of zero bytes as an empty database, so nothing is damaged and nothing
  // needs moving.
  auto store = KeyValueStore::Open(path);
  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins", 0), 4);
  EXPECT_TRUE(FilesStartingWith("progress.db.corrupt-").empty());
  EXPECT_TRUE(warnings.empty());
}

// A hand-edited or damaged value is said by its key, not passed over in
// silence to be overwritten at the next save: a number is clamped to 32 bits,
// anything else reads as absent.
TEST_F(StoreTest, HandEditedValuesOutside32BitsAreClampedOrAbsentAndSaidByKey) {
  const std::string path = PathIn("progress.db");
  // SQLite lets an INTEGER column hold other types when a value does not convert exactly, so the
  // text, the fraction and the bytes are stored as written.
  MakeDatabase(path,
               "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
               "INSERT INTO ints VALUES ('big', 1099511627776), ('most', 9223372036854775807),"
               " ('least', -9223372036854775808), ('word', 'lots'), ('real', 1234.5), ('bytes', x'0102'),"
               " ('ok', 7);");
  auto store = KeyValueStore::Open(path);
  struct Case {
    const char* key;
    std::optional<int32_t> read;
    const char* said;
  } cases[] = {
      {"big", INT32_MAX, "holds 1099511627776, outside the 32-bit range; read as 2147483647"},
      {"most", INT32_MAX, "outside the 32-bit range"},
      {"least", INT32_MIN, "read as -2147483648"},
      {"word", std::nullopt, "holds the text 'lots', not a number; read as absent"},
      {"real", 1234, "not a whole number; read as 1234"},
      {"bytes", std::nullopt, "holds bytes, not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // HasKey must agree with GetInt: a clamped number counts as present, while text and bytes
    // count as absent and give the default.
    EXPECT_EQ(store->HasKey(c.key), c.read.has_value());
    EXPECT_EQ(store->GetInt(c.key, -5), c.read.value_or(-5));
    const auto said = std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
      // The key is matched with its quotes and the space after, so the warning has to name this
      // very key.
      return w.find(std::string("\"") + c.key + "\" ") != std::string::npos &&
             w.find(c.said) != std::string::npos;
    });
    EXPECT_EQ(said, 1) << "said once, however often it is read";
  }
  EXPECT_EQ(store->GetInt("ok", 0), 7);
  // One warning per case and no more, which also means that the sound value "ok" raised none.
  EXPECT_EQ(warnings.size(), std::size(cases));
}

// Judged by what it holds: the same table made with other words, or after
// SQLite gathered its statistics, is the player's store.
TEST_F(StoreTest, AStoreIsJudgedByItsColumnsNotTheWordsOfItsSchema) {
  // The forms differ in quoting, letter case, NOT NULL, where the primary key is declared and
  // whether the table has a rowid. ANALYZE also adds a statistics table. In each the key alone is
  // the primary key and the value is an integer, which is enough.
  const char* const kSame[] = {
      "CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
      "CREATE TABLE \"ints\" (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
      "create table ints (key text primary key, value integer);",
      "CREATE TABLE ints (key TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (key));",
      "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
      "INSERT INTO ints VALUES ('a', 1); ANALYZE;",
  };
  for (const char* schema : kSame) {
    SCOPED_TRACE(schema);
    const std::string path = PathIn("progress.db");
    // The cases share one path, so the previous file has to go before the next schema is made.
    fs::remove(path);
    MakeDatabase(path, schema);
    MakeDatabase(path, "INSERT OR REPLACE INTO ints VALUES ('cash', 10000);");
    warnings.clear();
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    EXPECT_EQ(store->GetInt("cash", 0), 10000);
    // Reading is not enough: the store's own write must work on each form of the table, so a new
    // value is saved and read after reopening.
    store->SetInt("cash", 9680);
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("cash", 0), 9680);
    EXPECT_TRUE(FilesStartingWith("progress.db.corrupt-").empty());
  }
}

// A file that could not be opened says nothing about its content: moving it
// aside would lose the player's progress until they found and renamed it.
TEST_F(StoreTest, FilesThatCannotBeOpenedAreLeftExactlyWhereTheyAre) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directories(p); }, "it is a directory"},
      {"a link to an unmounted drive",
       [](const std::string& p) { fs::create_symlink("/nonexistent-drive/progress.db", p); },
       "a link to nothing"},
      {"a link to a store elsewhere",
       [](const std::string& p) {
         // The target lies outside the case's folder, because the loop below expects nothing there
         // but progress.db.
         const std::string elsewhere = (fs::path(p).parent_path().parent_path() / "elsewhere.db").string();
         // A sound store is behind the link, so the refusal can only come from the link itself and
         // not from its content.
         KeyValueStore::Open(elsewhere)->SetInt("coins", 5);
         fs::create_symlink(elsewhere, p);
       },
       "which the game does not write through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = PathIn(std::string(c.what) + "/progress.db");
    fs::create_directories(fs::path(path).parent_path());
    c.make(path);
    // symlink_status looks at the link itself. Following it would describe the target, or nothing
    // at all for the missing drive.
    const fs::file_status before = fs::symlink_status(path);
    warnings.clear();
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->path().empty());  // the run goes on in memory
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("left untouched"), std::string::npos) << warnings[0];
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
      EXPECT_EQ(entry.path().filename(), "progress.db");
    store->SetInt("coins", 2);
    // The fallback is a working store, so the game can read back what it sets even though nothing
    // is saved.
    EXPECT_EQ(store->GetInt("coins", 0), 2);
  }
}

TEST_F(StoreTest, UnreadableFileIsLeftAlone) {
  // Permission bits do not stop root, so these checks need an ordinary user to mean anything.
  AsUnprivilegedUser([&] {
    const std::string path = PathIn("progress.db");
    { KeyValueStore::Open(path)->SetInt("coins", 1); }
    fs::permissions(path, fs::perms::none);
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->path().empty());  // the run goes on in memory
    EXPECT_TRUE(FilesStartingWith("progress.db.corrupt-").empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("left untouched"), std::string::npos) << warnings[0];
    // With access restored the old value is still there, which shows that the failed opening
    // neither replaced nor emptied the file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(KeyValueStore::Open(path)->GetInt("coins", 0), 1);
  });
}

TEST_F(StoreTest, AFolderTheGameCannotWriteIsWarnedAboutAtTheStart) {
  AsUnprivilegedUser([&] {
    const std::string path = PathIn("progress.db");
    { KeyValueStore::Open(path)->SetInt("coins", 1); }
    // The file stays readable, but SQLite cannot create its journal beside it, so a save would
    // fail later. The store finds this out when it opens.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    auto store = KeyValueStore::Open(path);
    // Restored before any check, so a failed assertion does not leave a folder that cannot be
    // cleaned up.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be written"), std::string::npos) << warnings[0];
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    // A first run there: no store can be made, and the start says so.
    fs::create_directories(PathIn("locked"));
    fs::permissions(PathIn("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    warnings.clear();
    auto fresh = KeyValueStore::Open(PathIn("locked/progress.db"));
    fs::permissions(PathIn("locked"), fs::perms::owner_all);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot create the progress store"), std::string::npos) << warnings[0];
    // With no file to read there is nothing to show, so this run lives in memory, unlike the one
    // above that could still read its coins.
    EXPECT_TRUE(fresh->path().empty());
  });
}

// Holds the file's write lock from another connection, as a second copy of the game might.
class LockedStoreTest : public StoreTest {
 protected:
  // Keeps the lock until the test rolls back or TearDown closes the connection. An assertion that
  // fails here returns from this function alone and does not stop the test that called it.
  void Lock(const std::string& path) {
    ASSERT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void TearDown() override {
    // Closing drops a lock still held and must come before the base class's teardown. For a test
    // that opened no second connection the pointer is null, which SQLite accepts.
    sqlite3_close(other_);
    StoreTest::TearDown();
  }
  sqlite3* other_ = nullptr;
};

// The value on disk, read past the store.
int32_t OnDisk(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM ints WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
  // -1 stands for a missing row. A file that is locked gives -1 as well, so the tests release the
  // lock before they look.
  int32_t value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

TEST_F(LockedStoreTest, AWriteThatMeetsALockIsKeptAndWrittenByTheNextSave) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("coins", 10);
  Lock(path);
  store->SetInt("coins", 20);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"coins\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("locked"), std::string::npos) << warnings[0];  // SQLite's own words
  EXPECT_NE(warnings[0].find("kept for the next save"), std::string::npos) << warnings[0];
  EXPECT_EQ(store->GetInt("coins", 0), 20);  // the game goes on with what it wrote
  sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Releasing the lock writes nothing by itself. The 20 waits in the store until the next save
  // takes it along with the fuel.
  EXPECT_EQ(OnDisk(path, "coins"), 10);
  store->SetInt("fuel", 3);
  EXPECT_EQ(OnDisk(path, "coins"), 20);
  EXPECT_EQ(OnDisk(path, "fuel"), 3);
}

// Another copy of the game or a backup tool holding the file for a moment
// costs the player nothing: the save waits for it and lands.
// A save that did not land is the player's to know while playing, not only
// a line on stderr: the store names the problem until a save lands again.
TEST_F(LockedStoreTest, AFailedSaveIsAProblemUntilASaveLands) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("coins", 10);
  EXPECT_EQ(store->saveProblem(), "");
  // Taken after a save that landed, so any growth afterwards comes from the failed one.
  const int before = store->problemChanges();
  Lock(path);
  store->SetInt("coins", 20);
  EXPECT_NE(store->saveProblem().find("could not be written"), std::string::npos) << store->saveProblem();
  EXPECT_NE(store->saveProblem().find("locked"), std::string::npos) << store->saveProblem();
  EXPECT_GT(store->problemChanges(), before);
  sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
  store->SetInt("fuel", 3);
  // The save of fuel also carried the coins kept back, so nothing is left unsaved and the problem
  // is cleared.
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_EQ(OnDisk(path, "coins"), 20);
}

// A batch reads and writes under one lock: nothing else writes the file
// between a purchase reading the level and raising it.
TEST_F(LockedStoreTest, ABatchHoldsTheFileFromItsFirstReadToItsCommit) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("Level_01_1", 1);
  // Opened without a transaction, so this connection holds no lock and can try to write at chosen
  // moments. It has no busy timeout, so a refused write returns at once.
  ASSERT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
  auto otherWrites = [&] {
    return sqlite3_exec(other_, "UPDATE ints SET value = 5 WHERE key = 'Level_01_1'", nullptr, nullptr,
                        nullptr);
  };
  {
    StoreBatch batch(*store);
    const int32_t level = store->GetInt("Level_01_1", 0);
    // The low byte holds SQLite's main result code, so every kind of busy answer matches. The
    // batch has only read so far, yet it already shuts out other writers; otherwise the 5 could
    // land here and be overwritten by the 2.
    EXPECT_EQ(otherWrites() & 0xff, SQLITE_BUSY);
    store->SetInt("Level_01_1", level + 1);
  }
  EXPECT_EQ(OnDisk(path, "Level_01_1"), 2);
  { StoreBatch nothingWritten(*store); }
  EXPECT_EQ(otherWrites(), SQLITE_OK);  // an empty batch lets go too
  // The store must read the 5 from the file, not the 2 it remembers writing.
  EXPECT_EQ(store->GetInt("Level_01_1", 0), 5);
}

// A copy that must not save (another one saves there) still shows the
// player's progress, and the file stays exactly as it was.
TEST_F(StoreTest, ASnapshotShowsTheProgressAndNeverWritesIt) {
  const std::string path = PathIn("progress.db");
  {
    auto saved = KeyValueStore::Open(path);
    saved->SetInt("cash", 9780);
    saved->SetInt("Level_01_1", 2);
  }
  const std::string bytes = ReadBytes(path);
  auto snapshot = KeyValueStore::OpenSnapshot(path, "another copy is running");
  // Upper-case letters sort before lower-case ones, so Level_01_1 comes ahead of cash.
  EXPECT_EQ(snapshot->All(), (Entries{{"Level_01_1", 2}, {"cash", 9780}}));
  snapshot->SetInt("cash", 9680);
  snapshot->DeleteAll();
  // The reason given when opening is reported as the save problem from then on, although the
  // changes to the copy in memory succeed.
  EXPECT_EQ(snapshot->saveProblem(), "another copy is running");
  EXPECT_TRUE(snapshot->path().empty());
  // Closed before comparing, because closing is when an ordinary store writes what it still holds
  // back.
  snapshot.reset();
  EXPECT_EQ(ReadBytes(path), bytes);
  // Nothing there to read: an empty run that says the same.
  auto none = KeyValueStore::OpenSnapshot(PathIn("absent.db"), "why");
  EXPECT_TRUE(none->All().empty());
  EXPECT_FALSE(fs::exists(PathIn("absent.db")));
}

TEST_F(LockedStoreTest, ALockReleasedWithinTheWaitLetsTheSaveThrough) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("coins", 10);
  Lock(path);
  std::thread holder([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside the wait
    sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  // This call waits on the main thread while the other one releases the lock. No assertion may
  // stand between starting the thread and joining it, as leaving the test with it unjoined would
  // end the program.
  store->SetInt("coins", 20);
  holder.join();
  EXPECT_TRUE(warnings.empty()) << warnings[0];
  EXPECT_EQ(OnDisk(path, "coins"), 20);
}

TEST_F(LockedStoreTest, WritesKeptBackAreWrittenAtExit) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("coins", 10);
  Lock(path);
  store->SetInt("coins", 30);
  // Deletions are kept back in order with the writes: this one cancels the 30 and must also remove
  // the 10 already in the file, while the fuel set after it survives.
  store->DeleteAll();
  store->SetInt("fuel", 4);
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
  // No save follows the release of the lock, so closing the store is the last chance to write what
  // was kept back.
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(path)->All(), (Entries{{"fuel", 4}}));
}

// A read that cannot reach the file must not look like a fresh start: the game
// would add its income to 0 and write that over the real cash.
TEST_F(LockedStoreTest, AReadThatMeetsALockGivesTheLastKnownValue) {
  const std::string path = PathIn("progress.db");
  { KeyValueStore::Open(path)->SetInt("cash", 900); }
  // Nothing is read between opening and locking, so the 900 returned below must have been learnt
  // while opening.
  auto store = KeyValueStore::Open(path);
  Lock(path);  // an exclusive lock keeps readers out too
  EXPECT_EQ(store->GetInt("cash", 0), 900);
  EXPECT_FALSE(warnings.empty());
}

TEST_F(LockedStoreTest, StoreInUseIsLeftAloneNotMovedAside) {
  const std::string path = PathIn("progress.db");
  { KeyValueStore::Open(path)->SetInt("coins", 10); }
  const std::string original = ReadBytes(path);
  Lock(path);
  // Here the lock is there before the store opens, so nothing can be read or judged. A busy file
  // is not a damaged one, so it stays in place and the run uses memory.
  auto store = KeyValueStore::Open(path);
  EXPECT_TRUE(FilesStartingWith("progress.db.corrupt-").empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadBytes(path), original);
  store->SetInt("coins", 11);  // the run goes on in memory
  EXPECT_EQ(store->GetInt("coins", 0), 11);
  EXPECT_TRUE(store->path().empty());
}

TEST_F(StoreTest, UnusableFolderFallsBackToMemory) {
  const std::string blocker = PathIn("not_a_folder");
  WriteBytes(blocker, "a file where the data folder should be");
  auto store = KeyValueStore::Open(blocker + "/progress.db");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(blocker), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadBytes(blocker), "a file where the data folder should be");
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins", 0), 3);
  // The fallback is also reported as a save problem, since what this run earns will not be kept.
  EXPECT_NE(store->saveProblem().find(blocker), std::string::npos) << store->saveProblem();
}

TEST_F(StoreTest, BatchedWritesLandTogether) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("cash", 500);
  {
    StoreBatch outer(*store);
    store->SetInt("cash", 380);
    {
      StoreBatch inner(*store);  // nested: only the outermost commits
      store->SetInt("Level_01_1", 1);
    }
    // The inner batch has ended by now, and the reader below still finds 500 in the file, so its
    // end committed nothing.
    EXPECT_EQ(store->GetInt("Level_01_1", 0), 1);  // the game reads its own writes at once
    // Another reader of the file (the next run after a crash) sees neither write yet.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM ints WHERE key = 'cash'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 500);
    // The reader is finished and closed before the outer batch ends, as a read still open could
    // block the commit.
    sqlite3_finalize(s);
    sqlite3_close(other);
  }
  store.reset();
  auto reopened = KeyValueStore::Open(path);
  EXPECT_EQ(reopened->All(), (Entries{{"Level_01_1", 1}, {"cash", 380}}));
  // Counted as a difference, so commits made while opening do not matter: one for the single write
  // and one for the batch, whatever number of writes it holds.
  const long long before = reopened->commitCount();
  reopened->SetInt("cash", 1);
  {
    StoreBatch batch(*reopened);
    reopened->SetInt("cash", 2);
    reopened->SetInt("map_index", 3);
  }
  EXPECT_EQ(reopened->commitCount() - before, 2) << "one write alone, then one batch";
  EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(LockedStoreTest, CommitListenerHearsEachWriteThatReachedTheFile) {
  const std::string path = PathIn("progress.db");
  auto store = KeyValueStore::Open(path);
  int commits = 0;
  // The listener counts commits, not calls to SetInt: the two writes in the batch below add one,
  // when the outer batch ends.
  store->SetCommitListener([&] { ++commits; });
  store->SetInt("cash", 5);
  EXPECT_EQ(commits, 1);
  {
    StoreBatch outer(*store);
    store->SetInt("cash", 4);
    {
      StoreBatch inner(*store);
      store->SetInt("map_index", 1);
    }
    EXPECT_EQ(commits, 1);  // nothing is on the file before the outermost batch ends
  }
  EXPECT_EQ(commits, 2);
  store->DeleteAll();
  EXPECT_EQ(commits, 3);
  Lock(path);
  store->SetInt("cash", 9);  // refused by the lock: nothing to keep
  EXPECT_EQ(commits, 3);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(GameStore, UsesTheInstalledStoreOrAnInMemoryOne) {
  auto installed = KeyValueStore::OpenInMemory();
  // The address is taken before the move, because the local pointer is empty afterwards.
  KeyValueStore* expected = installed.get();
  InstallGameStore(std::move(installed));
  EXPECT_EQ(&GameStore(), expected);
  GameStore().SetInt("coins", 5);
  // Installing null discards the store with its 5 coins. The next use gets an empty one in memory,
  // and later calls return that same store, as the 6 read back shows.
  InstallGameStore(nullptr);
  EXPECT_FALSE(GameStore().HasKey("coins"));
  GameStore().SetInt("coins", 6);
  EXPECT_EQ(GameStore().GetInt("coins", 0), 6);
}

}  // namespace
}  // namespace gh
