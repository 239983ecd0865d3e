/*
 * Gives the store tests a temporary folder, helpers that read and write whole files, and a list of
 * the lines logged during a test. SetUp makes the folder before it installs the sink; TearDown
 * clears the sink, which points at the fixture, and then deletes the folder.
 */
#pragma once
// A fresh folder per test and the warnings logged while it runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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

  std::string dir;
  std::vector<std::string> warnings;
};

}  // namespace gh
