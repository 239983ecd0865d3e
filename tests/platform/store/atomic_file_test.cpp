// Whole-file replacement: the new bytes land under the name, folders are
// made, no temporary is left behind, and a write that cannot happen says why
// and leaves the old file as it was.
#include "platform/store/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Links left in the folder, at the file's name or at its temporary's, are
// never written through: the file they point to keeps its bytes.
TEST_F(AtomicFile, LinksAtTheNameOrItsTemporaryAreNotWrittenThrough) {
  fs::create_directories(dir);
  const fs::path outside = dir / "someone-elses.txt";
  const fs::path file = dir / "ghost.bin";
  const fs::path temporary = dir / ("ghost.bin.tmp-" + std::to_string(::getpid()));
  for (const fs::path& link : {file, temporary}) {
    SCOPED_TRACE(link.filename().string());
    std::ofstream(outside) << "theirs";
    fs::remove(file);
    fs::create_symlink(outside, link);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file.string(), "ours", error)) << error;
    EXPECT_EQ(Read(outside), "theirs");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Read(file), "ours");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
  }
}

TEST_F(AtomicFile, StaleTemporariesGoAndEverythingElseStays) {
  fs::create_directories(dir / "folder.tmp-12");
  for (const char* name : {"Level_01_01.ghost.tmp-4242", "Level_01_02.ghost.tmp-7", "Level_01_01.ghost",
                           "notes.tmp-", "notes.tmp-12a", ".tmp-5"})
    std::ofstream(dir / name) << "x";
  fs::create_symlink(dir / "Level_01_01.ghost", dir / "link.tmp-9");
  RemoveStaleTemporaryFiles(dir.string());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".tmp-5", "Level_01_01.ghost", "folder.tmp-12", "notes.tmp-",
                                            "notes.tmp-12a"}));
  RemoveStaleTemporaryFiles((dir / "absent").string());  // nothing there: nothing to do
}

}  // namespace
}  // namespace gh
