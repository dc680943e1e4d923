// The decoders of text-borne input: base64 with white space, padding, stray characters and the
// size bound; letter pairs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plotvane/Codec.h"

namespace plotvane_codec_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(CodecTest, Base64Table) {
  const struct {
    const char* name;
    std::string text;
    std::optional<Bytes> want;
  } cases[] = {
      {"empty", "", Bytes{}},
      {"one group", "TWFu", B("Man")},
      {"two pads", "TQ==", B("M")},
      {"one pad", "TWE=", B("Ma")},
      {"no padding", "TWE", B("Ma")},
      {"white space anywhere", " T W\r\nF\tu\n", B("Man")},
      {"all bytes", "AP8Afw==", Bytes{0x00, 0xFF, 0x00, 0x7F}},
      {"url alphabet refused", "TW-u", std::nullopt},
      {"stray character", "TWFu!", std::nullopt},
      {"NUL refused", std::string("TW\0u", 4), std::nullopt},
      {"data after padding", "TQ==TWFu", std::nullopt},
      {"too much padding", "TQ===", std::nullopt},
      {"padding alone", "====", std::nullopt},
      {"one sextet over", "TWFuT", std::nullopt},
      {"high byte", "TWF\xC3\xA9", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = plotvane::DecodeBase64(c.text, 1000);
    EXPECT_EQ(got, c.want) << c.name;
    const auto size = plotvane::DecodedBase64Size(c.text);
    if (c.want) {
      EXPECT_EQ(size, c.want->size()) << c.name;
    } else {
      EXPECT_FALSE(size.has_value()) << c.name;
    }
  }
}

TEST(CodecTest, Base64IsBoundedByMaxBytes) {
  EXPECT_EQ(plotvane::DecodeBase64("TWFu", 3), B("Man"));
  EXPECT_FALSE(plotvane::DecodeBase64("TWFu", 2).has_value());
  EXPECT_FALSE(plotvane::DecodeBase64("TWFuTQ==", 3).has_value());
  EXPECT_EQ(plotvane::DecodeBase64("TWFuTQ==", 4), B("ManM"));
  EXPECT_FALSE(plotvane::DecodeBase64("TWE", 1).has_value());
  // The size query knows no bound.
  EXPECT_EQ(plotvane::DecodedBase64Size("TWFuTWFu"), 6u);
}

TEST(CodecTest, LetterPairs) {
  const struct {
    std::string text;
    Bytes want;
  } cases[] = {
      {"BA", {0x01}},
      {"AB", {0x10}},
      {"PP", {0xFF}},
      {"AA", {0x00}},
      {"A", {}},
      {"", {}},
      {"BAABP", {0x01, 0x10}},  // the last unpaired character is dropped
      {"az", {static_cast<std::uint8_t>(('z' * 16 + 'a' - 81) & 0xFF)}},  // not validated
  };
  for (const auto& c : cases) EXPECT_EQ(plotvane::DecodeLetterPairs(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace plotvane_codec_test
