#pragma once
// Reading a whole file from outside the game (a scene, a script, a sound)
// without letting a directory, a device or a read error through as content.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace gh {

// Reads the regular file at `path` into `out`. On failure returns false and
// says why in `error`, without the path ("it is a directory", "Permission
// denied", "it is larger than 64 MB").
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Opens the regular file at `path` for reading parts of it, with the same
// checks and messages; `size` is its length.
bool OpenRegularFile(const std::string& path, size_t maxBytes, std::ifstream& in, size_t& size,
                     std::string& error);

}  // namespace gh
