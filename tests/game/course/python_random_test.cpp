// The course generator's random numbers repeat the draws the recipes were
// tuned with: the figures below are what the first generator drew.
#include "course/python_random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gh::course {
namespace {

// Pins the generator to recorded draws, compared exactly and not within a tolerance. The calls
// share one stream, so their order is part of the expectation: a draw that used up too much or too
// little would shift those after it. The other tests cover seeds of several words and an empty
// range.
TEST(PythonRandom, DrawsWhatTheRecipesWereTunedWith) {
  struct Case {
    uint64_t seed;
    double random, uniform;
    int below3, choice;
    uint32_t bits32;
    int below2;
    double random2;
  };
  // The last seed is 2^40 + 5; cut to 32 bits it would become 5.
  const Case cases[] = {
      {0, 0.8444218515250481, 1.0515908805880605, 1, 1, 1112038970u, 1, 0.4049341374504143},
      {1101, 0.3582280339069942, 1.099862163374645, 1, 2, 754329139u, 0, 0.9589100192806179},
      {1099511627781ull, 0.5043802970418443, 0.9537208879944656, 0, 1, 710650538u, 0, 0.7965159328009259},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    PythonRandom rng(c.seed);
    EXPECT_EQ(rng.Random(), c.random);
    EXPECT_EQ(rng.Uniform(0.9, 1.1), c.uniform);
    EXPECT_EQ(rng.Below(3), c.below3);
    EXPECT_EQ(rng.Choice({1, 2, 2, 3}), c.choice);
    EXPECT_EQ(rng.RandomBits(32), c.bits32);
    EXPECT_EQ(rng.Below(2), c.below2);
    EXPECT_EQ(rng.Random(), c.random2);
  }
}

TEST(PythonRandom, ASeedOfSeveralWordsIsItsOwnStream) {
  // The seeds differ only in their second word, so that word must count too.
  const uint32_t a[] = {7, 0}, b[] = {7, 1};
  PythonRandom first(a), second(b), again(a);
  const double x = first.Random();
  EXPECT_NE(x, second.Random());
  EXPECT_EQ(x, again.Random());
}

TEST(PythonRandom, AChoiceAmongNothingIsRefused) {
  PythonRandom rng(1);
  EXPECT_THROW(rng.Below(0), std::invalid_argument);
}

}  // namespace
}  // namespace gh::course
