#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gh {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTemporaryMark = ".tmp-";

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
  const std::string temp = path + kTemporaryMark + std::to_string(::getpid());
  // Made new, never opened through a link someone left at its name; one a
  // killed copy of this process id left behind is taken out first.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  size_t done = 0;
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

void RemoveStaleTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) continue;
    const std::string pid = name.substr(mark + std::strlen(kTemporaryMark));
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ignored;  // a file that cannot go is tried again at the next start
    if (!it->is_directory(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace gh
