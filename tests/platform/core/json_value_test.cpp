/*
 * Parses short JSON texts and checks the values read, the kind and rounding of numbers, and the
 * messages for text that is refused. Parse wraps ParseJsonText, whose result is empty on failure,
 * with the reason handed over separately. The JsonValue references used here point into a
 * document, so that document is kept in a local while they are read.
 */
#include "platform/core/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/json_text.h"

namespace gh::test {
namespace {

// The reason is collected in a local first, so callers that don't care may leave out the pointer.
std::optional<JsonDocument> Parse(const std::string& text, std::string* error = nullptr) {
  std::string why;
  std::optional<JsonDocument> doc = ParseJsonText(text, why);
  if (error) *error = why;
  return doc;
}

TEST(JsonDocument, ReadsValuesKeysAndEscapes) {
  auto doc = Parse(R"({"a": 1, "list": [true, false, null, -2.5, []], "s": "x\n\"\u00e9\ud83d\ude00\/",
                      "o": {"k": {}}, "a": 7})");
  ASSERT_TRUE(doc);
  const JsonValue& root = doc->root();
  ASSERT_TRUE(root.is_object());
  EXPECT_EQ(root.size(), 5u);  // a key given twice is kept twice, in file order
  EXPECT_EQ(root["a"].get<int>(), 7) << "the last of a repeated key is the one read";
  const JsonValue& list = root["list"];
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0].is_boolean() && list[0].get<bool>());
  EXPECT_FALSE(list[1].get<bool>());
  EXPECT_TRUE(list[2].is_null());
  EXPECT_EQ(list[3].get<double>(), -2.5);
  EXPECT_TRUE(list[4].is_array() && list[4].empty());
  EXPECT_TRUE(list[9].is_null()) << "past the end reads as null";
  // The escape 00e9 becomes the two bytes C3 A9. The pair d83d, de00 joins into the single code
  // point 1F600, written as four bytes, not as two halves of three bytes.
  EXPECT_EQ(root["s"].get<std::string>(), "x\n\"\xc3\xa9\xf0\x9f\x98\x80/");
  EXPECT_TRUE(root["o"]["k"].is_object());
  EXPECT_FALSE(root.contains("missing"));
  // Indexing a null value gives null again, so a chain of lookups needs no check at each step.
  EXPECT_TRUE(root["missing"]["deeper"].is_null());
  std::string keys;
  for (auto& [key, value] : root.items()) keys += std::string(key) + " ";
  EXPECT_EQ(keys, "a list s o a ");

  // Its text reads back as the same document.
  auto again = Parse(root.dump());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->root().dump(), root.dump());
  JsonDocument copy = JsonDocument::CopyOf(list);
  EXPECT_EQ(copy.root().dump(), list.dump());
}

TEST(JsonDocument, NumbersKeepTheirKindAndRoundLikeTheCLibrary) {
  // The kind follows from sign and range: a whole number without a minus is Unsigned up to 2^64 -
  // 1, one with a minus is Integer down to -2^63, and one step beyond either limit turns Real.
  struct Whole {
    const char* text;
    JsonValue::Kind kind;
  } wholes[] = {
      {"0", JsonValue::Kind::Unsigned},
      {"-0", JsonValue::Kind::Integer},
      {"18446744073709551615", JsonValue::Kind::Unsigned},
      {"18446744073709551616", JsonValue::Kind::Real},
      {"-9223372036854775808", JsonValue::Kind::Integer},
      {"-9223372036854775809", JsonValue::Kind::Real},
  };
  for (const Whole& w : wholes) {
    auto doc = Parse(w.text);
    ASSERT_TRUE(doc) << w.text;
    EXPECT_EQ(doc->root().kind(), w.kind) << w.text;
  }
  EXPECT_EQ(Parse("18446744073709551615")->root().get<uint64_t>(), UINT64_MAX);
  EXPECT_EQ(Parse("-9223372036854775808")->root().get<int64_t>(), INT64_MIN);

  // These are hard to round: 9007199254740993 is 2^53 + 1, halfway between two doubles, 5e-324 is
  // the smallest double above zero, and 1e-400 falls to zero without being refused.
  for (const char* text :
       {"0.1", "-40.25", "0.30000000000000004", "4.35", "1234.5678e-3", "1e22", "1e23", "9007199254740993.0",
        "123456789012345678901234567890", "3.4028234663852886e38", "1.7976931348623157e308",
        "2.2250738585072014e-308", "5e-324", "1e-400", "-0.0", "0.000001", "12345678901234567e-5", "7E+2"}) {
    auto doc = Parse(text);
    ASSERT_TRUE(doc) << text;
    const double want = std::strtod(text, nullptr);
    EXPECT_EQ(doc->root().get<double>(), want) << text;
    // Needed beside the comparison above, because -0.0 == 0.0 holds.
    EXPECT_EQ(std::signbit(doc->root().get<double>()), std::signbit(want)) << text;
  }
}

TEST(JsonDocument, RefusesBrokenTextSayingWhereAndWhy) {
  // The text is a std::string because two cases contain a NUL byte; they pass their length, as a
  // plain literal would end there. In the last case the question mark is the eighth character of
  // the second line, hence column 8.
  struct Case {
    std::string text;
    const char* mentions;
  } cases[] = {
      {"", "not valid JSON"},
      {"[1,]", "not valid JSON"},
      {"[1 2]", "expected ',' or ']'"},
      {"{\"a\" 1}", "expected ':'"},
      {"{1: 2}", "expected a key"},
      {"01", "after the document"},
      {"1.", "after the decimal point"},
      {".5", "unexpected character"},
      {"-", "expected a digit"},
      {"1e", "exponent"},
      {"+1", "unexpected character"},
      {"tru", "unexpected word"},
      {"\"abc", "closing quote"},
      {"\"\\x\"", "unknown escape"},
      {"\"\\u12\"", "four hex digits"},
      {"\"\\ud800\"", "low half"},
      {"\"\\udc00\"", "lone low surrogate"},
      {"\"a\tb\"", "control character"},
      {"\"\xff\"", "not UTF-8"},
      {"\"\xc0\x80\"", "not UTF-8"},
      {"\"\xed\xa0\x80\"", "not UTF-8"},
      {"\"\xe2\x82\"", "not UTF-8"},
      {"[1e400]", "number out of range"},
      {std::string(65, '[') + std::string(65, ']'), "deeper than 64"},
      {std::string("[]\0x", 4), "a NUL byte at offset 2"},
      {std::string("[\"a\0\"]", 6), "a NUL byte at offset 3"},
      {"{\n  \"a\": ?}", "line 2, column 8"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
  }
  EXPECT_TRUE(Parse(std::string(64, '[') + std::string(64, ']'))) << "64 levels are still fine";
}

}  // namespace
}  // namespace gh::test
