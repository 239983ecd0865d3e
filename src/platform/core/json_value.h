#pragma once
// JSON read from outside the game (scenes, templates, input scripts), held as
// one read-only document: every value, string and list lives in a few large
// blocks that the document owns, and strings without escapes point into the
// text itself. Reading a scene is then a walk over plain memory instead of a
// tree of map nodes and strings allocated one by one.
//
// The values answer the questions field readers ask under the names JSON code
// commonly uses (is_object, contains, get<T>, items...), so readers look the
// same whatever holds the document. Objects keep their keys in file order; a
// key given twice reads as its last value.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace gh {

struct JsonMember;

class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Real, String, Array, Object };

  JsonValue() : integer_(0) {}

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Boolean; }
  // Whole numbers from 0 up are Unsigned, negative ones Integer (as parsed).
  bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
  bool is_number() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Real; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }
  const char* type_name() const;

  // Entries of an array or object; 0 for anything else.
  size_t size() const { return kind_ == Kind::Array || kind_ == Kind::Object ? size_ : 0; }
  bool empty() const { return size() == 0; }

  // The value as T: bool, a number type, std::string or std::string_view.
  // Asked of the wrong kind it gives T's zero (callers check the kind first).
  template <class T>
  T get() const;

  // An array's entry, or null when out of range or not an array.
  const JsonValue& operator[](size_t i) const;
  // An object's member, or null when absent or not an object.
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue* find(std::string_view key) const;  // null when absent
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  std::span<const JsonValue> array() const;
  std::span<const JsonMember> items() const;
  const JsonValue* begin() const { return array().data(); }
  const JsonValue* end() const { return array().data() + array().size(); }

  // Compact JSON text of the value (for messages and dumps).
  std::string dump() const;

  static const JsonValue& Null();

 private:
  friend class JsonParser;
  Kind kind_ = Kind::Null;
  uint32_t size_ = 0;  // bytes of a string, entries of an array or object
  union {
    bool boolean_;
    int64_t integer_;
    uint64_t unsigned_;
    double real_;
    const char* chars_;
    const JsonValue* entries_;
    const JsonMember* members_;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

static_assert(std::is_trivially_copyable_v<JsonValue> && std::is_trivially_copyable_v<JsonMember>);

// A parsed document; moving it keeps every value where it is.
class JsonDocument {
 public:
  JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  const JsonValue& root() const;
  const JsonValue& operator[](std::string_view key) const { return root()[key]; }

  // Beyond the grammar it refuses a NUL byte, nesting deeper than `maxDepth`
  // (walking it would exhaust the stack) and numbers too large for a double.
  // On a fault: nothing, and `error` says what is wrong and where.
  static std::optional<JsonDocument> Parse(std::string text, int maxDepth, std::string& error);
  // A document of its own holding a copy of `value`.
  static JsonDocument CopyOf(const JsonValue& value);

 private:
  friend class JsonParser;
  struct Storage;
  std::unique_ptr<Storage> storage_;
};

template <class T>
T JsonValue::get() const {
  if constexpr (std::is_same_v<T, bool>) {
    return kind_ == Kind::Boolean && boolean_;
  } else if constexpr (std::is_arithmetic_v<T>) {
    switch (kind_) {
      case Kind::Integer:
        return static_cast<T>(integer_);
      case Kind::Unsigned:
        return static_cast<T>(unsigned_);
      case Kind::Real:
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(real_);
        // A fraction asked for as a whole number: cut only where it fits.
        return real_ > -9.2e18 && real_ < 9.2e18 ? static_cast<T>(static_cast<int64_t>(real_)) : T{};
      default:
        return T{};
    }
  } else {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>);
    return kind_ == Kind::String ? T(chars_, size_) : T();
  }
}

}  // namespace gh
