// Every play of an entry varies its volume and pitch a little around the
// entry's base values.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio/audio_rig.h"
#include "game/support/race_fixture.h"
#include "names/shared_names.h"
#include "platform/text/random.h"

namespace gh::test {
namespace {

// Checks that a play multiplies its entry's base volume and pitch by one plus a random offset of
// at most half the spread. The first test seeds the generator, makes the same two draws itself and
// compares them with what the player got. The second leaves the entry's spreads alone and watches
// the range that many plays cover. Both read the result from the player behind the manager's first
// sound.
struct Spread {
  float volume, pitch, randomVolume, randomPitch;
};

TEST(Sound, EachPlayDrawsTheVolumeThenThePitchWithinHalfTheSpreadEitherSide) {
  for (Spread s : {Spread{0.7f, 1, 0.1f, 0.1f}, Spread{0.5f, 1.2f, 0.4f, 0.2f}, Spread{0.9f, 0.8f, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "volume " << s.volume << " +-" << s.randomVolume << ", pitch "
                                    << s.pitch << " +-" << s.randomPitch);
    FreshStoreAndSilence();
    World world;
    Sound entry = Entry(names::sound::kDeath, "sounds/death.wav");
    entry.volume = s.volume;
    entry.pitch = s.pitch;
    entry.randomVolume = s.randomVolume;
    entry.randomPitch = s.randomPitch;
    AudioManager& audio = AddAudioManager(world, {}, {entry});
    AudioPlayer& player = *audio.sounds[0].source();
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      SeedRandom(seed);
      // Volume is drawn before pitch; swapping these two lines would pair each with the other's
      // number. A spread of 0.1 gives offsets from -0.05 to 0.05.
      float a = RandomRange(-s.randomVolume / 2, s.randomVolume / 2);
      float b = RandomRange(-s.randomPitch / 2, s.randomPitch / 2);
      // Seeding again rewinds the stream, so the play draws the numbers just taken.
      SeedRandom(seed);
      audio.PlaySound(names::sound::kDeath);
      ASSERT_FLOAT_EQ(player.volume(), s.volume * (1 + a)) << "seed " << seed;
      ASSERT_FLOAT_EQ(player.pitch(), s.pitch * (1 + b)) << "seed " << seed;
      ASSERT_TRUE(player.isPlaying());
    }
  }
}

TEST(Sound, WithTheDefaultSpreadPlaysDifferWithinTheirRanges) {
  FreshStoreAndSilence();
  World world;
  AudioManager& audio = AddAudioManager(world, {}, {Entry(names::sound::kDeath, "sounds/death.wav")});
  AudioPlayer& player = *audio.sounds[0].source();
  SeedRandom(11);
  // The minima start above and the maxima below the expected ranges, so the first play replaces
  // all four.
  float minVolume = 1, maxVolume = 0, minPitch = 2, maxPitch = 0;
  for (int i = 0; i < 300; ++i) {
    audio.PlaySound(names::sound::kDeath);
    minVolume = std::min(minVolume, player.volume()), maxVolume = std::max(maxVolume, player.volume());
    minPitch = std::min(minPitch, player.pitch()), maxPitch = std::max(maxPitch, player.pitch());
  }
  // For base 0.7 and spread 0.1 the limits are 0.7 * 0.95 = 0.665 and 0.7 * 1.05 = 0.735.
  EXPECT_GE(minVolume, 0.665f - 1e-6f);
  EXPECT_LE(maxVolume, 0.735f + 1e-6f);
  EXPECT_GE(minPitch, 0.95f - 1e-6f);
  EXPECT_LE(maxPitch, 1.05f + 1e-6f);
  // Spread over most of the range, not stuck at one value.
  EXPECT_LT(minVolume, 0.67f);
  EXPECT_GT(maxVolume, 0.73f);
  EXPECT_LT(minPitch, 0.96f);
  EXPECT_GT(maxPitch, 1.04f);
}

}  // namespace
}  // namespace gh::test
