#pragma once
// A line of text on a canvas (UTF-8; several lines with '\n', or broken
// between words to the rect's width with `wrap`), drawn with DejaVu Sans,
// centred vertically in its rect and aligned left, centre or right. The
// rendered texture is kept until the text, size, colour, outline or scale
// changes, so a steady label costs one quad per frame.
#include <SDL.h>

#include <string>

#include "platform/ui/rect_control.h"

namespace gh {

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

template <>
struct FieldTraits<TextAlignment> : PlainCopy<TextAlignment> {
  static void Read(const JsonValue& v, TextAlignment& out, LoadContext& ctx) {
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 2)
      ctx.Fail("expected 0 (left), 1 (centre) or 2 (right)");
    out = static_cast<TextAlignment>(v.get<int>());
  }
  static DumpValue Write(TextAlignment v) { return static_cast<int>(v); }
};

class TextLabel : public RectControl {
 public:
  float fontSize = 32;  // canvas pixels
  Color color;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  float outline = 0;  // canvas pixels around each glyph; 0 = none
  Color outlineColor{0, 0, 0, 1};
  bool wrap = false;  // break lines between words to fit the rect's width
  // Draw the text smaller when it does not fit the rect (a long word in
  // another language), down to kMinShrink of its size and never below
  // kMinLegibleSize canvas pixels.
  bool shrinkToFit = true;
  static constexpr float kMinShrink = 0.6f;
  static constexpr float kMinLegibleSize = 14;

  // Canvas pixels; far larger glyphs would only cost the font library's memory.
  static constexpr float kMaxFontSize = 1000;

  // Labels sit on top of buttons: by default they let pointers through.
  TextLabel() { raycastTarget = false; }
  ~TextLabel() override;

  static void Describe(FieldBuilder<TextLabel>& f) {
    DescribeRect(f);
    f.Field("text", &TextLabel::text_)
        .Field("fontSize", &TextLabel::fontSize)
        .Within(0, kMaxFontSize)
        .Field("color", &TextLabel::color);
    f.Field("alignment", &TextLabel::alignment).Field("bold", &TextLabel::bold);
    f.Field("outline", &TextLabel::outline)
        .Within(0, kMaxFontSize)
        .Field("outlineColor", &TextLabel::outlineColor);
    f.Field("wrap", &TextLabel::wrap).Field("shrinkToFit", &TextLabel::shrinkToFit);
    f.Method("SetText", &TextLabel::SetText);
  }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  void Draw(const UiDrawContext& ctx, const ControlPlacement& placement) override;
  void ReleaseTextures() override;
  // How many times the text was rendered into a texture (it should not be every frame).
  int renderCount() const { return renderCount_; }
  // What was drawn last: the texture's size and the font's size, in screen pixels.
  int drawnWidth() const { return rendered_.width; }
  int drawnHeight() const { return rendered_.height; }
  int drawnPixelSize() const { return rendered_.shownPixelSize; }

 private:
  // What the cached texture shows; a difference means rendering again.
  struct Rendered {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::string text;
    int pixelSize = 0, outlinePx = 0, wrapPx = 0;
    int boxWidth = 0, boxHeight = 0, minPixelSize = 0;
    int shownPixelSize = 0;  // after shrinking to fit
    SDL_Color rgb{}, outlineRgba{};
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    int width = 0, height = 0;  // texture pixels
  };
  struct Key {
    int pixelSize, outlinePx, wrapPx;  // wrapPx 0: lines break only at '\n'
    int boxWidth, boxHeight;           // the rect, in pixels
    int minPixelSize;                  // shrunk no further than this
    SDL_Color rgb, outlineRgba;
  };
  bool Matches(const Rendered& r, SDL_Renderer* renderer, const Key& key) const;
  bool Render(const UiDrawContext& ctx, const Key& key);

  std::string text_;
  Rendered rendered_;
  int renderCount_ = 0;
};

// Sets the text of a label the scene may not have: a missing one is skipped.
inline void SetLabelText(const Ref<TextLabel>& label, std::string text) {
  if (TextLabel* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace gh
