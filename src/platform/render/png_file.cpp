#include "platform/render/png_file.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gh {

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a link, which the game does not write through" : std::strerror(errno);
    return false;
  }
  FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // SDL_image hands its write errors to a stream that ignores them: the
  // stream is ours, so whether every byte landed is checked here.
  SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
  bool ok = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  if (!ok) error = IMG_GetError();
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (ok && (!flushed || !closed)) {
    ok = false;
    error = std::strerror(flushError ? flushError : errno);
  }
  return ok;
}

}  // namespace gh
