#pragma once
// What the window draws over the game itself, outside the scenes: a short
// notice at the bottom (a screenshot was saved), a line at the top for as
// long as progress is not being saved, and, with F3, the frame-time overlay
// at the top left. None shows in screenshots the game saves.
#include <SDL.h>

#include <string>

#include "platform/text/language.h"
#include "platform/ui/font_library.h"

namespace gh {

class KeyValueStore;
class World;

// The figures of the overlay, gathered over half a second so they can be read.
class FrameStats {
 public:
  // `frameSeconds`: real time since the last frame; `workSeconds`: the part
  // spent updating and drawing.
  void Add(double frameSeconds, double workSeconds, int physicsSteps);
  // True when a new half second's figures are ready.
  bool Ready() const { return ready_; }
  std::string Text(int bodiesAwake, int bodies, int drawCalls);

 private:
  double window_ = 0, work_ = 0, worstFrame_ = 0;
  int frames_ = 0, steps_ = 0, maxSteps_ = 0;
  bool ready_ = true;
  double fps_ = 0, frameMs_ = 0, workMs_ = 0, worstMs_ = 0, stepsPerFrame_ = 0;
  int maxStepsShown_ = 0;
};

class DesktopHud {
 public:
  DesktopHud() = default;
  ~DesktopHud();
  DesktopHud(const DesktopHud&) = delete;
  DesktopHud& operator=(const DesktopHud&) = delete;

  void ShowNotice(std::string text, double seconds = 1.0);
  void ToggleStats() { statsShown_ = !statsShown_; }
  bool statsShown() const { return statsShown_; }

  // Once per frame, after the world's frame.
  void Update(World& world, double frameSeconds, double workSeconds);
  // Over the finished picture of `width` x `height` output pixels.
  void Draw(SDL_Renderer* renderer, int width, int height);
  // Lets go of its textures (before the renderer goes).
  void ReleaseTextures();
  // What the line about progress not being saved says; empty while saves land.
  const std::string& saveProblemText() const { return saveProblem_.text; }

 private:
  struct Line {
    std::string text;
    std::string shown;  // what the texture holds
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    int pixelSize = 0, w = 0, h = 0;
  };
  // Draws `line` on a dark plate: at x (or centred in `width` when x < 0),
  // its top at y, or its bottom when `fromBottom`.
  void DrawLine(SDL_Renderer* renderer, Line& line, int pixelSize, int width, int x, int y, bool fromBottom);

  FontLibrary fonts_;
  FrameStats stats_;
  void UpdateSaveProblem();

  Line notice_, statsText_, saveProblem_;
  const KeyValueStore* saveProblemStore_ = nullptr;  // the store, its change and the language shown
  int saveProblemChanges_ = -1;
  Language saveProblemLanguage_ = Language::English;
  double noticeLeft_ = 0;
  bool statsShown_ = false;
};

}  // namespace gh
