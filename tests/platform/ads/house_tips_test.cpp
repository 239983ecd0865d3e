/*
 * Checks tip text in six languages, from the stored strings to the card a player sees. The first
 * tests go through the tables behind TipFor and CardCaptionsFor and the string helpers
 * WithoutKeyHints and WrapLines, with no World needed. The last one builds a real HouseCard for
 * each language and tip, finds its labels by scene path and measures their wrapped text with the
 * UI font. That measuring depends on a font being available, and the test is skipped without one.
 */
#include "platform/ads/house_tips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/ads/house_card.h"
#include "platform/core/assets.h"
#include "platform/ui/ui_system.h"

namespace gh::test {
namespace {

TEST(HouseTips, EveryTipHasTextInEveryLanguageAndAPictureThatExists) {
  for (Language language : {Language::English, Language::Russian, Language::Spanish, Language::French,
                            Language::Italian, Language::German}) {
    SCOPED_TRACE(LanguageCode(language));
    const CardCaptions& captions = CardCaptionsFor(language);
    for (const char* caption : {captions.advert, captions.close, captions.bonusIn, captions.bonusEarned})
      EXPECT_STRNE(caption, "");
    for (size_t i = 0; i < kHouseTipCount; ++i) {
      HouseTip tip = TipFor(language, i);
      EXPECT_STRNE(tip.heading, "");
      EXPECT_NE(tip.body, "");
      auto path = ResolveAsset(tip.sprite);
      EXPECT_TRUE(path && std::filesystem::exists(*path)) << tip.sprite;
    }
    // Languages differ; the English text only shows in English.
    if (language != Language::English) {
      EXPECT_NE(TipFor(language, 0).body, TipFor(Language::English, 0).body);
    }
  }
}

// After a touch the tips name the buttons alone: no bracket of keys is left,
// in any language, and the rest of the text is untouched.
TEST(HouseTips, WithoutKeyHintsTheBracketedKeysGo) {
  // The space before a bracket goes with it: "button (Right arrow or D) to" becomes "button to",
  // and "Fire (F)." becomes "Fire." with no gap before the full stop.
  EXPECT_EQ(WithoutKeyHints("Hold the gas button (Right arrow or D) to climb. Fire (F)."),
            "Hold the gas button to climb. Fire.");
  EXPECT_EQ(WithoutKeyHints("No keys here."), "No keys here.");
  EXPECT_EQ(WithoutKeyHints("Left open (F"), "Left open (F");
  for (Language language : {Language::English, Language::Russian, Language::Spanish, Language::French,
                            Language::Italian, Language::German})
    for (size_t i = 0; i < kHouseTipCount; ++i) {
      const std::string touch = TipFor(language, i, false).body;
      EXPECT_EQ(touch.find('('), std::string::npos) << touch;
      EXPECT_EQ(touch, WithoutKeyHints(TipFor(language, i).body));
    }
  // Keeps the loop above from passing on nothing: if no tip held a key hint, both forms would be
  // equal everywhere.
  EXPECT_NE(TipFor(Language::English, 0, false).body, TipFor(Language::English, 0).body);
}

TEST(WrapLines, BreaksAtSpacesWhereTheLineGetsTooWide) {
  // Measured in characters, not bytes: Cyrillic letters are two bytes each.
  const TextWidth characters = [](const std::string& line) {
    return static_cast<float>(CharacterCount(line));
  };
  // The limit is inclusive: "hold the" is exactly 8 characters and stays whole at width 8. A word
  // wider than the limit is never split, and runs of spaces shrink to one.
  const struct {
    const char* text;
    float width;
    const char* wrapped;
  } cases[] = {
      {"hold the gas", 20, "hold the gas"},
      {"hold the gas", 8, "hold the\ngas"},
      {"hold the gas", 4, "hold\nthe\ngas"},
      {"unbreakable word", 5, "unbreakable\nword"},
      {"  spaced   out ", 20, "spaced out"},
      {"Держите кнопку газа", 14, "Держите кнопку\nгаза"},  // 14 letters, 27 bytes
      {"", 10, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapLines(c.text, c.width, characters), c.wrapped) << c.text;
}

TEST(HouseTips, EveryTipFitsOnItsCardInEveryLanguage) {
  World world;
  TTF_Font* font = world.System<UiSystem>().fonts().Get(100, false);
  if (!font) GTEST_SKIP() << "no font to measure with";
  for (Language language : {Language::English, Language::Russian, Language::Spanish, Language::French,
                            Language::Italian, Language::German}) {
    for (size_t i = 0; i < kHouseTipCount; ++i) {
      SCOPED_TRACE(std::string(LanguageCode(language)) + " tip " + std::to_string(i));
      HouseCard card(world, Advert::Kind::Interstitial, true, TipFor(language, i), CardCaptionsFor(language),
                     [] {});
      for (const char* name : {"Heading", "Tip"}) {
        const TextLabel& label = *world.FindByPath(std::string("AdvertCard/Card/") + name)->Get<TextLabel>();
        // Counting starts at 1 because the last line has no newline after it. For "a\nb\nc" the
        // loop runs twice, leaving lines at 3 and start at the final "c", which is measured after
        // the loop.
        int lines = 1, widest = 0;
        size_t start = 0;
        for (size_t end; (end = label.text().find('\n', start)) != std::string::npos;
             start = end + 1, ++lines) {
          int w = 0, h = 0;
          TTF_SizeUTF8(font, label.text().substr(start, end - start).c_str(), &w, &h);
          widest = std::max(widest, w);
        }
        int w = 0, h = 0;
        TTF_SizeUTF8(font, label.text().substr(start).c_str(), &w, &h);
        widest = std::max(widest, w);
        // Measured at 100 px; bold glyphs are wider than regular ones by well under a fifth.
        const float scale = label.fontSize / 100.0f * (label.bold ? 1.2f : 1.0f);
        // A regular label at size 40 whose widest line measures 1000 takes 400 px; a bold one is
        // counted as 480.
        EXPECT_LE(widest * scale, label.size.x) << name;
        EXPECT_LE(lines * TTF_FontLineSkip(font) * label.fontSize / 100.0f, label.size.y)
            << name << ": " << lines;
      }
      // The next card uses the same AdvertCard path, so this one has to be gone before the labels
      // are looked up again.
      card.Remove();
      world.Frame(1.0f / 60);
    }
  }
}

}  // namespace
}  // namespace gh::test
