#include "platform/ui/text_label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/draw_record.h"
#include "platform/text/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/quad.h"

namespace gh {

namespace {
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, SDL_Color color, TextAlignment alignment) {
  if (text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(font, text.c_str(), color);
  TTF_SetFontWrappedAlign(font, static_cast<int>(alignment));  // same numbering: left, centre, right
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, 0);
}

bool IsPunctuationOnly(const std::string& word) {
  return !word.empty() && word.find_first_not_of("?!:;.,") == std::string::npos;
}

// The text with line breaks between words so no line is wider than `widthPx`
// (a word wider than that keeps a line of its own). Measured without the
// outline, so the outline and the fill break alike.
std::string WrapToWidth(TTF_Font* font, const std::string& text, int widthPx) {
  std::string out, line;
  auto fits = [&](const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 && w <= widthPx;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    std::string candidate = line.empty() ? word : line + " " + word;
    const size_t lastSpace = line.rfind(' ');
    if (line.empty() || fits(candidate)) {
      line = std::move(candidate);
    } else if (IsPunctuationOnly(word) && lastSpace != std::string::npos) {
      // A lone "?" or "!" (French and Russian set a space before them) never
      // starts a line: it goes down with the word it belongs to.
      out += line.substr(0, lastSpace) + "\n";
      line = line.substr(lastSpace + 1) + " " + word;
    } else {
      out += line + "\n";
      line = std::move(word);
    }
    if (end < text.size() && text[end] == '\n') {
      out += line + "\n";
      line.clear();
    }
    start = end + 1;
  }
  return out + line;
}

// The widest line and the lines' height of `text` as the font draws it,
// with its outline on every side.
struct TextExtent {
  int width = 0, height = 0, lines = 0;
};
TextExtent Measure(TTF_Font* font, const std::string& text, int outline) {
  TextExtent e;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h);
    e.width = std::max(e.width, w);
    ++e.lines;
    start = end + 1;
  }
  e.width += 2 * outline;
  e.height = e.lines * TTF_FontLineSkip(font) + 2 * outline;
  return e;
}

// The text drawn over its outline: the outline is rendered with the font's
// outline set, which makes it `outline` pixels larger on every side.
SDL_Surface* RenderOutlined(TTF_Font* font, const std::string& text, SDL_Color fill, SDL_Color edge,
                            int outline, TextAlignment alignment) {
  if (outline <= 0) return RenderLines(font, text, fill, alignment);
  TTF_SetFontOutline(font, outline);
  SDL_Surface* back = RenderLines(font, text, edge, alignment);
  TTF_SetFontOutline(font, 0);
  if (!back) return nullptr;
  SDL_Surface* front = RenderLines(font, text, fill, alignment);
  if (front) {
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
  }
  return back;
}
}  // namespace

TextLabel::~TextLabel() { ReleaseTextures(); }

void TextLabel::ReleaseTextures() {
  if (rendered_.texture) SDL_DestroyTexture(rendered_.texture);
  rendered_.texture = nullptr;
  rendered_.renderer = nullptr;
}

bool TextLabel::Matches(const Rendered& r, SDL_Renderer* renderer, const Key& key) const {
  return r.texture && r.renderer == renderer && r.pixelSize == key.pixelSize &&
         r.outlinePx == key.outlinePx && r.wrapPx == key.wrapPx && r.boxWidth == key.boxWidth &&
         r.boxHeight == key.boxHeight && r.minPixelSize == key.minPixelSize && r.bold == bold &&
         r.alignment == alignment && SameColor(r.rgb, key.rgb) && SameColor(r.outlineRgba, key.outlineRgba) &&
         r.text == text_;
}

