/*
 * Keeps the shared table of component types and turns JSON values into floats, colours, asset
 * paths and object handles. A type is added once, owned by the name map and pointed to by the id
 * map, and later found through either. The readers check a value before using it and report a bad
 * one through LoadContext::Fail, which throws, so the lines after a check can rely on it. Handles
 * depend on a resolver that the context supplies.
 */
#include "platform/core/type_registry.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/assets.h"
#include "platform/core/scene_object.h"

namespace gh {

// Only plain values are shown: an id that is an array or object is named by
// its kind, never printed (which would recurse).
std::string ObjectLabel(const JsonValue& o) {
  if (!o.is_object()) return "'?' (id ?)";
  const JsonValue* name = o.find("name");
  const JsonValue* id = o.find("id");
  std::string idText = "?";
  if (id) {
    if (id->is_number_integer() || id->is_boolean() || id->is_null())
      idText = id->dump();
    else if (id->is_number())
      idText = "a fraction";
    else
      idText = id->is_array() || id->is_object() ? std::string("an ") + id->type_name() : "a string";
  }
  std::string label = "'";
  label += name && name->is_string() ? name->get<std::string>() : std::string("?");
  return label.append("' (id ").append(idText).append(")");
}

// Puts the place before the reason, as in "a.json: object 'Door' (id 7): field 'speed': expected a
// number". An object label that is already set wins over one built from the entry. It never
// returns, and callers rely on that.
void LoadContext::Fail(const std::string& what) const {
  std::string msg = file.empty() ? std::string("value") : file;
  if (!object.empty())
    msg += ": object " + object;
  else if (entry)
    msg += ": object " + ObjectLabel(*entry);
  if (!field.empty()) msg += ": field '" + field + "'";
  throw SceneError(msg + ": " + what);
}

const FieldInfo* ComponentType::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f->name == n) return f.get();
  return nullptr;
}

// The result points into the methods vector, so adding a method later can invalidate it.
const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so registrars running during static initialisation in other source files
  // find it ready whatever their order.
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::Find(std::type_index id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
  // Taken before the move below empties the pointer; the type itself stays at the same address.
  ComponentType& ref = *type;
  byId_[ref.id] = &ref;
  byName_[ref.name] = std::move(type);
  return ref;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
  std::vector<const ComponentType*> all;
  for (auto& [name, t] : byName_) all.push_back(t.get());
  return all;
}

Component* FindComponentWhere(ObjectHandle object, bool (*accepts)(Component*)) {
  SceneObject* o = object.Get();
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (accepts(c.get())) return c.get();
  return nullptr;
}

std::string TypeNameOf(std::type_index type) {
  const ComponentType* t = TypeRegistry::Get().Find(type);
  return t ? t->name : std::string(type.name());
}

DumpValue HandleToDump(ObjectHandle h) {
  SceneObject* o = h.Get();
  return o ? DumpValue(o->Path()) : DumpValue();
}

float ReadFloat(const JsonValue& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  double d = v.get<double>();
  // Written as a negated test so that NaN is refused too. It must come before the cast, since 1e39
  // does not fit a float.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
  return static_cast<float>(d);
}

void ReadFloats(const JsonValue& v, float* out, size_t n, LoadContext& ctx) {
  if (!v.is_array() || v.size() != n) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  for (size_t i = 0; i < n; ++i) {
    // Checked here as well so the message describes the whole array, not one number. Elements
    // before the bad one are already written to out.
    if (!v[i].is_number()) ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    out[i] = ReadFloat(v[i], ctx);
  }
}

std::string DescribeLimits(const FieldLimits& limits) {
  auto text = [](double x) {
    char buffer[32];
    // Whole numbers print in full: 1000000 stays "1000000" where %g would give "1e+06". The bound
    // also keeps the cast within long long.
    if (x == std::floor(x) && std::fabs(x) < 1e15)
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(x));
    else
      std::snprintf(buffer, sizeof buffer, "%g", x);
    return std::string(buffer);
  };
  return "a number from " + text(limits.low) + " to " + text(limits.high);
}

void FieldTraits<Color>::Read(const JsonValue& v, Color& out, LoadContext& ctx) {
  if (v.is_string()) {
    std::string_view s = v.get<std::string_view>();
    // The length test comes first, so s[0] and each pair read below exist.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      ctx.Fail("expected a colour like \"#rrggbb\" or \"#rrggbbaa\"");
    // Reads the two digits at i: in "#ff8000", hex(3) gives 8 * 16 + 0 = 128, or about 0.502. The
    // 99 marks a character that is no digit.
    auto hex = [&](size_t i) {
      unsigned value = 0;
      for (size_t k = i; k < i + 2; ++k) {
        char ch = s[k];
        unsigned d = (ch >= '0' && ch <= '9')   ? unsigned(ch - '0')
                     : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                     : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                                : 99u;
        if (d == 99u) ctx.Fail("bad hex digit in colour \"" + std::string(s) + "\"");
        value = value * 16 + d;
      }
      return static_cast<float>(value) / 255.0f;
    };
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (v.is_array() && v.size() == 3) {
    float c[3];
    ReadFloats(v, c, 3, ctx);
    out = {c[0], c[1], c[2], 1};
    return;
  }
  // Fills four consecutive floats from r, so the channels of Color must stay adjacent and in
  // order. Values of any other shape also end up here and are refused.
  ReadFloats(v, &out.r, 4, ctx);
}

void FieldTraits<AssetPath>::Read(const JsonValue& v, AssetPath& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) ctx.Fail("expected an asset path string");
  std::string_view p = v.get<std::string_view>();
  if (p.empty()) {
    out = {};
    return;
  }
  // Quoted as JSON, so a NUL in it is shown instead of ending the message.
  if (!StaysInsideAssets(p)) ctx.Fail("asset path " + v.dump() + " leaves the assets folder");
  out.path = p;
}

void FieldTraits<ObjectHandle>::Read(const JsonValue& v, ObjectHandle& out, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_object() || (!v.contains("ref") && !v.contains("prefab")))
    ctx.Fail("expected a reference {\"ref\": id}, {\"prefab\": name} or null");
  // Null was accepted above, so a context without a resolver can still clear a handle.
  if (!ctx.resolve) ctx.Fail("references cannot be used here");
  try {
    out = ctx.resolve(v);
  } catch (const SceneError& e) {
    // Thrown again through this context so the message also names the file, object and field being
    // read.
    ctx.Fail(e.what());
  }
}

}  // namespace gh
