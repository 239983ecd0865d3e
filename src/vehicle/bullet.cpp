/*
 * Counts a shell down, then removes it and leaves its blast in its place; the blast's start sets
 * off the sound, the particles and the camera shake.
 */
#include "vehicle/bullet.h"

#include "audio/audio_manager.h"
#include "names/shared_names.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "world/camera_shake.h"

namespace gh {

void Bullet::Describe(FieldBuilder<Bullet>& f) {
  f.Field("explosionTime", &Bullet::explosionTime).Field("explosion", &Bullet::explosion);
}

void Bullet::OnFrame() {
  explosionTime -= world().time().deltaTime;
  if (explosionTime >= 0) return;
  if (SceneObject* blast = explosion.Get()) {
    SceneObject* up = object().parent();
    // The blast moves up to the shell's own parent before the shell is removed below.
    blast->transform().SetParent(up ? &up->transform() : nullptr, true);
    blast->SetActive(true);
  }
  world().Remove(object());
}

void Explosion::OnStart() {
  if (AudioManager* audio = AudioManager::instance) audio->PlaySound(names::sound::kExplosion);
  // Removal is booked for kLifetime later, so the burst and the shake below still happen.
  world().Remove(object(), kLifetime);
  if (ParticleSystem* burst = object().Get<ParticleSystem>()) burst->Emit(burst->maxParticles);
  if (Camera* main = world().System<RenderSystem>().mainCamera())
    if (CameraShake* shake = main->object().Get<CameraShake>()) shake->Shake();
}

GH_COMPONENT(Bullet);
GH_COMPONENT(Explosion);

}  // namespace gh
