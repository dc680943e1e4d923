// Relationships: reading and writing the part, fresh ids, refusals, and the path rules between
// relative targets and part names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

// Compares four fields, so a mismatch in the external flag alone makes two relationships differ.
// It sits in vex::ooxml because gtest's comparison finds it by argument-dependent lookup; in the
// test's own namespace EXPECT_EQ would not see it.
bool operator==(const Relationship& a, const Relationship& b) {
  return a.id == b.id && a.type == b.type && a.target == b.target && a.external == b.external;
}

// Found by gtest in the same way. With it a failed comparison shows the id, type and target as
// text, with "external" added when that flag is set.
void PrintTo(const Relationship& r, std::ostream* os) {
  *os << r.id << ' ' << r.type << ' ' << r.target << (r.external ? " external" : "");
}

}  // namespace vex::ooxml

namespace vexslide_ooxml_relationships_test {
namespace {

using vex::ooxml::Relationship;
using vex::ooxml::Relationships;

constexpr std::string_view kImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr std::string_view kLayout =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
constexpr std::string_view kLink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// The ids are out of numeric order, so a parser that sorted them would be caught, and number 2 is
// left as a gap for the tests of Add. One internal target names its mode and the other leaves it
// out; both must read as internal.
constexpr std::string_view kDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/>
  <Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout" Target="../slideLayouts/slideLayout1.xml" TargetMode="Internal"/>
  <Relationship Id="link" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/a?b=1&amp;c=2" TargetMode="External"/>
</Relationships>)";

TEST(RelationshipsTest, ParseReadsEveryRelationshipInOrder) {
  const Relationships rels = Relationships::Parse(kDocument);
  ASSERT_EQ(rels.All().size(), 3u);
  // The last field is left out of the expected value, which stands for an internal target.
  EXPECT_EQ(rels.All()[0], (Relationship{"rId3", std::string(kImage), "../media/image1.png"}));
  EXPECT_EQ(rels.All()[1],
            (Relationship{"rId1", std::string(kLayout), "../slideLayouts/slideLayout1.xml"}));
  // Entities are decoded on reading: &amp; in the document is a plain & in the target.
  EXPECT_EQ(rels.All()[2],
            (Relationship{"link", std::string(kLink), "https://example.com/a?b=1&c=2", true}));
  // An ASSERT, since the next line dereferences the pointer and a null there would bring down the
  // whole test program.
  ASSERT_NE(rels.Find("rId1"), nullptr);
  EXPECT_EQ(rels.Find("rId1")->type, kLayout);
  // Ids are matched with regard to case, so RID1 does not find rId1; a miss gives null and does
  // not throw.
  EXPECT_EQ(rels.Find("RID1"), nullptr);
  ASSERT_NE(rels.FindType(kLink), nullptr);
  EXPECT_EQ(rels.FindType(kLink)->id, "link");
  EXPECT_EQ(rels.FindType("urn:none"), nullptr);
}

TEST(RelationshipsTest, AddTakesTheLowestFreeNumber) {
  Relationships rels = Relationships::Parse(kDocument);
  rels.AddWithId("rId02", kImage, "a.png");  // not the id of number 2
  // An id with the prefix but no number must neither take up a number nor upset the search for a
  // free one.
  rels.AddWithId("rId", kImage, "b.png");
  // Numbers 1 and 3 are taken, so the gap at 2 is filled first. After that 1 to 3 are in use and
  // the next call has to go on to 4.
  EXPECT_EQ(rels.Add(kImage, "../media/image2.png"), "rId2");
  EXPECT_EQ(rels.Add(kImage, "../media/image3.png"), "rId4");
  // Removing an id frees its number at once: the next Add hands out rId1 again, now for a
  // different type and target. Code that keeps an id after removing it may therefore find another
  // relationship under it.
  rels.Remove("rId1");
  EXPECT_EQ(rels.Add(kLink, "mailto:x@example.com", true), "rId1");
  EXPECT_TRUE(rels.Find("rId1")->external);
  EXPECT_EQ(Relationships().Add(kImage, "x.png"), "rId1");
}

TEST(RelationshipsTest, EditsRefuseIdsInUseAndUnknownIds) {
  Relationships rels = Relationships::Parse(kDocument);
  // An empty id is refused with the same error number as an id in use.
  const std::pair<const char*, std::string_view> inUse[] = {{"in use", "rId3"}, {"empty", ""}};
  for (const auto& [name, id] : inUse) {
    try {
      rels.AddWithId(id, kImage, "x.png");
      // Reached when the call returns without throwing. An exception of another type is not caught
      // here, and gtest reports it as a failure of the test.
      ADD_FAILURE() << name << ": no error";
    } catch (const vex::VexError& e) {
      EXPECT_EQ(e.Number(), vex::kErrBadArgument) << name;
    }
  }
  // SetTarget changes an existing relationship and does not create one, so an unknown id is an
  // error with its own number.
  try {
    rels.SetTarget("rId9", "x.png");
    ADD_FAILURE() << "no error for an unknown id";
  } catch (const vex::VexError& e) {
    EXPECT_EQ(e.Number(), vex::kErrNoSuchItem);
  }
  rels.SetTarget("rId3", "../media/image9.png");
  EXPECT_EQ(rels.Find("rId3")->target, "../media/image9.png");
  // Still the three that were parsed: neither the refused additions nor the refused change left an
  // entry behind.
  EXPECT_EQ(rels.All().size(), 3u);
}

TEST(RelationshipsTest, WrittenForm) {
  Relationships rels;
  rels.AddWithId("rId1", kLayout, "../slideLayouts/slideLayout1.xml");
  rels.AddWithId("rId2", kLink, "https://example.com/?a=1&b=\"2\"", true);
  // The text is compared byte for byte. It fixes the CR LF after the declaration, the absence of
  // white space between elements and the attribute order Id, Type, Target, TargetMode. An internal
  // target writes no TargetMode, and & and the double quote are escaped in the external one.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      std::string(kLayout) +
      "\" Target=\"../slideLayouts/slideLayout1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"" +
      std::string(kLink) +
      "\" Target=\"https://example.com/?a=1&amp;b=&quot;2&quot;\" TargetMode=\"External\"/>"
      "</Relationships>";
  EXPECT_EQ(rels.Serialize(), expected);
  // The way back: the escaped target must be decoded to the same string and the external flag
  // kept.
  const Relationships again = Relationships::Parse(rels.Serialize());
  ASSERT_EQ(again.All().size(), 2u);
  EXPECT_EQ(again.All()[1], rels.All()[1]);
}

TEST(RelationshipsTest, DamagedDocumentsAreRefused) {
  constexpr std::string_view kOpen =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  // Wraps a body in a correct root element, so that a case built with it is wrong in the body
  // alone.
  const auto doc = [&](std::string_view body) {
    return std::string(kOpen) + std::string(body) + "</Relationships>";
  };
  // The second member is a string and not a view, because doc() returns temporaries that are gone
  // once the array is built. The document type case has a sound root after it, so the declaration
  // itself must be the cause of the refusal.
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "Relationships"},
      {"unclosed", std::string(kOpen)},
      {"document type", "<!DOCTYPE Relationships []>" + doc("")},
      {"other root",
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"},
      {"other namespace", R"(<Relationships xmlns="urn:other"/>)"},
      {"no id", doc(R"(<Relationship Type="t" Target="a.xml"/>)")},
      {"no type", doc(R"(<Relationship Id="rId1" Target="a.xml"/>)")},
      {"no target", doc(R"(<Relationship Id="rId1" Type="t"/>)")},
      {"repeated id", doc(R"(<Relationship Id="rId1" Type="t" Target="a.xml"/>)"
                          R"(<Relationship Id="rId1" Type="t" Target="b.xml"/>)")},
      {"unknown target mode",
       doc(R"(<Relationship Id="rId1" Type="t" Target="a" TargetMode="x"/>)")},
  };
  for (const auto& [name, xml] : cases) {
    try {
      // The result is dropped on purpose; what counts is whether the call throws.
      static_cast<void>(Relationships::Parse(xml));
      ADD_FAILURE() << name << ": no error";
    } catch (const vex::VexError& e) {
      EXPECT_EQ(e.Number(), vex::kErrDamagedFile) << name;
    }
  }
}