bool TextLabel::Render(const UiDrawContext& ctx, const Key& key) {
  // Textures belong to one renderer; a label drawn by another starts over.
  if (rendered_.renderer && rendered_.renderer != ctx.renderer) ReleaseTextures();
  // Text too long for its box in this language is drawn smaller, a step at a
  // time, down to the smallest size still easy to read. A single line is
  // held to the box's width (its height includes the font's spacing), lines
  // wrapped or broken by hand to its height as well.
  int px = key.pixelSize;
  TTF_Font* font = nullptr;
  std::string shown;
  for (;;) {
    font = ctx.fonts.Get(px, bold);
    if (!font) return false;
    shown = key.wrapPx > 0 ? WrapToWidth(font, text_, key.wrapPx) : text_;
    if (px <= key.minPixelSize) break;
    const TextExtent e = Measure(font, shown, key.outlinePx);
    if (e.width <= key.boxWidth && (e.lines == 1 || e.height <= key.boxHeight)) break;
    px = std::max(key.minPixelSize, px - std::max(1, px / 16));
  }
  SDL_Surface* surface = RenderOutlined(font, shown, key.rgb, key.outlineRgba, key.outlinePx, alignment);
  if (!surface) {
    LogWarning("label '" + object().Path() + "' not rendered: " + TTF_GetError());
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(ctx.renderer, surface);
  StampNewTexture(texture);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return false;
  if (rendered_.texture) SDL_DestroyTexture(rendered_.texture);
  rendered_ = {ctx.renderer,
               texture,
               text_,
               key.pixelSize,
               key.outlinePx,
               key.wrapPx,
               key.boxWidth,
               key.boxHeight,
               key.minPixelSize,
               px,
               key.rgb,
               key.outlineRgba,
               alignment,
               bold,
               w,
               h};
  ++renderCount_;
  return true;
}

void TextLabel::Draw(const UiDrawContext& ctx, const ControlPlacement& placement) {
  if (text_.empty() || color.a <= 0 || !(fontSize > 0)) return;
  Affine toScreen = ctx.canvasToScreen * placement.toCanvas;
  // Pixels per local unit; glyphs are rendered at the size they appear.
  float pixelScale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  if (!(pixelScale > 0)) return;
  // Glyphs and wrapping widths are no larger than a big screen can show.
  auto bounded = [](float px) { return px > 1 ? std::min(px, 4096.0f) : 1.0f; };
  auto pixels = [&](float px) { return static_cast<int>(std::lround(bounded(px))); };
  const int outlinePx = outline > 0 ? pixels(outline * pixelScale) : 0;
  const int wrapPx =
      wrap ? std::max(1, static_cast<int>(bounded(placement.local.width * pixelScale)) - 2 * outlinePx) : 0;
  const int pixelSize = pixels(fontSize * pixelScale);
  const int smallest =
      std::min(pixelSize, pixels(std::max(fontSize * kMinShrink, kMinLegibleSize) * pixelScale));
  Key key{pixelSize,
          outlinePx,
          wrapPx,
          pixels(placement.local.width * pixelScale),
          pixels(placement.local.height * pixelScale),
          shrinkToFit ? smallest : pixelSize,
          ToSdlColor({color.r, color.g, color.b, 1}),
          ToSdlColor(outlineColor)};
  if (!Matches(rendered_, ctx.renderer, key) && !Render(ctx, key)) return;

  const Rect& area = placement.local;
  float w = rendered_.width / pixelScale, h = rendered_.height / pixelScale;
  float x = alignment == TextAlignment::Left    ? area.x
            : alignment == TextAlignment::Right ? area.x + area.width - w
                                                : area.x + (area.width - w) * 0.5f;
  Rect quad{x, area.y + (area.height - h) * 0.5f, w, h};
  Color alpha{1, 1, 1, color.a};
  bool upright = toScreen.b == 0 && toScreen.c == 0 && toScreen.a > 0 && toScreen.d < 0;
  if (!upright) {
    SDL_SetTextureAlphaMod(rendered_.texture, 255);  // the quad's vertices carry the alpha
    DrawQuad(ctx.renderer, toScreen, quad, alpha, rendered_.texture);
    return;
  }
  // Upright text lands on whole pixels at its own size, so it stays crisp.
  Vec3 topLeft = toScreen.Apply({quad.x, quad.y + quad.height, 0});
  SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
               rendered_.width, rendered_.height};
  SDL_SetTextureBlendMode(rendered_.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(rendered_.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(rendered_.texture, ToSdlColor(alpha).a);
  CountDrawCall();
  draw::Copy(ctx.renderer, rendered_.texture, dst);
}

}  // namespace gh

using gh::TextLabel;
GH_COMPONENT(TextLabel);
