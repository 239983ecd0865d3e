/*
 * Shake() only starts a countdown; OnFrame() does the work, adding a fresh random offset to the
 * camera's position while time remains. The previous offset is taken back first, so nudges do not
 * add up.
 */
#include "world/camera_shake.h"

#include "settings/game_settings.h"
#include "platform/text/random.h"

namespace gh {

void CameraShake::Describe(FieldBuilder<CameraShake>& f) {
  f.Field("shakeEnabled", &CameraShake::shakeEnabled)
      .Field("amplitude", &CameraShake::amplitude)
      .Field("duration", &CameraShake::duration)
      .State("remaining", &CameraShake::remaining);
}

void CameraShake::Shake() {
  // A call during a running shake starts the time over at the full duration; it does not add to
  // it.
  if (allowedInThisRun_ && shakeEnabled && duration > 0 && GameSettings::CameraShake()) remaining = duration;
}

// The follower may have placed the camera since the last nudge; only a
// position this shake wrote still carries its offset.
void CameraShake::TakeBackOffset() {
  Vec3 p = transform().position();
  if (p.x == positionWritten.x && p.y == positionWritten.y) transform().SetPosition(p - offsetApplied);
  offsetApplied = {0, 0, 0};
}

void CameraShake::OnFrame() {
  if (remaining <= 0 && offsetApplied.x == 0 && offsetApplied.y == 0) return;
  TakeBackOffset();
  remaining -= world().time().deltaTime;
  if (remaining <= 0) return;
  // The reach shrinks with the time left: amplitude 0.18 and duration 0.3 with 0.15 seconds left
  // give 0.09 either way.
  float a = amplitude * remaining / duration;
  offsetApplied = {RandomRange(-a, a), RandomRange(-a, a), 0};
  positionWritten = transform().position() + offsetApplied;
  transform().SetPosition(positionWritten);
}

GH_COMPONENT(CameraShake);

}  // namespace gh
