// Tests of the writer context: elements with role and agent, geometry attributes, the
// metadata child and its placement, template and source metadata, the minimum stroke width.
#include "plotvane/SvgWriteContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "SvgWriterFixture.h"

namespace plotvane_svg_write_context_test {
namespace {

using plotvane::SvgWriteContext;
using test::SvgWriter;

// ---- Elements ----

TEST(SvgWriteContextElements, RoleAndAgentOnlyWhenGiven) {
  // Each add makes the new element current, so Current() shows just the latest one. The role is
  // written before the agent, and the expected text depends on that order.
  SvgWriter w;
  plotvane::SvgAddElement(w.context, L"g", L"", L"");
  EXPECT_EQ(w.Current(), L"<g/>");
  plotvane::SvgAddElement(w.context, L"g", L"core", L"cluster");
  EXPECT_EQ(w.Current(), L"<g trv-role=\"core\" trv-agent=\"cluster\"/>");
  plotvane::SvgAddElementWithAgent(w.context, L"g", L"text");
  EXPECT_EQ(w.Current(), L"<g trv-agent=\"text\"/>");
  plotvane::SvgAddElementWithRole(w.context, L"path", L"axis");
  EXPECT_EQ(w.Current(), L"<path trv-role=\"axis\"/>");
  // The setters write even an empty text.
  plotvane::SvgSetRole(w.context, L"");
  plotvane::SvgSetAgent(w.context, L"");
  EXPECT_EQ(w.Current(), L"<path trv-role=\"\" trv-agent=\"\"/>");

  // Each element went after the one before it, at the same level.
  w.markup.OutOfElem();
  // OutOfElem makes the enclosing svg element current, so its markup now lists all four siblings.
  // The last keeps the empty attributes from the setters, whereas empty texts passed to
  // SvgAddElement left the first one bare.
  EXPECT_EQ(w.Current(),
            L"<svg>\r\n<g/>\r\n<g trv-role=\"core\" trv-agent=\"cluster\"/>\r\n"
            L"<g trv-agent=\"text\"/>\r\n<path trv-role=\"\" trv-agent=\"\"/>\r\n</svg>");
}

// Path data loses its trailing blanks and tab, while the blank between the two points stays. The
// attributes are compared in writing order.
TEST(SvgWriteContextElements, PathSelectionLineAndHiddenStroke) {
  SvgWriter w;
  w.Element(L"path");
  w.context.SetPathData(L"M1,2 L3,4  \t");
  w.context.SetSelectionLineStyle();
  plotvane::SvgHideStroke(w.context);
  EXPECT_EQ(w.Current(),
            L"<path d=\"M1,2 L3,4\" stroke-opacity=\"0\" stroke-dasharray=\"none\" "
            L"class=\"trv-selection-line\" stroke-linecap=\"butt\" stroke-width=\"0\"/>");
}

// The unit depends on the pair of element and attribute: x gets px on the rect but not on the
// circle. The child variant goes by the name of the child just added, while the rect stays the
// current element.
TEST(SvgWriteContextElements, NumberAttributesFollowTheElementName) {
  SvgWriter w;
  w.Element(L"rect");
  plotvane::SvgSetNumberAttrib(w.context, L"x", -4);
  plotvane::SvgSetNumberAttrib(w.context, L"stroke-width", 3);
  w.markup.AddChildElem(L"circle");
  plotvane::SvgSetChildNumberAttrib(w.context, L"r", 7);
  plotvane::SvgSetChildNumberAttrib(w.context, L"x", 7);
  EXPECT_EQ(w.Current(),
            L"<rect x=\"-4px\" stroke-width=\"3\">\r\n<circle r=\"7px\" x=\"7\"/>\r\n</rect>");
}

struct GeometryCase {
  const wchar_t* element;
  const wchar_t* attribute;
  int value;
  const wchar_t* text;
};

// A pair counts as geometry only when the element has that attribute: an ellipse takes ry but not
// r, a line y2 but not x. Such a value gets px whatever its sign and even at zero, so 0 becomes
// 0px. The other pairs give the bare number, as does an empty element name.
TEST(SvgWriteContextElements, FormatGeometryAttribute) {
  const GeometryCase cases[] = {
      {L"RECT", L"rx", 5, L"5px"},  // element names without case
      {L"rect", L"RX", 5, L"5"},    // attribute names exactly
      {L"path", L"x", 5, L"5"},     // not a geometry element
      {L"circle", L"r", -3, L"-3px"},
      {L"ellipse", L"ry", 0, L"0px"},
      {L"ellipse", L"r", 1, L"1"},
      {L"image", L"height", 12, L"12px"},
      {L"line", L"y2", 9, L"9px"},
      {L"line", L"x", 9, L"9"},
      {L"text", L"y", -20, L"-20px"},
      {L"text", L"width", 20, L"20"},
      {L"rect", L"stroke-width", 2, L"2"},
      {L"", L"x", 1, L"1"},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.element) + L" " + c.attribute));
    EXPECT_EQ(plotvane::FormatGeometryAttribute(c.element, c.attribute, c.value), c.text);
  }
}

