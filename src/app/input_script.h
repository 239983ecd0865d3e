#pragma once
// A scripted sequence of inputs: a JSON array of events, each with "at" (game
// seconds since the scene started) or "frame", and one of "down", "up" or
// "click" with a target (a tag or an object path), or "pause" / "resume".
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace gh {

struct ScriptEvent {
  enum class Kind { Down, Up, Click, Pause, Resume } kind = Kind::Down;
  double at = -1;        // game seconds, or -1
  long long frame = -1;  // scene frame, or -1
  std::string target;
  bool delivered = false;
};

class InputScript {
 public:
  // Throws std::runtime_error naming the file and the faulty event.
  static InputScript Load(const std::string& path);
  static InputScript Parse(const std::string& text, const std::string& name);

  // Delivers every event that is due before the coming frame.
  void DeliverDue(World& world);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace gh
