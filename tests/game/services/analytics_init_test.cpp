// The analytics start-up: whatever the dependency check reports, collection
// is enabled once it completes, and every AnalyticsInit does it again.
#include "services/analytics_init.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services_fixture.h"

namespace gh::test {
namespace {

class AnalyticsStart : public Services {
 protected:
  void SetUp() override {
    Services::SetUp();
    scratch = std::filesystem::temp_directory_path() / ("gh-analytics-init-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::ofstream(scratch / "plain-file") << "not a folder";
  }
  void TearDown() override {
    ConfigureAnalytics("", "");
    std::filesystem::remove_all(scratch);
    Services::TearDown();
  }
  void AddAnalyticsInit() { world.Create("Analytics").Add<AnalyticsInit>(); }

  std::filesystem::path scratch;
};

TEST_F(AnalyticsStart, EnablesCollectionWhateverTheCheckReports) {
  const struct {
    std::string dataDir;
    DependencyStatus status;
  } cases[] = {
      {"", DependencyStatus::UnavailableMissing},
      {(scratch / "data").string(), DependencyStatus::Available},
      {(scratch / "plain-file" / "data").string(), DependencyStatus::UnavailablePermission},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir);
    ConfigureAnalytics(c.dataDir, "test");
    auto witness = CheckAndFixDependenciesAsync();  // started alongside, to see what the check reports
    AddAnalyticsInit();
    Frame();
    EXPECT_FALSE(AnalyticsCollectionEnabled());  // the check completes on a later frame
    Frame();
    ASSERT_TRUE(witness->IsCompleted());
    EXPECT_EQ(witness->status(), c.status);
    EXPECT_TRUE(AnalyticsCollectionEnabled());
  }
}

TEST_F(AnalyticsStart, EachAnalyticsInitEnablesCollectionAgain) {
  ConfigureAnalytics("", "test");
  AddAnalyticsInit();
  Run(0.1);
  ASSERT_TRUE(AnalyticsCollectionEnabled());
  SetAnalyticsCollectionEnabled(false);
  AddAnalyticsInit();  // the next scene's
  Run(0.1);
  EXPECT_TRUE(AnalyticsCollectionEnabled());
}

}  // namespace
}  // namespace gh::test