TEST(RelationshipsTest, RelsPartOf) {
  // The folder _rels goes beside the part, and .rels is added after the full file name, extension
  // included. The empty name stands for the package itself and gives _rels/.rels.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ppt/slides/slide1.xml", "ppt/slides/_rels/slide1.xml.rels"},
      {"ppt/presentation.xml", "ppt/_rels/presentation.xml.rels"},
      {"", "_rels/.rels"},
      {"item.xml", "_rels/item.xml.rels"},
  };
  for (const auto& [part, rels] : cases) EXPECT_EQ(Relationships::RelsPartOf(part), rels) << part;
}

TEST(RelationshipsTest, ResolveTurnsTargetsIntoPartNames) {
  struct Case {
    std::string_view source, target, part;
  };
  // A target is read from the folder of its source. For ppt/slides/slide1.xml that is ppt/slides;
  // one ".." leaves ppt, so ../media/image1.png becomes ppt/media/image1.png. A leading slash
  // starts at the package root instead. Climbing past the root gives an empty name, as with three
  // ".." from a folder two deep. Percent escapes stay as written.
  const Case cases[] = {
      {"ppt/slides/slide1.xml", "../media/image1.png", "ppt/media/image1.png"},
      {"ppt/slides/slide1.xml", "../../docProps/app.xml", "docProps/app.xml"},
      {"ppt/slides/slide1.xml", "slide2.xml", "ppt/slides/slide2.xml"},
      {"ppt/slides/slide1.xml", "./notes/../slide3.xml", "ppt/slides/slide3.xml"},
      {"ppt/slides/slide1.xml", "/ppt/media/image1.png", "ppt/media/image1.png"},
      {"ppt/slides/slide1.xml", "/../x.xml", ""},
      {"ppt/slides/slide1.xml", "../media/a%20b.png", "ppt/media/a%20b.png"},
      {"ppt/slides/slide1.xml", "../../../x.xml", ""},
      {"ppt/presentation.xml", "slides/slide1.xml", "ppt/slides/slide1.xml"},
      {"", "ppt/presentation.xml", "ppt/presentation.xml"},
      {"", "/ppt/presentation.xml", "ppt/presentation.xml"},
      {"", "../x.xml", ""},
      {"item.xml", "..", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Relationships::Resolve(c.source, c.target), c.part) << c.source << " -> " << c.target;
  }
}

