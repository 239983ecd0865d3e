/*
 * Parses JSON text into a compact read-only tree and writes such a tree back as text.
 * JsonDocument::Parse moves the text into a Storage and runs a JsonParser over it; the resulting
 * values point into that text or into the Storage's blocks, so they are valid as long as the
 * document that owns it. The parser reports faults by throwing, and Parse turns them into a
 * message with a place. Reading is lenient where parsing is strict: a missing key, an index out of
 * range or a wrong kind gives a null or an empty span.
 */
#include "platform/core/json_value.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/text/shortest_decimal.h"

namespace gh {

// The text and the blocks every array, object and unescaped string of the
// document is copied into once it is complete. Blocks never move.
struct JsonDocument::Storage {
  // Strings without escapes are views into this text, so it must not change once parsing has
  // begun.
  std::string text;
  std::vector<std::unique_ptr<std::byte[]>> blocks;
  // Both describe the last block; earlier ones are full or were left with a remainder too small
  // for a request.
  size_t used = 0, capacity = 0;
  JsonValue root;

  void* Allocate(size_t bytes) {
    if (bytes == 0) return nullptr;
    // Rounds up to a multiple of 16, so 1 becomes 16 and 17 becomes 32, which keeps the next
    // address in the block aligned for the values placed there.
    bytes = (bytes + 15) & ~size_t{15};
    if (capacity - used < bytes) {
      // A scene of 400 kB makes about 1.5 MB of values: a few blocks.
      constexpr size_t kBlockBytes = size_t{256} << 10;
      // A request above 256 KiB gets a block of its own size. The first request also comes through
      // here, since capacity starts at 0.
      const size_t size = std::max(kBlockBytes, bytes);
      blocks.emplace_back(new std::byte[size]);  // not cleared: every byte is written before it is read
      used = 0;
      capacity = size;
    }
    void* at = blocks.back().get() + used;
    used += bytes;
    return at;
  }
};

namespace {

// A fault in the text: what, and the byte it was found at.
struct ParseFault {
  std::string what;
  size_t offset;
  bool plain = false;  // the message needs no "not valid JSON" in front
};

}  // namespace

// Bytes that stand for themselves inside a string: not the quote, the
// backslash, a control character or part of a multi-byte sequence.
constexpr auto kPlainInString = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// A recursive descent with p_ as its single cursor. Lists still being read share entries_ and
// members_ as stacks: a list notes the stack's size when it opens and, when it closes, moves what
// lies above that mark into the document. Each parse step expects p_ at its first character and
// leaves it just past its last.
class JsonParser {
 public:
  JsonParser(JsonDocument::Storage& storage, int maxDepth)
      : storage_(storage),
        begin_(storage.text.data()),
        p_(begin_),
        end_(begin_ + storage.text.size()),
        maxDepth_(maxDepth) {}

  void Run() {
    ParseValue(storage_.root, 0);
    SkipSpace();
    // One value makes a document, so "1 2" fails here, while an empty text already fails in
    // ParseValue.
    if (p_ != end_) Fail("unexpected text after the document");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // A NUL at the cursor is reported as such, whatever the parser was expecting there.
    if (p_ < end_ && *p_ == '\0')
      throw ParseFault{"a NUL byte at offset " + std::to_string(p_ - begin_), Offset(), true};
    throw ParseFault{what, Offset()};
  }
  size_t Offset() const { return static_cast<size_t>(p_ - begin_); }

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // `depth` counts the lists around this value: 0 for the root, 1 inside the outermost list. Lists
  // get depth + 1, so with a limit of 64 the 64th nested bracket passes and the 65th is refused.
  void ParseValue(JsonValue& out, int depth) {
    SkipSpace();
    if (p_ == end_) Fail("unexpected end of the text");
    switch (*p_) {
      case '{':
        return ParseObject(out, depth + 1);
      case '[':
        return ParseArray(out, depth + 1);
      case '"': {
        std::string_view s = ParseString();
        out.kind_ = JsonValue::Kind::String;
        out.size_ = static_cast<uint32_t>(s.size());
        out.chars_ = s.data();
        return;
      }
      case 't':
        return ParseWord("true", out, JsonValue::Kind::Boolean, true);
      case 'f':
        return ParseWord("false", out, JsonValue::Kind::Boolean, false);
      case 'n':
        return ParseWord("null", out, JsonValue::Kind::Null, false);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ParseNumber(out);
        Fail("unexpected character");
    }
  }

