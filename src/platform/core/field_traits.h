/*
 * Chooses at compile time, by a field's C++ type, how it is handled: Read checks a JSON value
 * before storing it, Write makes a DumpValue and Copy carries the value to another component.
 * Containers pass each entry to the traits of their element type, so a vector of references is
 * resolved and remapped entry by entry. Faults go to LoadContext::Fail, which does not return, so
 * the code after a check relies on what was checked.
 */
#pragma once
// How each kind of field value is read from a scene file, written to a dump and
// copied. Other modules specialise FieldTraits for their own value types.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/dump_value.h"
#include "platform/core/field_context.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gh {

class Component;

// A file below the assets folder, checked when read.
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

// The first component of a referenced object that `accepts` (null if none).
Component* FindComponentWhere(ObjectHandle object, bool (*accepts)(Component*));
// The lambda captures nothing and so converts to a plain function pointer, which lets the search
// itself stay outside the template. The outer cast turns the found component into a T and passes a
// null through.
template <class T>
T* FindComponentOf(ObjectHandle object) {
  return dynamic_cast<T*>(
      FindComponentWhere(object, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
}
std::string TypeNameOf(std::type_index type);
DumpValue HandleToDump(ObjectHandle h);  // the object's path, or null

// Declared without a body, so a field of a type that has no traits fails to compile. `Enable` lets
// one specialisation serve a whole family of types, as those for numbers and enums do.
template <class T, class Enable = void>
struct FieldTraits;

// Plain values: copied by assignment.
template <class T>
struct PlainCopy {
  static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static void Read(const JsonValue& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) ctx.Fail("expected true or false");
    out = v.get<bool>();
  }
  static DumpValue Write(bool v) { return v; }
};

// A number that fits a float; anything larger would turn into infinity (or
// worse: converting it is undefined).
float ReadFloat(const JsonValue& v, LoadContext& ctx);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static void Read(const JsonValue& v, T& out, LoadContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (!v.is_number_integer()) ctx.Fail("expected a whole number");
      // Above INT64_MAX only an unsigned reading holds the value.
      if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        ctx.Fail("number out of range");
      auto n = v.get<int64_t>();
      // For a uint8_t, -1 lies below the minimum 0 and 256 above the maximum 255. The upper bound
      // is compared as unsigned because the maximum of uint64_t does not fit an int64_t; `n > 0`
      // keeps a negative number from turning into a huge one there.
      if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        ctx.Fail("number out of range");
      out = static_cast<T>(n);
    } else if constexpr (std::is_same_v<T, float>) {
      out = ReadFloat(v, ctx);
    } else {
      out = v.get<T>();
    }
  }
  static DumpValue Write(T v) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
  static void Read(const JsonValue& v, T& out, LoadContext& ctx) {
    if (!v.is_number_integer()) ctx.Fail("expected a whole number");
    out = static_cast<T>(v.get<int64_t>());
  }
  static DumpValue Write(T v) { return static_cast<int64_t>(v); }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static void Read(const JsonValue& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected a string");
    out = v.get<std::string>();
  }
  static DumpValue Write(const std::string& v) { return v; }
};

void ReadFloats(const JsonValue& v, float* out, size_t n, LoadContext& ctx);

template <>
struct FieldTraits<Vec2> : PlainCopy<Vec2> {
  // The reader fills floats through a pointer to the first member, so x and y must stay adjacent
  // floats in that order.
  static void Read(const JsonValue& v, Vec2& out, LoadContext& ctx) { ReadFloats(v, &out.x, 2, ctx); }
  static DumpValue Write(Vec2 v) { return DumpValue::Fractions({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> : PlainCopy<Vec3> {
  static void Read(const JsonValue& v, Vec3& out, LoadContext& ctx) { ReadFloats(v, &out.x, 3, ctx); }
  static DumpValue Write(Vec3 v) { return DumpValue::Fractions({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static void Read(const JsonValue& v, Color& out, LoadContext& ctx);  // [r,g,b,a] or "#rrggbb[aa]"
  static DumpValue Write(Color v) { return DumpValue::Fractions({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldTraits<AssetPath> : PlainCopy<AssetPath> {
  static void Read(const JsonValue& v, AssetPath& out, LoadContext& ctx);
  static DumpValue Write(const AssetPath& v) { return v.path; }
};

template <>
struct FieldTraits<ObjectHandle> {
  static void Read(const JsonValue& v, ObjectHandle& out, LoadContext& ctx);
  static DumpValue Write(ObjectHandle v) { return HandleToDump(v); }
  // Without a remap function the copy refers to the same object as the original.
  static void Copy(ObjectHandle from, ObjectHandle& to, const CopyContext& ctx) {
    to = ctx.remap ? ctx.remap(from) : from;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  // An empty handle gives an empty reference and is no fault; an object without a T is one. The
  // component is looked up at once, so the referenced object must have its components before
  // fields that point to it are read.
  static void Read(const JsonValue& v, Ref<T>& out, LoadContext& ctx) {
    ObjectHandle h;
    FieldTraits<ObjectHandle>::Read(v, h, ctx);
    if (!h) {
      out = {};
      return;
    }
    T* c = FindComponentOf<T>(h);
    if (!c) ctx.Fail("the referenced object has no " + TypeNameOf(typeid(T)));
    out = Ref<T>(h, c);
  }
  // A reference whose object has been removed is written like one that was never set.
  static DumpValue Write(const Ref<T>& v) { return HandleToDump(v.Get() ? v.owner : ObjectHandle{}); }
  // An owner that maps to itself lies outside the copied tree, so the same component is kept.
  // Otherwise the T is looked up on the copied object, whose components must therefore exist
  // before fields are copied.
  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
    ObjectHandle h = ctx.remap ? ctx.remap(from.owner) : from.owner;
    if (h == from.owner) {
      to = from;
      return;
    }
    to = Ref<T>(h, FindComponentOf<T>(h));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const JsonValue& v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected an array");
    // Clearing before resizing gives each entry a default value to be read into, so nothing of the
    // old content shows through.
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldTraits<T>::Read(v[i], out[i], ctx);
  }
  static DumpValue Write(const std::vector<T>& v) {
    DumpValue a = DumpValue::EmptyArray();
    for (const T& e : v) a.Append(FieldTraits<T>::Write(e));
    return a;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& ctx) {
    // Existing entries are overwritten in place and surplus ones dropped; an empty source leaves
    // an empty vector.
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], ctx);
  }
};

// A fixed number of entries: a scene gives all of them or none.
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static void Read(const JsonValue& v, std::array<T, N>& out, LoadContext& ctx) {
    // The length is checked before any entry is read: with N = 3, [1, 2] is refused and `out`
    // stays as it was.
    if (!v.is_array() || v.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " entries");
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Read(v[i], out[i], ctx);
  }
  static DumpValue Write(const std::array<T, N>& v) {
    DumpValue a = DumpValue::EmptyArray();
    for (const T& e : v) a.Append(FieldTraits<T>::Write(e));
    return a;
  }
  static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(from[i], to[i], ctx);
  }
};

}  // namespace gh
