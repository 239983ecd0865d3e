#pragma once
// Pictures written as PNG files: the whole file reaches the disk or the
// write fails with the reason (a full disk, no permission), never an empty
// file taken for success; a link at the name is not written through.
#include <SDL.h>

#include <string>

namespace gh {

bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace gh
