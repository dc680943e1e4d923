// Finishing the deck: marked slides without content go (never the last one), footers read
// "Page i of N" and the last footer box met is copied right-aligned onto the slides after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/SlidePass.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"
#include "vexslide/support/DotPicture.h"

namespace vexslide_builder_finishing_test {
namespace {

// Fixture that builds a deck in memory, runs the finishing pass on it through Finish() and reads
// the slides back from that same deck. The members that Reset() leaves alone, store_ and
// progress_, keep their state between the cases of a loop, so a test that varies the store has to
// set it again for each case.
class FinishingTest : public ::testing::Test {
 protected:
  // A slide with its two empty placeholders, or none.
  // Starts again with an empty deck and log.
  void Reset() {
    // Assigning the new builder destroys the old one together with its deck, so slide and shape
    // references taken before a Reset() must not be used after it.
    deck_ = std::make_unique<test::TemplateBuilder>();
    log_.lines.clear();
  }
  vex::Slide& NewSlide(bool placeholders = true) {
    // Shape indexes start at 1 and close up after a deletion, so deleting item 1 until the count
    // is 0 empties the slide without skipping a shape.
    vex::Slide& slide = deck_->Slide(deck_->AddSlide());
    while (!placeholders && slide.Shapes().Count() > 0) slide.Shapes().Item(1).Delete();
    return slide;
  }
  static vex::Shape& Box(vex::Slide& slide, std::wstring_view name, std::wstring_view text,
                         float top = 100) {
    vex::Shape& box = slide.Shapes().AddTextbox(1, 50, top, 300, 40);
    box.SetName(name);
    if (!text.empty()) box.TextFrame().TextRange().SetText(text);
    return box;
  }
  static vex::Shape& Footer(vex::Slide& slide, float size = 14) {
    vex::Shape& box = slide.Shapes().AddTextbox(1, 400, 500, 200, 30);
    box.SetName(L"FooterRight");
    box.TextFrame().TextRange().SetText(L"footer");
    box.TextFrame().TextRange().Font().SetName(L"Times New Roman");
    box.TextFrame().TextRange().Font().SetSize(size);
    return box;
  }
  void Finish() { vex::FinishPresentation(store_, log_, &deck_->Deck(), progress_); }
  int SlideCount() { return deck_->Deck().GetSlides().Count(); }
  static std::wstring TextOf(vex::Shape& shape) { return shape.TextFrame().TextRange().Text(); }
  std::wstring FooterText(int slide) {
    return TextOf(deck_->Slide(slide).Shapes().Item(std::wstring_view(L"FooterRight")));
  }

