/*
 * Reads a JSON list of timed pointer and pause events and plays them into a world. Parse checks
 * each event strictly and throws at the first fault, so a script is either wholly accepted or not
 * returned at all. It sorts the events by time, and DeliverDue, called before each frame, sends
 * those that have come due, each of them once.
 */
#include "app/input_script.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/text/log.h"

namespace gh {

namespace {

// Scripts are a few kilobytes; a long session's is still far below this.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// A new kind of event needs its key here as well as in the loops of Parse, or it is refused as
// unknown.
const char* const kEventKeys[] = {"at", "frame", "down", "up", "click", "pause", "resume"};

}  // namespace

InputScript InputScript::Load(const std::string& path) {
  std::string text, error;
  if (!ReadWholeFile(path, kMaxScriptBytes, text, error))
    throw std::runtime_error(path + ": cannot open the input script: " + error);
  return Parse(text, path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
  std::string error;
  // The document must stay alive for the whole parse, because doc and each event refer into it.
  std::optional<JsonDocument> parsed = ParseJsonText(text, error);
  if (!parsed) throw std::runtime_error(name + ": " + error);
  const JsonValue& doc = parsed->root();
  if (!doc.is_array()) throw std::runtime_error(name + ": an input script is a JSON array of events");
  InputScript script;
  for (size_t i = 0; i < doc.size(); ++i) {
    const JsonValue& e = doc[i];
    // Throws every time, so the checks below need no return after it. Events are numbered from 0
    // in file order.
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(name + ": event " + std::to_string(i) + ": " + what);
    };
    if (!e.is_object()) fail("expected an object");
    // A misspelt key ("clik") would otherwise do nothing without a word.
    for (auto& [key, value] : e.items())
      if (std::find(std::begin(kEventKeys), std::end(kEventKeys), key) == std::end(kEventKeys))
        fail("unknown key \"" + std::string(key) + "\"");
    ScriptEvent ev;
    if (e.contains("at") && e.contains("frame")) fail("takes \"at\" or \"frame\", not both");
    if (e.contains("at")) {
      if (!e["at"].is_number() || e["at"].get<double>() < 0) fail("\"at\" takes seconds, 0 or more");
      ev.at = e["at"].get<double>();
    } else if (e.contains("frame")) {
      // Whole numbers from 0 parse as unsigned; one past a long long's range would wrap.
      const JsonValue& f = e["frame"];
      // Both -1 and 1.5 are refused here, as neither is stored as an unsigned number.
      if (!f.is_number_unsigned() || f.get<uint64_t>() > static_cast<uint64_t>(LLONG_MAX))
        fail("\"frame\" takes a frame number");
      ev.frame = f.get<long long>();
    } else {
      fail("needs \"at\" or \"frame\"");
    }
    // Counted across both loops below, so an event with "click" and "pause" reaches 2 and is
    // refused, and one with only a time stays at 0.
    int kinds = 0;
    for (auto [key, kind] :
         {std::pair{"down", ScriptEvent::Kind::Down}, std::pair{"up", ScriptEvent::Kind::Up},
          std::pair{"click", ScriptEvent::Kind::Click}}) {
      if (!e.contains(key)) continue;
      if (!e[key].is_string() || e[key].get<std::string>().empty())
        fail(std::string("\"") + key + "\" takes a tag or an object path");
      ev.kind = kind;
      ev.target = e[key].get<std::string>();
      ++kinds;
    }
    // "pause": false once paused all the same; a resume is said as one.
    for (auto [key, kind] :
         {std::pair{"pause", ScriptEvent::Kind::Pause}, std::pair{"resume", ScriptEvent::Kind::Resume}}) {
      if (!e.contains(key)) continue;
      if (!e[key].is_boolean() || !e[key].get<bool>())
        fail(std::string("\"") + key + "\" takes true (the other is \"" +
             (kind == ScriptEvent::Kind::Pause ? "resume" : "pause") + "\": true)");
      ev.kind = kind;
      ++kinds;
    }
    if (kinds != 1) fail("needs exactly one of \"down\", \"up\", \"click\", \"pause\" or \"resume\"");
    script.events_.push_back(ev);
  }
  // Events fire in time order; equal times keep their order in the file.
  std::stable_sort(
      script.events_.begin(), script.events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        // Frames are placed on the time line at 60 a second: frame 90 counts as 1.5 s and sorts
        // between events at 1.4 and 1.6. This decides the order only; DeliverDue compares the
        // frame number itself.
        double ka = a.frame >= 0 ? a.frame / 60.0 : a.at, kb = b.frame >= 0 ? b.frame / 60.0 : b.at;
        return ka < kb;
      });
  return script;
}

void InputScript::DeliverDue(World& world) {
  // The coming frame will be scene frame sceneFrame + 1 and end at time + step.
  const Time& t = world.time();
  // Looks at the whole rest of the list instead of stopping at the first event not yet due, since
  // frame events and time events need not come due in their sorted order.
  for (size_t i = next_; i < events_.size(); ++i) {
    ScriptEvent& e = events_[i];
    if (e.delivered) continue;
    // An event for frame 5 goes out once sceneFrame is 5, ahead of the sixth frame. The small
    // margin lets a time that rounding left just short of "at" still count as reached.
    bool due = e.frame >= 0 ? e.frame <= t.sceneFrame : e.at <= t.time + 1e-9;
    if (!due) continue;
    PointerEvent pe{-2, 0, 0};
    // Looked up only now, so an event can reach an object that appeared after the script was
    // loaded. Pause and resume have no target.
    SceneObject* target = e.target.empty() ? nullptr : FindTarget(world, e.target);
    switch (e.kind) {
      case ScriptEvent::Kind::Pause:
        world.SendApplicationPause(true);
        break;
      case ScriptEvent::Kind::Resume:
        world.SendApplicationPause(false);
        break;
      default:
        // A missing target costs a warning, and the event still counts as delivered, so it is not
        // tried again.
        if (!target) {
          LogWarning("input script: no live object \"" + e.target + "\"");
          break;
        }
        // A click is neither Up nor Down, so it passes both tests and sends a press followed by a
        // release.
        if (e.kind != ScriptEvent::Kind::Up) SendPointerDown(*target, pe);
        if (e.kind != ScriptEvent::Kind::Down) SendPointerUp(*target, pe);
    }
    // The flag is needed besides next_, which can only move past an unbroken run of delivered
    // events at the front.
    e.delivered = true;
  }
  while (next_ < events_.size() && events_[next_].delivered) ++next_;
}

}  // namespace gh
