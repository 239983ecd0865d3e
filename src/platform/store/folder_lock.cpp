#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gh {

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& dir, Outcome& outcome, std::string& why) {
  outcome = Outcome::Unavailable;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = "cannot make the folder " + dir + ": " + ec.message();
    return nullptr;
  }
  // The folder itself is locked, so no file of its own is left behind.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open the folder " + dir + ": " + std::strerror(errno);
    return nullptr;
  }
#ifndef __EMSCRIPTEN__  // a page runs one copy in its own file system
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      outcome = Outcome::HeldElsewhere;
      why = "another copy of the game is running on the saved progress in " + dir;
    } else {
      why = "cannot lock the folder " + dir + ": " + std::strerror(error);
    }
    return nullptr;
  }
#endif
  outcome = Outcome::Taken;
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace gh
