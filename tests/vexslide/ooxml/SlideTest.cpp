// Slides: names (stored and default, refused when in use), ids that are never handed out twice,
// positions, duplicates with their own tags, and deletion with the parts only it used.
#include <gtest/gtest.h>

#include "vexslide/ooxml/DeckFixture.h"

namespace vexslide_ooxml_slide_test {
namespace {

using test::CountParts;
using test::FailureOf;

class SlideTest : public test::DeckTestBase {};

TEST_F(SlideTest, NamesAreStoredAndRefusedWhenInUse) {
  vex::Presentation& deck = OpenBlank(3);
  vex::Slides& slides = deck.GetSlides();
  slides.Item(1).SetName(L"Intro");
  struct Case {
    int slide;
    std::wstring name;
    int number;
  };
  // The cases share one deck and build on each other: the third one renames slide 2, which the
  // lookups below rely on. A default name is "Slide" plus the id, so slide 3, with id 258, already
  // occupies Slide258. The last two cases show that a slide does not collide with itself.
  const Case cases[] = {
      {2, L"Intro", vex::kErrNameInUse},     // another slide's stored name
      {2, L"Slide258", vex::kErrNameInUse},  // another slide's default name
      {2, L"intro", 0},                      // names compare exactly
      {1, L"Intro", 0},                      // its own name
      {3, L"Slide258", 0},                   // its own default name
  };
  for (const Case& c : cases) {
    // FailureOf gives 0 when the call goes through, which is how the accepted names are written in
    // the table.
    EXPECT_EQ(FailureOf([&] { slides.Item(c.slide).SetName(c.name); }), c.number) << c.slide;
  }
  EXPECT_EQ(slides.Item(2).Name(), L"intro");
  // Comparing addresses shows that lookup by name and by position lead to the same object, not to
  // two equal ones.
  EXPECT_EQ(&slides.Item(L"Intro"), &slides.Item(1));
  EXPECT_EQ(&slides.Item(L"intro"), &slides.Item(2));
  EXPECT_EQ(FailureOf([&] { slides.Item(L"INTRO"); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { slides.Item(4); }), vex::kErrNoSuchItem);

  vex::Presentation& again = Reopen(deck);
  EXPECT_EQ(again.GetSlides().Item(1).Name(), L"Intro");
  EXPECT_EQ(again.GetSlides().Item(3).Name(), L"Slide258");
}

TEST_F(SlideTest, IdsAreNeverHandedOutTwice) {
  vex::Presentation& deck = OpenBlank(2);
  vex::Slides& slides = deck.GetSlides();
  slides.Item(2).Delete();  // 257, the highest
  EXPECT_EQ(slides.Count(), 1);
  // Taking the highest id still present and adding one would give 257 again. The deck has to
  // remember that 257 was used, so the duplicate gets 258.
  EXPECT_EQ(slides.Item(1).Duplicate().SlideID(), 258);
  slides.Item(2).Delete();
  // Inserts the file the deck was opened from. It still has both slides on disk, because the
  // deletions were made only in memory, so two new ids are used, 259 and 260.
  slides.InsertFromFile(temp_.Path("blank.pptx"), 1);
  EXPECT_EQ(slides.Item(2).SlideID(), 259);
  EXPECT_EQ(slides.Item(3).SlideID(), 260);
  vex::Presentation& again = Reopen(deck);
  EXPECT_EQ(again.GetSlides().Item(3).SlideID(), 260);
  // Numbering continues after reopening: 260 is in the saved file, so the next id is 261.
  EXPECT_EQ(again.GetSlides().Item(1).Duplicate().SlideID(), 261);
}

TEST_F(SlideTest, DuplicateFollowsTheSlideWithItsOwnTags) {
  vex::Presentation& deck = OpenBlank(3);
  vex::Slides& slides = deck.GetSlides();
  vex::Slide& second = slides.Item(2);
  second.SetName(L"Chart");
  second.Tags().Add(L"Duplicate", L"yes");
  vex::Shape& box = second.Shapes().AddTextbox(1, 10, 10, 100, 20);
  box.Tags().Add(L"Group", L"1");
  box.TextFrame().TextRange().SetText(L"Body");

  vex::Slide& copy = second.Duplicate();
  EXPECT_EQ(copy.SlideIndex(), 3);
  // The reference taken before the duplicate is still used here and below, so adding a slide must
  // not move the existing Slide objects.
  EXPECT_EQ(second.SlideIndex(), 2);
  EXPECT_EQ(slides.Count(), 4);
  EXPECT_EQ(copy.SlideID(), 259);
  // The name Chart is not carried over, since two slides may not share one. The copy falls back to
  // its default name.
  EXPECT_EQ(copy.Name(), L"Slide259");
  EXPECT_EQ(copy.Tags().Value(1), L"yes");
  EXPECT_EQ(copy.Shapes().Item(3).TextFrame().TextRange().Text(), L"Body");
  EXPECT_EQ(copy.Shapes().Item(3).Tags().Value(1), L"1");

  copy.Tags().Add(L"Duplicate", L"copied");
  // Writes to the copy after the duplication, so the next two checks would fail if slide or shape
  // tags were shared with the original.
  copy.Shapes().Item(3).Tags().Add(L"Group", L"2");
  EXPECT_EQ(second.Tags().Value(1), L"yes");
  EXPECT_EQ(second.Shapes().Item(3).Tags().Value(1), L"1");

  const vex::ooxml::Package saved = SaveAndRead(deck);
  EXPECT_EQ(CountParts(saved, "ppt/slides/slide"), 4);
  // Slide and text box each have a tags part, in the original and in the copy.
  EXPECT_EQ(CountParts(saved, "ppt/tags/"), 4);
  EXPECT_EQ(CountParts(saved, "ppt/slideLayouts/"), 1);
  vex::Presentation& again = Open(temp_.Path("saved.pptx"));
  EXPECT_EQ(again.GetSlides().Item(3).Tags().Value(1), L"copied");
  EXPECT_EQ(again.GetSlides().Item(2).Tags().Value(1), L"yes");
}

TEST_F(SlideTest, DeleteRemovesThePartsOnlyItUsed) {
  const std::wstring picture = temp_.WriteFile(
      "p.gif", std::string("GIF89a\x02\x00\x03\x00\x00\x00\x00", 13).append(20, '\0'));
  vex::Presentation& deck = OpenBlank(3);
  vex::Slides& slides = deck.GetSlides();
  slides.Item(1).Shapes().AddPicture(picture, false, true, 0, 0);  // image1: slide 1 only
  slides.Item(2).Shapes().AddPicture(picture, false, true, 0, 0);  // image2: slides 2 and 3
  slides.Item(3).Tags().Add(L"Delete", L"1");
  // The copy goes in as slide 3, making the id order 256, 257, 259, 258. The positions used in the
  // deletions below depend on it.
  vex::Slide& copy = slides.Item(2).Duplicate();
  copy.Tags().Add(L"Delete", L"1");

  slides.Item(1).Delete();
  slides.Item(1).Delete();  // the first image-2 slide; its copy still uses the image
  EXPECT_EQ(slides.Count(), 2);
  // Positions close up after each deletion, so the same index names a different slide every time.
  EXPECT_EQ(slides.Item(1).SlideIndex(), 1);
  EXPECT_EQ(slides.Item(1).SlideID(), 259);  // the duplicate
  slides.Item(2).Delete();                   // 258 and its tags part

  const vex::ooxml::Package saved = SaveAndRead(deck);
  EXPECT_FALSE(saved.Has("ppt/media/image1.gif"));
  EXPECT_TRUE(saved.Has("ppt/media/image2.gif"));
  EXPECT_EQ(CountParts(saved, "ppt/slides/slide"), 1);
  // The remaining part belongs to the duplicate; the one of slide 258 went with its slide.
  EXPECT_EQ(CountParts(saved, "ppt/tags/"), 1);
  // The content type entry has to go with the part, or the package would declare a slide it does
  // not contain.
  EXPECT_EQ(saved.Bytes("[Content_Types].xml").find("slide1.xml"), std::string::npos);
  EXPECT_EQ(CountParts(saved, "ppt/slideMasters/"), 1);
}

}  // namespace
}  // namespace vexslide_ooxml_slide_test
