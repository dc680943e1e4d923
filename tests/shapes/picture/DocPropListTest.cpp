// The value lists of a property map's list property: the children of /DOCPROP/<NAME>LIST and
// the value after a given one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "shapes/picture/DocPropList.h"

namespace shapes_picture_doc_prop_list_test {
namespace {

// Feeds small XML texts, stored as one property of a map, to the functions that fetch the list
// text, split it into values and step from one value to the next. The tables hold the rules: names
// match by case, blank entries drop out, and unusable XML gives an empty result, not an error.
const wchar_t* const kStreets =
    L"<DOCPROP><STREETLIST><Street>Main</Street><Street>Oak</Street><Street>Elm</Street>"
    L"</STREETLIST></DOCPROP>";

// The extra entry under key 1 makes sure the list is found by its key and not by being the only
// property.
PropertyTexts WithList(const std::wstring& xml) { return {{1, L"other"}, {kPropValueLists, xml}}; }

TEST(DocPropListTest, ListXmlIsTheListProperty) {
  EXPECT_EQ(GetDocPropListXml({}), L"");
  // Keys 25 and 27 sit on either side of the right one, so only an exact key match passes. The
  // literal 26 in the next check pins the number itself.
  EXPECT_EQ(GetDocPropListXml({{25, L"a"}, {27, L"b"}}), L"");
  EXPECT_EQ(GetDocPropListXml({{26, L"stored id"}}), L"stored id");
  EXPECT_EQ(GetDocPropListXml(WithList(kStreets)), kStreets);
}

TEST(DocPropListTest, ListsTheNonBlankChildrenOfTheName) {
  struct Case {
    const char* name;
    std::wstring xml;
    const wchar_t* listName;
    std::vector<std::wstring> values;
  };
  // The unclosed XML row gives no values although its first street is complete: a parse failure
  // discards the whole list.
  const Case cases[] = {
      {"three streets", kStreets, L"Street", {L"Main", L"Oak", L"Elm"}},
      {"blank children skipped, spaces kept",
       L"<DOCPROP><STREETLIST><Street>  </Street><Street/><Street> Oak Lane </Street>"
       L"</STREETLIST></DOCPROP>",
       L"Street",
       {L" Oak Lane "}},
      {"children of other names skipped",
       L"<DOCPROP><STREETLIST><Avenue>A</Avenue><street>b</street><Street>Main</Street>"
       L"<Group><Street>Inner</Street></Group></STREETLIST></DOCPROP>",
       L"Street",
       {L"Main"}},
      {"the list of the name among others",
       L"<DOCPROP><SHAPELIST><Shape>Car</Shape></SHAPELIST><STREETLIST><Street>Elm</Street>"
       L"</STREETLIST></DOCPROP>",
       L"Street",
       {L"Elm"}},
      {"the list element's name is upper case",
       L"<DOCPROP><StreetList><Street>Main</Street></StreetList></DOCPROP>",
       L"Street",
       {}},
      {"only under DOCPROP",
       L"<OTHER><STREETLIST><Street>Main</Street></STREETLIST></OTHER>",
       L"Street",
       {}},
      {"no list of the name", kStreets, L"Shape", {}},
      {"bad XML", L"<DOCPROP><STREETLIST><Street>Main</Street>", L"Street", {}},
      {"not XML", L"Main, Oak", L"Street", {}},
      {"empty property", L"", L"Street", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts non-empty because the call must replace the caller's vector, even when it finds
    // nothing.
    std::vector<std::wstring> values = {L"left over"};
    ListDocPropValues(WithList(c.xml), c.listName, values);
    EXPECT_EQ(values, c.values);
  }
  // Here the map has no list property at all, unlike the row where the property exists but is
  // empty.
  std::vector<std::wstring> values = {L"left over"};
  ListDocPropValues({}, L"Street", values);
  EXPECT_TRUE(values.empty());
}

TEST(DocPropListTest, NextValueWrapsAndStartsOverForUnlistedValues) {
  struct Case {
    std::wstring xml;
    const wchar_t* current;
    const wchar_t* next;
  };
  // A stands at positions 0 and 2. The search stops at the first match, so the value after A is B,
  // never C.
  const std::wstring twice =
      L"<DOCPROP><STREETLIST><Street>A</Street><Street>B</Street><Street>A</Street>"
      L"<Street>C</Street></STREETLIST></DOCPROP>";
  // An unlisted current value, which includes "main" in the wrong case and the empty text, gives
  // the first entry. Elm is last and wraps to Main. With no entries the result is empty.
  const Case cases[] = {
      {kStreets, L"Main", L"Oak"},  {kStreets, L"Oak", L"Elm"},
      {kStreets, L"Elm", L"Main"},  {kStreets, L"Pine", L"Main"},
      {kStreets, L"main", L"Main"}, {kStreets, L"", L"Main"},
      {twice, L"A", L"B"},          {twice, L"C", L"A"},
      {L"", L"Main", L""},          {L"<DOCPROP><STREETLIST/></DOCPROP>", L"Main", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.xml) + " after " + fw::WideToUtf8(c.current));
    EXPECT_EQ(NextDocPropListValue(WithList(c.xml), L"Street", c.current), c.next);
  }
}

}  // namespace
}  // namespace shapes_picture_doc_prop_list_test
