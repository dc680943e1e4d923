// Tests of XmlUtil: value readers and their position keeping, the SVG template and diagram
// tests on real files, and the rewriting of path indices.
#include "foundation/XmlUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_xml_util_test {
namespace {

// Leaves the position inside `Settings`, before its first child, so a relative search starts with
// `b1`. Uses EXPECT because gtest's ASSERT macros do not compile in a function that returns a
// value.
fw::XmlDocument Values() {
  fw::XmlDocument doc;
  EXPECT_TRUE(
      doc.SetDoc(L"<Settings>"
                 L"<b1>TRUE</b1><b2>True</b2><b3>1</b3><b4>false</b4><b5>0</b5><b6>yes</b6><b7/>"
                 L"<i1>42abc</i1><i2>abc</i2><i3/><i4> -17</i4><i5>99999999999</i5><i6>+8</i6>"
                 L"<s>first</s><s>second</s><s/>"
                 L"</Settings>"));
  EXPECT_TRUE(doc.FindElem(L"Settings"));
  EXPECT_TRUE(doc.IntoElem());
  return doc;
}

TEST(XmlUtilValues, ParseXmlBoolTexts) {
  // Each text is read with both defaults. Equal columns mean that the text itself decided, as with
  // "TRUE", "1" or "0". Differing columns mean that the default came through, as for "yes", an
  // empty element and a missing one.
  const struct {
    const wchar_t* path;
    bool withFalseDefault;
    bool withTrueDefault;
  } cases[] = {
      {L"b1", true, true},   {L"b2", true, true},  {L"b3", true, true},  {L"b4", false, false},
      {L"b5", false, false}, {L"b6", false, true}, {L"b7", false, true}, {L"missing", false, true},
  };
  fw::XmlDocument doc = Values();
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    EXPECT_EQ(XmlUtil::ParseXmlBool(doc, c.path, false), c.withFalseDefault);
    EXPECT_EQ(XmlUtil::ParseXmlBool(doc, c.path, true), c.withTrueDefault);
  }
  EXPECT_EQ(doc.GetTagName(), L"");  // the position is kept
}

TEST(XmlUtilValues, ParseXmlIntTexts) {
  // The default replaces an empty or missing element, but not text without digits: "abc" gives 0
  // even when the default is 5. Digits are read up to the first other character, so "42abc" gives
  // 42, and 99999999999 is held at INT_MAX.
  const struct {
    const wchar_t* path;
    int twoArgs;
    int withDefault;
  } cases[] = {
      {L"i1", 42, 42},    {L"i2", 0, 0},     {L"i3", 0, 5},
      {L"missing", 0, 5}, {L"i4", -17, -17}, {L"i5", INT_MAX, INT_MAX},
      {L"i6", 8, 8},
  };
  fw::XmlDocument doc = Values();
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    EXPECT_EQ(XmlUtil::ParseXmlInt(doc, c.path), c.twoArgs);
    EXPECT_EQ(XmlUtil::ParseXmlInt(doc, c.path, 5), c.withDefault);
  }
  // An empty tag name means the position is still before the first child, after fourteen reads.
  EXPECT_EQ(doc.GetTagName(), L"");
}

TEST(XmlUtilValues, ParseXmlStringKeepsOrMovesThePosition) {
  fw::XmlDocument doc = Values();
  // Starts at the last of the `b` elements, so that `b4` lies behind the position and each `s`
  // lies ahead of it.
  ASSERT_TRUE(doc.FindElem(L"b7"));
  // Kept: any order, the same element each time.
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"", true), L"first");
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"", true), L"first");
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"b4", L"", true), L"");  // before the position
  EXPECT_EQ(doc.GetTagName(), L"b7");
  // Not kept: each call finds the next element of the name.
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"def", false), L"first");
  // The search goes on from the `s` found by the call before, so repeating the same call walks
  // through the elements. The third `s` is empty and yields the default.
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"def", false), L"second");
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"def", false), L"def");  // empty element
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"s", L"def", false), L"def");  // none left
  // The last search found nothing and left the position on the third `s`.
  EXPECT_EQ(doc.GetTagName(), L"s");
  // Absolute paths.
  EXPECT_EQ(XmlUtil::ParseXmlString(doc, L"/Settings/i1", L"", true), L"42abc");
  EXPECT_EQ(doc.GetTagName(), L"s");
}

// ---- SVG files ----

