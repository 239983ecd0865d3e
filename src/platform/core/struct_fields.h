/*
 * Turns a struct's own Describe function into a table of read, write and copy closures, one entry
 * for each declared field. The FieldTraits specialization at the end walks that table, so a
 * described struct can itself be a field, also inside another described struct.
 */
#pragma once
// Plain records inside components (a list of named sounds, say) declare their
// fields like components do, with `static void Describe(StructBuilder<S>&)`,
// and then load, dump and copy as one JSON object each.
#include <functional>
#include <vector>

#include "platform/core/type_registry.h"

namespace gh {

template <class S>
struct StructLayout {
  struct Field {
    // Kept as a bare pointer, so it must outlive the static layout, as a string literal does.
    const char* name;
    std::function<void(S&, const JsonValue&, LoadContext&)> read;
    std::function<DumpValue(const S&)> write;
    std::function<void(const S&, S&, const CopyContext&)> copy;
  };
  std::vector<Field> fields;
  static const StructLayout& Get();
};

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructLayout<S>& layout) : layout_(layout) {}
  template <class T>
  StructBuilder& Field(const char* name, T S::*m) {
    // The closures capture the member pointer, not an address, so one entry serves every instance
    // of S.
    layout_.fields.push_back(
        {name, [m](S& s, const JsonValue& v, LoadContext& ctx) { FieldTraits<T>::Read(v, s.*m, ctx); },
         [m](const S& s) { return FieldTraits<T>::Write(s.*m); },
         [m](const S& from, S& to, const CopyContext& ctx) { FieldTraits<T>::Copy(from.*m, to.*m, ctx); }});
    return *this;
  }

 private:
  StructLayout<S>& layout_;
};

template <class S>
const StructLayout<S>& StructLayout<S>::Get() {
  // Describe runs once, at the first call; later calls share the finished table.
  static const StructLayout layout = [] {
    StructLayout l;
    StructBuilder<S> b(l);
    S::Describe(b);
    return l;
  }();
  return layout;
}

template <class S>
concept DescribedStruct = requires(StructBuilder<S>& b) {
  S::Describe(b);
};

template <DescribedStruct S>
struct FieldTraits<S> {
  static void Read(const JsonValue& v, S& out, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object");
    const auto& layout = StructLayout<S>::Get();
    // Copied because ctx.field is overwritten for each key: inside "sounds", key "clip" is
    // reported as "sounds.clip". The caller's path is put back after the loop.
    std::string outer = ctx.field;
    // Walks the keys of the JSON, not the layout: a field without a key keeps the value it had in
    // out.
    for (auto& [key, value] : v.items()) {
      const typename StructLayout<S>::Field* field = nullptr;
      for (auto& f : layout.fields)
        if (key == f.name) field = &f;
      ctx.field.assign(outer).append(".").append(key);
      if (!field) ctx.Fail("unknown field");
      field->read(out, value, ctx);
    }
    ctx.field = outer;
  }
  static DumpValue Write(const S& s) {
    DumpValue j = DumpValue::EmptyObject();
    for (auto& f : StructLayout<S>::Get().fields) j.Set(f.name, f.write(s));
    return j;
  }
  static void Copy(const S& from, S& to, const CopyContext& ctx) {
    for (auto& f : StructLayout<S>::Get().fields) f.copy(from, to, ctx);
  }
};

}  // namespace gh
