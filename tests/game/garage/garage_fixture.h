#pragma once
// The garage scene in a world with a fresh in-memory store, no sound and the
// house adverts' presenter, stepped at the headless frame rate; controls are
// pressed as a finger would, by their object paths.
#include <SDL.h>

#include <nlohmann/json.hpp>
#include <string>

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/input/input_router.h"
#include "platform/ui/image_control.h"

namespace gh {
class CarController;
class GarageManager;
}  // namespace gh

namespace gh::test {

// Option ids and their cards' names in the scene.
inline constexpr const char* kCards[] = {"",          "BoostButton", "EngineButton", "WheelButton",
                                         "GunButton", "FuelButton",  "DefenseButton"};
inline std::string CardPath(int optionId) { return std::string("Canvas/Screen/") + kCards[optionId]; }
inline constexpr const char* kBuyPanel = "Canvas/BuyPanel";
inline constexpr const char* kBuyButton = "Canvas/BuyPanel/Card/BuyButton";
inline constexpr const char* kCash = "Canvas/CashDisplay/Amount";
inline constexpr const char* kLevel = "Canvas/LevelDisplay/Amount";
inline constexpr const char* kWatchAd = "Canvas/Screen/WatchAdButton";
inline constexpr const char* kPlay = "Canvas/Screen/PlayButton";
// The captions of the play, restart and watch-advert buttons.
inline const std::string kPlayCaption = std::string(kPlay) + "/" + names::child::kButtonCaption;
inline const std::string kRestartCaption =
    std::string("Canvas/Screen/RestartButton/") + names::child::kButtonCaption;
inline const std::string kWatchAdCaption = std::string(kWatchAd) + "/" + names::child::kWatchAdCaption;

// Empties the advert slots and puts the adverts in their usual mode.
void ResetAdverts();

class GarageFixture {
 public:
  // Loads the garage over whatever the store holds (seed it first).
  GarageFixture();
  ~GarageFixture();

  World world;

  GarageManager& gm();
  CarController* car() { return DisplayCar(); }
  CarController* DisplayCar();
  SceneObject& At(const std::string& path);
  bool Live(const std::string& path) { return At(path).live(); }
  std::string Text(const std::string& path);

  // A field of the controller's run-time state, read through its dump.
  template <class T>
  T GmState(const char* field) {
    return StateJson(field).get<T>();
  }
  json StateJson(const char* field);

  void Frame() { world.Frame(1.0f / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void RunSeconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // A tap by a finger on the object with the tag or path.
  void Click(const std::string& target);

  // Mark i (0..7) of an option's card, or of the buy panel with optionId 0.
  ImageControl& Mark(int optionId, int i);
  // How many of an option's marks are shown, and how many of them are filled.
  int MarksShown(int optionId);
  int MarksFilled(int optionId);
};

// Keys on the garage as the keyboard gives them, a frame after each.
struct GarageKeyboard {
  GarageFixture& g;
  InputRouter router{g.world};
  void Press(SDL_Scancode key);
  // The name of the button the keys' focus is on, or "".
  std::string Focused();
};

}  // namespace gh::test
