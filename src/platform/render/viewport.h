#pragma once
// Where the game's picture lands in the output: a 16:9 area inside the window
// (letterboxed), in output pixels.

namespace gh {

struct Viewport {
  int x = 0, y = 0, width = 1280, height = 720;  // output pixels
  int outputWidth = 1280, outputHeight = 720;    // the whole window or target
  // Canvas units: the user interface is laid out at 1280x720 and scaled.
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  float canvasScale() const { return static_cast<float>(width) / kReferenceWidth; }
};

// Fits a 16:9 area centred in an output of the given size.
Viewport LetterboxViewport(int outputWidth, int outputHeight);

}  // namespace gh