  test::TempTree temp_;
  std::unique_ptr<test::TemplateBuilder> deck_ = std::make_unique<test::TemplateBuilder>();
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption progress_;
};

// What a slide marked for deletion holds, and whether it goes.
struct DeletionCase {
  const char* what;
  const wchar_t* mark;  // the "Delete" tag's value; empty: no tag
  bool placeholders;    // the two empty placeholders stay on the slide
  bool picture;
  std::vector<std::pair<std::wstring, std::wstring>> boxes;  // name, text
  const wchar_t* header;  // text of a box tagged "Header" = "TRUE"; null: none
  bool deleted;
  int failureLines;
};

// Each case puts the slide under test first and an unmarked slide with a filled box behind it. The
// marked slide is thus not the last one, and the deck ends with 1 slide when it goes and 2 when it
// stays.
TEST_F(FinishingTest, MarkedSlidesWithoutContentGo) {
  const DeletionCase cases[] = {
      {"empty placeholders and a filled SkipMe box",
       L"True",
       true,
       false,
       {{L"SkipMe", L"kept aside"}},
       nullptr,
       true,
       0},
      {"a filled box besides the empty placeholders",
       L"True",
       true,
       false,
       {{L"Body", L"content"}},
       nullptr,
       false,
       0},
      {"only a picture, which counts as empty", L"True", false, true, {}, nullptr, true, 1},
      {"an empty SkipMe box lowers the count once",
       L"True",
       false,
       false,
       {{L"SkipMe", L""}, {L"Body", L"content"}},
       nullptr,
       false,
       0},
      {"a filled header box", L"true", true, false, {}, L"Heading", true, 0},
      {"the mark in any case", L"TRUE", true, false, {}, nullptr, true, 0},
      {"a mark other than true", L"Yes", true, false, {}, nullptr, false, 0},
      {"not marked, however empty", L"", true, false, {}, nullptr, false, 0},
  };
  for (const DeletionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    vex::Slide& slide = NewSlide(c.placeholders);
    if (*c.mark != 0) slide.Tags().Add(L"Delete", c.mark);
    if (c.picture) {
      slide.Shapes().AddPicture(test::WriteDotPicture(temp_), false, true, 10, 10);
    }
    for (const auto& [name, text] : c.boxes) Box(slide, name, text);
    if (c.header != nullptr) Box(slide, L"Head", c.header).Tags().Add(L"Header", L"TRUE");
    Box(NewSlide(), L"Other", L"stays");
    Finish();
    EXPECT_EQ(SlideCount(), c.deleted ? 1 : 2);
    // The slide count doubles as the index of the last slide: 1 after a deletion, 2 without. The
    // box "Other" must be found there in both outcomes, which shows that the right slide went.
    EXPECT_EQ(TextOf(deck_->Slide(SlideCount()).Shapes().Item(std::wstring_view(L"Other"))),
              L"stays");
    int failures = 0;
    for (const std::wstring& line : log_.lines) {
      // No slide here has a "FooterRight" box, so log lines naming it say nothing about deletion
      // and are left out of the count.
      if (line.starts_with(L"FormItemInfoCls::FinishPresentation - ") &&
          line.find(L"\"FooterRight\"") == std::wstring::npos) {
        ++failures;
      }
    }
    EXPECT_EQ(failures, c.failureLines) << log_.Text();
  }
}

TEST_F(FinishingTest, OneSlideDeckKeepsItsMarkedEmptySlide) {
  // The slide meets both conditions for deletion, mark and empty placeholders, and stays just
  // because the deck would have no slide left.
  NewSlide().Tags().Add(L"Delete", L"True");
  Finish();
  EXPECT_EQ(SlideCount(), 1);
}

TEST_F(FinishingTest, FooterIsCopiedRightAlignedOntoLaterSlides) {
  Footer(NewSlide());
  NewSlide();
  NewSlide();
  Finish();
  const wchar_t* texts[] = {L"Page 1 of 3", L"Page 2 of 3", L"Page 3 of 3"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    vex::Shape& box = deck_->Slide(i).Shapes().Item(std::wstring_view(L"FooterRight"));
    EXPECT_EQ(TextOf(box), texts[i - 1]);
    EXPECT_FLOAT_EQ(box.Left(), 400);
    EXPECT_FLOAT_EQ(box.Top(), 500);
    EXPECT_FLOAT_EQ(box.Width(), 200);
    EXPECT_FLOAT_EQ(box.Height(), 30);
    EXPECT_EQ(box.TextFrame().TextRange().Font().Name(), L"Times New Roman");
    EXPECT_FLOAT_EQ(box.TextFrame().TextRange().Font().Size(), 14);
    // Slide 1 holds the source box, whose alignment is not checked; the copies on slides 2 and 3
    // must have 3, the object model's value for right.
    if (i > 1) {
      EXPECT_EQ(box.TextFrame().TextRange().ParagraphFormat().Alignment(), 3);
    }
  }
  EXPECT_EQ(progress_.captions.back(), L"Finishing PowerPoint Presentation....");
}

TEST_F(FinishingTest, SlidesBeforeTheFirstFooterGetNone) {
  NewSlide();
  Footer(NewSlide());
  NewSlide();
  Finish();
  // The count 2 is the slide's own two placeholders, so no box was added. The slide still counts
  // for numbering: the first footer reads page 2 of 3.
  EXPECT_EQ(deck_->Slide(1).Shapes().Count(), 2);
  EXPECT_EQ(FooterText(2), L"Page 2 of 3");
  EXPECT_EQ(FooterText(3), L"Page 3 of 3");
}

TEST_F(FinishingTest, AddFooterSlideTakesTheShapeTaggedFooterRight) {
  vex::Slide& slide = NewSlide();
  slide.Tags().Add(L"AddFooter", L"yes");
  Box(slide, L"Left", L"l").Tags().Add(L"Footer", L"left");
  // The tag value is matched without regard to case, and the shape becomes "FooterRight":
  // FooterText() finds it under that name, although it was added as "Corner".
  Box(slide, L"Corner", L"c").Tags().Add(L"Footer", L"RIGHT");
  Finish();
  EXPECT_EQ(TextOf(slide.Shapes().Item(std::wstring_view(L"Left"))), L"l");
  EXPECT_EQ(FooterText(1), L"Page 1 of 1");
}

TEST_F(FinishingTest, FooterFontSizeRoundsHalfToEven) {
  // The ties tell the rounding modes apart: 10.5 goes down to 10 and 11.5 up to 12, while rounding
  // half up would give 11 and 12. 9.25 is no tie and goes to the nearest.
  const std::pair<float, float> sizes[] = {{10.5F, 10}, {11.5F, 12}, {9.25F, 9}};
  for (const auto& [size, rounded] : sizes) {
    SCOPED_TRACE(size);
    Reset();
    Footer(NewSlide(), size);
    NewSlide();
    Finish();
    for (int i = 1; i <= 2; ++i) {
      vex::Shape& box = deck_->Slide(i).Shapes().Item(std::wstring_view(L"FooterRight"));
      EXPECT_FLOAT_EQ(box.TextFrame().TextRange().Font().Size(), rounded);
    }
  }
}

TEST_F(FinishingTest, PageWordsComeFromTheLanguageFile) {
  test::JobWriter german(temp_.Path("german.ini"));
  german.Set(L"TvpPptString", L"302", L"Seite").Set(L"TvpPptString", L"303", L"von");
  test::JobWriter other(temp_.Path("other.ini"));
  other.Set(L"TvpPptString", L"217", L"Fertig");
  // The first file holds both page words; the second has neither, so the default "Page" and "of"
  // come back. The store survives Reset(), hence the new file is set for each case.
  const std::pair<std::wstring, std::wstring> files[] = {{german.Path(), L"Seite 2 von 5"},
                                                         {other.Path(), L"Page 2 of 5"}};
  for (const auto& [file, expected] : files) {
    Reset();
    store_.SetLangIni(file);
    Footer(NewSlide());
    for (int i = 2; i <= 5; ++i) NewSlide();
    Finish();
    EXPECT_EQ(FooterText(2), expected);
  }
}

TEST_F(FinishingTest, WithoutDeckOneFailureIsLogged) {
  // A null deck must not throw; it ends in a single log line with code 1007.
  vex::FinishPresentation(store_, log_, nullptr, progress_);
  ASSERT_EQ(log_.lines.size(), 1U);
  EXPECT_TRUE(log_.lines[0].starts_with(L"FormItemInfoCls::FinishPresentation - 1007 (vexslide)"));
}

}  // namespace
}  // namespace vexslide_builder_finishing_test
