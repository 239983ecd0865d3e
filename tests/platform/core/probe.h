/*
 * Gives the tests a component whose hooks add "object:hook" lines to one log, and whose described
 * fields cover many kinds of value a scene file can hold. The log is shared by the whole process
 * and outlives each world, so tests clear it before they compare.
 */
#pragma once
// A behaviour that records every hook it receives, for checking the frame order.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/struct_fields.h"
#include "platform/core/world.h"

namespace gh::test {

std::vector<std::string>& HookLog();

struct Entry {
  std::string name;
  // Stays when a scene file gives no volume.
  float volume = 0.7f;
  ObjectHandle target;
  static void Describe(StructBuilder<Entry>& s) {
    s.Field("name", &Entry::name).Field("volume", &Entry::volume).Field("target", &Entry::target);
  }
};

class Probe : public Behaviour {
 public:
  int value = 0;
  std::vector<Entry> entries;
  ObjectHandle other;
  Ref<Probe> peer;
  std::vector<Vec2> points;
  // A scene file must give exactly 3 entries here.
  std::array<int, 3> triple{};
  float share = 0;
  std::string loadOnFrame;  // a scene to ask for from inside a frame

  static void Describe(FieldBuilder<Probe>& f) {
    f.Field("value", &Probe::value).Field("other", &Probe::other).Field("peer", &Probe::peer);
    f.Field("points", &Probe::points).Field("entries", &Probe::entries).Field("triple", &Probe::triple);
    // Within applies to share, the field just before it: a scene that gives 2 is refused.
    f.Field("share", &Probe::share).Within(0, 1).Field("loadOnFrame", &Probe::loadOnFrame);
    f.Method("Bump", &Probe::Bump).Method("Add", &Probe::Add);
  }
  void Bump() { ++value; }
  void Add(int n) { value += n; }

  void OnCreate() override { Record("create"); }
  void OnStart() override { Record("start"); }
  void OnFrame() override {
    Record("frame");
    // Empties the name as it is passed on, so a load that fails is not asked for again in the next
    // frame.
    if (!loadOnFrame.empty()) world().LoadScene(std::exchange(loadOnFrame, ""));
  }
  void OnPhysicsStep() override { Record("step"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "pause" : "resume"); }

 private:
  void Record(const char* hook) { HookLog().push_back(object().name() + ":" + hook); }
};

}  // namespace gh::test