// Each setter puts a letter for its type before the name: b, n or s. At 3 places 2.50 becomes 2.5,
// as trailing zeros go; at 0 places 2.5 becomes 2, not 3. The trimmed setter cuts blanks at the
// end only, so the leading one stays.
TEST(SvgWriteContextElements, TypedAttributes) {
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.AddElem(L"template"));
  plotvane::SetBoolAttrib(doc, L"on", true);
  plotvane::SetBoolAttrib(doc, L"off", false);
  plotvane::SetNumberAttrib(doc, L"ratio", 2.50, 3);
  plotvane::SetNumberAttrib(doc, L"whole", 2.5, 0);
  plotvane::SetIntAttrib(doc, L"count", -12);
  plotvane::SetTrimmedStringAttrib(doc, L"trimmed", L" a b  ");
  plotvane::SetStringAttrib(doc, L"kept", L" a b  ");
  EXPECT_EQ(doc.GetSubDoc(),
            L"<template bon=\"true\" boff=\"false\" nratio=\"2.5\" nwhole=\"2\" ncount=\"-12\" "
            L"strimmed=\" a b\" skept=\" a b  \"/>");
}

// ---- Metadata ----

TEST(SvgWriteContextMetadata, OneChildVersionFirstAndPositionKept) {
  SvgWriter w;
  w.Element(L"g");
  w.markup.AddChildElem(L"path");
  // The first setter creates the metadata child with nversion 0, in front of the path that is
  // already there. Later setters reuse that child and append their attribute.
  w.context.SetMetadataString(L"name", L"x");
  w.context.SetMetadataInt(L"count", 3);
  w.context.SetMetadataBool(L"open", false);
  w.context.SetMetadataNumber(L"ratio", 0.126, 2);
  w.context.SetMetadataString(L"name", L"y");  // replaced in place
  EXPECT_EQ(w.Current(),
            L"<g>\r\n<metadata nversion=\"0\" sname=\"y\" ncount=\"3\" bopen=\"false\" "
            L"nratio=\"0.13\"/>\r\n<path/>\r\n</g>");
  // The writer continues where it was.
  EXPECT_EQ(w.markup.GetTagName(), L"g");
  // The child position must stay on the path although a sibling was inserted before it, or a
  // caller adding children would continue from the wrong place.
  EXPECT_EQ(w.markup.GetChildTagName(), L"path");
  w.context.SetMetadataInt(L"version", 4);
  EXPECT_EQ(w.Current(),
            L"<g>\r\n<metadata nversion=\"4\" sname=\"y\" ncount=\"3\" bopen=\"false\" "
            L"nratio=\"0.13\"/>\r\n<path/>\r\n</g>");

  // Removal takes the full attribute name with its type letter, unlike the setters, which add the
  // letter themselves. A name that is not there is ignored.
  w.context.RemoveMetadataAttribute(L"ncount");
  w.context.RemoveMetadataAttribute(L"nmissing");
  EXPECT_EQ(w.Current(),
            L"<g>\r\n<metadata nversion=\"4\" sname=\"y\" bopen=\"false\" "
            L"nratio=\"0.13\"/>\r\n<path/>\r\n</g>");
  // Without a metadata child the removal changes nothing.
  w.Element(L"rect");
  w.context.RemoveMetadataAttribute(L"nversion");
  EXPECT_EQ(w.Current(), L"<rect/>");
}

