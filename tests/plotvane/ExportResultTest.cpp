// The texts the exports hand back (length before the characters, surrogate pairs, the
// terminator), the answer that leaves *result alone when no text is made, the message of an
// open that failed without one, and the guard that keeps every exception inside the export.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "plotvane/ExportResult.h"
#include "plotvane/Result.h"
#include "plotvane/StringTable.h"

namespace plotvane_export_result_test {
namespace {

using plotvane::kServiceFailed;
using plotvane::kServiceInputError;
using plotvane::kServiceOk;

// Reads the four bytes directly in front of the first character as a byte count. The copy goes
// through memcpy because a char16_t pointer promises only two-byte alignment. Pass it only texts
// made by the allocator under test: an ordinary literal has no such prefix, and the read would
// leave its storage.
std::uint32_t LengthBefore(const char16_t* text) {
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - sizeof bytes, sizeof bytes);
  return bytes;
}

TEST(ExportResultTest, TextsCarryTheirByteLengthAndATerminator) {
  const struct {
    const wchar_t* text;
    // Expected UTF-16 code units, spelled out apart from the wide input because wchar_t may hold
    // 16 or 32 bits. The car sign is one code point but two units, so the last row expects 3 units
    // and a length of 6 bytes.
    std::u16string units;
  } cases[] = {
      {L"", u""},
      {L"<svg/>", u"<svg/>"},
      {L"Stra\u00dfe", u"Stra\u00dfe"},
      {L"\U0001F697!", u"\xD83D\xDE97!"},
  };
  for (const auto& c : cases) {
    char16_t* text = plotvane::AllocateResultText(c.text);
    ASSERT_NE(text, nullptr);
    // The prefix counts bytes without the terminator: six units for "<svg/>" give 12, and the
    // empty text gives 0.
    EXPECT_EQ(LengthBefore(text), c.units.size() * 2);
    EXPECT_EQ(std::u16string(text, c.units.size()), c.units);
    EXPECT_EQ(text[c.units.size()], u'\0');
    plotvane::FreeResultText(text);
  }
  // Freeing null has to be accepted, so a caller can free a result that was never written.
  plotvane::FreeResultText(nullptr);
}

TEST(ExportResultTest, HostTextsBecomeUtf8) {
  // Null and empty input both give empty bytes. A surrogate without its partner becomes one U+FFFD
  // (EF BF BD), and its neighbours survive. The literals are split because a hex escape takes in
  // every hex digit that follows: "\x9fe" would be read as one escape.
  const struct {
    const char16_t* text;
    const char* utf8;
  } cases[] = {
      {nullptr, ""},
      {u"", ""},
      {u"0M8R4KGxGu==", "0M8R4KGxGu=="},
      {u"Stra\u00dfe \u20ac",
       "Stra\xc3\x9f"
       "e \xe2\x82\xac"},
      {u"\xD83D\xDE97", "\xf0\x9f\x9a\x97"},
      {u"a\xD83D"
       u"b",
       "a\xef\xbf\xbd"
       "b"},                          // a high surrogate alone
      {u"\xDE97", "\xef\xbf\xbd"},    // a low surrogate alone
      {u"z\xD83D", "z\xef\xbf\xbd"},  // a high surrogate at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plotvane::InputTextToUtf8(c.text), c.utf8) << c.utf8;
  }
}

TEST(ExportResultTest, AnswerWritesOnlyAMadeText) {
  char16_t* result = nullptr;
  // The code passes through unchanged once the text is made, so an input error still reaches the
  // caller together with its explanation.
  EXPECT_EQ(plotvane::AnswerText(&result, kServiceInputError, L"why"), kServiceInputError);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(std::u16string(result), u"why");
  plotvane::FreeResultText(result);
  // The cast selects the char16_t overload, as a bare nullptr would fit the char one too. With no
  // place to store the text, even kServiceOk must come back as kServiceFailed.
  EXPECT_EQ(plotvane::AnswerText(static_cast<char16_t**>(nullptr), kServiceOk, L"lost"),
            kServiceFailed);
}

TEST(ExportResultTest, Utf8AnswersCarryTheirByteLength) {
  // The bytes as given, or a wide message converted; the length counts bytes.
  struct Case {
    const char* name;
    // Each row calls its own overload, string_view or wide text, through one signature, so the
    // loop checks both alike.
    std::function<std::int32_t(char**)> answer;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"bytes",
       [](char** r) { return plotvane::AnswerText(r, kServiceOk, std::string_view("<s/>")); },
       "<s/>"},
      {"wide", [](char** r) { return plotvane::AnswerText(r, kServiceOk, L"Gr\u00FC\u00DFe"); },
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"empty", [](char** r) { return plotvane::AnswerText(r, kServiceOk, std::string_view()); },
       ""},
  };
  for (const Case& c : cases) {
    char* result = nullptr;
    EXPECT_EQ(c.answer(&result), kServiceOk) << c.name;
    ASSERT_NE(result, nullptr) << c.name;
    std::uint32_t length = 0;
    // The prefix has the same four-byte form as for UTF-16 but counts UTF-8 bytes: the five
    // letters of the wide row take 1+1+2+2+1 = 7.
    std::memcpy(&length, result - sizeof length, sizeof length);
    EXPECT_EQ(std::string(result, length), c.bytes) << c.name;
    EXPECT_EQ(result[length], '\0') << c.name;
    plotvane::FreeResultUtf8(result);
  }
  EXPECT_EQ(plotvane::AnswerText(static_cast<char**>(nullptr), kServiceOk, L"lost"),
            kServiceFailed);
  plotvane::FreeResultUtf8(nullptr);
}

