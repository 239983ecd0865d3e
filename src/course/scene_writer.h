#pragma once
// The objects of a scene being written: each added with its id, name, tag,
// parent, transform and components, numbered from the first free id, written
// as the scene files write them (positions to 4 decimals, a rotation only
// when there is one).
#include <string>
#include <vector>

#include "course/json_out.h"

namespace gh::course {

// An object to add, named and then given what differs from the defaults:
// NewObject("Post").Parent(bridge).At({x, y, 0.5}).Turned(90).Components({...}).
struct NewObject {
  explicit NewObject(std::string objectName) : name(std::move(objectName)) {}
  NewObject& Parent(int id) {
    parent = id;
    return *this;
  }
  NewObject& Tag(std::string t) {
    tag = std::move(t);
    return *this;
  }
  NewObject& Active(bool a) {
    active = a;
    return *this;
  }
  NewObject& At(std::vector<double> p) {
    position = std::move(p);
    return *this;
  }
  NewObject& Turned(double degrees) {
    rotation = degrees;
    return *this;
  }
  NewObject& Components(std::vector<JsonOut> c) {
    components = std::move(c);
    return *this;
  }

  std::string name;
  int parent = 0;  // 0: at the scene's root
  std::string tag;
  bool active = true;
  std::vector<double> position = {0, 0, 0};  // x, y (z)
  double rotation = 0;                       // degrees
  std::vector<JsonOut> components;
};

class SceneWriter {
 public:
  explicit SceneWriter(int firstId = 1) : firstId_(firstId) {}

  int Add(NewObject object);  // its id
  void AddComponent(int id, JsonOut component);

  int nextId() const { return firstId_ + static_cast<int>(objects_.size()); }
  const std::vector<JsonOut>& objects() const { return objects_; }

  // The objects as a JSON list, and as a whole scene document {"objects": [...]}.
  std::string ListText() const;
  std::string DocumentText() const;

 private:
  int firstId_;
  std::vector<JsonOut> objects_;
};

}  // namespace gh::course
