/*
 * Writes the bytes to a temporary file, flushes it, then renames it over the target. That order
 * matters: only a fully flushed file may take the name. Each failure before the rename succeeds
 * removes the temporary file, if one was made, and reports the reason.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gh {

namespace fs = std::filesystem;

namespace {
bool Fail(std::string& error, const std::string& what) {
  // Reads errno, so callers call it before close or unlink, which may change it.
  error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  // The process id keeps two running copies from sharing a temporary file.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  size_t done = 0;
  // A write may take fewer bytes than offered: if 4 of 10 go, the next offers the remaining 6 from
  // offset 4.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(error, "cannot write " + temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    Fail(error, "cannot flush " + temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path);
    ::unlink(temp.c_str());
    return false;
  }
  // The new name itself reaches the disk with its folder.
  if (const int dir =
          ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace gh
