#pragma once
// One value of a dump (`--dump`, the tests' probes), as a field writes it.
// Field types are declared in headers that most of the game includes; the
// JSON library's own header is some 130,000 lines, so only the few files that
// write or read a whole dump include it (platform/core/dump.h), and a field
// hands its value over in this thin owner of the library's value.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace gh {

using json = nlohmann::json;

class DumpValue {
 public:
  DumpValue();  // null
  // Numbers keep their kind (whole, unsigned, fraction) as the library
  // would give it them.
  template <class T>
  requires std::is_arithmetic_v<T> DumpValue(T v) : DumpValue() {
    if constexpr (std::is_same_v<T, bool>)
      SetBool(v);
    else if constexpr (std::is_floating_point_v<T>)
      SetFraction(static_cast<double>(v));
    else if constexpr (std::is_signed_v<T>)
      SetWhole(static_cast<int64_t>(v));
    else
      SetUnsigned(static_cast<uint64_t>(v));
  }
  DumpValue(const char* text);
  DumpValue(std::string_view text);
  DumpValue(const std::string& text);
  explicit DumpValue(json&& value);  // for the files that have the library
  DumpValue(DumpValue&&) noexcept;
  DumpValue& operator=(DumpValue&&) noexcept;
  ~DumpValue();

  static DumpValue EmptyArray();
  static DumpValue EmptyObject();
  // [a, b, ...] of fractions: a vector or a colour.
  static DumpValue Fractions(std::initializer_list<double> values);
  void Append(DumpValue element);                     // to an array
  void Set(const std::string& key, DumpValue value);  // in an object

  // The library's value; this one is null afterwards.
  json Take();

 private:
  void SetBool(bool v);
  void SetWhole(int64_t v);
  void SetUnsigned(uint64_t v);
  void SetFraction(double v);

  std::unique_ptr<json> value_;  // none: null
};

}  // namespace gh
