// Tests of diagram views read from the editor's view JSON, the caption view, and the viewBox of
// SVG texts.
#include "foundation/svgDiagramView.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/SvgViewBox.h"

namespace foundation_svg_diagram_view_test {
namespace {

// Literal JSON and SVG texts go through the parsers, and the fields that come back are compared
// with expected values. View JSON takes one path: ViewOf parses the text into a JsonDocument and
// hands that to ParseDiagramView. Caption views and view boxes are asked for directly. The
// table-driven tests put each case's input into the failure trace through Narrow, which cuts every
// wide character down to one char and so suits only ASCII texts like the ones here.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A text that does not parse is recorded as a failure, but the document still goes on to
// ParseDiagramView. ASSERT_TRUE cannot be used here, because it returns without a value and this
// function returns a pointer.
std::shared_ptr<svgDiagramView> ViewOf(const std::wstring& text) {
  JsonDocument document;
  EXPECT_TRUE(JsonUtil::Parse(text, document)) << Narrow(text);
  return ParseDiagramView(document);
}

TEST(DiagramViewJson, ReadsEveryMember) {
  const auto view = ViewOf(
      L"{\"key\":3,\"viewRect\":{\"left\":-5,\"top\":6.5,\"width\":700,\"height\":80},"
      L"\"name\":\"North\",\"description\":\"Lane \\u00e9\",\"isPrimary\":true,"
      L"\"isExcluded\":true,\"suppressMap\":true,\"legend\":\"<b>x</b>\"}");
  EXPECT_EQ(view->key, 3);
  // The JSON above has no order member, so INT_MAX is the value a parsed view starts with.
  EXPECT_EQ(view->order, INT_MAX);
  EXPECT_EQ(view->viewRect.left, -5);
  EXPECT_EQ(view->viewRect.top, 6.5);
  EXPECT_EQ(view->viewRect.width, 700);
  EXPECT_EQ(view->viewRect.height, 80);
  EXPECT_EQ(view->name, L"North");
  // The C++ literal holds a backslash followed by u00e9, so it is the JSON parser that turns the
  // escape into one character.
  EXPECT_EQ(view->description, L"Lane \u00e9");
  EXPECT_EQ(view->legend, L"<b>x</b>");
  EXPECT_TRUE(view->isPrimary);
  EXPECT_TRUE(view->isExcluded);
  EXPECT_TRUE(view->suppressMap);
}

TEST(DiagramViewJson, FallsBackToDefaultsMemberByMember) {
  struct Case {
    std::wstring text;
    int key;
    double left, top, width, height;
    std::wstring name;
    bool isPrimary;
  };
  // A member of the wrong type falls back alone: the string "2" leaves key at -1, and it is not
  // converted. In viewRect, left decides for the whole rectangle: a left of "1" gives 0, 0, 0, 0
  // although the other three are numbers, while a left of 4 with only height 3 gives 4, 0, 0, 3.
  const std::vector<Case> cases = {
      {L"{}", -1, 0, 0, 0, 0, L"", false},
      {L"[]", -1, 0, 0, 0, 0, L"", false},
      {L"{\"key\":\"2\",\"name\":5,\"isPrimary\":1}", -1, 0, 0, 0, 0, L"", false},
      {L"{\"key\":1.0}", 1, 0, 0, 0, 0, L"", false},  // the page may write 1 as 1.0
      {L"{\"key\":0,\"isPrimary\":false}", 0, 0, 0, 0, 0, L"", false},
      // Without "left" the rectangle stays at zeros.
      {L"{\"viewRect\":{\"top\":1,\"width\":2,\"height\":3}}", -1, 0, 0, 0, 0, L"", false},
      {L"{\"viewRect\":{\"left\":\"1\",\"top\":1,\"width\":2,\"height\":3}}", -1, 0, 0, 0, 0, L"",
       false},
      {L"{\"viewRect\":{\"left\":4,\"height\":3}}", -1, 4, 0, 0, 3, L"", false},
      {L"{\"viewRect\":[1,2,3,4],\"name\":\"n\"}", -1, 0, 0, 0, 0, L"n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    const auto view = ViewOf(c.text);
    EXPECT_EQ(view->key, c.key);
    EXPECT_EQ(view->viewRect.left, c.left);
    EXPECT_EQ(view->viewRect.top, c.top);
    EXPECT_EQ(view->viewRect.width, c.width);
    EXPECT_EQ(view->viewRect.height, c.height);
    EXPECT_EQ(view->name, c.name);
    EXPECT_EQ(view->isPrimary, c.isPrimary);
    // None of the texts above names these members, so one expected value serves all cases.
    EXPECT_EQ(view->description, L"");
    EXPECT_EQ(view->legend, L"");
    EXPECT_FALSE(view->isExcluded);
    EXPECT_FALSE(view->suppressMap);
    EXPECT_EQ(view->order, INT_MAX);
  }
}

TEST(DiagramViewCaption, MakesTheWholeDiagramView) {
  const auto primary = MakeCaptionView(true, L"Scene");
  EXPECT_EQ(primary->key, 0);
  EXPECT_TRUE(primary->isPrimary);
  // The flag sets the order as well as isPrimary: true gives 0, false gives INT_MAX. The key is 0
  // either way, unlike the -1 of a parsed view without a key.
  EXPECT_EQ(primary->order, 0);
  EXPECT_EQ(primary->name, L"Scene");
  const auto other = MakeCaptionView(false, L"Other");
  EXPECT_EQ(other->key, 0);
  EXPECT_FALSE(other->isPrimary);
  EXPECT_EQ(other->order, INT_MAX);
  EXPECT_EQ(other->name, L"Other");
  EXPECT_NE(primary, other);
}

TEST(SvgViewBoxRead, FindsTheFirstViewBoxOrReadsTheSvgElement) {
  struct Case {
    std::wstring svg;
    bool result;
    DiagramRect rect;
  };
  // Double-quoted attributes are found first, which is why 1 2 3 4 on the inner symbol beats the
  // single-quoted 9 9 9 9 on the root. Numbers are parted by spaces: "0 0 100 50" gives a box, the
  // same four with commas give false, and so do three numbers.
  const std::vector<Case> cases = {
      {L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 50\"/>",
       true,
       {0, 0, 100, 50}},
      {L"<svg viewBox=\"-10 -20 300.5 200\"><g viewBox=\"1 1 1 1\"/></svg>",
       true,
       {-10, -20, 300.5, 200}},
      // The first attribute in the text wins, also inside another element.
      {L"<svg viewBox='9 9 9 9'><symbol viewBox=\"1 2 3 4\"/></svg>", true, {1, 2, 3, 4}},
      // Single quotes go through the XML document.
      {L"<svg viewBox='5 6 70 80'><rect width=\"1\"/></svg>", true, {5, 6, 70, 80}},
      {L"<?xml version=\"1.0\"?>\n<svg width=\"3\" viewBox = '0 0 4 5'></svg>", true, {0, 0, 4, 5}},
      {L"<svg viewBox=\"0 0 100\"/>", false, {0, 0, 100, 0}},
      {L"<svg viewBox=\"0,0,100,50\"/>", false, {}},
      {L"<svg width=\"10\"/>", false, {}},
      {L"<notsvg viewBox='0 0 1 1'/>", false, {}},
      {L"<svg viewBox='0 0 1 1'", false, {}},  // does not load
      {L"not xml at all", false, {}},
      {L"", false, {}},
      // An empty double-quoted value falls back to the XML route.
      {L"<svg viewBox=\"\" data-x=\"a\"/>", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.svg));
    DiagramRect rect;
    EXPECT_EQ(GetSvgViewBox(rect, c.svg), c.result);
    // After a false result the rectangle is not compared, so the numbers listed beside false play
    // no part.
    if (c.result) {
      EXPECT_EQ(rect.left, c.rect.left);
      EXPECT_EQ(rect.top, c.rect.top);
      EXPECT_EQ(rect.width, c.rect.width);
      EXPECT_EQ(rect.height, c.rect.height);
    }
  }
}

}  // namespace
}  // namespace foundation_svg_diagram_view_test
