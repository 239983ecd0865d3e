// Every caption of the garage and the race screen, in each of the six
// languages, at a small, the reference and a large window: its text stays in
// its box and clear of the pictures beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/garage/garage_fixture.h"
#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "garage/garage_manager.h"
#include "course/road_seed.h"
#include "garage/shared_prefs.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "race/road_records.h"
#include "platform/ui/ui_fixture.h"

namespace gh::test {
namespace {

struct WindowSize {
  int width, height;
};
constexpr WindowSize kWindows[] = {{800, 600}, {1280, 720}, {1920, 1080}};

// Every panel and control of the canvas shown at once: each caption is then drawn.
void ShowEverything(World& world) {
  std::vector<SceneObject*> all;
  world.ForEachObject([&](SceneObject& o) { all.push_back(&o); });
  for (SceneObject* o : all) {
    bool onCanvas = false;
    for (SceneObject* p = o; p; p = p->parent()) onCanvas |= p->name() == "Canvas";
    if (onCanvas) o->SetActive(true);
  }
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where the label's text was drawn, in canvas units: its glyphs' band (the
// texture's line spacing above and below left out, and a unit of its side
// bearing on either side).
Rect DrawnText(const TextLabel& label, float scale) {
  const Rect box = label.rect();
  const float w = label.drawnWidth() / scale, h = label.drawnHeight() / scale * 0.7f;
  const float x = label.alignment == TextAlignment::Left    ? box.x
                  : label.alignment == TextAlignment::Right ? box.x + box.width - w
                                                            : box.x + (box.width - w) / 2;
  return {x + 1, box.y + (box.height - h) / 2, w - 2, h};
}

// Draws the world's canvas at each window size and checks every caption on
// it, and that none runs into an icon beside it.
void ExpectCaptionsFit(World& world, const std::string& what) {
  for (const WindowSize& window : kWindows) {
    SCOPED_TRACE(what + " at " + std::to_string(window.width) + "x" + std::to_string(window.height));
    SoftwareFrame frame(window.width, window.height);
    const Viewport viewport = LetterboxViewport(window.width, window.height);
    frame.Draw(world.System<UiSystem>(), viewport);
    const float scale = viewport.canvasScale();
    std::vector<TextLabel*> labels;
    std::vector<ImageControl*> pictures;
    world.ForEachObject([&](SceneObject& o) {
      if (!o.live()) return;
      if (TextLabel* l = o.Get<TextLabel>(); l && !l->text().empty() && l->color.a > 0) labels.push_back(l);
      if (ImageControl* i = o.Get<ImageControl>(); i && o.name().find("Icon") != std::string::npos)
        pictures.push_back(i);
    });
    ASSERT_GT(labels.size(), 10u);
    for (const TextLabel* label : labels) {
      const std::string path = label->object().Path() + " \"" + label->text() + "\"";
      const Rect box = label->rect();
      // A pixel of rounding either way.
      EXPECT_LE(label->drawnWidth(), std::ceil(box.width * scale) + 1) << path << " runs out of its box";
      if (label->wrap || label->text().find('\n') != std::string::npos) {
        EXPECT_LE(label->drawnHeight(), std::ceil(box.height * scale) + 1) << path << " runs out of its box";
      }
      const Rect text = DrawnText(*label, scale);
      for (const ImageControl* picture : pictures)
        if (picture->object().parent() == label->object().parent()) {
          EXPECT_FALSE(Overlap(text, picture->rect())) << path << " runs into " << picture->object().Path();
        }
    }
  }
}

class CaptionsFit : public testing::TestWithParam<Language> {};

TEST_P(CaptionsFit, EveryGarageCaptionFitsItsBoxAtEveryWindowSize) {
  LanguageScope scope(GetParam());
  // A buy the cash does not cover, then every option at its top level.
  for (bool top : {false, true}) {
    FreshStoreAndSilence();
    if (top)
      for (int id = 1; id <= kOptionCount; ++id) SharedPrefs::SetOption("Level_01", id, MaxOptionLevel(id));
    GarageFixture g;
    g.RunSeconds(1);  // the watch-advert button shows once an advert is ready
    ShowEverything(g.world);
    for (int id = 1; id <= kOptionCount; ++id) {
      g.gm().OpenBuyPanel(static_cast<int16_t>(id));
      g.gm().Buy();
      g.Frame();
      ExpectCaptionsFit(g.world, std::string(kCards[id]) + (top ? " at the top" : " short of cash"));
    }
  }
}

TEST_P(CaptionsFit, EveryRaceCaptionFitsItsBoxAtEveryWindowSize) {
  LanguageScope scope(GetParam());
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  ShowEverything(race.world);
  race.Frame();
  ExpectCaptionsFit(race.world, "the race");
}

TEST_P(CaptionsFit, EveryEndlessCaptionFitsItsBoxAtEveryWindowSize) {
  LanguageScope scope(GetParam());
  FreshStoreAndSilence();
  SharedPrefs::SetMapIndex(12);  // five themes open, five locked
  for (int level = 1; level <= 5; ++level) SharedPrefs::SetBestDistance(EndlessSceneName(level), 123456);
  SetRecordBest(DailyRecord(TodayUtc()), 98765);
  {
    GarageFixture g;
    g.Frame();
    g.Click("Canvas/Screen/EndlessButton");
    g.Frame();
    ShowEverything(g.world);
    g.Frame();
    ExpectCaptionsFit(g.world, "the endless roads");
  }
  // The results of a short fast run, which show the pace limit's line.
  RaceFixture race("Endless_10");
  race.StartRace();
  RaceTally::Current().drivingSeconds = 20;
  GameManager::zombiesHitCount = 30;
  race.gm().CompleteGame(0, 40.0f);
  race.Frame();
  ShowEverything(race.world);
  race.Frame();
  ExpectCaptionsFit(race.world, "an endless race");
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit,
                         testing::Values(Language::English, Language::Russian, Language::Spanish,
                                         Language::French, Language::Italian, Language::German),
                         [](const testing::TestParamInfo<Language>& info) {
                           return std::string(LanguageCode(info.param));
                         });

}  // namespace
}  // namespace gh::test
