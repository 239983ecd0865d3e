// The loading panel: its percentage, a load followed frame by frame until the
// scene is replaced (also while the race is paused), one load at a time, and
// a scene that cannot be loaded, a scene still to be downloaded.
#include "race/slider_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/race/race_probe.h"
#include "game/support/race_fixture.h"
#include "platform/core/scene_fetch.h"
#include "platform/text/log.h"

namespace gh::test {
namespace {

// The reference points into the scene that is loaded at the time. The tests below stop using it
// once another scene has taken its place.
SliderManager& Loader(World& world) {
  SceneObject* o = world.FindByPath(kSliderManager);
  EXPECT_NE(o, nullptr);
  return *o->Get<SliderManager>();
}

// A missing label comes back as a text naming its path, so the comparison that fails also says
// what could not be found.
std::string LabelText(World& world, const std::string& path) {
  SceneObject* o = world.FindByPath(path);
  return o ? o->Get<TextLabel>()->text() : "<no label " + path + ">";
}

float SliderValue(World& world) {
  return world.FindByPath(std::string(kLoadingPanel) + "/Slider")->Get<Slider>()->value();
}

// Built from a compile-time constant, so it does not depend on the order in which other files
// initialise their globals.
const std::string kProgressText = std::string(kLoadingPanel) + "/ProgressText";

// Cutting means that 0.999 stays at 99%, and 100% appears once the progress is really 1. As a
// float, 0.9 lies slightly below nine tenths: multiplied by 100 in double precision and cut, it
// would read 89%, so the type used in the product matters.
TEST(LoadingPanel, ShowsTheWholePercentOfTheProgressCutNotRounded) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"}, {0.456f, "45%"}, {0.9f, "90%"}, {0.999f, "99%"}, {1.0f, "100%"}};
  for (auto [progress, text] : cases) EXPECT_EQ(ProgressPercentText(progress), text) << progress;
}

TEST(LoadingPanel, FollowsTheLoadFrameByFrameUntilTheSceneIsReplaced) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  race.gm().PauseGame();  // the panel also follows the load at time scale 0
  SliderManager& loader = Loader(race.world);
  loader.LoadScene("Sandbox");
  EXPECT_TRUE(loader.isLoading());
  EXPECT_TRUE(Shown(race.world, kLoadingPanel));
  EXPECT_EQ(LabelText(race.world, kProgressText), "0%");
  EXPECT_EQ(SliderValue(race.world), 0);

  std::vector<std::string> shown;
  float lastValue = 0;
  // The name of the scene ends the loop, and 120 frames are the limit if the load never finishes.
  // The label and slider are read before each frame is run, so they are looked up while the old
  // scene still holds them.
  for (int frame = 0; frame < 120 && race.world.sceneName() == "Level_01_01"; ++frame) {
    shown.push_back(LabelText(race.world, kProgressText));
    float value = SliderValue(race.world);
    // Equal values are allowed, since a frame may pass without progress.
    EXPECT_GE(value, lastValue) << "the slider never goes back";
    lastValue = value;
    race.Frame();
  }
  EXPECT_EQ(race.world.sceneName(), "Sandbox");
  // Fatal on purpose: the next check reads the last entry, which an empty list does not have. That
  // entry must have left 0%, or the panel merely stood there until the switch.
  ASSERT_GE(shown.size(), 3u) << "the load takes several frames, so its progress shows";
  EXPECT_NE(shown.back(), "0%");
}

TEST(LoadingPanel, LoadsOnceUntilTheSceneIsReplaced) {
  FreshStoreAndSilence();
  RaceFixture race;
  race.Frame();
  SliderManager& loader = Loader(race.world);
  loader.LoadScene("Sandbox");
  // The second name is one that cannot be loaded. Had it replaced the first, Sandbox would never
  // appear and the wait below would fail.
  loader.LoadScene("NoSuchScene");  // a second press while the first load runs
  ASSERT_TRUE(race.RunUntil([&] { return race.world.sceneName() != "Level_01_01"; }, 5));
  EXPECT_EQ(race.world.sceneName(), "Sandbox");
}

