#include "platform/render/raster_cache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace gh {

namespace {

namespace fs = std::filesystem;

// Bump when the file layout or the way sprites are drawn changes.
constexpr uint32_t kLayout = 1;
constexpr char kMagic[8] = {'G', 'H', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr int kMaxSide = 16384;
// Past this the oldest entries go, down to three quarters of it.
constexpr uintmax_t kMostBytes = uintmax_t{192} << 20;

struct Header {
  char magic[8];
  uint32_t width, height;
  uint64_t key;
  uint64_t pixelsHash;
};

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// A quick 64-bit hash, eight bytes a step: it tells a damaged file from a
// sound one and one sprite's text from another's, nothing secret.
uint64_t Hash(const void* data, size_t size, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  h ^= size * 0x9e3779b97f4a7c15ull;
  for (; size >= 8; p += 8, size -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = Rotl(h ^ (w * 0xbf58476d1ce4e5b9ull), 27) * 0x94d049bb133111ebull;
  }
  for (; size > 0; ++p, --size) h = Rotl(h ^ *p, 8) * 0x9e3779b97f4a7c15ull;
  h ^= h >> 31;
  h *= 0xd6e8feb86659fd93ull;
  return h ^ (h >> 32);
}

// The sprite's text, the size asked for, and what draws it.
uint64_t KeyOf(const std::string& svgText, int widthPx, int heightPx) {
  const SDL_version* image = IMG_Linked_Version();
  const uint32_t fixed[] = {kLayout, static_cast<uint32_t>(widthPx), static_cast<uint32_t>(heightPx),
                            image ? image->major * 10000u + image->minor * 100u + image->patch : 0u};
  return Hash(svgText.data(), svgText.size(), Hash(fixed, sizeof fixed, 0x5eed));
}

uint64_t HashRows(const SDL_Surface* s) {
  uint64_t h = 0x70c5;
  for (int y = 0; y < s->h; ++y)
    h = Hash(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
             static_cast<size_t>(s->w) * 4, h);
  return h;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A file made new for writing: a name already taken, a link left there
// included, is refused rather than written through.
File CreateNew(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  File file(::fdopen(fd, "wb"));
  if (!file) ::close(fd);
  return file;
}

// An entry's own file, never what a link at its name points to, nor a pipe
// or device that would stall the start; with its size on disk.
File OpenEntry(const std::string& path, off_t& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  bytes = st.st_size;
  File file(::fdopen(fd, "rb"));
  if (!file) ::close(fd);
  return file;
}

// Entries and the halves of them a killed write left; nothing else in the
// folder is the cache's to remove.
bool IsOurs(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with(".rgba") || name.find(".rgba.part") != std::string::npos;
}

// Keeps the folder to its size: the oldest entries go first.
void Prune(const std::string& folder) {
  std::error_code ec;
  struct Entry {
    fs::path path;
    fs::file_time_type time;
    uintmax_t bytes;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec) || !IsOurs(it->path())) continue;
    const uintmax_t bytes = it->file_size(ec);
    if (ec) continue;
    entries.push_back({it->path(), it->last_write_time(ec), bytes});
    total += bytes;
  }
  if (total <= kMostBytes) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const Entry& e : entries) {
    if (total <= kMostBytes / 4 * 3) break;
    if (fs::remove(e.path, ec)) total -= e.bytes;
  }
}

}  // namespace

std::string RasterCache::UserFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/gravehill/sprites";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/gravehill/sprites";
  return "";
}

std::string RasterCache::PathFor(const std::string& svgText, int widthPx, int heightPx) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba",
                static_cast<unsigned long long>(KeyOf(svgText, widthPx, heightPx)), widthPx, heightPx);
  return folder_ + "/" + name;
}

SDL_Surface* RasterCache::Find(const std::string& svgText, int widthPx, int heightPx) const {
  if (folder_.empty()) return nullptr;
  off_t bytes = 0;
  File file = OpenEntry(PathFor(svgText, widthPx, heightPx), bytes);
  if (!file) return nullptr;
  Header h;
  if (std::fread(&h, sizeof h, 1, file.get()) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.key != KeyOf(svgText, widthPx, heightPx) || h.width < 1 || h.height < 1 || h.width > kMaxSide ||
      h.height > kMaxSide || static_cast<uint64_t>(bytes) != sizeof h + uint64_t{h.width} * h.height * 4)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height),
                                                  32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  bool whole = true;
  for (int y = 0; y < s->h && whole; ++y)
    whole = std::fread(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch, 4,
                       static_cast<size_t>(s->w), file.get()) == static_cast<size_t>(s->w);
  // Nothing after the pixels, and the pixels as they were written.
  whole = whole && std::fgetc(file.get()) == EOF && HashRows(s) == h.pixelsHash;
  if (!whole) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void RasterCache::Store(const std::string& svgText, int widthPx, int heightPx,
                        const SDL_Surface* picture) const {
  if (folder_.empty() || !picture || picture->format->format != SDL_PIXELFORMAT_RGBA32 || picture->w < 1 ||
      picture->h < 1 || picture->w > kMaxSide || picture->h > kMaxSide || SDL_MUSTLOCK(picture))
    return;
  static std::once_flag pruned;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return;
  std::call_once(pruned, [this] { Prune(folder_); });
  const std::string path = PathFor(svgText, widthPx, heightPx);
  // Written aside, then renamed into place: a reader never sees half a file.
  static std::atomic<unsigned> serial{0};
  const std::string partial = path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  Header h;
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = static_cast<uint32_t>(picture->w);
  h.height = static_cast<uint32_t>(picture->h);
  h.key = KeyOf(svgText, widthPx, heightPx);
  h.pixelsHash = HashRows(picture);
  bool ok = false;
  if (File file = CreateNew(partial)) {
    ok = std::fwrite(&h, sizeof h, 1, file.get()) == 1;
    for (int y = 0; y < picture->h && ok; ++y)
      ok = std::fwrite(static_cast<const Uint8*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch,
                       4, static_cast<size_t>(picture->w), file.get()) == static_cast<size_t>(picture->w);
    ok = std::fflush(file.get()) == 0 && ok;
  }
  if (!ok || std::rename(partial.c_str(), path.c_str()) != 0) fs::remove(partial, ec);
}

}  // namespace gh