  // Called on entering a list, before anything inside it is read, so the recursion stops at the
  // limit however long the run of brackets is.
  void CheckDepth(int depth) const {
    if (depth > maxDepth_)
      throw ParseFault{"arrays and objects nested deeper than " + std::to_string(maxDepth_) +
                           " levels (at offset " + std::to_string(Offset()) + ")",
                       Offset(), true};
  }

  // Reads the entries of an array or object up to `close`, each by `entry`.
  template <class ReadEntry>
  void ParseEntries(char close, const char* expected, ReadEntry entry) {
    ++p_;
    SkipSpace();
    // The empty list is settled here, so that an entry must follow each comma: "[1,]" fails when
    // ParseValue meets the bracket.
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return;
    }
    for (;;) {
      entry();
      SkipSpace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
      } else if (p_ != end_ && *p_ == close) {
        ++p_;
        return;
      } else {
        Fail(expected);
      }
    }
  }

  // Moves the entries of the list just closed, from `mark` on, into the
  // document's blocks.
  template <class T>
  const T* Place(std::vector<T>& open, size_t mark, uint32_t& count) {
    // Inner lists have already been taken off the stack, so everything from `mark` on belongs to
    // this list. In "[1,[2,3],4]" the inner list has mark 1, places 2 and 3 and shrinks the stack
    // back to 1; the outer one then places three entries. The raw copy needs a T that can be
    // copied byte by byte, and pointers inside the entries stay right because blocks do not move.
    const size_t n = open.size() - mark;
    auto* placed = static_cast<T*>(storage_.Allocate(n * sizeof(T)));
    if (n) std::memcpy(static_cast<void*>(placed), open.data() + mark, n * sizeof(T));
    open.resize(mark);
    count = static_cast<uint32_t>(n);
    return placed;
  }

  void ParseArray(JsonValue& out, int depth) {
    CheckDepth(depth);
    const size_t mark = entries_.size();
    ParseEntries(']', "expected ',' or ']'", [&] {
      // Read into a local because a nested array pushes to entries_ too, which could move an
      // element being filled.
      JsonValue entry;
      ParseValue(entry, depth);
      entries_.push_back(entry);
    });
    out.kind_ = JsonValue::Kind::Array;
    out.entries_ = Place(entries_, mark, out.size_);
  }

  void ParseObject(JsonValue& out, int depth) {
    CheckDepth(depth);
    const size_t mark = members_.size();
    ParseEntries('}', "expected ',' or '}'", [&] {
      SkipSpace();
      if (p_ == end_ || *p_ != '"') Fail("expected a key in quotes");
      JsonMember member;
      // Keys are not compared with earlier ones: a repeated key stays in the list, and the lookup
      // decides which one counts.
      member.key = ParseString();
      SkipSpace();
      if (p_ == end_ || *p_ != ':') Fail("expected ':' after a key");
      ++p_;
      ParseValue(member.value, depth);
      members_.push_back(member);
    });
    out.kind_ = JsonValue::Kind::Object;
    out.members_ = Place(members_, mark, out.size_);
  }

  void ParseWord(const char* word, JsonValue& out, JsonValue::Kind kind, bool value) {
    const size_t n = std::strlen(word);
    // The length is compared first so that a text ending in "tru" is not read past its end.
    // Letters after the word, as in "nullx", are left for the caller to refuse.
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) Fail("unexpected word");
    p_ += n;
    out.kind_ = kind;
    out.boolean_ = value;
  }

  bool Digit() const { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; }

  // Gathers two readings in one pass: `whole` for the part before the point, and `digits` with a
  // power of ten for reals. Whole numbers keep their exact 64-bit value when they fit; the rest
  // becomes a double, by quick arithmetic where that is exact enough and through the C library
  // otherwise.
  void ParseNumber(JsonValue& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (!Digit()) Fail("expected a digit");
    // The digits as one whole number while they fit, for the common short
    // numbers of a scene ("12", "-40.5", "0.25").
    uint64_t digits = 0;
    int count = 0;     // digits in `digits`, leading zeros aside
    bool fits = true;  // `digits` holds every digit read
    int fraction = 0;  // how many of them follow the decimal point
    auto take = [&](unsigned d) {
      // Nineteen digits fit in 64 bits whatever they are, as 9999999999999999999 is below 2^64;
      // twenty may not. Leading zeros leave `digits` at 0 and are not counted.
      if (count >= 19) {
        fits = false;
        return;
      }
      digits = digits * 10 + d;
      if (digits != 0) ++count;
    };
    uint64_t whole = 0;  // the number before any point, exactly while it fits
    bool wholeFits = true;
    // A leading zero stands alone: in "012" the number ends after the 0, and the caller refuses
    // the 1.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (Digit()) {
        const unsigned d = static_cast<unsigned>(*p_++ - '0');
        // Tests for overflow before it happens. With `whole` at 1844674407370955161 a further 5
        // gives exactly UINT64_MAX and passes, while a 6 does not. After a failure `whole` wraps
        // and is no longer used.
        if (whole > (UINT64_MAX - d) / 10) wholeFits = false;
        whole = whole * 10 + d;
        take(d);
      }
    }
    bool real = false;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (!Digit()) Fail("expected a digit after the decimal point");
      while (Digit()) {
        take(static_cast<unsigned>(*p_++ - '0'));
        ++fraction;
      }
      real = true;
    }
    int exponent = 0;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      const bool down = p_ != end_ && *p_ == '-';
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digit()) Fail("expected a digit in the exponent");
      while (Digit()) {
        // Stops growing once it reaches six digits, so a long exponent cannot overflow the int.
        // Such a value is far outside the quick path below, and ReadReal reads it from the text
        // again.
        if (exponent < 100000) exponent = exponent * 10 + (*p_ - '0');
        ++p_;
      }
      if (down) exponent = -exponent;
      real = true;
    }
    // The sign decides the kind: 12 is Unsigned and -12 is Integer. A point or an exponent makes a
    // Real, even for 12.0.
    if (!real && wholeFits && !negative) {
      out.kind_ = JsonValue::Kind::Unsigned;
      out.unsigned_ = whole;
      return;
    }
    // A negative number may reach 2^63, one more than the largest int64_t. That magnitude cannot
    // be cast and then negated, so it is given as INT64_MIN directly.
    if (!real && wholeFits && whole <= uint64_t{1} << 63) {
      out.kind_ = JsonValue::Kind::Integer;
      out.integer_ = whole == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(whole);
      return;
    }
    out.kind_ = JsonValue::Kind::Real;
    // Exact when both the digits and the power of ten are exact doubles: one
    // multiplication or division then rounds once, as a full reader would.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // For "-40.5" the digits are 405 with one after the point, so the scale is -1 and 405 / 10
    // gives 40.5, negated below. "1.5e3" has 15 and a scale of 3 - 1 = 2, giving 1500.
    const int scale = exponent - fraction;
    if (fits && digits < (uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      double value = static_cast<double>(digits);
      value = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
      out.real_ = negative ? -value : value;
      return;
    }
    out.real_ = ReadReal(start, p_);
  }

  // Whole numbers too large for 64 bits are read as reals, as other readers
  // do; too small rounds to zero, too large is refused. (The game never sets
  // a locale, so the C library reads the point as JSON writes it.)
  double ReadReal(const char* start, const char* stop) const {
    // The copy ends where the token ends, so strtod sees just the characters that the grammar
    // accepted.
    const std::string token(start, stop);
    const double value = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(value))
      throw ParseFault{"number out of range: " + token.substr(0, 40), static_cast<size_t>(start - begin_),
                       true};
    return value;
  }

  // The string at p_ (which is at its opening quote); escapes are decoded
  // into the document's blocks, others are left in the text.
  std::string_view ParseString() {
    ++p_;
    const char* start = p_;
    for (;;) {
      while (p_ != end_ && kPlainInString[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) Fail("a string without its closing quote");
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        // No copy is made: the view points into the document's text and leaves out the quotes.
        std::string_view s(start, static_cast<size_t>(p_ - start));
        ++p_;
        return s;
      }
      if (c == '\\') return ParseEscapedString(start);
      if (c < 0x20) Fail("a control character inside a string");
      if (c >= 0x80)
        SkipUtf8();
      else
        ++p_;
    }
  }

  std::string_view ParseEscapedString(const char* start) {
    // Takes over the plain part already passed; p_ is still at the backslash, which the loop
    // handles first. The buffer is reused by the next string with an escape, so the result is
    // copied out at the end.
    scratch_.assign(start, p_);
    for (;;) {
      if (p_ == end_) Fail("a string without its closing quote");
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        break;
      }
      if (c < 0x20) Fail("a control character inside a string");
      if (c >= 0x80) {
        const char* from = p_;
        SkipUtf8();
        scratch_.append(from, p_);
        continue;
      }
      ++p_;
      if (c != '\\') {
        scratch_.push_back(static_cast<char>(c));
        continue;
      }
      if (p_ == end_) Fail("a string without its closing quote");
      const char e = *p_++;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          scratch_.push_back(e);
          break;
        case 'b':
          scratch_.push_back('\b');
          break;
        case 'f':
          scratch_.push_back('\f');
          break;
        case 'n':
          scratch_.push_back('\n');
          break;
        case 'r':
          scratch_.push_back('\r');
          break;
        case 't':
          scratch_.push_back('\t');
          break;
        case 'u':
          AppendCodePoint(ReadEscapedCodePoint());
          break;
        default:
          // Steps back so that the reported place is the unknown letter itself.
          --p_;
          Fail("an unknown escape in a string");
      }
    }
    // The view returned below carries its own length; the extra byte is neither written nor part
    // of it.
    char* placed = static_cast<char*>(storage_.Allocate(scratch_.size() + 1));
    std::memcpy(placed, scratch_.data(), scratch_.size());
    return {placed, scratch_.size()};
  }

  unsigned ReadHex4() {
    if (end_ - p_ < 4) Fail("expected four hex digits after \\u");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      const char ch = *p_;
      unsigned d = (ch >= '0' && ch <= '9')   ? unsigned(ch - '0')
                   : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                   : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                              : 16u;
      // 16 marks a character that is no hex digit, since real digits end at 15.
      if (d == 16u) Fail("expected four hex digits after \\u");
      value = value * 16 + d;
    }
    return value;
  }

  unsigned ReadEscapedCodePoint() {
    const unsigned first = ReadHex4();
    if (first >= 0xDC00 && first <= 0xDFFF) Fail("a lone low surrogate in a string");
    if (first < 0xD800 || first > 0xDBFF) return first;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("a high surrogate without its low half");
    p_ += 2;
    const unsigned second = ReadHex4();
    if (second < 0xDC00 || second > 0xDFFF) Fail("a high surrogate without its low half");
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }

  // Encodes as UTF-8 in one to four bytes: U+20AC becomes E2 82 AC. Surrogate halves do not get
  // here, as ReadEscapedCodePoint joins or refuses them.
  void AppendCodePoint(unsigned cp) {
    if (cp < 0x80) {
      scratch_.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      scratch_.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      scratch_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      scratch_.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      scratch_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      scratch_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      scratch_.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      scratch_.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      scratch_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      scratch_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }

  // One well-formed UTF-8 sequence (no overlong forms, surrogates or values
  // past U+10FFFF): text drawn on screen must decode.
  void SkipUtf8() {
    // Past the end of the text this gives 0, which is below any continuation byte, so a sequence
    // cut short is refused without reading further.
    const auto byte = [&](ptrdiff_t i) { return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u; };
    const unsigned c = byte(0);
    // Bounds for the second byte, the one place where the lead byte narrows the range. E0 and F0
    // raise the lower bound to shut out overlong forms, ED lowers the upper one to shut out
    // surrogates, and F4 does so to stay within U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    int more;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      Fail("not UTF-8 inside a string");
    }
    for (int i = 1; i <= more; ++i) {
      const unsigned b = byte(i);
      if (b < (i == 1 ? low : 0x80u) || b > (i == 1 ? high : 0xBFu)) Fail("not UTF-8 inside a string");
    }
    p_ += 1 + more;
  }

  JsonDocument::Storage& storage_;
  // Kept for offsets in messages; p_ moves between it and end_.
  const char* begin_;
  const char* p_;
  const char* end_;
  int maxDepth_;
  std::vector<JsonValue> entries_;   // of the arrays still open
  std::vector<JsonMember> members_;  // of the objects still open
  std::string scratch_;
};

