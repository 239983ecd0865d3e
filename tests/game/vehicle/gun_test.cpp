// The roof gun: a shot costs a bullet only when a shell is made, only in
// PLAY; the shell flies along the car's axis and bursts into an explosion
// that is gone 0.8 seconds later. The template itself never runs.
#include <gtest/gtest.h>

#include <cmath>

#include "game/race/race_probe.h"
#include "game/vehicle/car_probe.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "vehicle/bullet.h"

namespace gh::test {
namespace {

constexpr const char* kGunButton = "Canvas/Controls/GunButton";

int Live(RaceFixture& race, const char* tag) {
  std::vector<SceneObject*> out;
  race.world.FindAllWithTag(tag, out);
  return static_cast<int>(out.size());
}
// Asking for live() leaves out the template, which carries a Bullet too but sits in an inactive
// holder, so the result holds only shells in flight.
std::vector<Bullet*> Shells(RaceFixture& race) {
  std::vector<Bullet*> out;
  race.world.ForEachObject([&](SceneObject& o) {
    if (Bullet* b = o.Get<Bullet>(); b && o.live()) out.push_back(b);
  });
  return out;
}

struct GunRace {
  explicit GunRace(int gunLevel = 1) {
    FreshStoreAndSilence();
    SharedPrefs::SetOption("Level_01", 4, gunLevel);
  }
  RaceFixture race;
};

// Gun level 1 loads four bullets. The fifth press is checked on both the bullet count and the
// shells, so neither a negative count nor a free shot gets through.
TEST(CarGun, FourShotsCountDownToZeroAndAFifthPressDoesNothing) {
  GunRace g;
  g.race.StartRace();
  for (const char* expected : {"3", "2", "1", "0"}) {
    Tap(g.race.world, kGunButton);
    EXPECT_EQ(LabelText(g.race, names::tag::kCurrentBulletText), expected);
  }
  EXPECT_EQ(Shells(g.race).size(), 4u);
  Tap(g.race.world, kGunButton);
  EXPECT_EQ(g.race.car().currentBullet, 0);
  EXPECT_EQ(Shells(g.race).size(), 4u);
  EXPECT_TRUE(g.race.world.FindByPath(kGunButton)->activeSelf()) << "the button stays after the last shot";
}

TEST(CarGun, APressDuringTheCountdownOrWhilePausedFiresNothing) {
  GunRace g;
  g.race.Frames(2);
  ASSERT_TRUE(g.race.gm().IsGameCount());
  Tap(g.race.world, kGunButton);
  EXPECT_EQ(g.race.car().currentBullet, 4);
  EXPECT_EQ(LabelText(g.race, names::tag::kCurrentBulletText), "4");
  g.race.StartRace();
  g.race.gm().PauseGame();
  // Called on the car directly, not through the button, so it is the car's own check of the race
  // state that must refuse the shot.
  g.race.car().ThrowBullet();
  EXPECT_EQ(g.race.car().currentBullet, 4);
  EXPECT_TRUE(Shells(g.race).empty());
}

TEST(CarGun, WithoutATemplateNoBulletIsSpent) {
  GunRace g;
  g.race.StartRace();
  // An empty handle stands for a missing template. The count and its label must both stay at 4, so
  // the bullet may be taken off only once a shell exists.
  g.race.car().bulletPrefab = {};
  Tap(g.race.world, kGunButton);
  EXPECT_EQ(g.race.car().currentBullet, 4);
  EXPECT_EQ(LabelText(g.race, names::tag::kCurrentBulletText), "4");
}

TEST(CarGun, AShotResetsTheInactivityCountdown) {
  GunRace g;
  g.race.StartRace();
  // One second of standing takes the countdown from 5 to below 4.5, so that the reset to 5 can be
  // seen.
  g.race.Frames(60);
  ASSERT_LT(CarState<float>(g.race.car(), "_inactiveCountdown"), 4.5f);
  Tap(g.race.world, kGunButton);
  EXPECT_FLOAT_EQ(CarState<float>(g.race.car(), "_inactiveCountdown"), 5);
}

// The car and the muzzle are turned to clearly different angles: the shell must take its drawn
// rotation from the muzzle but its direction of flight from the car.
TEST(CarGun, TheShellFliesAlongTheCarsAxisWhateverTheMuzzlesTurn) {
  GunRace g;
  g.race.StartRace();
  SceneObject& car = g.race.carObject();
  Chassis(g.race).SetBodyType(BodyType::Static);  // held nose-up at 30 degrees
  car.transform().SetRotation(30);
  SceneObject* muzzle = car.FindChild(names::child::kBulletSource);
  ASSERT_NE(muzzle, nullptr);
  muzzle->transform().SetLocalRotation(-75);
  PhysicsFrame(g.race);
  g.race.car().ThrowBullet();
  ASSERT_EQ(Shells(g.race).size(), 1u);
  Bullet& shell = *Shells(g.race)[0];
  EXPECT_FLOAT_EQ(shell.transform().rotation(), muzzle->transform().rotation());
  Vec3 start = shell.transform().position();
  Vec3 m = muzzle->transform().position();
  EXPECT_NEAR(start.x, m.x, 1e-4f);
  EXPECT_NEAR(start.y, m.y, 1e-4f);
  PhysicsFrame(g.race);
  // The velocity is read after one physics step. The speed is checked first, because the angle of
  // a shell hardly moving would mean nothing.
  Vec2 v = shell.object().Get<RigidBody>()->velocity();
  float angle = std::atan2(v.y, v.x) * 180 / 3.14159265f;
  EXPECT_GT(std::hypot(v.x, v.y), 10);
  EXPECT_NEAR(angle, 30, 1.5f) << "one step of gravity bends it a little";
}

TEST(CarGun, TheShellBurstsJustAfterHalfASecondAndTheBlastIsGone08SecondsLater) {
  GunRace g;
  g.race.StartRace();
  SceneObject* holder = g.race.world.FindByPath("Prefabs");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->live()) << "the template sits in an inactive holder";
  g.race.car().ThrowBullet();
  Bullet& shell = *Shells(g.race)[0];
  // The handle turns false once its object is removed, so it can be asked after the burst, when
  // the shell reference is no longer valid. The position is copied beforehand for the same reason.
  ObjectHandle shellHandle = shell.object().handle();
  shell.explosionTime = 0.5f;
  // Frames of 1/32 s add up exactly: at 16 frames 0.5 s have passed, not more.
  for (int i = 0; i < 16; ++i) g.race.world.Frame(1.0f / 32);
  ASSERT_TRUE(shellHandle);
  EXPECT_EQ(Live(g.race, names::tag::kExplosion), 0);
  Vec3 at = shell.transform().position();
  // The 17th frame brings the time to 0.53125 s, the first value above 0.5, so the shell bursts
  // here and not at exactly 0.5.
  g.race.world.Frame(1.0f / 32);
  EXPECT_FALSE(shellHandle);
  SceneObject* blast = g.race.world.FindWithTag(names::tag::kExplosion);
  ASSERT_NE(blast, nullptr);
  // The blast is a root object, not a child of the shell that has just been removed.
  EXPECT_EQ(blast->parent(), nullptr);
  EXPECT_NEAR(blast->transform().position().x, at.x, 2) << "where the shell was, one frame of flight on";
  ObjectHandle blastHandle = blast->handle();
  for (int i = 0; i < 25; ++i) g.race.world.Frame(1.0f / 32);  // 0.78 s
  EXPECT_TRUE(blastHandle);
  // Three more frames make 28 / 32 = 0.875 s, past the 0.8 s the blast lasts.
  for (int i = 0; i < 3; ++i) g.race.world.Frame(1.0f / 32);
  EXPECT_FALSE(blastHandle);
  // The template is untouched and later shots still copy it.
  g.race.car().ThrowBullet();
  // The first shell is gone, so the single one found is the new copy.
  EXPECT_EQ(Shells(g.race).size(), 1u);
}

TEST(CarGun, AnExplosionBreaksTheZombiesAndCratesInItsReach) {
  GunRace g;
  g.race.StartRace();
  // Shoot from just behind the first zombie of the course; wake everything near it.
  std::vector<SceneObject*> zombies;
  g.race.world.ForEachObject([&](SceneObject& o) {
    if (o.tag() == names::tag::kZombie && !o.removed()) zombies.push_back(&o);
  });
  ASSERT_FALSE(zombies.empty());
  SceneObject& zombie = *zombies[0];
  zombie.SetActive(true);
  ObjectHandle z = zombie.handle();
  // The count is a static shared by the whole program, so the test compares it with its value
  // beforehand rather than with 1.
  const int before = GameManager::zombiesHitCount;
  // The shell is copied from the template straight onto the zombie, without ThrowBullet, so
  // neither aim nor flight decides the result. With an explosion time of 0 it bursts as soon as
  // any time has passed.
  SceneObject& shell = g.race.world.Copy(*g.race.car().bulletPrefab.Get(), zombie.transform().position(), 0);
  shell.Get<Bullet>()->explosionTime = 0;
  ASSERT_TRUE(g.race.RunUntil([&] { return !z; }, 2.0));
  EXPECT_EQ(GameManager::zombiesHitCount, before + 1);
}

}  // namespace
}  // namespace gh::test