// XML readers turn a literal line feed in an attribute into a blank, so it goes out as a character
// reference. Were the ampersand of that reference escaped again, the reader would get its
// characters instead of a line feed.
TEST(SvgWriteContextMetadata, LineFeedsAsReferencesAndMarkupEscapedOnce) {
  SvgWriter w;
  w.Element(L"g");
  w.context.SetMetadataString(L"text", L"a\r\nb");
  w.context.SetMetadataString(L"markup", L"x<y & z>\"q\"\r");
  EXPECT_EQ(w.Current(),
            L"<g>\r\n<metadata nversion=\"0\" stext=\"a&#10;b\" "
            L"smarkup=\"x&lt;y &amp; z&gt;&quot;q&quot;\"/>\r\n</g>");

  // The document reads back the text without its carriage return.
  fw::XmlDocument back;
  ASSERT_TRUE(back.SetDoc(w.markup.GetDoc()));
  ASSERT_TRUE(back.FindElem(L"/svg/g/metadata"));
  EXPECT_EQ(back.GetAttrib(L"stext"), L"a\nb");
  EXPECT_EQ(back.GetAttrib(L"smarkup"), L"x<y & z>\"q\"");
}

// The metadata child goes in front of the text with no line breaks around it, since in mixed
// content they would become part of the text.
TEST(SvgWriteContextMetadata, TextElementGetsItBeforeItsCharacterData) {
  SvgWriter w;
  w.Element(L"text", L"Hello");
  w.context.SetMetadataInt(L"line", 1);
  EXPECT_EQ(w.Current(), L"<text><metadata nversion=\"0\" nline=\"1\"/>Hello</text>");
}

// The version attribute comes only with a metadata child that an attribute setter creates. Here
// the first fragment creates it, so the name set later is added without nversion.
TEST(SvgWriteContextMetadata, XmlFragmentsGoLastIntoAMetadataWithoutVersion) {
  SvgWriter w;
  w.Element(L"g");
  w.markup.AddChildElem(L"path");
  w.context.SetMetadataXml(L"<first/>");
  w.context.SetMetadataXml(L"<second a=\"1\"/>");
  w.context.SetMetadataString(L"name", L"n");
  EXPECT_EQ(w.Current(),
            L"<g>\r\n<metadata sname=\"n\">\r\n<first/>\r\n<second a=\"1\"/>\r\n</metadata>\r\n"
            L"<path/>\r\n</g>");
  EXPECT_EQ(w.markup.GetTagName(), L"g");
  EXPECT_EQ(w.markup.GetChildTagName(), L"path");
}

// ---- Template metadata ----

TEST(SvgWriteContextTemplate, NameAndGroup) {
  SvgWriter w;
  w.Element(L"svg");
  w.context.WriteTemplateMetadata(L"Crossing", L"Roads & Streets");
  EXPECT_EQ(w.Current(),
            L"<svg>\r\n<metadata>\r\n<template sgroup=\"Roads &amp; Streets\" "
            L"sname=\"Crossing\"/>\r\n</metadata>\r\n</svg>");
}

