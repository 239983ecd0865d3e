// Vibration pulses: a burst is spaced into a few taps, a stronger kind cuts
// into a weaker one's pulse and not the other way, the player's setting is
// asked at each pulse, and the pad that rumbles is the one used last.
#include "platform/input/haptics.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "input_fixture.h"

namespace gh::test {
namespace {

// Frames of 1/32 s, exact in binary, so the rests below fall between frames.
constexpr float kExactFrame = 1.0f / 32.0f;

// One scripted request: the kind to pulse just before the given frame runs.
struct Asked {
  int frame;
  HapticKind kind;
};

// Plays a script in a fresh world and returns the pulses let through, in the order Hit, Crash,
// Finish that Case::sent is written in. Requests for frame f are made before that frame advances
// time, so a request at frame 0 meets a motor that has not run yet. A request at or past the frame
// count is never made.
std::array<int, kHapticKindCount> SentFor(const std::vector<Asked>& asked, int frames) {
  World world;
  Haptics& haptics = world.System<Haptics>();
  for (int f = 0; f < frames; ++f) {
    // The whole list is scanned each frame, so requests sharing a frame go out in list order; that
    // is how the hit comes before the finish in the same-frame case.
    for (const Asked& a : asked)
      if (a.frame == f) haptics.Pulse(a.kind);
    world.Frame(kExactFrame);
  }
  return {haptics.sent(HapticKind::Hit), haptics.sent(HapticKind::Crash), haptics.sent(HapticKind::Finish)};
}

TEST(Haptics, ABurstIsSpacedIntoTapsAndOnlyAStrongerKindCutsIn) {
  using K = HapticKind;
  std::vector<Asked> burst;
  // 32 frames of 1/32 s make one second. With 7 frames between taps, the hits at frames 0, 7, 14,
  // 21 and 28 get through, which gives the 5 expected below.
  for (int f = 0; f < 32; ++f) burst.push_back({f, K::Hit});
  struct Case {
    const char* what;
    std::vector<Asked> asked;
    std::array<int, kHapticKindCount> sent;  // hit, crash, finish
  };
  // A hit rests the motor 0.045 + 0.15 s (7 frames), a crash 0.12 + 0.15 s (9 frames).
  const Case cases[] = {
      {"a hit every frame for a second: a tap every 7 frames", burst, {5, 0, 0}},
      {"three hits in one frame", {{0, K::Hit}, {0, K::Hit}, {0, K::Hit}}, {1, 0, 0}},
      {"a hit, then the finish in the same frame", {{0, K::Hit}, {0, K::Finish}}, {1, 0, 1}},
      {"the finish, then a hit and a crash", {{0, K::Finish}, {1, K::Hit}, {2, K::Crash}}, {0, 0, 1}},
      {"a crash just after a hit", {{0, K::Hit}, {1, K::Crash}}, {1, 1, 0}},
      {"two crashes 8 frames apart", {{0, K::Crash}, {8, K::Crash}}, {0, 1, 0}},
      {"two crashes 9 frames apart", {{0, K::Crash}, {9, K::Crash}}, {0, 2, 0}},
  };
  // 40 frames run past the last request, the burst's at frame 31, so every scripted pulse is
  // asked.
  for (const Case& c : cases) EXPECT_EQ(SentFor(c.asked, 40), c.sent) << c.what;
}

bool gAllowed = true;

// No frame runs between the two pulses. A refused finish that still rested the motor would hold
// back the weaker hit, and the last check would fail.
TEST(Haptics, ThePlayersSettingIsAskedAtEachPulse) {
  World world;
  Haptics& haptics = world.System<Haptics>();
  haptics.SetAllowedBy([] { return gAllowed; });
  // Switched off only after the callback is handed over, so an answer remembered from then would
  // wrongly let the finish through.
  gAllowed = false;
  haptics.Pulse(HapticKind::Finish);
  EXPECT_EQ(haptics.sent(HapticKind::Finish), 0) << "off: nothing, and the motor does not rest either";
  gAllowed = true;
  haptics.Pulse(HapticKind::Hit);
  EXPECT_EQ(haptics.sent(HapticKind::Hit), 1);
}

SDL_Event PadButton(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = pad;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  return e;
}

// Axis values reach 32767 at full scale: 30000 is about 92% of the travel, 3000 about 9%.
SDL_Event PadAxis(SDL_JoystickID pad, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  e.caxis.value = value;
  return e;
}

SDL_Event KeyDown() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  return e;
}

SDL_Event FingerDown() {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // SDL gives touch positions as fractions of the window, so this is its centre.
  e.tfinger.x = e.tfinger.y = 0.5f;
  return e;
}

TEST(Haptics, ThePadThatRumblesIsTheOneUsedLast) {
  Controls c;
  c.Start();
  Viewport view;
  const Haptics& haptics = c.world.System<Haptics>();
  EXPECT_EQ(haptics.pad(), Haptics::kNoPad);
  struct Step {
    const char* what;
    SDL_Event event;
    SDL_JoystickID pad;
  };
  // The steps share one world and run in order, so each expected pad depends on the events before
  // it: the small movement on pad 3 must leave pad 5 chosen.
  const Step steps[] = {
      {"a button on pad 3", PadButton(3), 3},
      {"pad 5's trigger pulled", PadAxis(5, 30000), 5},
      {"pad 3's stick drifting at rest", PadAxis(3, 3000), 5},
      {"a key", KeyDown(), Haptics::kNoPad},
      {"pad 3 again", PadButton(3), 3},
      {"a finger", FingerDown(), Haptics::kNoPad},
  };
  for (const Step& s : steps) {
    c.router.HandleEvent(s.event, view);
    EXPECT_EQ(haptics.pad(), s.pad) << s.what;
  }
}

// A pad made up in SDL that records what its motors were told.
struct MadeUpPad {
  struct Motors {
    Uint16 heavy, light;
    bool operator==(const Motors&) const = default;
  };
  std::vector<Motors> told;
  int device = -1;
  SDL_GameController* pad = nullptr;

