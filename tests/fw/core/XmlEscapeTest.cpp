// Tests of the XML name check: UTF-8 and wide text give the same answer, at the edges of the
// ASCII name characters and beyond them; and of the escaping of long runs.
#include "fw/core/XmlEscape.h"

#include <gtest/gtest.h>

#include <string>

#include "fw/core/Text.h"

namespace fw_core_xml_escape_test {
namespace {

using namespace std::string_literals;

TEST(XmlEscapeName, Utf8AndWideFormsAgree) {
  struct Case {
    std::wstring name;
    bool valid;
  };
  const Case cases[] = {
      {L"a", true},
      {L"Zz", true},
      {L"_x", true},
      {L":x", true},
      {L"x-1.2:_", true},
      {L"", false},
      {L"-x", false},
      {L".x", false},
      {L"1x", false},
      {L"a b", false},
      {L"a\0b"s, false},
      // Neighbours of the ASCII letters, digits and ':'.
      {L"@", false},
      {L"[", false},
      {L"`", false},
      {L"{", false},
      {L"a/", false},
      {L"a;", false},
      {L"a\x7F", false},
      {L"\x00E9t\x00E9", true},
      {L"a\x0300", true},
      {L"\x0300"
       L"a",
       false},
      {L"a\x00D7", false},
      {L"\x4E2D\x6587", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    EXPECT_EQ(fw::xml::IsValidName(fw::WideToUtf8(c.name)), c.valid);
    EXPECT_EQ(fw::xml::IsValidName(std::wstring_view(c.name)), c.valid);
  }
}

// Long runs of plain bytes are taken several at a time: a character to escape or clean at any
// place in a run is met all the same, with the bytes around it kept as they are.
TEST(XmlEscapeText, CharactersToEscapeAreFoundAnywhereInALongRun) {
  struct Case {
    std::string character;
    std::string inText;
    std::string inAttrib;
  };
  const Case cases[] = {
      {"&", "&amp;", "&amp;"},
      {"<", "&lt;", "&lt;"},
      {">", "&gt;", "&gt;"},
      {"\"", "\"", "&quot;"},
      {"\t", "\t", "&#9;"},
      {"\n", "\n", "&#10;"},
      {"\r", "&#13;", "&#13;"},
      {"\x01", "", ""},
      {"\x7F", "\x7F", "\x7F"},
      {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"},
      {"\xFF", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  const std::string plain = "M 10 20 L 30 40 Z 'a'";
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      SCOPED_TRACE(c.inAttrib + " at " + std::to_string(at));
      const std::string text = plain.substr(0, at) + c.character + plain.substr(at);
      std::string out = "x";
      fw::xml::AppendText(out, text);
      EXPECT_EQ(out, "x" + plain.substr(0, at) + c.inText + plain.substr(at));
      out = "x";
      fw::xml::AppendAttribValue(out, text);
      EXPECT_EQ(out, "x" + plain.substr(0, at) + c.inAttrib + plain.substr(at));
    }
  }
}

}  // namespace
}  // namespace fw_core_xml_escape_test
