#pragma once
// A JSON value being built for a scene file, written compactly with its
// members in the order they were added. Whole numbers and real numbers are
// kept apart, as the files write them: 8 is not 8.0.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gh::course {

struct Point {
  double x = 0, y = 0;
};

class JsonOut {
 public:
  enum class Kind : uint8_t { Null, Boolean, Whole, Real, Text, List, Object };

  JsonOut() = default;
  static JsonOut Whole(int64_t v);
  static JsonOut Real(double v);
  static JsonOut Boolean(bool v);
  static JsonOut Text(std::string v);
  static JsonOut List(std::vector<JsonOut> items = {});
  static JsonOut Reals(std::initializer_list<double> values);
  static JsonOut Wholes(std::initializer_list<int64_t> values);
  static JsonOut Points(const std::vector<Point>& points);
  static JsonOut Object();
  static JsonOut Ref(int id);  // {"ref": id}: another object of the scene

  // An object's next member (or a list's next item).
  JsonOut& Set(std::string key, JsonOut value);
  JsonOut& Set(std::string key, int v) { return Set(std::move(key), Whole(v)); }
  JsonOut& Set(std::string key, double v) { return Set(std::move(key), Real(v)); }
  JsonOut& Set(std::string key, bool v) { return Set(std::move(key), Boolean(v)); }
  JsonOut& Set(std::string key, const char* v) { return Set(std::move(key), Text(v)); }
  JsonOut& Set(std::string key, const std::string& v) { return Set(std::move(key), Text(v)); }
  JsonOut& Push(JsonOut item);

  Kind kind() const { return kind_; }
  const std::vector<JsonOut>& items() const { return items_; }
  JsonOut& Last() { return items_.back(); }           // the last item or member added
  const JsonOut* Find(const std::string& key) const;  // an object's member, or null
  double number() const { return kind_ == Kind::Whole ? static_cast<double>(whole_) : real_; }

  void Write(std::string& out) const;
  std::string Written() const;

 private:
  Kind kind_ = Kind::Null;
  bool boolean_ = false;
  int64_t whole_ = 0;
  double real_ = 0;
  std::string text_;
  std::vector<JsonOut> items_;     // a list's items, an object's values
  std::vector<std::string> keys_;  // an object's keys, beside its values
};

// A component: {"type": type, ...fields in the order they are set}.
JsonOut Component(const char* type);

// `text` as a JSON string, with only what must be escaped escaped.
void AppendQuoted(std::string& out, const std::string& text);

}  // namespace gh::course
