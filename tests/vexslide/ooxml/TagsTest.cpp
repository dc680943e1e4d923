// Tags of slides and shapes: upper-cased names, replacement in place, deletion by any case, the
// tags parts they are stored in, and their survival through save and open.
#include <gtest/gtest.h>

#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/ooxml/DeckXml.h"

namespace vexslide_ooxml_tags_test {
namespace {

using test::CountParts;
using test::FailureOf;

// Edits tags through a live deck, then judges the result twice over: by the object model of a
// reopened deck, and by the raw parts of the saved package. The fixture adds nothing to its base,
// which supplies the decks, the temporary folder and the save helpers. Listing flattens one
// collection into a string, so a single comparison covers names, values, order and count.
class TagsTest : public test::DeckTestBase {};

// Indexes run from 1 to Count() inclusive; an empty collection gives an empty string.
std::wstring Listing(vex::Tags& tags) {
  std::wstring text;
  for (int i = 1; i <= tags.Count(); ++i) text += tags.Name(i) + L"=" + tags.Value(i) + L";";
  return text;
}

TEST_F(TagsTest, AddReplacesByAnyCaseAndDeleteIgnoresMissingNames) {
  vex::Presentation& deck = OpenBlank(1);
  vex::Tags& tags = deck.GetSlides().Item(1).Tags();
  struct Step {
    bool add;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* listing;
  };
  // The steps share one collection, so each listing builds on the steps before it. The third step
  // finds DUPLICATE under its lower-case name: the value goes from 1 to 2 and the tag keeps its
  // first place instead of moving behind SLIDENUM.
  const Step steps[] = {
      {true, L"Duplicate", L"1", L"DUPLICATE=1;"},
      {true, L"SlideNum", L"x", L"DUPLICATE=1;SLIDENUM=x;"},
      {true, L"duplicate", L"2", L"DUPLICATE=2;SLIDENUM=x;"},
      {true, L"\u00e4nderung", L"\u00fc", L"DUPLICATE=2;SLIDENUM=x;\u00c4NDERUNG=\u00fc;"},
      {false, L"missing", nullptr, L"DUPLICATE=2;SLIDENUM=x;\u00c4NDERUNG=\u00fc;"},
      {false, L"DupLicate", nullptr, L"SLIDENUM=x;\u00c4NDERUNG=\u00fc;"},
      {true, L"Page", L"<a & \"b\">", L"SLIDENUM=x;\u00c4NDERUNG=\u00fc;PAGE=<a & \"b\">;"},
  };
  for (const Step& step : steps) {
    if (step.add) {
      tags.Add(step.name, step.value);
    } else {
      tags.Delete(step.name);
    }
    EXPECT_EQ(Listing(tags), step.listing);
  }
  // Three tags are left, so 0 and 4 are the nearest indexes outside the valid 1 to 3.
  EXPECT_EQ(FailureOf([&] { tags.Name(0); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { tags.Value(4); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { tags.Add(L"", L"x"); }), vex::kErrBadArgument);

  // The last value holds <, & and quotes, which must be escaped in the XML attribute and come back
  // unchanged.
  vex::Presentation& again = Reopen(deck);
  EXPECT_EQ(Listing(again.GetSlides().Item(1).Tags()),
            L"SLIDENUM=x;\u00c4NDERUNG=\u00fc;PAGE=<a & \"b\">;");
}

TEST_F(TagsTest, StoredInTagsPartsNamedByTheSlide) {
  vex::Presentation& deck = OpenBlank(2);
  vex::Slide& slide = deck.GetSlides().Item(1);
  slide.Tags().Add(L"Delete", L"yes");
  vex::Shape& title = slide.Shapes().Item(1);
  title.Tags().Add(L"MasterShape", L"1");
  deck.GetSlides().Item(2).Shapes().Item(2).Tags().Add(L"Skip", L"Skip");

  const vex::ooxml::Package saved = SaveAndRead(deck);
  // One part per tagged owner: slide 1, its title, and the second shape of slide 2.
  EXPECT_EQ(CountParts(saved, "ppt/tags/tag"), 3);
  const std::string& types = saved.Bytes("[Content_Types].xml");
  EXPECT_NE(types.find("application/vnd.openxmlformats-officedocument.presentationml.tags+xml"),
            std::string::npos);
  auto xml = vex::ooxml::ParsePart(saved.Bytes("ppt/slides/slide1.xml"), "slide");
  pugi::xml_node common = xml->child("p:sld").child("p:cSld");
  // The schema fixes the order of children in p:cSld: the custom data list comes after the shape
  // tree.
  EXPECT_STREQ(common.child("p:spTree").next_sibling().name(), "p:custDataLst");
  const std::string slideTags =
      common.child("p:custDataLst").child("p:tags").attribute("r:id").value();
  const vex::ooxml::Relationships rels =
      vex::ooxml::Relationships::Parse(saved.Bytes("ppt/slides/_rels/slide1.xml.rels"));
  // An assertion rather than an expectation, because the pointer is dereferenced next.
  ASSERT_NE(rels.Find(slideTags), nullptr);
  EXPECT_EQ(rels.Find(slideTags)->type, vex::ooxml::kRelTags);
  // Relationship targets may be relative to the part that owns them, so the slide's path is needed
  // to get the package path.
  const std::string part =
      vex::ooxml::Relationships::Resolve("ppt/slides/slide1.xml", rels.Find(slideTags)->target);
  EXPECT_NE(saved.Bytes(part).find("<p:tag name=\"DELETE\" val=\"yes\"/>"), std::string::npos);
  pugi::xml_node nvPr = common.child("p:spTree").child("p:sp").child("p:nvSpPr").child("p:nvPr");
  // Here too order matters: the placeholder stays ahead of the custom data list.
  EXPECT_STREQ(nvPr.first_child().name(), "p:ph");
  EXPECT_TRUE(nvPr.child("p:custDataLst").child("p:tags"));

  // The last tag deleted takes its part along.
  vex::Presentation& again = Open(temp_.Path("saved.pptx"));
  // Both deletions empty their collection, so two of the three tags parts must go, while the tag
  // on slide 2 has to survive.
  again.GetSlides().Item(1).Tags().Delete(L"delete");
  again.GetSlides().Item(1).Shapes().Item(1).Tags().Delete(L"MASTERSHAPE");
  EXPECT_EQ(again.GetSlides().Item(2).Shapes().Item(2).Tags().Value(1), L"Skip");
  const vex::ooxml::Package later = SaveAndRead(again, "later.pptx");
  EXPECT_EQ(CountParts(later, "ppt/tags/tag"), 1);
  // Searching without the prefix covers the slide's own list and the title's at once: no empty
  // list element may stay behind.
  EXPECT_EQ(later.Bytes("ppt/slides/slide1.xml").find("custDataLst"), std::string::npos);
}

TEST_F(TagsTest, ASlideWithoutTheRelationshipPrefixGetsItDeclared) {
  const std::string bytes = test::BlankPackageBytes(1);
  vex::ooxml::Package package = vex::ooxml::Package::FromMemory(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  std::string slide = package.Bytes("ppt/slides/slide1.xml");
  const std::string declaration =
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // If the blank slide lacked this exact text, find would give npos and erase would throw, so the
  // test cannot pass without having removed the declaration.
  slide.erase(slide.find(declaration), declaration.size());
  package.Put("ppt/slides/slide1.xml", slide);
  const std::wstring path = temp_.Path("bare.pptx");
  package.Save(path);
  vex::Presentation& deck = Open(path);
  deck.GetSlides().Item(1).Tags().Add(L"Page", L"1");
  const vex::ooxml::Package saved = SaveAndRead(deck);
  // The slide points to its tags part through an r:id attribute, which is only well-formed with
  // namespaces when the prefix is bound.
  EXPECT_NE(saved.Bytes("ppt/slides/slide1.xml").find(declaration), std::string::npos);
}

}  // namespace
}  // namespace vexslide_ooxml_tags_test
