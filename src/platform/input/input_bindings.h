#pragma once
// The keyboard and gamepad controls of the game, as plain data: each binding
// presses and releases the control found by a tag, so game code only ever
// sees pointer presses on its buttons.
#include <SDL.h>

namespace gh {

struct InputAction {
  const char* tag;  // the control acted on, found with FindTarget
  bool tap;         // true: down and up at once (pause); false: held while the input is
};

enum class InputSource { Key, PadButton, PadAxisPlus, PadAxisMinus };

struct InputBinding {
  InputSource source;
  int code;    // SDL_Scancode, SDL_GameControllerButton or SDL_GameControllerAxis
  int action;  // index into kInputActions
};

enum ActionIndex {
  kGas,
  kBoost,
  kTurnUp,
  kTurnDown,
  kFire,
  kPause,
  kCloseAdvert,
  kResume,
  kRestart,
  kGoToGarage,
  kOpenSettings,
  kOpenHelp,
  kOpenMaps,
  kOpenStatistics,
  kOpenAchievements,
  kOpenEndless,
  kShareRun,
  kActionCount
};

// kCloseAdvert presses the house advert's close button, once it shows.
// kResume, kRestart and kGoToGarage press the buttons of the pause and
// results panels, whichever is shown. kOpenSettings and kOpenHelp press the
// settings and help buttons of the garage or the pause panel; kOpenMaps,
// kOpenStatistics and kOpenAchievements the garage's map list and records,
// kOpenEndless its endless roads; kShareRun the results panel's share button.
inline constexpr InputAction kInputActions[kActionCount] = {
    {"GasButton", false},        {"BoostButton", false},     {"TurnUpButton", false},
    {"TurnDownButton", false},   {"GunButton", false},       {"PauseButton", true},
    {"AdvertCloseButton", true}, {"ResumeButton", true},     {"RestartButton", true},
    {"GoToGarageButton", true},  {"SettingsButton", true},   {"HelpButton", true},
    {"MapsButton", true},        {"StatisticsButton", true}, {"AchievementsButton", true},
    {"EndlessButton", true},
    {"ShareRunButton", true},
};

// SDL's stick y axis is negative upwards.
inline constexpr InputBinding kInputBindings[] = {
    {InputSource::Key, SDL_SCANCODE_RIGHT, kGas},
    {InputSource::Key, SDL_SCANCODE_D, kGas},
    {InputSource::PadAxisPlus, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kGas},
    {InputSource::Key, SDL_SCANCODE_SPACE, kBoost},
    {InputSource::Key, SDL_SCANCODE_LSHIFT, kBoost},
    {InputSource::Key, SDL_SCANCODE_RSHIFT, kBoost},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_A, kBoost},
    {InputSource::Key, SDL_SCANCODE_UP, kTurnUp},
    {InputSource::Key, SDL_SCANCODE_W, kTurnUp},
    {InputSource::PadAxisMinus, SDL_CONTROLLER_AXIS_LEFTY, kTurnUp},
    {InputSource::Key, SDL_SCANCODE_DOWN, kTurnDown},
    {InputSource::Key, SDL_SCANCODE_S, kTurnDown},
    {InputSource::PadAxisPlus, SDL_CONTROLLER_AXIS_LEFTY, kTurnDown},
    {InputSource::Key, SDL_SCANCODE_F, kFire},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_X, kFire},
    {InputSource::Key, SDL_SCANCODE_ESCAPE, kPause},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_START, kPause},
    {InputSource::Key, SDL_SCANCODE_RETURN, kCloseAdvert},
    {InputSource::Key, SDL_SCANCODE_KP_ENTER, kCloseAdvert},
    {InputSource::Key, SDL_SCANCODE_ESCAPE, kCloseAdvert},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_A, kCloseAdvert},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_B, kCloseAdvert},
    {InputSource::Key, SDL_SCANCODE_RETURN, kResume},
    {InputSource::Key, SDL_SCANCODE_KP_ENTER, kResume},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_A, kResume},
    {InputSource::Key, SDL_SCANCODE_R, kRestart},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_Y, kRestart},
    {InputSource::Key, SDL_SCANCODE_G, kGoToGarage},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_B, kGoToGarage},
    {InputSource::Key, SDL_SCANCODE_O, kOpenSettings},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_BACK, kOpenSettings},
    {InputSource::Key, SDL_SCANCODE_H, kOpenHelp},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kOpenHelp},
    {InputSource::Key, SDL_SCANCODE_M, kOpenMaps},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_X, kOpenMaps},
    {InputSource::Key, SDL_SCANCODE_I, kOpenStatistics},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kOpenStatistics},
    {InputSource::Key, SDL_SCANCODE_T, kOpenAchievements},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_Y, kOpenAchievements},
    {InputSource::Key, SDL_SCANCODE_E, kOpenEndless},
    {InputSource::Key, SDL_SCANCODE_K, kShareRun},
    {InputSource::PadButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kShareRun},
};
inline constexpr int kInputBindingCount =
    static_cast<int>(sizeof(kInputBindings) / sizeof(kInputBindings[0]));

// Triggers and sticks press past kAxisPress and release below kAxisRelease,
// so a value hovering near one threshold does not chatter.
inline constexpr int kAxisPress = 16000;
inline constexpr int kAxisRelease = 8000;

}  // namespace gh