TEST(ExportResultTest, OpenFailureWithoutMessageIsInvalidContent) {
  // A failure built with message id 0 has an empty message while Ok() is still false. Only then is
  // the general "content is invalid" text used; a failure with its own message keeps it.
  plotvane::kResult silent = PV_FAILURE(0);
  ASSERT_FALSE(silent.Ok());
  ASSERT_TRUE(silent.message.empty());
  EXPECT_EQ(plotvane::OpenFailureText(silent), L"Dravelin document content is invalid");
  plotvane::kResult told = PV_FAILURE(plotvane::kStrStringDecoding);
  EXPECT_EQ(plotvane::OpenFailureText(told), L"Dravelin document string decoding error");
}

TEST(ExportResultTest, GuardTurnsEveryExceptionIntoResultOne) {
  const struct {
    const char* name;
    void (*raise)();
    // The expected text is the export's name, " failed: " and the reason. bad_alloc is itself a
    // std::exception, so the guard has to tell it apart before the general case to answer "out of
    // memory".
    const char16_t* message;
  } cases[] = {
      {"framework",
       [] { throw fw::ArchiveException(fw::ArchiveException::kEndOfFile, L"read past the end"); },
       u"convertLegacyDiagram failed: read past the end"},
      {"standard", [] { throw std::runtime_error("broken"); },
       u"convertLegacyDiagram failed: broken"},
      {"memory", [] { throw std::bad_alloc(); }, u"convertLegacyDiagram failed: out of memory"},
      {"other", [] { throw 7; }, u"convertLegacyDiagram failed: unknown error"},
  };
  for (const auto& c : cases) {
    char16_t* result = nullptr;
    const std::int32_t code =
        plotvane::GuardExport(L"convertLegacyDiagram", &result, [&]() -> std::int32_t {
          // Each row throws here, so the return below is not reached and the code checked
          // afterwards can come only from the guard.
          c.raise();
          return kServiceOk;
        });
    EXPECT_EQ(code, kServiceFailed) << c.name;
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_EQ(std::u16string(result), c.message) << c.name;
    plotvane::FreeResultText(result);
  }
  // When nothing is thrown, the guard hands the body's code through and writes no text, so the
  // pointer stays null.
  char16_t* untouched = nullptr;
  EXPECT_EQ(plotvane::GuardExport(L"x", &untouched, [] { return kServiceInputError; }),
            kServiceInputError);
  EXPECT_EQ(untouched, nullptr);
}

}  // namespace
}  // namespace plotvane_export_result_test
