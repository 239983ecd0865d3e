#pragma once
// How many pixels a frame is drawn with, chosen by the player's picture
// setting: "sharp" draws every pixel of the screen; "fast" keeps the drawing
// buffer within a pixel budget and draws the world at half its size; "auto"
// keeps the budget and steps the world's share down while frames come late,
// and back up once they have long been on time. The interface is always drawn
// at the buffer's full size, so its text stays sharp.
//
//   RenderScale scale;                          // once per window
//   scale.SetQuality(RenderScale::Quality::Auto);
//   scale.Frame(secondsSinceLastFrame);         // every frame
//   float buffer = scale.BufferScale(cssWidth, cssHeight, pixelRatio);
//   render.SetWorldScale(scale.worldScale());
namespace gh {

class RenderScale {
 public:
  enum class Quality { Auto = 0, Sharp = 1, Fast = 2 };
  // The largest drawing buffer "auto" and "fast" draw into: the interface's
  // own layout size, at which its text is as sharp as it was drawn.
  static constexpr double kPixelBudget = 1280.0 * 720.0;
  // The world's shares "auto" steps through, and the one "fast" keeps.
  static constexpr float kSteps[] = {1.0f, 0.75f, 0.5f, 0.35f};
  static constexpr float kFastWorld = 0.5f;
  // Frames slower than this on average step down; faster, after a long
  // while, step up again. Gaps longer than kIgnoredGap (a load, a pause) do
  // not count.
  static constexpr double kSlowFrame = 1.0 / 50;
  static constexpr double kFastFrame = 1.0 / 57;
  static constexpr double kIgnoredGap = 0.25;
  static constexpr int kSlowWindow = 30;   // frames averaged before stepping down
  static constexpr int kFastWindow = 240;  // frames averaged before trying a step up

  void SetQuality(Quality quality);
  Quality quality() const { return quality_; }

  // The time since the previous frame, in seconds.
  void Frame(double seconds);

  // Buffer pixels per CSS pixel for a canvas of cssWidth x cssHeight on a
  // screen of `pixelRatio`: the ratio itself, or less to hold the budget.
  double BufferScale(double cssWidth, double cssHeight, double pixelRatio) const;
  float worldScale() const;

 private:
  struct Average {
    int frames = 0;
    double seconds = 0;
    void Add(double s) {
      ++frames;
      seconds += s;
    }
    double average() const { return frames > 0 ? seconds / frames : 0; }
  };

  Quality quality_ = Quality::Auto;
  int step_ = 0;              // index into kSteps
  Average recent_, long_;     // the last kSlowWindow frames; the frames since the last step
  int upWait_ = kFastWindow;  // frames averaged before a step up; longer after a step up failed
  int sinceUp_ = -1;          // frames since the last step up, -1 when none is on trial
};

}  // namespace gh
