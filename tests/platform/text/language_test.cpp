/*
 * Checks how a locale code becomes a language, which environment variable decides, and how long
 * the device language is kept. The fixture clears the four locale variables before each test, so
 * the machine's own settings play no part, and restores them afterwards. The last test runs in a
 * child process, because the environment is read only once per process.
 */
#include "platform/text/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace gh {
namespace {

TEST(Language, FromCode) {
  struct Case {
    const char* code;
    Language expected;
  };
  // Letter case is ignored, and a two-letter code counts only when it stands alone or a separator
  // such as _, - or . follows: de_DE gives German, but deu gives English, as does anything else
  // unmatched.
  const Case cases[] = {
      {"ru", Language::Russian},    {"es", Language::Spanish},         {"fr", Language::French},
      {"it", Language::Italian},    {"de", Language::German},          {"en", Language::English},
      {"DE", Language::German},     {"de_DE.UTF-8", Language::German}, {"ru-RU", Language::Russian},
      {"Ru_ru", Language::Russian}, {"fr_FR@euro", Language::French},  {"es.UTF-8", Language::Spanish},
      {"it_IT", Language::Italian}, {"", Language::English},           {"C", Language::English},
      {"POSIX", Language::English}, {"C.UTF-8", Language::English},    {"pt_BR", Language::English},
      {"d", Language::English},     {"deu", Language::English},        {"rus_RU", Language::English},
      {"xde", Language::English},   {"_de", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.expected) << '"' << c.code << '"';
}

TEST(Language, CodeRoundTrips) {
  for (Language l : {Language::English, Language::Russian, Language::Spanish, Language::French,
                     Language::Italian, Language::German})
    EXPECT_EQ(LanguageFromCode(LanguageCode(l)), l) << LanguageCode(l);
}

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment : public testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      // The value is copied before unsetenv, after which getenv's pointer may no longer be valid.
      if (const char* v = getenv(kNames[i])) saved_[i] = v;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }
  std::optional<std::string> saved_[std::size(kNames)];
};

TEST_F(LocaleEnvironment, FirstSetVariableDecides) {
  EXPECT_EQ(LanguageFromEnvironment(), Language::English);

  // The steps build on each other: each variable set for the first time outranks those set before
  // it.
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::German);
  setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::Italian);
  setenv("LC_ALL", "", 1);  // set but empty: skipped
  EXPECT_EQ(LanguageFromEnvironment(), Language::Italian);
  setenv("LC_ALL", "es_ES", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::Spanish);
  setenv("LANGUAGE", "ru:fr", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::Russian);
  // The empty first entry of the list is skipped, so fr_FR decides. A list with only empty
  // entries, as below, falls through to LC_ALL, still es_ES.
  setenv("LANGUAGE", ":fr_FR:de", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::French);
  setenv("LANGUAGE", ":", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::Spanish);
  // C settles on English and does not pass the choice on to LC_MESSAGES, which still says Italian.
  setenv("LC_ALL", "C", 1);
  unsetenv("LANGUAGE");
  EXPECT_EQ(LanguageFromEnvironment(), Language::English);
  setenv("LC_ALL", "POSIX", 1);
  EXPECT_EQ(LanguageFromEnvironment(), Language::English);
}

using DeviceLanguageDeathTest = LocaleEnvironment;

TEST_F(DeviceLanguageDeathTest, ReadsTheEnvironmentOnceThenFollowsSet) {
  // A fresh process, so nothing has read the device language yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("LANG", "fr_FR.UTF-8", 1);
  // Runs in the child, where the exit code carries the three results back.
  auto check = [] {
    bool fromEnvironment = DeviceLanguage() == Language::French;
    setenv("LANG", "de_DE.UTF-8", 1);
    bool keptAfterChange = DeviceLanguage() == Language::French;
    SetDeviceLanguage(Language::Italian);
    bool followsSet = DeviceLanguage() == Language::Italian;
    std::exit(fromEnvironment && keptAfterChange && followsSet ? 0 : 1);
  };
  EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gh
