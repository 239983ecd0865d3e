#include <gtest/gtest.h>

#include "platform/ui/text_label.h"
#include "ui_fixture.h"

namespace gh::test {
namespace {

// Every code point of a UTF-8 string (the test strings are well formed).
std::vector<Uint32> CodePoints(const std::string& s) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The shift leaves only the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. The
    // bytes D0 93 give 0x10, then 0x10 << 6 | 0x13 = 0x413.
    Uint32 cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

struct LabelScene {
  // Declared before the world, so the renderer is destroyed after the labels that draw with it.
  SoftwareFrame frame{1280, 720};
  World world;
  TextLabel& label = AddControl<TextLabel>(world, "Label", &AddCanvas(world), {0, 0}, {600, 80});
  LabelScene() { world.AttachPending(); }
  // The frame is cleared on each draw, so the returned bounds cover this draw only.
  SDL_Rect Draw(const Viewport& viewport = LetterboxViewport(1280, 720)) {
    frame.Draw(world.System<UiSystem>(), viewport);
    return frame.InkBounds();
  }
};

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(TextLabel, RussianAndAccentedTextRenderInsideTheRect) {
  // The 600x80 label is centred on the output: 640 - 300 = 340 and 360 - 40 = 320.
  const SDL_Rect labelOnScreen{340, 320, 600, 80};
  for (std::string text : {"Гравихилл", "Éàçüñ", "Straße Ñandú"}) {
    SCOPED_TRACE(text);
    LabelScene s;
    s.label.SetText(text);
    s.label.fontSize = 40;
    SDL_Rect ink = s.Draw();
    EXPECT_GT(ink.w, 60);
    EXPECT_GT(ink.h, 20);
    EXPECT_TRUE(Inside(ink, labelOnScreen)) << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h;
    // Drawn from the font's own glyphs, not its box for missing ones.
    TTF_Font* font = s.world.System<UiSystem>().fonts().Get(40, false);
    // Stops here on a missing font, since the glyph query below needs a valid one.
    ASSERT_NE(font, nullptr);
    for (Uint32 cp : CodePoints(text)) EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << cp;
  }
}

TEST(TextLabel, AlignmentPlacesTheTextAgainstItsEdge) {
  struct Case {
    TextAlignment alignment;
    int edge;  // the screen x the ink should reach: left 340, centre 640, right 940
  };
  for (Case c :
       {Case{TextAlignment::Left, 340}, Case{TextAlignment::Center, 640}, Case{TextAlignment::Right, 940}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    LabelScene s;
    s.label.SetText("Gravehill 1234");
    s.label.alignment = c.alignment;
    SDL_Rect ink = s.Draw();
    int at = c.alignment == TextAlignment::Left    ? ink.x
             : c.alignment == TextAlignment::Right ? ink.x + ink.w
                                                   : ink.x + ink.w / 2;
    // The margin allows for the blank space that glyphs carry at their sides.
    EXPECT_NEAR(at, c.edge, 4);
    EXPECT_NEAR(ink.y + ink.h / 2, 360, 6);  // centred vertically
  }
}

TEST(TextLabel, RendersOnceUntilTextColourOrScaleChange) {
  LabelScene s;
  s.label.SetText("1234 m");
  for (int i = 0; i < 3; ++i) s.Draw();
  EXPECT_EQ(s.label.renderCount(), 1);
  // Setting the same text again must not count as a change.
  s.label.SetText("1234 m");
  s.Draw();
  EXPECT_EQ(s.label.renderCount(), 1);
  s.label.SetText("1235 m");
  s.Draw();
  EXPECT_EQ(s.label.renderCount(), 2);
  s.label.color = {1, 0.8f, 0, 1};
  s.Draw();
  EXPECT_EQ(s.label.renderCount(), 3);
  s.label.color.a = 0.5f;  // fading needs no new texture
  s.Draw();
  EXPECT_EQ(s.label.renderCount(), 3);
  SDL_Rect full = s.frame.InkBounds();
  // Halving the viewport halves the scale, so the text needs new pixels even though no property of
  // the label changed.
  SDL_Rect half = s.Draw(LetterboxViewport(640, 360));
  EXPECT_EQ(s.label.renderCount(), 4);
  EXPECT_NEAR(half.w, full.w / 2, 3);  // rendered again at the smaller size, not squashed
}

TEST(TextLabel, WrappingBreaksBetweenWordsToTheRectsWidth) {
  const std::string text = "Increase the capacity of your fuel tank to help you drive further.";
  LabelScene s;
  s.label.size = {300, 200};
  s.label.fontSize = 26;
  s.label.outline = 2;
  s.label.shrinkToFit = false;  // the wrapping alone
  s.label.SetText(text);
  const SDL_Rect oneLine = s.Draw();
  EXPECT_GT(oneLine.w, 300) << "unwrapped, the line runs past the rect";
  s.label.wrap = true;
  const SDL_Rect wrapped = s.Draw();
  EXPECT_LE(wrapped.w, 300);
  EXPECT_GT(wrapped.h, 3 * oneLine.h) << "four lines or more";
  EXPECT_TRUE(Inside(wrapped, {490, 260, 300, 200})) << wrapped.x << "," << wrapped.y;
  s.label.size = {900, 200};  // a wider rect breaks the text again
  const SDL_Rect wide = s.Draw();
  EXPECT_EQ(wide.h, oneLine.h);
  EXPECT_EQ(s.label.renderCount(), 3);
}

// French and Russian set a space before "?": the mark must not wrap onto a
// line of its own, it goes down with its word.
TEST(TextLabel, WrappingNeverStartsALineWithALonePunctuationMark) {
  const std::string text = "вернуться в 1-ый уровень ?";
  LabelScene s;
  s.label.fontSize = 34;
  s.label.bold = true;
  s.label.SetText(text);
  const SDL_Rect oneLine = s.Draw();
  s.label.wrap = true;
  for (int width : {oneLine.w - 4, oneLine.w - 30}) {  // too narrow for the mark, and for its word
    SCOPED_TRACE(width);
    s.label.size = {static_cast<float>(width), 200};
    const SDL_Rect wrapped = s.Draw();
    EXPECT_GT(wrapped.h, oneLine.h) << "broken in two";
    EXPECT_LT(wrapped.h, 3 * oneLine.h) << "two lines, not three";
    // The last line holds the word before the mark: far wider than "?".
    EXPECT_GT(s.frame.InkBounds({0, wrapped.y + wrapped.h - oneLine.h / 2, 1280, 2}).w, 3 * oneLine.h);
  }
}

// A caption longer in another language is drawn smaller to stay in its box,
// on one line or wrapped, but never below the legible minimum.
TEST(TextLabel, TextTooLongForItsBoxShrinksToFitDownToALegibleSize) {
  struct Case {
    const char* name;
    const char* text;
    Vec2 box;
    bool wrap;
    bool fits;  // at a size no smaller than the minimum
  };
  const Case cases[] = {
      {"one line", "herzlichen Glückwünsche!", {420, 60}, false, true},
      {"wrapped",
       "Augmentez la capacité de votre réservoir de carburant pour vous aider.",
       {400, 90},
       true,
       true},
      {"far too long", "verteidigungsbereitschaftsfähigkeit", {120, 60}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelScene s;
    s.label.size = c.box;
    s.label.fontSize = 40;
    s.label.outline = 3;
    s.label.wrap = c.wrap;
    s.label.SetText(c.text);
    s.Draw();
    const int minimum = static_cast<int>(40 * TextLabel::kMinShrink);
    EXPECT_LT(s.label.drawnPixelSize(), 40) << "shrunk";
    EXPECT_GE(s.label.drawnPixelSize(), minimum);
    EXPECT_EQ(s.label.drawnWidth() <= c.box.x && s.label.drawnHeight() <= c.box.y, c.fits)
        << s.label.drawnWidth() << "x" << s.label.drawnHeight() << " at " << s.label.drawnPixelSize()
        << " px";
    if (!c.fits) {
      EXPECT_EQ(s.label.drawnPixelSize(), minimum) << "no smaller than legible";
    }
    s.label.shrinkToFit = false;
    s.Draw();
    EXPECT_EQ(s.label.drawnPixelSize(), 40) << "a label may keep its size";
  }
  LabelScene fits;
  fits.label.SetText("play");
  fits.label.fontSize = 40;
  fits.Draw();
  EXPECT_EQ(fits.label.drawnPixelSize(), 40) << "text that fits keeps its size";
}

TEST(TextLabel, OutlineSurroundsTheGlyphs) {
  LabelScene s;
  s.label.SetText("GAS");
  s.label.fontSize = 48;
  s.label.color = {1, 1, 1, 1};
  s.label.outlineColor = {1, 0, 0, 1};
  SDL_Rect plain = s.Draw();
  s.label.outline = 3;
  SDL_Rect outlined = s.Draw();
  // An outline of 3 adds 3 pixels on both sides, 6 in all.
  EXPECT_NEAR(outlined.w, plain.w + 6, 2);
  int red = 0, white = 0;
  for (int y = outlined.y; y < outlined.y + outlined.h; ++y)
    for (int x = outlined.x; x < outlined.x + outlined.w; ++x) {
      SDL_Color c = s.frame.Pixel(x, y);
      // Counts pure outline pixels; the line below counts pure glyph pixels. Blended edge pixels
      // fall in neither count.
      red += c.r == 255 && c.g == 0;
      white += c.r == 255 && c.g == 255 && c.b == 255;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace gh::test
