// Tests of the XML name check: UTF-8 and wide text give the same answer, at the edges of the
// ASCII name characters and beyond them.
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

}  // namespace
}  // namespace fw_core_xml_escape_test
