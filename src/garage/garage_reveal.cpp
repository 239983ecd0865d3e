// The show of a level's new car, the first time the garage opens on it, and
// which of the level's three maps the play button starts.
#include <algorithm>

#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "platform/core/world.h"
#include "platform/text/language.h"

namespace gh {

namespace {
// Seconds of real time: the banner springs up, stands, and fades.
constexpr float kPopSeconds = 0.35f;
constexpr float kShowSeconds = 3.2f;
constexpr float kFadeSeconds = 0.6f;

// Up past its size and back: how big the banner is `t` seconds in.
float PopScale(float t) {
  if (t >= kPopSeconds) return 1;
  const float u = t / kPopSeconds;
  return u < 0.7f ? 1.12f * u / 0.7f : 1.12f - 0.12f * (u - 0.7f) / 0.3f;
}

void SetAlpha(SceneObject& o, float alpha) {
  if (TextLabel* label = o.Get<TextLabel>()) label->color.a = alpha;
  if (ImageControl* image = o.Get<ImageControl>()) image->color.a = alpha;
  for (Transform* child : o.transform().children()) SetAlpha(child->object(), alpha);
}
}  // namespace

void GarageManager::ShowMapOfLevel() {
  TextLabel* label = mapOfLevelText.Get();
  if (!label || finished()) return;
  label->SetText(std::string(MapOfLevelWord(DeviceLanguage())) + " " +
                 std::to_string(mapIndex % kMapsPerLevel + 1) + "/" + std::to_string(kMapsPerLevel));
}

void GarageManager::RevealNewCar() {
  const int32_t level = LevelNumber(mapIndex);
  if (finished() || level <= SharedPrefs::GetCarShownLevel()) return;
  SharedPrefs::SetCarShownLevel(level);
  SceneObject* banner = revealBanner.Get();
  if (!banner) return;
  if (TextLabel* title = revealTitleText.Get()) title->SetText(NewCarTitle(DeviceLanguage()));
  if (TextLabel* name = revealNameText.Get()) name->SetText(CarName(DeviceLanguage(), level));
  banner->SetActive(true);
  const Vec3 size = banner->transform().localScale();
  world().StartRoutine(*this, [this, size, t = 0.0f]() mutable {
    SceneObject* o = revealBanner.Get();
    if (!o) return false;
    t += world().time().unscaledDeltaTime;
    const float s = PopScale(t);
    o->transform().SetLocalScale({size.x * s, size.y * s, size.z});
    SetAlpha(*o, std::clamp((kShowSeconds - t) / kFadeSeconds, 0.0f, 1.0f));
    if (t < kShowSeconds) return true;
    o->SetActive(false);
    o->transform().SetLocalScale(size);
    SetAlpha(*o, 1);
    return false;
  });
}

}  // namespace gh
