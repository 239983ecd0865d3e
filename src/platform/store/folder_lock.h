#pragma once
// One running copy of the game per data folder. Two copies on the same saved
// progress would each spend the cash and raise the levels they read when
// their garage opened, and undo each other's purchases.
#include <memory>
#include <string>

namespace gh {

class FolderLock {
 public:
  enum class Outcome {
    Taken,          // this process holds the folder until the lock goes
    HeldElsewhere,  // another running copy holds it
    Unavailable,    // the folder cannot be made or opened: nothing to share
  };

  // Takes the folder (made when absent) for as long as the returned lock
  // lives; null unless Taken, with the reason in `why`. The lock goes with
  // the process, however it ends, so a killed copy never blocks the next.
  static std::unique_ptr<FolderLock> Take(const std::string& dir, Outcome& outcome, std::string& why);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace gh
