// Base64url: the standard's examples, every byte value through and back, and
// text no encoder writes refused with a reason.
#include "platform/text/base64url.h"

#include <gtest/gtest.h>

#include <string>

namespace gh::test {
namespace {

TEST(Base64Url, EncodesTheStandardExamplesWithoutPadding) {
  const std::pair<const char*, const char*> examples[] = {
      {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"},
  };
  for (const auto& [bytes, text] : examples) {
    EXPECT_EQ(EncodeBase64Url(bytes), text) << bytes;
    std::string error;
    EXPECT_EQ(DecodeBase64Url(text, error), std::string(bytes)) << text << " " << error;
  }
}

TEST(Base64Url, EveryByteValueComesBack) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (size_t cut = 0; cut < 4; ++cut) {
    const std::string bytes = all.substr(cut);
    std::string error;
    EXPECT_EQ(DecodeBase64Url(EncodeBase64Url(bytes), error), bytes) << cut;
  }
}

TEST(Base64Url, TextNoEncoderWritesIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9v+", "length"},     {"Zm9vYg==", "character 7"}, {"Zm+v", "character 3"},
      {"Zm v", "character 3"}, {"Zh", "cleanly"},           {"Zm9", "cleanly"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(DecodeBase64Url(text, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
  }
}

}  // namespace
}  // namespace gh::test
