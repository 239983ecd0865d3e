/*
 * Checks how the default data folder is chosen from XDG_DATA_HOME and HOME, and how the path of
 * the store's file is built from a folder. The fixture saves both variables before a test and
 * restores them after it, so the cases may set or unset them freely within one process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/store/key_value_store.h"

namespace gh {
namespace {

// Sets XDG_DATA_HOME and HOME for one test and puts the old ones back.
class DataDirEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves its slot empty, while one set to "" is saved as an empty string, so
    // TearDown knows whether to unset or restore it.
    for (int i = 0; i < 2; ++i)
      if (const char* v = getenv(kNames[i])) saved_[i] = v;
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[] = {"XDG_DATA_HOME", "HOME"};
  std::optional<std::string> saved_[2];
};

TEST_F(DataDirEnvironment, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/gravehill"},
      {"/data/xdg/", "/home/ann", "/data/xdg/gravehill"},
      {"relative/xdg", "/home/ann", "/home/ann/.local/share/gravehill"},  // not absolute: ignored
      {"", "/home/ann", "/home/ann/.local/share/gravehill"},
      {nullptr, "/home/ann", "/home/ann/.local/share/gravehill"},
      {nullptr, nullptr, ""},  // no data folder: the caller keeps progress in memory
      {nullptr, "", ""},
      {nullptr, "not/absolute", ""},
  };
  // Each row sets both variables, so nothing is carried over from the row before; a null unsets
  // the variable.
  for (const Case& c : cases) {
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

TEST(StorePathIn, NamesTheProgressFile) {
  EXPECT_EQ(StorePathIn("/data/xdg/gravehill"), "/data/xdg/gravehill/progress.db");
  EXPECT_EQ(StorePathIn("/data/xdg/gravehill/"), "/data/xdg/gravehill/progress.db");
}

}  // namespace
}  // namespace gh
