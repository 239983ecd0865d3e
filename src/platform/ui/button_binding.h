#pragma once
// One entry of a button's onClick list: a method of a component, called by
// name through the type registry, with an optional argument.
//   {"target": {"ref": 12}, "component": "PauseMenu", "method": "Resume"}
//   {"target": {"ref": 12}, "component": "Garage", "method": "SelectCar", "argument": 2}
#include <memory>
#include <string>

#include "platform/core/type_registry.h"

namespace gh {

struct ButtonBinding {
  ObjectHandle target;
  std::string component;  // a registered component type's name
  std::string method;     // one of its methods, declared in its Describe
  // Held apart from the scene's document, which may go before the button.
  std::shared_ptr<const JsonDocument> argument;  // none: the method takes none

  // Calls the method; a missing target or a refused argument is logged and skipped.
  void Invoke(const std::string& buttonPath) const;
};

template <>
struct FieldTraits<ButtonBinding> {
  static void Read(const JsonValue& v, ButtonBinding& out, LoadContext& ctx);
  static DumpValue Write(const ButtonBinding& b);
  static void Copy(const ButtonBinding& from, ButtonBinding& to, const CopyContext& ctx) {
    to = from;
    FieldTraits<ObjectHandle>::Copy(from.target, to.target, ctx);
  }
};

}  // namespace gh
