// Tests of the bridge's text conversions: base64 over bytes and UTF-16 text, UTF-8 and wide
// text with characters beyond the basic plane, image MIME types and data URLs.
#include "foundation/BridgePayload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation_bridge_payload_test {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(BridgeBase64, EncodesOnOneLineWithPadding) {
  struct Case {
    std::string bytes;
    std::string base64;
  };
  const Case cases[] = {
      {"abc", "YWJj"},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {std::string("\xFB\xFF\xFE", 3), "+//+"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(Base64Encode(Bytes(c.bytes), out)) << c.bytes;
    EXPECT_EQ(out, c.base64) << c.bytes;
  }
  // Longer than one line of a line-breaking encoder: still one line.
  const std::vector<std::uint8_t> long60(60, 'x');
  std::string encoded;
  ASSERT_TRUE(Base64Encode(long60, encoded));
  EXPECT_EQ(encoded.size(), 80u);
  EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(Base64Decode(encoded, back));
  EXPECT_EQ(back, long60);
  std::string out = "stale";
  EXPECT_FALSE(Base64Encode({}, out));
}

TEST(BridgeBase64, Utf16TextIsEncodedAsLittleEndianUnits) {
  struct Case {
    std::wstring text;
    std::wstring base64;
  };
  const Case cases[] = {
      {L"abc", L"YQBiAGMA"},
      // U+00E9 is one unit: E9 00.
      {L"\u00E9", L"6QA="},
      // U+1F697 is one wide character and leaves as the pair D83D DE97: 3D D8 97 DE.
      {L"\U0001F697", L"PdiX3g=="},
  };
  for (const auto& c : cases) {
    std::wstring out;
    ASSERT_TRUE(Base64EncodeUtf16(c.text, out));
    EXPECT_EQ(out, c.base64);
  }
}