constexpr char kDiagram[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"3\">"
    "<defs/><g id=\"outer\"><rect/><g data-dojo-attach-point=\"ViewPort\"/></g></svg>";
// Has the nested viewport element but no `diagramVersion`, and so does not count as a diagram.
constexpr char kNoVersion[] = "<svg><g><g data-dojo-attach-point=\"viewport\"/></g></svg>";
// Differs from kDiagram in two ways: the version attribute is present but empty, and an empty
// sibling `g` comes before the one with the viewport attribute.
constexpr char kSecondG[] =
    "<svg diagramVersion=\"\"><g><g/><g data-dojo-attach-point=\"viewport\"/></g></svg>";
// `template` is not the first child of `metadata`, so the search has to pass over other elements.
constexpr char kTemplate[] = "<svg><metadata><other/><template name=\"T\"/></metadata><g/></svg>";
// The same pair of elements, but one level too deep: `metadata` must sit directly under `svg`.
constexpr char kTemplateElsewhere[] = "<svg><g><metadata><template/></metadata></g></svg>";

TEST(XmlUtilSvg, TellsDiagramsAndTemplatesByStructure) {
  // Name and content must both fit. kDiagram is accepted as "drawing.SVG", so the extension's case
  // does not matter, but refused under ".xml" or without an extension.
  const struct {
    const char* name;
    const char* content;
    bool isTemplate;
    bool isDiagram;
  } cases[] = {
      {"drawing.SVG", kDiagram, false, true},
      {"drawing.svg", kNoVersion, false, false},
      {"second.svg", kSecondG, false, false},
      {"template.svg", kTemplate, true, false},
      {"elsewhere.svg", kTemplateElsewhere, false, false},
      {"drawing.xml", kDiagram, false, false},
      {"template.xml", kTemplate, false, false},
      {"drawing", kDiagram, false, false},
      {"broken.svg", "<svg diagramVersion=\"1\"><g><g", false, false},
      {"text.svg", "not xml at all", false, false},
  };
  test::TempTree tree;
  test::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = tree.WriteFile(c.name, c.content);
    std::wstring error;
    EXPECT_EQ(XmlUtil::IsXmlSVGTemplate(path), c.isTemplate);
    EXPECT_EQ(XmlUtil::IsXmlSVGDiagram(path, error), c.isDiagram);
    // Content that is not well-formed simply answers false. It sets no error and, as the check
    // after the loop shows, logs nothing.
    EXPECT_EQ(error, L"");
  }
  EXPECT_TRUE(log.Empty());
}

// Unlike malformed content, a file that cannot be read is reported. Both functions log the path;
// the diagram test also hands the system's reason back through `error`.
TEST(XmlUtilSvg, UnreadableFileIsLoggedWithTheReason) {
  test::TempTree tree;
  const std::wstring path = tree.Path("missing.svg");
  const std::string narrow = fw::WideToUtf8(path);
  test::LogCapture log;
  EXPECT_FALSE(XmlUtil::IsXmlSVGTemplate(path));
  EXPECT_EQ(log.Count(Log::kErr, "XmlUtil::IsXmlSVGTemplate", "Unable to load xml file: " + narrow),
            1);
  EXPECT_EQ(
      log.Count(Log::kErr, "XmlUtil::IsXmlSVGTemplate", "CMarkup Err: No such file or directory"),
      1);

  std::wstring error;
  EXPECT_FALSE(XmlUtil::IsXmlSVGDiagram(path, error));
  EXPECT_EQ(error, L"No such file or directory");
  EXPECT_EQ(log.Count(Log::kErr, "XmlUtil::IsXmlSVGDiagram", "Unable to load xml file: " + narrow),
            1);
}

// ---- Path indices ----

TEST(XmlUtilPath, IncrementXPathIndices) {
  // Each bracketed number goes up by one, and the text may grow, as from [9] to [10]. Text without
  // a leading number counts as 0, so "a[x]" becomes "a[1]". An unclosed bracket is dropped with
  // what follows it: "a[0]/b[1" becomes "a[1]/b".
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"a[0]/b[2]", L"a[1]/b[3]"},
      {L"a/b", L"a/b"},
      {L"a[0", L"a"},
      {L"/Case/Person[9]/Name", L"/Case/Person[10]/Name"},
      {L"a[0]/b[1", L"a[1]/b"},
      {L"a[x]/b", L"a[1]/b"},
      {L"[4]", L"[5]"},
      {L"a[-1]", L"a[0]"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlUtil::IncrementXPathIndices(c.in), c.out) << fw::WideToUtf8(c.in);
  }
}

}  // namespace
}  // namespace foundation_xml_util_test
