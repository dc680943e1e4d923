// Edits whose effects reach other objects of the deck: links to deleted slides, names of
// inserted slides, shapes that take their parts with them, packages whose slide list is
// inconsistent, texts XML cannot hold, boxes and ids at the ends of their ranges.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "fw/core/XmlBounded.h"
#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Hyperlink.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/support/DotPicture.h"

namespace vexslide_ooxml_deck_edit_test {
namespace {

using test::FailureOf;

// The tests edit decks opened from blank packages and then look at the live objects, the saved
// package or the reopened deck, because many effects show only in relationships, part names and
// ids. Packages with inconsistent content are made by changing text or relationships in the saved
// file before it is opened. Refusals are compared by error number through FailureOf, often
// followed by a check that the deck is as it was. All files lie in the temporary folder of the
// base class, whose application owns the open decks.
class DeckEditTest : public test::DeckTestBase {
 protected:
  // A blank package with one part's text edited.
  std::wstring EditedBlank(std::string_view name, int slides, const std::string& part,
                           const std::string& from, const std::string& to) {
    const std::wstring path = temp_.Path(name);
    test::WriteBlankPackage(path, slides);
    vex::ooxml::Package package = vex::ooxml::Package::Open(path);
    std::string bytes = package.Bytes(part);
    const std::size_t at = bytes.find(from);
    // An EXPECT, because the ASSERT macros need a function that returns void. The test below then
    // keeps a missing text from reaching replace, which would throw for npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    package.Put(part, bytes);
    package.Save(path);
    return path;
  }

