/*
 * Owns one JSON value through a pointer, with no value standing for null. A dump grows by nesting:
 * Append and Set take the inner value out of their argument and move it in, and Take finally hands
 * the whole tree to the caller without copying it.
 */
#include "platform/core/dump_value.h"

#include <nlohmann/json.hpp>

namespace gh {

// The special members are defined here because destroying the owned value needs the library's
// complete type.
DumpValue::DumpValue() = default;
DumpValue::DumpValue(const char* text) : value_(std::make_unique<json>(text)) {}
DumpValue::DumpValue(std::string_view text) : value_(std::make_unique<json>(text)) {}
DumpValue::DumpValue(const std::string& text) : value_(std::make_unique<json>(text)) {}
DumpValue::DumpValue(json&& value) : value_(std::make_unique<json>(std::move(value))) {}
DumpValue::DumpValue(DumpValue&&) noexcept = default;
DumpValue& DumpValue::operator=(DumpValue&&) noexcept = default;
DumpValue::~DumpValue() = default;

void DumpValue::SetBool(bool v) { value_ = std::make_unique<json>(v); }
void DumpValue::SetWhole(int64_t v) { value_ = std::make_unique<json>(v); }
void DumpValue::SetUnsigned(uint64_t v) { value_ = std::make_unique<json>(v); }
void DumpValue::SetFraction(double v) { value_ = std::make_unique<json>(v); }

DumpValue DumpValue::EmptyArray() { return DumpValue(json::array()); }
DumpValue DumpValue::EmptyObject() { return DumpValue(json::object()); }

DumpValue DumpValue::Fractions(std::initializer_list<double> values) {
  // Starting from an array, not a null, makes an empty list come out as [].
  json a = json::array();
  for (double v : values) a.push_back(v);
  return DumpValue(std::move(a));
}

// A null value becomes an array or an object, as the library's own does.
void DumpValue::Append(DumpValue element) {
  if (!value_) value_ = std::make_unique<json>();
  value_->push_back(element.Take());
}

void DumpValue::Set(const std::string& key, DumpValue value) {
  if (!value_) value_ = std::make_unique<json>();
  (*value_)[key] = value.Take();
}

// Resetting the pointer makes a second Take give null, not a moved-from value.
json DumpValue::Take() {
  if (!value_) return json();
  json out = std::move(*value_);
  value_.reset();
  return out;
}

}  // namespace gh
