// Whole-file replacement: the new bytes land under the name, folders are
// made, no temporary is left behind, and a write that cannot happen says why
// and leaves the old file as it was.
#include "platform/store/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gh {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gh-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path file = dir / "deep" / "ghost.bin";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file.string(), std::string("first\0run", 9), error)) << error;
  EXPECT_EQ(Read(file), std::string("first\0run", 9));
  ASSERT_TRUE(WriteFileAtomically(file.string(), "2nd", error)) << error;
  EXPECT_EQ(Read(file), "2nd");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(file.parent_path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFile, AWriteThatCannotHappenSaysWhyAndKeepsTheOldFile) {
  fs::create_directories(dir);
  const fs::path file = dir / "kept.bin";
  std::ofstream(file) << "old";
  // A file where the folder should be: nothing can be written beneath it.
  std::string error;
  EXPECT_FALSE(WriteFileAtomically((file / "child.bin").string(), "new", error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The target is a folder: the rename fails and the folder stays.
  fs::create_directories(dir / "taken" / "x");
  error.clear();
  EXPECT_FALSE(WriteFileAtomically((dir / "taken").string(), "new", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "x"));
  EXPECT_EQ(Read(file), "old");
}

}  // namespace
}  // namespace gh
