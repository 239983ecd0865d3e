// Renders the game's SVG icon to a square PNG of a given size, for the
// desktop's icon theme: render_icon icon.svg 256 out.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const std::string size = argv[2];
  int px = 0;
  auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), px);
  if (ec != std::errc() || end != size.data() + size.size() || px < 8 || px > 1024) {
    std::fprintf(stderr, "render_icon: the size is a whole number of pixels from 8 to 1024, not \"%s\"\n",
                 argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "render_icon: cannot open %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, px, px);
  SDL_RWclose(in);
  if (!icon) {
    std::fprintf(stderr, "render_icon: %s is not a readable SVG: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  // A square canvas even when the drawing is not square, the drawing centred.
  SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, px, px, 32, SDL_PIXELFORMAT_RGBA32);
  int status = 0;
  if (!square) {
    std::fprintf(stderr, "render_icon: %s\n", SDL_GetError());
    status = 1;
  } else {
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_NONE);
    SDL_Rect at{(px - icon->w) / 2, (px - icon->h) / 2, icon->w, icon->h};
    SDL_BlitSurface(icon, nullptr, square, &at);
    if (IMG_SavePNG(square, argv[3]) != 0) {
      std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
      status = 1;
    }
    SDL_FreeSurface(square);
  }
  SDL_FreeSurface(icon);
  return status;
}