  // A failed attach or open leaves pad null, which the test must check before calling id().
  MadeUpPad() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "made-up pad";
    // SDL hands this pointer back on every rumble, so the object must stay at the same address
    // while attached.
    desc.userdata = this;
    // The callback is a plain C function pointer, so the lambda cannot capture and finds its
    // object through userdata. Returning 0 reports success.
    desc.Rumble = [](void* self, Uint16 heavy, Uint16 light) {
      static_cast<MadeUpPad*>(self)->told.push_back({heavy, light});
      return 0;
    };
    device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) pad = SDL_GameControllerOpen(device);
  }
  // Undoes the constructor in reverse: the controller is closed before its device is detached, and
  // the subsystem goes last.
  ~MadeUpPad() {
    if (pad) SDL_GameControllerClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // The instance id, which controller events carry in which, not the device index that attaching
  // returned.
  SDL_JoystickID id() const { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)); }
};

TEST(Haptics, EachKindRumblesThePadsMotorsInItsOwnWay) {
  MadeUpPad made;
  ASSERT_NE(made.pad, nullptr) << SDL_GetError();
  World world;
  Haptics& haptics = world.System<Haptics>();
  haptics.Pulse(HapticKind::Hit);
  EXPECT_TRUE(made.told.empty()) << "no pad used yet";
  // The hit counts even without a pad and rests the motor 0.195 s. These 20 frames, 0.625 s,
  // outlast that; otherwise the next hit, being no stronger, would be dropped.
  for (int i = 0; i < 20; ++i) world.Frame(kExactFrame);  // the motor rested
  haptics.UsePad(made.id());
  // Each stronger than the last, so each cuts in at once.
  for (HapticKind kind : {HapticKind::Hit, HapticKind::Crash, HapticKind::Finish}) haptics.Pulse(kind);
  using Motors = MadeUpPad::Motors;
  // Expected strengths come from FeelOf itself, so the comparison checks that each kind's own feel
  // reaches the motors, in order, whatever the numbers are.
  const auto feel = [](HapticKind k) { return Motors{FeelOf(k).heavy, FeelOf(k).light}; };
  ASSERT_EQ(made.told,
            (std::vector<Motors>{feel(HapticKind::Hit), feel(HapticKind::Crash), feel(HapticKind::Finish)}));
  EXPECT_GT(FeelOf(HapticKind::Hit).light, FeelOf(HapticKind::Hit).heavy) << "a hit buzzes";
  EXPECT_GT(FeelOf(HapticKind::Crash).heavy, FeelOf(HapticKind::Crash).light) << "a crash thuds";
  EXPECT_LT(FeelOf(HapticKind::Hit).milliseconds, FeelOf(HapticKind::Crash).milliseconds);
  EXPECT_LT(FeelOf(HapticKind::Crash).milliseconds, FeelOf(HapticKind::Finish).milliseconds);

  haptics.UsePad(made.id() + 100);  // unplugged since
  // Lets the last finish wear off, since a second one of equal strength would not cut in.
  for (int i = 0; i < 20; ++i) world.Frame(kExactFrame);
  haptics.Pulse(HapticKind::Finish);
  EXPECT_EQ(made.told.size(), 3u);
  EXPECT_EQ(haptics.sent(HapticKind::Finish), 2) << "felt on the phone, or nowhere: still counted";
  // One hit before any pad was used and one on the made-up pad.
  EXPECT_EQ(haptics.sent(HapticKind::Hit), 2);
}

}  // namespace
}  // namespace gh::test