struct TemplateCase {
  const char* name;
  const wchar_t* description;
  const wchar_t* metadata;  // the element's markup afterwards
};

// The attributes come out as group, description, name, keywords, whatever the order in the input.
// An empty keyword between two others keeps its place, so the full form gives a;;b, but empty
// keywords alone give no attribute. In the saved form a;b; loses its trailing separator. XML that
// does not parse leaves the element untouched, while XML that parses without known content still
// gives an empty template element.
TEST(SvgWriteContextTemplate, FromDescription) {
  const TemplateCase cases[] = {
      {"full",
       L"<Template><Label>L</Label><Description>D</Description><Group>G</Group>"
       L"<KeywordList><Keyword>a</Keyword><Keyword/><Keyword>b</Keyword></KeywordList>"
       L"</Template>",
       L"<g>\r\n<metadata>\r\n<template sgroup=\"G\" sdescription=\"D\" sname=\"L\" "
       L"skeywords=\"a;;b\"/>\r\n</metadata>\r\n</g>"},
      {"keywords before the label are not seen",
       L"<Template><KeywordList><Keyword>a</Keyword></KeywordList><Label>L</Label></Template>",
       L"<g>\r\n<metadata>\r\n<template sname=\"L\"/>\r\n</metadata>\r\n</g>"},
      {"keywords without a label",
       L"<Template><Group>G</Group><KeywordList><Keyword>k</Keyword></KeywordList></Template>",
       L"<g>\r\n<metadata>\r\n<template sgroup=\"G\" skeywords=\"k\"/>\r\n</metadata>\r\n</g>"},
      {"empty keywords only",
       L"<Template><KeywordList><Keyword/><Keyword/></KeywordList></Template>",
       L"<g>\r\n<metadata>\r\n<template/>\r\n</metadata>\r\n</g>"},
      {"no known child", L"<Template><Other>x</Other></Template>",
       L"<g>\r\n<metadata>\r\n<template/>\r\n</metadata>\r\n</g>"},
      {"does not parse", L"<Template><Label>L</Template>", L"<g/>"},
      // The program saves a template's description in the short form.
      {"saved form", L"<template sgroup=\"G\" sname=\"L\" sdescription=\"D\" skeywords=\"a;b;\"/>",
       L"<g>\r\n<metadata>\r\n<template sgroup=\"G\" sdescription=\"D\" sname=\"L\" "
       L"skeywords=\"a;b\"/>\r\n</metadata>\r\n</g>"},
      {"saved form without attributes", L"<template/>",
       L"<g>\r\n<metadata>\r\n<template/>\r\n</metadata>\r\n</g>"},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    SvgWriter w;
    w.Element(L"g");
    w.context.WriteTemplateMetadataFromXml(c.description);
    EXPECT_EQ(w.Current(), c.metadata);
  }
}

// ---- Source metadata ----

struct SourceCase {
  const wchar_t* fileName;
  const wchar_t* source;
  const wchar_t* expected;  // the element's markup afterwards
};

// A set file name loses its last extension and outer blanks, so .v2 stays in Old Tree .v2. Without
// a dot it gives nothing, and the source is not tried instead. A source is reduced to the part
// after the last backslash, trimmed and matched with case: Railroad Tracks gives Railroad_Tracks,
// railroad tracks gives nothing.
TEST(SvgWriteContextSource, FromFileNameOrSourceTable) {
  const SourceCase cases[] = {
      {L"Tree.svg", L"", L"<g>\r\n<metadata nversion=\"0\" ssource=\"Tree\"/>\r\n</g>"},
      {L" Old Tree .v2.svg", L"Railroad Tracks",
       L"<g>\r\n<metadata nversion=\"0\" ssource=\"Old Tree .v2\"/>\r\n</g>"},
      {L"NoDot", L"Railroad Tracks", L"<g/>"},  // the file name decides when it is set
      {L"", L"C:\\Symbols\\Railroad Tracks ",
       L"<g>\r\n<metadata nversion=\"0\" ssource=\"Railroad_Tracks\"/>\r\n</g>"},
      {L"", L"Railroad Tracks",
       L"<g>\r\n<metadata nversion=\"0\" ssource=\"Railroad_Tracks\"/>\r\n</g>"},
      {L"", L"C:\\Symbols\\railroad tracks", L"<g/>"},
      {L"", L"C:\\Symbols\\Trees", L"<g/>"},
      {L"", L"", L"<g/>"},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.fileName) + L"|" + c.source));
    kShape shape;
    // Empty texts are not stored, so those rows test a shape without the property.
    if (*c.fileName != 0) shape.SetProperty(9, c.fileName);
    if (*c.source != 0) shape.SetProperty(32, c.source);
    SvgWriter w;
    w.Element(L"g");
    w.context.WriteSourceMetadata(shape);
    EXPECT_EQ(w.Current(), c.expected);
  }
}