const char* JsonValue::type_name() const {
  switch (kind_) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "boolean";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
    // Integer, Unsigned and Real share one name.
    default:
      return "number";
  }
}

const JsonValue& JsonValue::Null() {
  // One shared value that outlives every document's lookups, so the operators can return a
  // reference even when nothing is found, and a chain such as v["a"]["b"] ends in null when "a" is
  // missing.
  static const JsonValue null;
  return null;
}

std::span<const JsonValue> JsonValue::array() const {
  // The kind must be checked first, because size_ also counts the members of an object and the
  // bytes of a string.
  if (kind_ != Kind::Array) return {};
  return {entries_, size_};
}

std::span<const JsonMember> JsonValue::items() const {
  if (kind_ != Kind::Object) return {};
  return {members_, size_};
}

const JsonValue& JsonValue::operator[](size_t i) const {
  return kind_ == Kind::Array && i < size_ ? entries_[i] : Null();
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  // From the back: a key given twice reads as its last value.
  for (size_t i = size_; i-- > 0;)
    if (members_[i].key == key) return &members_[i].value;
  return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // A missing key and a key set to null look the same here; `find` tells them apart.
  const JsonValue* v = find(key);
  return v ? *v : Null();
}

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays as it is. Control characters
// without a short form here become four-digit escapes, six characters that fit the buffer with its
// terminator.
void AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