TEST(BridgeBase64, DecodeAcceptsBase64AndRefusesOtherText) {
  struct Case {
    std::string text;
    bool ok;
    std::string bytes;
  };
  const Case cases[] = {
      {"YWJj", true, "abc"},
      {"YQ==", true, "a"},
      {"YWI=", true, "ab"},
      {"YWJj\r\nYWJj", true, "abcabc"},
      {"", true, ""},
      {"YWJ*", false, ""},
      {"Y", false, ""},
      {"YQ==YQ==", false, ""},
      {"YWJj=", false, ""},
      {"YQ=", false, ""},
      {"data:image/png;base64,YWJj", false, ""},
      // Whole groups go fast until a blank, padding or stray character; the rest goes slowly.
      {"YWJjYW Jj YWJj", true, "abcabcabc"},
      {"YWJjYWJjYQ==", true, "abcabca"},
      {"YWJjYWJjY Q = =", true, "abcabca"},
      {"YWJjYWJjYQ==YWJj", false, ""},
      {"YWJjYWJj*WJj", false, ""},
      {"YWJjYWJjY", false, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out = Bytes("stale");
    EXPECT_EQ(Base64Decode(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, Bytes(c.bytes)) << c.text;
  }
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(DecodeBase64Text(L"YWJj", out));
  EXPECT_EQ(out, Bytes("abc"));
  EXPECT_FALSE(DecodeBase64Text(L"YW\u00E9j", out));
  EXPECT_FALSE(DecodeBase64Text(std::wstring(1, static_cast<wchar_t>(0xD800)), out));
  // A character whose low byte is an alphabet letter is still no letter.
  EXPECT_FALSE(DecodeBase64Text(L"YWJj\u0141WJj", out));
  EXPECT_FALSE(DecodeBase64Text(L"YWJjY\U00010041Jj", out));
}

TEST(BridgeUtf8, WholeCharactersRoundTrip) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  const Case cases[] = {
      {L"abc", "abc"},
      {L"\u00E9", "\xC3\xA9"},
      {L"\u20AC", "\xE2\x82\xAC"},
      // Beyond the basic plane: four bytes, not two three-byte halves of a pair.
      {L"\U0001F697", "\xF0\x9F\x9A\x97"},
      {L"a\U0010FFFFb",
       "a\xF4\x8F\xBF\xBF"
       "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
    const std::wstring back = WideFromUtf8(c.utf8);
    EXPECT_EQ(back, c.wide);
  }
  EXPECT_EQ(WideFromUtf8("\xF0\x9F\x9A\x97").size(), 1u);
}

TEST(BridgeUtf8, TextThatIsNoCharactersRaisesARangeError) {
  const std::wstring badWide[] = {
      std::wstring(1, static_cast<wchar_t>(0xD83D)),
      std::wstring(1, static_cast<wchar_t>(0xDE97)),
      std::wstring(1, static_cast<wchar_t>(0x110000)),
  };
  for (const auto& text : badWide) EXPECT_THROW((void)Utf8FromWide(text), std::range_error);
  const std::string badUtf8[] = {
      "\xC3",              // cut sequence
      "\x80",              // continuation byte alone
      "\xC0\xAF",          // over-long form
      "\xED\xA0\xBD",      // an encoded surrogate half
      "\xF4\x90\x80\x80",  // past U+10FFFF
  };
  for (const auto& text : badUtf8) EXPECT_THROW((void)WideFromUtf8(text), std::range_error);
}

TEST(BridgeMime, ImageKindsAndTheirTypes) {
  struct Case {
    unsigned kind;
    unsigned code;
    std::wstring mime;
  };
  const Case cases[] = {
      {1, 0, L"image/jpeg"}, {2, 0, L"image/jpeg"}, {21, 0, L"image/jpeg"}, {3, 0, L"image/png"},
      {4, 0, L"image/png"},  {5, 0, L"image/png"},  {26, 0, L"image/png"},  {30, 0, L"image/png"},
      {15, 0, L"image/gif"}, {29, 0, L"image/gif"}, {6, 5, L"untouched"},   {0, 5, L"untouched"},
      {12, 5, L"untouched"},
  };
  for (const auto& c : cases) {
    std::wstring mime = L"untouched";
    EXPECT_EQ(ImageMimeType(c.kind, mime), c.code) << c.kind;
    EXPECT_EQ(mime, c.mime) << c.kind;
  }
}

TEST(BridgeDataUrl, DecodesThePayloadOrTheWholeText) {
  struct Case {
    std::wstring text;
    unsigned code;
    std::string bytes;
    std::wstring error;
  };
  const Case cases[] = {
      {L"YWJj", 0, "abc", L"before"},
      {L"data:image/png;base64,YWJj", 0, "abc", L"before"},
      // Only the first marker starts the payload.
      {L"data:image/png;base64,YWJj"
       L"base64,",
       10, "", L"export image decode error"},
      {L"data:image/png,YWJj", 10, "", L"export image decode error"},
      {L"data:image/png;base64,", 10, "", L"export image missing error"},
      {L"data:image/png;base64,@@@@", 10, "", L"export image decode error"},
      // "base64," in bare text is not a marker.
      {L"xbase64,YWJj", 10, "", L"export image decode error"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = Bytes("stale");
    std::wstring error = L"before";
    EXPECT_EQ(DecodeDataUrl(c.text, bytes, error), c.code) << c.text;
    EXPECT_EQ(bytes, Bytes(c.bytes)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(BridgeDataUrl, EmptyTextLeavesTheOutputsAsTheyWere) {
  std::vector<std::uint8_t> bytes = Bytes("kept");
  std::wstring error = L"kept";
  EXPECT_EQ(DecodeDataUrl(L"", bytes, error), 10u);
  EXPECT_EQ(bytes, Bytes("kept"));
  EXPECT_EQ(error, L"kept");
}

TEST(BridgeErrorText, MessageThenSummaryOfAParsedRecord) {
  struct Case {
    std::wstring text;
    unsigned code;
    std::wstring error;
    std::wstring raw;
  };
  const Case cases[] = {
      {LR"({"message":"bad path","summary":"load failed"})", 0, L"bad path",
       LR"({"message":"bad path","summary":"load failed"})"},
      {LR"({"message":"","summary":"load failed"})", 0, L"load failed",
       LR"({"message":"","summary":"load failed"})"},
      {LR"({"summary":"Gr\u00FC\u00DFe \uD83D\uDE97"})", 0, L"Gr\u00FC\u00DFe \U0001F697",
       LR"({"summary":"Gr\u00FC\u00DFe \uD83D\uDE97"})"},
      // A record without either member clears the error text.
      {LR"({"stack":"x"})", 0, L"", LR"({"stack":"x"})"},
      {LR"({"message":5})", 0, L"", LR"({"message":5})"},
      {LR"([1,2])", 0, L"", LR"([1,2])"},
      // Text that is no JSON keeps the error text and is handed back raw.
      {L"TypeError: x is undefined", 0, L"before", L"TypeError: x is undefined"},
      {L"{\"message\":", 0, L"before", L"{\"message\":"},
      {std::wstring(LR"({"message":"cut"})") + L'\0' + L"tail", 0, L"before",
       std::wstring(LR"({"message":"cut"})") + L'\0' + L"tail"},
      {L"", 10, L"before", L"before"},
  };
  for (const auto& c : cases) {
    std::wstring error = L"before";
    std::wstring raw = L"before";
    EXPECT_EQ(ParseErrorText(c.text, error, raw), c.code) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(raw, c.raw) << c.text;
  }
}

TEST(BridgeClock, ElapsedTicksAreTheClocksOwn) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start{};
  const Clock::time_point end = start + std::chrono::milliseconds(3);
  EXPECT_DOUBLE_EQ(
      ElapsedTicks(start, end),
      static_cast<double>(
          std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(3)).count()));
  EXPECT_DOUBLE_EQ(ElapsedTicks(end, start), -ElapsedTicks(start, end));
}

}  // namespace
}  // namespace foundation_bridge_payload_test
