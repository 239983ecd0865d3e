/*
 * Fills the statistics panel's labels from the stored figures and shows or hides it. Captions are
 * set at creation and whenever Locale runs, while figures are read on opening, or by Locale if the
 * panel is already open. Each row goes from its Statistic through a table to a Stat, then gets its
 * unit.
 */
#include "garage/statistics_panel.h"

#include "garage/achievements_panel.h"
#include "garage/shared_prefs.h"
#include "platform/text/number_format.h"

namespace gh {

namespace {
std::string Grouped(int32_t n) { return FormatNumber(n, "#,##0"); }

// Which stored statistic each shown row reads.
constexpr std::array<Stat, kStatisticCount> kShownStat = {
    Stat::kRaces, Stat::kFinishes,   Stat::kDistance,    Stat::kZombies,    Stat::kObstacles, Stat::kShots,
    Stat::kFlips, Stat::kLongestAir, Stat::kLongestJump, Stat::kCashEarned, Stat::kCashSpent};
}  // namespace

void StatisticsPanel::Describe(FieldBuilder<StatisticsPanel>& f) {
  f.Field("panel", &StatisticsPanel::panel)
      .Field("title", &StatisticsPanel::title)
      .Field("bestHeading", &StatisticsPanel::bestHeading)
      .Field("statisticsTab", &StatisticsPanel::statisticsTab)
      .Field("achievementsTab", &StatisticsPanel::achievementsTab)
      .Field("captions", &StatisticsPanel::captions)
      .Field("values", &StatisticsPanel::values)
      .Field("mapBests", &StatisticsPanel::mapBests)
      .Field("achievements", &StatisticsPanel::achievements);
  f.Method("Open", &StatisticsPanel::Open)
      .Method("Close", &StatisticsPanel::Close)
      .Method("ShowAchievements", &StatisticsPanel::ShowAchievements)
      .Method("Locale", &StatisticsPanel::Locale);
}

void StatisticsPanel::OnCreate() { Locale(); }

std::string StatisticsPanel::Figure(Statistic shown, const std::array<int32_t, kStatCount>& stats) {
  // Two steps: the row picks a Stat, and the Stat picks the slot in the array made by
  // Statistics::All.
  const int32_t v = stats[static_cast<size_t>(kShownStat[static_cast<size_t>(shown)])];
  switch (shown) {
    case Statistic::kDistance:
    case Statistic::kLongestJump:
      return Grouped(v) + " m";
    case Statistic::kLongestAir:
      // Stored in milliseconds; dividing by 1000.0 rather than 1000 keeps the fraction, so 2500
      // reads "2.5 s".
      return FormatNumber(v / 1000.0, "0.0") + " s";
    case Statistic::kCashEarned:
    case Statistic::kCashSpent:
      return "$ " + Grouped(v);
    default:
      return Grouped(v);
  }
}

void StatisticsPanel::Refresh() {
  // Read once for all the rows, so Figure needs no access to the store.
  const std::array<int32_t, kStatCount> stats = Statistics::All();
  for (size_t i = 0; i < kStatisticCount; ++i)
    SetLabelText(values[i], Figure(static_cast<Statistic>(i), stats));
  for (int i = 0; i < kMapCount; ++i) {
    const int32_t best = SharedPrefs::GetBestDistance(MapList()[i]);
    // Level and map both count from 1: index 0 is "1-1" and index kMapsPerLevel is "2-1".
    const std::string name =
        std::to_string(i / kMapsPerLevel + 1) + "-" + std::to_string(i % kMapsPerLevel + 1);
    SetLabelText(mapBests[i], name + "  " + (best > 0 ? Grouped(best) + " m" : "-"));
  }
}

void StatisticsPanel::Open() {
  // Before the panel is activated, so it does not appear with the figures of its last opening.
  Refresh();
  if (SceneObject* p = panel.Get()) p->SetActive(true);
}

void StatisticsPanel::Close() {
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool StatisticsPanel::isOpen() const {
  const SceneObject* p = panel.Get();
  return p && p->live();
}

void StatisticsPanel::ShowAchievements() {
  // This panel closes first, so the two are not shown together; with no achievements panel set,
  // closing is all that happens.
  Close();
  if (AchievementsPanel* other = achievements.Get()) other->Open();
}

void StatisticsPanel::Locale() {
  const StatisticsTexts& texts = StatisticsCaptions(DeviceLanguage());
  SetLabelText(title, texts.title);
  SetLabelText(bestHeading, texts.bestDistances);
  SetLabelText(statisticsTab, texts.statisticsTab);
  SetLabelText(achievementsTab, texts.achievementsTab);
  for (size_t i = 0; i < kStatisticCount; ++i) SetLabelText(captions[i], texts.rows[i]);
  // A closed panel can skip this, because Open refreshes the figures anyway.
  if (isOpen()) Refresh();
}

GH_COMPONENT(StatisticsPanel);

}  // namespace gh
