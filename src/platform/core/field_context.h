#pragma once
// What reading and copying a field value needs to know: where it is (for
// error messages) and how references resolve and remap.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/json_value.h"

namespace gh {

// Thrown for any fault in a scene file; the message names file, object and field.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LoadContext {
  std::string file;
  std::string object;  // "name" (id N)
  std::string field;
  // Turns a reference value ({"ref": id} or {"prefab": name}) into a handle.
  std::function<ObjectHandle(const JsonValue&)> resolve;
  // The object's entry in the file, named from it only when a message needs
  // it (while `object` is empty): most loads show no message at all.
  const JsonValue* entry = nullptr;
  [[noreturn]] void Fail(const std::string& what) const;
};

// Names a scene file's object entry in messages: "'name' (id N)".
std::string ObjectLabel(const JsonValue& entry);

struct CopyContext {
  // Maps a handle inside the copied tree to its copy; others map to themselves.
  std::function<ObjectHandle(ObjectHandle)> remap;
};

}  // namespace gh