// Writes without spaces or line breaks, recursing once per level of nesting. Members come out in
// stored order, repeated keys included.
void AppendValue(std::string& out, const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null:
      out += "null";
      return;
    case JsonValue::Kind::Boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case JsonValue::Kind::Integer:
      out += std::to_string(v.get<int64_t>());
      return;
    case JsonValue::Kind::Unsigned:
      out += std::to_string(v.get<uint64_t>());
      return;
    case JsonValue::Kind::Real: {
      const std::string text = ShortestText(v.get<double>());
      out += text;
      // A text with neither point nor exponent, such as "2", would be read back as a whole number;
      // ".0" keeps it a Real.
      if (text.find_first_of(".e") == std::string::npos) out += ".0";
      return;
    }
    case JsonValue::Kind::String:
      AppendQuoted(out, v.get<std::string_view>());
      return;
    case JsonValue::Kind::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& e : v.array()) {
        if (!first) out.push_back(',');
        first = false;
        AppendValue(out, e);
      }
      out.push_back(']');
      return;
    }
    case JsonValue::Kind::Object: {
      out.push_back('{');
      bool first = true;
      for (const JsonMember& m : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        AppendQuoted(out, m.key);
        out.push_back(':');
        AppendValue(out, m.value);
      }
      out.push_back('}');
      return;
    }
  }
}

