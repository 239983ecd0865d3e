/*
 * Asks the filesystem what a path is before opening it, so that each kind of failure gets its own
 * short reason. ReadWholeFile builds on OpenRegularFile and accepts the content when as many bytes
 * arrive as the size check announced.
 */
#include "platform/core/file_read.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace gh {

namespace fs = std::filesystem;

bool OpenRegularFile(const std::string& path, size_t maxBytes, std::ifstream& in, size_t& size,
                     std::string& error) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = ec ? ec.message() : std::string("no such file");
    return false;
  }
  if (fs::is_directory(status)) {
    error = "it is a directory";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "it is not a regular file";
    return false;
  }
  // Asked after the type checks, as a size has a portable meaning for regular files.
  uintmax_t bytes = fs::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  if (bytes > maxBytes) {
    // Shifting by 20 turns bytes into whole megabytes: 67108864 reads as 64.
    error = "it is larger than " + std::to_string(maxBytes >> 20) + " MB";
    return false;
  }
  in.open(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  size = static_cast<size_t>(bytes);
  return true;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  std::ifstream in;
  size_t size = 0;
  if (!OpenRegularFile(path, maxBytes, in, size, error)) return false;
  out.assign(static_cast<size_t>(size), '\0');
  // An early end of file does not set the bad state, so the count is compared as well.
  in.read(out.data(), static_cast<std::streamsize>(size));
  // A file that shrank while being read is as unreadable as one that failed.
  if (in.bad() || static_cast<size_t>(in.gcount()) != size) {
    error = "it could not be read to the end";
    return false;
  }
  return true;
}

}  // namespace gh