TEST(LoadingPanel, ASceneThatCannotBeLoadedIsToldAndTheRaceGoesOn) {
  FreshStoreAndSilence();
  // The notice is compared word for word further down, so the language is fixed before the scene
  // is created.
  LanguageScope english(Language::English);
  std::vector<std::string> log;
  // The sink writes into the local list by reference and must be taken off before that list goes
  // away, which happens below as soon as the frames have run. Each line is copied, as a
  // string_view does not own its text.
  SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  RaceFixture race;
  race.StartRace();
  SliderManager& loader = Loader(race.world);
  loader.LoadScene("NoSuchScene");
  race.Frames(3);
  SetLogSink({});

  EXPECT_FALSE(loader.isLoading());
  EXPECT_FALSE(Shown(race.world, kLoadingPanel));
  EXPECT_TRUE(Shown(race.world, kLoadFailedText));
  EXPECT_EQ(LabelText(race.world, kLoadFailedText), "could not load \"NoSuchScene\"");
  bool namesTheFile = false;
  // The file name may be in any of the collected lines, so one match is enough and other messages
  // do no harm.
  for (const std::string& line : log)
    namesTheFile |= line.find("scenes/NoSuchScene.json") != std::string::npos;
  EXPECT_TRUE(namesTheFile) << "the log names the file looked for";

  EXPECT_EQ(race.world.sceneName(), "Level_01_01");
  const double before = race.world.time().time;
  race.Frames(30);
  EXPECT_GT(race.world.time().time, before) << "the race keeps running";
  EXPECT_TRUE(race.gm().IsGameStarted());

  // The notice goes after a few seconds; the player may try again.
  race.gm().PauseGame();  // real time, so also while paused
  // The notice time turned into frames at 60 a second, plus two to spare. Paused, the game clock
  // does not move, so a notice timed by it would still be showing here.
  race.Frames(static_cast<int>(SliderManager::kNoticeSeconds * 60) + 2);
  EXPECT_FALSE(Shown(race.world, kLoadFailedText));
  // A second load is accepted after the failed one. If the failure left the loader busy, this call
  // would be ignored like the second press in the test above.
  loader.LoadScene("Sandbox");
  ASSERT_TRUE(race.RunUntil([&] { return race.world.sceneName() == "Sandbox"; }, 5));
}

// A later level in the page: the panel follows its download, then its load;
// a download that fails tells the player why, and a new press tries again.
TEST(LoadingPanel, FollowsADownloadAndTellsWhyOneFailed) {
  FreshStoreAndSilence();
  LanguageScope english(Language::English);
  struct Case {
    std::vector<SceneFetch> answers;  // one per frame; the last repeats
    bool loads;
  };
  const Case cases[] = {
      {{{SceneFetch::Pending, 0.0f, ""}, {SceneFetch::Pending, 0.6f, ""}, {SceneFetch::Ready, 0, ""}}, true},
      {{{SceneFetch::Pending, 0.0f, ""}, {SceneFetch::Failed, 0, "no answer from the server (3 tries)"}},
       false},
  };
  for (const Case& c : cases) {
    RaceFixture race;
    race.StartRace();
    size_t asked = 0;
    SetSceneFetcher([&](const std::string& name) {
      EXPECT_EQ(name, "Sandbox");
      return c.answers[std::min(asked++, c.answers.size() - 1)];
    });
    SetLogSink([](std::string_view) {});
    SliderManager& loader = Loader(race.world);
    loader.LoadScene("Sandbox");
    race.Frame();
    EXPECT_EQ(LabelText(race.world, kProgressText), "0%");
    race.Frame();
    if (c.loads) {
      EXPECT_EQ(LabelText(race.world, kProgressText), "30%") << "the download is the first half of the bar";
      EXPECT_TRUE(race.RunUntil([&] { return race.world.sceneName() == "Sandbox"; }, 5));
    } else {
      EXPECT_EQ(race.world.sceneName(), "Level_01_01");
      EXPECT_FALSE(loader.isLoading());
      EXPECT_EQ(LabelText(race.world, kLoadFailedText),
                "could not load \"Sandbox\": no answer from the server (3 tries)");
      asked = 0;  // the next press asks again
      loader.LoadScene("Sandbox");
      race.Frame();
      EXPECT_EQ(asked, 1u);
    }
    SetSceneFetcher({});
    SetLogSink({});
  }
}

}  // namespace
}  // namespace gh::test
