/*
 * Loads, saves and runs click bindings that name a component's method in scene data. Reading
 * checks the whole chain from type to method to target, so mistakes surface at load. Invoking
 * walks the chain again on each click, because the target or its component may have gone since,
 * and logs a warning when a link is missing.
 */
#include "platform/ui/button_binding.h"

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/text/log.h"

namespace gh {

namespace {
// Matches the exact type name; with several of one type, the first in component order is used.
Component* FindComponentNamed(const SceneObject& o, const std::string& typeName) {
  for (auto& c : o.components())
    if (c->type().name == typeName) return c.get();
  return nullptr;
}
}  // namespace

// The checks rely on Fail not returning: `type` and `target` are dereferenced straight after
// theirs. `out` is assigned last, so a failed read leaves it as it was.
void FieldTraits<ButtonBinding>::Read(const JsonValue& v, ButtonBinding& out, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected {\"target\", \"component\", \"method\"[, \"argument\"]}");
  for (auto& [key, value] : v.items())
    if (key != "target" && key != "component" && key != "method" && key != "argument")
      ctx.Fail("unknown key '" + std::string(key) + "' in a click binding");
  if (!v.contains("target")) ctx.Fail("a click binding needs a \"target\"");
  if (!v.contains("component") || !v["component"].is_string())
    ctx.Fail("a click binding needs a \"component\" type name");
  if (!v.contains("method") || !v["method"].is_string()) ctx.Fail("a click binding needs a \"method\" name");
  ButtonBinding b;
  FieldTraits<ObjectHandle>::Read(v["target"], b.target, ctx);
  b.component = v["component"].get<std::string>();
  b.method = v["method"].get<std::string>();
  if (v.contains("argument"))
    b.argument = std::make_shared<const JsonDocument>(JsonDocument::CopyOf(v["argument"]));
  const ComponentType* type = TypeRegistry::Get().Find(b.component);
  if (!type) ctx.Fail("unknown component type '" + b.component + "'");
  if (!type->FindMethod(b.method)) ctx.Fail(b.component + " has no method '" + b.method + "'");
  SceneObject* target = b.target.Get();
  if (!target) ctx.Fail("a click binding needs a target object");
  if (!FindComponentNamed(*target, b.component))
    ctx.Fail("the target '" + target->name() + "' has no " + b.component);
  out = std::move(b);
}

DumpValue FieldTraits<ButtonBinding>::Write(const ButtonBinding& b) {
  json j = {{"target", HandleToDump(b.target).Take()}, {"component", b.component}, {"method", b.method}};
  // A null argument is left out, which loses nothing: Invoke passes null for an absent argument
  // too.
  if (b.argument && !b.argument->root().is_null()) j["argument"] = json::parse(b.argument->root().dump());
  return DumpValue(std::move(j));
}

void ButtonBinding::Invoke(const std::string& buttonPath) const {
  auto skip = [&](const std::string& why) {
    LogWarning("button '" + buttonPath + "': " + component + "." + method + " not called: " + why);
  };
  SceneObject* o = target.Get();
  if (!o) return skip("its target is gone");
  Component* c = FindComponentNamed(*o, component);
  if (!c) {
    std::string why = "'";  // built in steps: GCC 12 misreads "literal" + string here (-Wrestrict)
    why += o->Path();
    why += "' has no ";
    why += component;
    return skip(why);
  }
  const MethodInfo* m = c->type().FindMethod(method);
  if (!m) return skip("no such method");
  // Only a SceneError becomes a warning; an exception of another type passes through to the caller
  // of the click.
  try {
    m->invoke(*c, argument ? argument->root() : JsonValue::Null());
  } catch (const SceneError& e) {
    skip(std::string("bad argument: ") + e.what());
  }
}

}  // namespace gh