// ---- Minimum stroke width ----

struct MinimumCase {
  const wchar_t* option;  // null: no option
  double inches;
};

// Only the whole word true, in whatever case, raises the minimum from 0.1 to 0.5 inch. Other
// texts, even 1 or true with a trailing blank, count as if the option were not given.
TEST(SvgWriteContextMinimum, OptionEnsureMinStrokeWidth) {
  const MinimumCase cases[] = {
      {nullptr, 0.1}, {L"TRUE", 0.5}, {L"true", 0.5}, {L"True", 0.5},
      {L"yes", 0.1},  {L"1", 0.1},    {L"", 0.1},     {L"true ", 0.1},
  };
  for (const MinimumCase& c : cases) {
    SCOPED_TRACE(c.option == nullptr ? "none" : fw::WideToUtf8(c.option));
    plotvane::SvgOptions options;
    if (c.option != nullptr) options[L"ensureMinStrokeWidth"] = c.option;
    // The fixture takes its own copy of the options, so they must be filled in before this line.
    SvgWriter w(options);
    EXPECT_EQ(w.context.GetMinStrokeWidth(), c.inches);
  }
}

struct ScaleCase {
  std::int32_t realUnit;
  std::int16_t divisor;
  bool ensure;
  std::int32_t minimum;
};

// The result is the logical units in an inch times the minimum in inches, rounded to the nearest
// whole number with a half going toward zero. 25 an inch gives 2.5 and so 2, while 1000 a metre is
// 25.4 an inch, which gives 2.54 and so 3.
TEST(SvgWriteContextMinimum, InLogicalUnitsOfTheDrawingScale) {
  const ScaleCase cases[] = {
      {kScale::kRealInch, 1440, false, 144},
      {kScale::kRealInch, 1440, true, 720},
      {kScale::kRealInch, 70, false, 7},
      {kScale::kRealInch, 25, false, 2},     // 2.5 goes toward zero
      {kScale::kRealFoot, 100, false, 1},    // 100 / 12 x 0.1
      {kScale::kRealFoot, 1200, true, 50},   // 100 x 0.5
      {kScale::kRealMetre, 1000, false, 3},  // 2.54
      {kScale::kRealCentimetre, 100, false, 25},
      {kScale::kRealPoint, 20, false, 144},  // 72 points an inch
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.realUnit) + " " + std::to_string(c.divisor));
    plotvane::SvgOptions options;
    if (c.ensure) options[L"ensureMinStrokeWidth"] = L"true";
    SvgWriter w(options);
    const kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, c.realUnit, 1.0, c.divisor));
    EXPECT_EQ(w.context.MinStrokeWidthLu(&drawing), c.minimum);
  }
  SvgWriter w;
  // Without a drawing there is no scale to convert by, and the result is 0.
  EXPECT_EQ(w.context.MinStrokeWidthLu(nullptr), 0);
}

}  // namespace
}  // namespace plotvane_svg_write_context_test
