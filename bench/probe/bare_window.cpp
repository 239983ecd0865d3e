// The floor the window bench measures the game against: a bare SDL window
// drawn the way the game draws on this machine (SDL's software renderer into
// the window's own pixels), one plain clear a frame, paced to 60 frames a
// second by sleeping as the game's pacer does. It loads nothing.
//
//   bare_window FRAMES
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (frames <= 0) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  double deadline = static_cast<double>(SDL_GetPerformanceCounter()) / tick;
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 13, 9, 21, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    deadline += 1.0 / 60;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / tick;
    if (deadline > now)
      SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 + 0.5));
    else
      deadline = now;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
