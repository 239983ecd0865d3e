#pragma once
// A canvas of tagged buttons whose behaviours record the presses they get.
#include <string>
#include <vector>

#include "platform/input/input_router.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_control.h"

namespace gh::test {

// Records "down <pointer>" and "up <pointer>" as they arrive.
class PressProbe : public Behaviour {
 public:
  std::vector<std::string> log;
  bool pressable = true;  // a button; false: a panel that only catches pointers
  static void Describe(FieldBuilder<PressProbe>&) {}
  void OnPointerDown(const PointerEvent& e) override { log.push_back("down " + std::to_string(e.pointerId)); }
  void OnPointerUp(const PointerEvent& e) override { log.push_back("up " + std::to_string(e.pointerId)); }
  bool TakesPresses() const override { return pressable; }
  bool held() const { return !log.empty() && log.back().starts_with("down"); }
};

struct Controls {
  World world;
  SceneObject& canvas = Canvas();
  InputRouter router{world};

  SceneObject& Canvas() {
    SceneObject& o = world.Create("Canvas");
    o.Add<gh::Canvas>();
    return o;
  }
  // A button at a canvas position, 100x100 unless said.
  PressProbe& Button(const char* tag, Vec2 at, SceneObject* parent = nullptr, Vec2 size = {100, 100}) {
    SceneObject& o = world.Create(tag, parent ? parent : &canvas);
    o.SetTag(tag);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.Add<RectControl>().size = size;
    return o.Add<PressProbe>();
  }
  void Start() { world.Frame(1.0f / 60); }
};

using Log = std::vector<std::string>;

}  // namespace gh::test
