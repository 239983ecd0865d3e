// The store opener on arbitrary bytes as the progress file. Whatever the bytes:
// a file refused as not a store is moved aside byte for byte and replaced; a
// file left alone is untouched and the run goes on in memory; a file kept as
// a store keeps a write across closing and opening again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_setup.h"
#include "platform/store/key_value_store.h"

using namespace gh;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0 &&
        entry.path().filename().string().find("-wal") == std::string::npos &&
        entry.path().filename().string().find("-shm") == std::string::npos &&
        entry.path().filename().string().find("-journal") == std::string::npos)
      moved.push_back(entry.path());
  return moved;
}

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "store opener broke its promise: %s\n", what);
  std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("gh-fuzz-store-" + std::to_string(getpid()));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  const fs::path& dir = Folder();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "progress.db";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << bytes;

  auto store = KeyValueStore::Open(file.string());
  std::vector<fs::path> moved = MovedAside(dir);
  if (store->path().empty()) {
    if (!moved.empty()) Broken("a file left alone was moved");
    if (ReadBytes(file) != bytes) Broken("a file left alone was changed");
    return 0;
  }
  if (moved.size() > 1) Broken("one file moved aside twice");
  if (moved.size() == 1 && ReadBytes(moved[0]) != bytes) Broken("a file moved aside was changed");
  if (store->readOnly()) return 0;  // said so with a warning; nothing can be kept

  store->SetInt("fuzz", 12345);
  store.reset();
  auto again = KeyValueStore::Open(file.string());
  if (again->path().empty()) Broken("a store just written cannot be opened again");
  if (MovedAside(dir).size() != moved.size()) Broken("a store just written was moved aside");
  if (again->GetInt("fuzz", 0) != 12345) Broken("a store lost a write");
  return 0;
}