  // Stops at the first part that does not parse and puts its name and the parser's message into
  // bad; on success bad stays untouched.
  static bool AllXmlParses(const vex::ooxml::Package& package, std::string& bad) {
    for (const std::string& name : package.Names()) {
      if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
      pugi::xml_document doc;
      std::string message;
      if (!fw::ParseBoundedXml(doc, package.Bytes(name), {}, message)) {
        bad = name + ": " + message;
        return false;
      }
    }
    return true;
  }
};

TEST_F(DeckEditTest, LinkToADeletedSlideDoesNotMoveToTheNextNewSlide) {
  vex::Presentation& deck = OpenBlank(3);
  vex::Slides& slides = deck.GetSlides();
  vex::Shape& hotspot = slides.Item(1).Shapes().AddShape(1, 0, 0, 10, 10);
  hotspot.ActionSettings(1).SetAction(7);
  // Slide ids in the blank package count from 256, so 258 is the third slide, the one deleted
  // next.
  hotspot.ActionSettings(1).Hyperlink().SetSubAddress(L"258,000,No Title");
  slides.Item(3).Delete();
  // The new slide may not take over the deleted slide's part and with it the link.
  slides.Item(2).Duplicate();
  // Deleting the target must also drop the relationship in slide 1, otherwise the saved package
  // would hold a link to a part that is gone.
  EXPECT_TRUE(slides.Item(1).Rels().FindType(vex::ooxml::kRelSlide) == nullptr);

  vex::Presentation& again = Reopen(deck);
  EXPECT_EQ(again.GetSlides().Count(), 3);
  // The hotspot was added last, so the shape count is its index. Its action was set to 7 and reads
  // 0 once the target is deleted.
  EXPECT_EQ(again.GetSlides()
                .Item(1)
                .Shapes()
                .Item(again.GetSlides().Item(1).Shapes().Count())
                .ActionSettings(1)
                .Action(),
            0);
  // There are three slides again, yet the part name of the deleted one must not be in use.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(again.GetSlides().Item(i).PartName(), "ppt/slides/slide3.xml") << i;
  }
}

TEST_F(DeckEditTest, SlideListNamingOnePartTwiceIsDamaged) {
  // The two entries have different slide ids, 256 and 257, but share rId3, so a check for repeated
  // slide ids alone would let them pass.
  const struct {
    const char* name;
    std::string to;
  } cases[] = {
      {"one relationship twice",
       "<p:sldId id=\"256\" r:id=\"rId3\"/><p:sldId id=\"257\" r:id=\"rId3\"/>"},
  };
  for (const auto& c : cases) {
    const std::wstring path = EditedBlank("twice.pptx", 1, "ppt/presentation.xml",
                                          "<p:sldId id=\"256\" r:id=\"rId3\"/>", c.to);
    EXPECT_EQ(FailureOf([&] { Open(path); }), vex::kErrDamagedFile) << c.name;
  }
  // Two relationships that lead to one part.
  const std::wstring path = temp_.Path("shared.pptx");
  test::WriteBlankPackage(path, 1);
  vex::ooxml::Package package = vex::ooxml::Package::Open(path);
  vex::ooxml::Relationships rels =
      vex::ooxml::Relationships::Parse(package.Bytes("ppt/_rels/presentation.xml.rels"));
  // rId9 and rId3 now both lead to slide1.xml. Neither the slide ids nor the relationship ids
  // repeat, so the clash shows only when the targets are compared.
  rels.AddWithId("rId9", std::string(vex::ooxml::kRelSlide), "slides/slide1.xml");
  package.Put("ppt/_rels/presentation.xml.rels", rels.Serialize());
  std::string presentation = package.Bytes("ppt/presentation.xml");
  const std::string entry = "<p:sldId id=\"256\" r:id=\"rId3\"/>";
  presentation.replace(presentation.find(entry), entry.size(),
                       entry + "<p:sldId id=\"257\" r:id=\"rId9\"/>");
  package.Put("ppt/presentation.xml", presentation);
  package.Save(path);
  EXPECT_EQ(FailureOf([&] { Open(path); }), vex::kErrDamagedFile);
}

TEST_F(DeckEditTest, InsertedSlidesKeepNamesUnique) {
  vex::Presentation& made = OpenBlank(1, "named.pptx");
  made.GetSlides().Item(1).SetName(L"Cover");
  const std::wstring named = temp_.Path("cover.pptx");
  made.SaveAs(named);
  vex::Presentation& deck = Open(named);
  // The file inserted is the one the deck was opened from, so both insertions bring in a slide
  // called Cover that clashes with the first.
  deck.GetSlides().InsertFromFile(named, 1);
  deck.GetSlides().InsertFromFile(named, 2);
  ASSERT_EQ(deck.GetSlides().Count(), 3);
  EXPECT_EQ(deck.GetSlides().Item(1).Name(), L"Cover");
  for (int i = 2; i <= 3; ++i) {
    const vex::Slide& slide = deck.GetSlides().Item(i);
    // An inserted slide whose name is taken reads as "Slide" followed by its own id, which is
    // unique within the deck.
    EXPECT_EQ(slide.Name(), L"Slide" + std::to_wstring(slide.SlideID())) << i;
  }
  // Comparing addresses shows that look-up by name gives the very object that look-up by index
  // gives, not an equal one.
  EXPECT_EQ(&deck.GetSlides().Item(L"Cover"), &deck.GetSlides().Item(1));
}

TEST_F(DeckEditTest, DeletedPictureTakesItsMediaAlong) {
  const std::wstring png = test::WriteDotPicture(temp_);
  vex::Presentation& deck = OpenBlank(2);
  vex::Shapes& shapes = deck.GetSlides().Item(1).Shapes();
  shapes.AddPicture(png, false, true, 0, 0, 10, 10);
  vex::Shape& link = shapes.AddShape(1, 0, 0, 5, 5);
  link.ActionSettings(1).SetAction(7);
  link.ActionSettings(1).Hyperlink().SetSubAddress(L"257");
  // The picture is the last but one, as the link shape was added after it. Once it is gone the
  // link shape is last, so the next line deletes that one.
  shapes.Item(shapes.Count() - 1).Delete();
  shapes.Item(shapes.Count()).Delete();
  const vex::ooxml::Package saved = SaveAndRead(deck);
  EXPECT_EQ(test::CountParts(saved, "ppt/media/"), 0);
  const vex::ooxml::Relationships rels =
      vex::ooxml::Relationships::Parse(saved.Bytes("ppt/slides/_rels/slide1.xml.rels"));
  EXPECT_EQ(rels.All().size(), 1U);  // the layout only
}

TEST_F(DeckEditTest, TextsXmlCannotHoldAreLeftOut) {
  vex::Presentation& deck = OpenBlank(1);
  vex::Slide& slide = deck.GetSlides().Item(1);
  // XML 1.0 has no way to hold \x01 but allows the line feed, so only the former may vanish. The
  // letter after a hex escape must be no hex digit: in "\x01a" the a would become part of the
  // escape.
  slide.Tags().Add(L"Note", L"x\x01y\nz");
  slide.SetName(L"n\x02m");
  slide.Shapes().AddShape(1, 0, 0, 5, 5).SetName(L"s\x1Ft");
  const vex::ooxml::Package saved = SaveAndRead(deck);
  std::string bad;
  EXPECT_TRUE(AllXmlParses(saved, bad)) << bad;
  vex::Presentation& again = Open(temp_.Path("saved.pptx"));
  vex::Slide& read = again.GetSlides().Item(1);
  EXPECT_EQ(read.Tags().Value(1), L"xy\nz");
  EXPECT_EQ(read.Name(), L"nm");
  EXPECT_EQ(read.Shapes().Item(read.Shapes().Count()).Name(), L"st");
}

TEST_F(DeckEditTest, BoxesOutOfRangeAreRefusedBeforeAnythingIsAdded) {
  vex::Presentation& deck = OpenBlank(1);
  vex::Shapes& shapes = deck.GetSlides().Item(1).Shapes();
  const int before = shapes.Count();
  // Negative sizes, values far too large and a NaN. The NaN needs its own case because it compares
  // false with every bound, so a check of the form "too small or too large" would let it through.
  const struct {
    float left, top, width, height;
  } cases[] = {
      {0, 0, -1, 5}, {0, 0, 5, -2}, {1e9F, 0, 5, 5}, {0, 0, 5, 1e12F}, {std::nanf(""), 0, 5, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf([&] { shapes.AddShape(1, c.left, c.top, c.width, c.height); }),
              vex::kErrBadArgument);
    EXPECT_EQ(FailureOf([&] { shapes.AddTextbox(1, c.left, c.top, c.width, c.height); }),
              vex::kErrBadArgument);
  }
  // Ten refused calls, five boxes by two methods, must not leave a half-made shape behind.
  EXPECT_EQ(shapes.Count(), before);
  vex::Shape& shape = shapes.AddShape(1, 0, 0, 5, 5);
  EXPECT_EQ(FailureOf([&] { shape.SetLeft(2e9F); }), vex::kErrBadArgument);
  // A refused setter keeps the old value.
  EXPECT_FLOAT_EQ(shape.Left(), 0.0F);
}

TEST_F(DeckEditTest, MasterIdsAtTheTopOfTheirRangeAreNotWrapped) {
  // 4294967295 is the largest unsigned 32-bit number, so the next id would wrap to 0.
  const std::wstring full =
      EditedBlank("full.pptx", 1, "ppt/presentation.xml", "<p:sldMasterId id=\"2147483648\"",
                  "<p:sldMasterId id=\"4294967295\"");
  // The added comment makes this master differ from the deck's own, so the insertion cannot simply
  // treat the two as identical.
  const std::wstring other = EditedBlank("other.pptx", 1, "ppt/slideMasters/slideMaster1.xml",
                                         "</p:sldMaster>", "<!-- another --></p:sldMaster>");
  vex::Presentation& deck = Open(full);
  EXPECT_EQ(FailureOf([&] { deck.GetSlides().InsertFromFile(other, 1); }), vex::kErrBadArgument);
  // The refused insertion must leave no slide behind.
  EXPECT_EQ(deck.GetSlides().Count(), 1);
}

}  // namespace
}  // namespace vexslide_ooxml_deck_edit_test
