#include "platform/ads/house_tips.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/assets.h"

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
      EXPECT_STRNE(tip.body, "");
      auto path = ResolveAsset(tip.sprite);
      EXPECT_TRUE(path && std::filesystem::exists(*path)) << tip.sprite;
    }
    // Languages differ; the English text only shows in English.
    if (language != Language::English) {
      EXPECT_STRNE(TipFor(language, 0).body, TipFor(Language::English, 0).body);
    }
  }
}

TEST(WrapLines, BreaksAtSpacesCountingCharactersNotBytes) {
  const struct {
    const char* text;
    size_t width;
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
  for (const auto& c : cases) EXPECT_EQ(WrapLines(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace gh::test
