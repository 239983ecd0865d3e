// One copy of the game per data folder: a second taker is told another copy
// holds it, and the folder is free again once the holder lets go.
#include "platform/store/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/store_fixture.h"

namespace gh {
namespace {

using Outcome = FolderLock::Outcome;

TEST_F(StoreTest, ASecondCopyFindsTheFolderHeldUntilTheFirstLetsGo) {
  const std::string data = PathIn("data/gravehill");
  Outcome outcome;
  std::string why;
  auto first = FolderLock::Take(data, outcome, why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(outcome, Outcome::Taken);
  EXPECT_TRUE(std::filesystem::is_directory(data));

  // Another process, as a second copy of the game would be.
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Outcome seen;
    std::string said;
    const bool refused = !FolderLock::Take(data, seen, said) && seen == Outcome::HeldElsewhere &&
                         said.find("another copy of the game") != std::string::npos &&
                         said.find(data) != std::string::npos;
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy was not refused";

  first.reset();
  EXPECT_NE(FolderLock::Take(data, outcome, why), nullptr) << why;
  EXPECT_EQ(outcome, Outcome::Taken);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeIsNoLock) {
  WriteBytes(PathIn("file"), "x");
  Outcome outcome;
  std::string why;
  EXPECT_EQ(FolderLock::Take(PathIn("file/gravehill"), outcome, why), nullptr);
  EXPECT_EQ(outcome, Outcome::Unavailable);
  EXPECT_NE(why.find("file/gravehill"), std::string::npos) << why;
}

}  // namespace
}  // namespace gh
