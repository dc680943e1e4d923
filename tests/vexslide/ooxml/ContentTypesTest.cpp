// Content types: look-up by override and by extension whatever the case, the written form, and
// the refusal of documents that are no Types document.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "vexslide/ooxml/ContentTypes.h"
#include "vexslide/ooxml/VexError.h"

namespace vexslide_ooxml_content_types_test {
namespace {

using vex::ooxml::ContentTypes;

// These tests give ContentTypes either literal XML or a few edits and compare the look-ups, the
// written text or the error number. The edit test runs a full loop: edits, Serialize, Parse and
// Serialize again, so the written form is also shown to be readable. Damage is reported by a
// VexError thrown from Parse, not by a return value or an empty object. The tests share nothing
// but the two constants, and the objects are built anew in each test.
constexpr std::string_view kSlideType =
    "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";

// The default for PNG is in capitals and logo.png has both a default and an override, so the
// look-ups can tell folding of case from precedence. Part names start with a slash here, while the
// names asked for below have none.
constexpr std::string_view kDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
  <Default Extension="xml" ContentType="application/xml"/>
  <Default Extension="PNG" ContentType="image/png"/>
  <Override PartName="/ppt/slides/slide1.xml"
            ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/>
  <Override PartName="/ppt/media/logo.png" ContentType="image/x-special"/>
</Types>)";

TEST(ContentTypesTest, TypeOfTakesOverrideThenDefaultWhateverTheCase) {
  const ContentTypes types = ContentTypes::Parse(kDocument);
  // slide2.xml has no override and falls back to the default for xml, while logo.png takes its
  // override although the default for png would match too. The last name has a folder called xml,
  // which must not pass for an extension. A name with no match gives an empty type, not an error.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ppt/slides/slide1.xml", kSlideType},
      {"PPT/Slides/Slide1.XML", kSlideType},
      {"ppt/slides/slide2.xml", "application/xml"},
      {"ppt/slides/_rels/slide1.xml.rels",
       "application/vnd.openxmlformats-package.relationships+xml"},
      {"_rels/.rels", "application/vnd.openxmlformats-package.relationships+xml"},
      {"ppt/media/image1.png", "image/png"},
      {"ppt/media/image1.Png", "image/png"},
      {"ppt/media/logo.png", "image/x-special"},
      {"ppt/media/image1.jpg", ""},
      {"ppt/media/noextension", ""},
      {"ppt/xml/noextension", ""},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(types.TypeOf(name), type) << name;
  // The document says PNG and xml, the calls say png and XML, so neither side may be compared as
  // it is spelled.
  EXPECT_TRUE(types.HasDefault("png"));
  EXPECT_TRUE(types.HasDefault("XML"));
  EXPECT_FALSE(types.HasDefault("jpeg"));
}

TEST(ContentTypesTest, EditsAndWrittenForm) {
  ContentTypes types;
  types.SetDefault("xml", "application/xml");
  types.SetDefault("jpeg", "image/jpeg");
  types.SetOverride("ppt/slides/slide1.xml", kSlideType);
  // The ampersand, quotes and angle brackets would break an attribute if written raw, so this
  // entry checks the escaping of both the part name and the type.
  types.SetOverride("ppt/a&b.xml", "text/x-\"quoted\"<>");
  types.SetOverride("docProps/app.xml", "gone");
  // The removal uses another case than the entry. If it missed, the look-up below would return
  // "gone" instead of the default for xml.
  types.RemoveOverride("DOCPROPS/APP.XML");
  EXPECT_EQ(types.TypeOf("docProps/app.xml"), "application/xml");

  // The order is sorted, not that of the calls: jpeg comes before xml and a&b.xml before
  // slide1.xml, though both were set second. All defaults stand before the overrides.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/ppt/a&amp;b.xml\" ContentType=\"text/x-&quot;quoted&quot;&lt;&gt;\"/>"
      "<Override PartName=\"/ppt/slides/slide1.xml\" ContentType=\"" +
      std::string(kSlideType) +
      "\"/>"
      "</Types>";
  EXPECT_EQ(types.Serialize(), expected);

  // Writing what was read must give the same bytes, and the escapes must be undone on reading, so
  // that &amp; is a plain ampersand again in the look-up.
  const ContentTypes again = ContentTypes::Parse(types.Serialize());
  EXPECT_EQ(again.Serialize(), expected);
  EXPECT_EQ(again.TypeOf("ppt/a&b.xml"), "text/x-\"quoted\"<>");
}

TEST(ContentTypesTest, PrefixedNamespaceIsRead) {
  // The prefix ct is bound to the usual namespace, so a reader that compares raw element names
  // with "Types" would find no root here.
  const ContentTypes types = ContentTypes::Parse(
      R"(<ct:Types xmlns:ct="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<ct:Default Extension="xml" ContentType="application/xml"/></ct:Types>)");
  EXPECT_EQ(types.TypeOf("a.xml"), "application/xml");
}

TEST(ContentTypesTest, DamagedDocumentsAreRefused) {
  // A Types document with the body and, unless told, its end tag.
  const auto doc = [](std::string_view body, std::string_view end = "</Types>") {
    std::string xml(
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)");
    // append returns a reference to the local string, but the lambda returns by value, so the
    // caller gets a copy of its own.
    return xml.append(body).append(end);
  };
  // Each case is wrong in one respect, so that a refusal points at one rule. The other root, for
  // instance, keeps the right namespace, and the other namespace keeps the right root name.
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "Types"},
      {"unclosed", doc("", "")},
      {"document type", "<!DOCTYPE Types []>" + doc("")},
      {"other root",
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"no namespace", "<Types/>"},
      {"other namespace", R"(<Types xmlns="urn:other"/>)"},
      {"override without part name", doc(R"(<Override ContentType="a/b"/>)")},
      {"relative part name", doc(R"(<Override PartName="ppt/a.xml" ContentType="a/b"/>)")},
      {"default without type", doc(R"(<Default Extension="xml"/>)")},
      {"empty extension", doc(R"(<Default Extension="" ContentType="a/b"/>)")},
  };
  for (const auto& [name, xml] : cases) {
    try {
      static_cast<void>(ContentTypes::Parse(xml));
      // Reached only if Parse accepted the text. The failure is recorded without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << name << ": no error";
    } catch (const vex::VexError& e) {
      EXPECT_EQ(e.Number(), vex::kErrDamagedFile) << name;
    }
  }
}

}  // namespace
}  // namespace vexslide_ooxml_content_types_test