std::string LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string JsonValue::dump() const {
  std::string out;
  AppendValue(out, *this);
  return out;
}

// A new document already has its Storage, whose root is a default JsonValue.
JsonDocument::JsonDocument() : storage_(std::make_unique<Storage>()) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

// A document that has been moved from has no Storage and reads as null.
const JsonValue& JsonDocument::root() const { return storage_ ? storage_->root : JsonValue::Null(); }

std::optional<JsonDocument> JsonDocument::Parse(std::string text, int maxDepth, std::string& error) {
  JsonDocument doc;
  // The text must be in its final place before the parser is built, because the parser keeps
  // pointers into it.
  doc.storage_->text = std::move(text);
  try {
    JsonParser(*doc.storage_, maxDepth).Run();
  } catch (const ParseFault& fault) {
    // Plain messages already say all that is needed, so they get no prefix and no line and column.
    error = fault.plain
                ? fault.what
                : "not valid JSON: " + LineAndColumn(doc.storage_->text, fault.offset) + ": " + fault.what;
    return std::nullopt;
  }
  // Moving the document hands over the pointer to its Storage, so the text and the values that
  // point into it stay where they are. `error` is left untouched on success.
  return doc;
}

// Goes through text to get a document that owns all its strings and lists, so the copy may outlive
// the source. The depth limit is raised far above the usual one so that it does not turn away a
// value that was accepted before.
JsonDocument JsonDocument::CopyOf(const JsonValue& value) {
  std::string error;
  // The value came from a document already checked, so it parses again.
  std::optional<JsonDocument> copy = Parse(value.dump(), 1 << 20, error);
  return copy ? std::move(*copy) : JsonDocument();
}

}  // namespace gh
