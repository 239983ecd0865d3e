#pragma once
// A fresh folder per test and the warnings logged while it runs.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/log.h"

namespace gh {

inline std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string, with no error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "gh_store_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    SetLogSink([this](std::string_view line) { warnings.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink({});
    std::filesystem::remove_all(dir);
  }

  std::string PathIn(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }

  // Entries of the folder whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    return found;
  }

  // Runs `body` as a player would: root reads and writes every file whatever
  // its permissions, so under root it runs in a child process that owns the
  // test's folder and has become the unprivileged user "nobody". The child's
  // failures are printed as they happen and fail this test.
  void AsUnprivilegedUser(const std::function<void()>& body) {
    if (geteuid() != 0) return body();
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to run as";
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                           setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                           setuid(nobody->pw_uid) == 0;
      EXPECT_TRUE(dropped) << "cannot become \"nobody\"";
      if (dropped) body();
      std::fflush(stdout);
      _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as \"nobody\" failed (see above)";
  }

  std::string dir;
  std::vector<std::string> warnings;
};

}  // namespace gh
