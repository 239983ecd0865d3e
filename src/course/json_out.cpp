/*
 * Builds a tree of JSON values in memory and writes it out as compact text. The factory functions
 * tag a value with its kind and fill the matching field, Set and Push grow objects and lists, and
 * Write walks the tree by tag, appending to one string. An object's keys and values sit in two
 * parallel vectors and must stay the same length.
 */
#include "course/json_out.h"

#include <cstdio>

#include "course/python_number.h"

namespace gh::course {

JsonOut JsonOut::Whole(int64_t v) {
  JsonOut j;
  j.kind_ = Kind::Whole;
  j.whole_ = v;
  return j;
}

JsonOut JsonOut::Real(double v) {
  JsonOut j;
  j.kind_ = Kind::Real;
  j.real_ = v;
  return j;
}

JsonOut JsonOut::Boolean(bool v) {
  JsonOut j;
  j.kind_ = Kind::Boolean;
  j.boolean_ = v;
  return j;
}

JsonOut JsonOut::Text(std::string v) {
  JsonOut j;
  j.kind_ = Kind::Text;
  j.text_ = std::move(v);
  return j;
}

JsonOut JsonOut::List(std::vector<JsonOut> items) {
  JsonOut j;
  j.kind_ = Kind::List;
  j.items_ = std::move(items);
  return j;
}

JsonOut JsonOut::Reals(std::initializer_list<double> values) {
  JsonOut j = List();
  for (double v : values) j.items_.push_back(Real(v));
  return j;
}

JsonOut JsonOut::Wholes(std::initializer_list<int64_t> values) {
  JsonOut j = List();
  for (int64_t v : values) j.items_.push_back(Whole(v));
  return j;
}

JsonOut JsonOut::Points(const std::vector<Point>& points) {
  JsonOut j = List();
  j.items_.reserve(points.size());
  for (const Point& p : points) j.items_.push_back(Reals({p.x, p.y}));
  return j;
}

JsonOut JsonOut::Object() {
  JsonOut j;
  j.kind_ = Kind::Object;
  return j;
}

JsonOut JsonOut::Ref(int id) {
  JsonOut j = Object();
  // The int overload of Set stores a whole number, so Ref(7) is written {"ref":7}.
  j.Set("ref", id);
  return j;
}

// Appends without looking for the key: a repeated key is written twice, while Find returns the
// first. Returning the object itself lets calls be chained.
JsonOut& JsonOut::Set(std::string key, JsonOut value) {
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
  return *this;
}

// For lists: Write reads a key for each of an object's values, and an item added here brings none.
JsonOut& JsonOut::Push(JsonOut item) {
  items_.push_back(std::move(item));
  return *this;
}

// The result points into items_, so adding another member may invalidate it.
const JsonOut* JsonOut::Find(const std::string& key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &items_[i];
  return nullptr;
}

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, don't turn negative and get taken for
  // control characters; they are copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void JsonOut::Write(std::string& out) const {
  switch (kind_) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Boolean:
      out += boolean_ ? "true" : "false";
      break;
    case Kind::Whole:
      out += std::to_string(whole_);
      break;
    case Kind::Real:
      AppendReal(out, real_);
      break;
    case Kind::Text:
      AppendQuoted(out, text_);
      break;
    case Kind::List:
      out += '[';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += ',';
        items_[i].Write(out);
      }
      out += ']';
      break;
    case Kind::Object:
      out += '{';
      for (size_t i = 0; i < items_.size(); ++i) {
        if (i) out += ',';
        // Shares its index with the value written after the colon, which is why Set adds to both
        // vectors together.
        AppendQuoted(out, keys_[i]);
        out += ':';
        items_[i].Write(out);
      }
      out += '}';
      break;
  }
}

std::string JsonOut::Written() const {
  std::string out;
  Write(out);
  return out;
}

// Setting the type before anything else puts it first in the written object, as members keep the
// order they were added.
JsonOut Component(const char* type) { return JsonOut::Object().Set("type", type); }

}  // namespace gh::course