TEST(RelationshipsTest, RelativeTargetLeadsBackToThePart) {
  struct Case {
    std::string_view source, part, target;
  };
  // The folders shared by source and part are dropped, then one ".." is written for each folder
  // left in the source. From ppt/slides to docProps/app.xml nothing is shared, hence two. The last
  // piece of a part name counts as a file, so the part ppt/slides shares just ppt with the source
  // and comes out as ../slides.
  const Case cases[] = {
      {"ppt/slides/slide1.xml", "ppt/media/image1.png", "../media/image1.png"},
      {"ppt/slides/slide1.xml", "ppt/slides/slide2.xml", "slide2.xml"},
      {"ppt/slides/slide1.xml", "ppt/slides/notes/n.xml", "notes/n.xml"},
      {"ppt/slides/slide1.xml", "docProps/app.xml", "../../docProps/app.xml"},
      {"ppt/slides/slide1.xml", "top.xml", "../../top.xml"},
      {"ppt/slides/slide1.xml", "ppt/slides", "../slides"},
      {"ppt/presentation.xml", "ppt/slides/slide1.xml", "slides/slide1.xml"},
      {"", "ppt/presentation.xml", "ppt/presentation.xml"},
      {"", "docProps/core.xml", "docProps/core.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Relationships::RelativeTarget(c.source, c.part), c.target) << c.source;
    // Resolve has to undo RelativeTarget, so a change to the rules of one must be matched in the
    // other.
    EXPECT_EQ(Relationships::Resolve(c.source, c.target), c.part) << c.source;
  }
}

}  // namespace
}  // namespace vexslide_ooxml_relationships_test
