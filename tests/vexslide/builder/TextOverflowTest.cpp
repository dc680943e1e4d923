// Text that does not fit its shape: continued on copies of its slide, on slides of a
// continuation template, or moved whole to an overflow slide; pieces that join up again.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/ooxml/LinkXml.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_text_overflow_test {
namespace {

// Blue is the third byte of a packed colour, so pure blue is 255 * 65536 = 16711680.
constexpr std::int32_t kBlue = 255 * 65536;

// "Line 1" ... "Line n" as paragraphs.
std::wstring Paragraphs(int count) {
  std::wstring text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? L"\r" : L"") + (L"Line " + std::to_wstring(i));
  return text;
}

// Splits at blanks, tabs, and paragraph and line breaks. A run of separators gives no empty words,
// so two texts compare equal even if they differ only in the separators between their words.
std::vector<std::wstring> Words(std::wstring_view text) {
  std::vector<std::wstring> words;
  std::wstring word;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no separator behind it to store it.
  if (!word.empty()) words.push_back(word);
  return words;
}

std::wstring TextOf(vex::Shape& shape) { return shape.TextFrame().TextRange().Text(); }

// Gives null when the slide has no shape of that name, which the tests use to show that a shape
// was removed.
vex::Shape* Named(vex::Slide& slide, std::wstring_view name) { return slide.Shapes().Find(name); }

// Height comes before width because most tests vary only the height; at the default width of 300
// the short "Line n" paragraphs take one line each.
vex::Shape& AddBox(vex::Slide& slide, std::wstring_view name, float height, std::wstring_view text,
                   float width = 300) {
  vex::Shape& box = slide.Shapes().AddTextbox(1, 36, 36, width, height);
  box.SetName(name);
  if (!text.empty()) box.TextFrame().TextRange().SetText(text);
  return box;
}

// A one-slide template with the shapes a continuation slide may carry.
struct ContinuationPlan {
  // The defaults describe a usable continuation slide; a case changes only the part it is about.
  // The return button and the title are there to be replaced, the receiving shape to take the
  // text.
  bool returnButton = true;
  bool title = true;
  // With this marker a continuation slide can itself point to a further one.
  bool contTo = false;
  // Empty: no receiving shape.
  std::wstring receiver = L"Overflow";
  float receiverHeight = 400;
};

// Builds the template in a deck of its own and saves it, because the code under test finds
// templates by file name. A case that needs another plan writes the same path again.
void WriteContinuation(std::wstring_view path, const ContinuationPlan& plan) {
  test::TemplateBuilder builder;
  vex::Slide& slide = builder.Slide(builder.AddSlide());
  if (plan.returnButton) AddBox(slide, L"Return", 30, L"Back");
  if (plan.title) AddBox(slide, L"OverflowTitle", 30, L"Template title");
  if (plan.contTo) AddBox(slide, L"ContTo", 20, L"continued");
  if (!plan.receiver.empty()) AddBox(slide, plan.receiver, plan.receiverHeight, L"placeholder");
  builder.Save(path);
}

// The store looks for templates in the temporary folder, so a tag such as "Cont.pptx" names a file
// the test has written there. Tests that loop over cases build a deck for each case and use the
// fixture's deck only to measure text.
class TextOverflowTest : public ::testing::Test {
 protected:
  TextOverflowTest() {
    store_.SetTemplatePath(temp_.Path());
    store_.SetLangIni(temp_.Path("strings.ini"));
    builder_.AddSlide();
  }

  vex::Slide& SlideAt(int index) { return builder_.Slide(index); }
  int SlideCount() { return builder_.Deck().GetSlides().Count(); }

  // A box height that holds `lines` lines of the boxes' text (a fraction: part of one more).
  float Room(float lines) {
    // The first line and each further line may differ in height, so both are measured: one line
    // alone, then what a second paragraph adds. With 20 and 18, Room(3.5) is 20 + 2.5 * 18 = 65,
    // enough for three lines (56) but not for four (74).
    vex::Shape& probe = AddBox(SlideAt(1), L"Probe", 100, L"Xy");
    vex::TextRange text = probe.TextFrame().TextRange();
    const float one = text.BoundHeight();
    text.SetText(L"Xy\rXy");
    const float pitch = text.BoundHeight() - one;
    probe.Delete();
    return one + (lines - 1) * pitch;
  }

  // Runs the check as the tests mostly need it, on the shape's own slide and with both limits for
  // a shape below set to 0.
  void Fix(vex::Shape& shape, bool templateSlide = true, std::int16_t returnSlide = 1) {
    vex::Shape* examined = &shape;
    vex::FixOverFlow(store_, log_, builder_.Deck(), shape.Owner(), examined, captions_, 0, 0,
                     templateSlide, returnSlide);
    // The check clears the caller's pointer when it is done, so tests keep their own reference to
    // the shape for later checks.
    EXPECT_EQ(examined, nullptr);
  }

  // The texts of the shapes named `name` on slides first ... last.
  static std::vector<std::wstring> Pieces(test::TemplateBuilder& deck, int first, int last,
                                          std::wstring_view name) {
    std::vector<std::wstring> pieces;
    for (int i = first; i <= last; ++i) {
      vex::Shape* shape = Named(deck.Slide(i), name);
      // A slide without the shape still gets an entry, so the list has one element per slide and a
      // gap shows at its place.
      pieces.push_back(shape == nullptr ? L"<none>" : TextOf(*shape));
    }
    return pieces;
  }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption captions_;
};

TEST_F(TextOverflowTest, TextThatFitsIsTaggedAndLosesItsContinuedMarker) {
  struct Case {
    const char* name;
    bool contTo;
  };
  for (const Case& c : {Case{"with marker", true}, Case{"without marker", false}}) {
    SCOPED_TRACE(c.name);
    // A new deck for each case, so slide counts and tags do not depend on the case before.
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    vex::Shape& body = AddBox(slide, L"Body", 200, L"Short text");
    if (c.contTo) AddBox(slide, L"ContTo", 20, L"continued");
    log_.lines.clear();
    vex::Shape* examined = &body;
    vex::FixOverFlow(store_, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);
    EXPECT_EQ(deck.Deck().GetSlides().Count(), 1);
    // The tag marks the shape as dealt with, also when no text had to move.
    EXPECT_EQ(vex::GetShapeTag(body, L"Skip", L""), L"Skip");
    EXPECT_EQ(TextOf(body), L"Short text");
    // Nothing continues on another slide, so a marker saying that it does must go.
    EXPECT_EQ(Named(slide, L"ContTo"), nullptr);
    if (c.contTo) {
      EXPECT_TRUE(log_.lines.empty()) << log_.Text();
    } else {
      // A slide without a marker to remove is not an error that stops the check; it leaves one
      // line in the log.
      ASSERT_EQ(log_.lines.size(), 1U);
      EXPECT_EQ(log_.lines[0].rfind(L"FormItemInfoCls::FixOverFlow 1004 (vexslide) ", 0), 0U)
          << log_.Text();
    }
  }
}

TEST_F(TextOverflowTest, EmptyTextOrNoTextFrameDoesNothing) {
  // At a height of 5 any line of text would be too tall, so it is the missing text that ends the
  // check here.
  vex::Shape& empty = AddBox(SlideAt(1), L"Body", 5, L"");
  vex::Shape& oval = SlideAt(1).Shapes().AddShape(9, 0, 0, 10, 10);
  AddBox(SlideAt(1), L"ContTo", 20, L"continued");
  Fix(empty);
  Fix(oval);
  EXPECT_EQ(SlideCount(), 1);
  // The check ends before it handles the marker and the tag, so both are as they were, unlike for
  // text that fits.
  EXPECT_NE(Named(SlideAt(1), L"ContTo"), nullptr);
  EXPECT_EQ(vex::GetShapeTag(empty, L"Skip", L""), L"");
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();
}

TEST_F(TextOverflowTest, OneOverflowCopiesTheSlideRightBehindIt) {
  struct Case {
    const char* name;
    bool templateSlide;
    // On a template pass the copy takes over the page as it is. On an overflow slide the copy
    // counts on from it, 4 to 5 or none to 1, and is tagged as a duplicate.
    const wchar_t* page;  // the slide's "Page" tag; empty: none
    const wchar_t* copyPage;
    const wchar_t* copyDuplicate;
  };
  const Case cases[] = {
      {"template pass", true, L"", L"", L""},
      {"template pass keeps the page", true, L"4", L"4", L""},
      {"overflow slide without page", false, L"", L"1", L"Duplicate"},
      {"overflow slide with page", false, L"4", L"5", L"Duplicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    // This slide stood right behind the examined one. Finding it third afterwards shows that the
    // copy was put between them and not at the end.
    AddBox(deck.Slide(deck.AddSlide()), L"Other", 30, L"Next form");
    if (*c.page != 0) slide.Tags().Add(L"Page", c.page);
    const std::wstring text = Paragraphs(5);
    vex::Shape& body = AddBox(slide, L"Body", Room(3.5F), text);
    AddBox(slide, L"ContTo", 20, L"continued");
    // A store for each case, so the count of duplicates starts at 0.
    vex::FormItemInfoCls store;
    vex::Shape* examined = &body;
    vex::FixOverFlow(store, log_, deck.Deck(), slide, examined, captions_, 0, 0, c.templateSlide,
                     1);

    ASSERT_EQ(deck.Deck().GetSlides().Count(), 3);
    vex::Slide& copy = deck.Slide(2);
    EXPECT_NE(Named(deck.Slide(3), L"Other"), nullptr);
    EXPECT_EQ(store.NumOfDuplicates(), 1);
    EXPECT_EQ(TextOf(body), L"Line 1\rLine 2\rLine 3");
    vex::Shape* rest = Named(copy, L"Body");
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(TextOf(*rest), L"Line 4\rLine 5");
    EXPECT_EQ(vex::GetShapeTag(body, L"Skip", L""), L"Skip");
    // The two remaining lines fit on the copy, so its shape is marked as dealt with too and no
    // third slide follows.
    EXPECT_EQ(vex::GetShapeTag(*rest, L"Skip", L""), L"Skip");
    EXPECT_EQ(vex::GetSlideTag(copy, L"Page", L""), c.copyPage);
    EXPECT_EQ(vex::GetSlideTag(copy, L"Duplicate", L""), c.copyDuplicate);
    // The marker stays where text continues on the next slide and goes from the slide where the
    // text ends.
    EXPECT_NE(Named(slide, L"ContTo"), nullptr);
    EXPECT_EQ(Named(copy, L"ContTo"), nullptr);
    EXPECT_FALSE(captions_.captions.empty());
    EXPECT_EQ(captions_.captions.back(), L"Fixing Overflow...");
  }
  // The log is not cleared between the cases, so this covers all of them.
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();
}

TEST_F(TextOverflowTest, ContinuationTemplateSlidesAreLinkedTaggedAndTitled) {
  struct Case {
    const char* name;
    const wchar_t* tag;  // the "ContOverFlow" tag
  };
  // The receiving shape holds two lines. Seven lines therefore split into three on the form and
  // two on each of two continuation slides. Only the .pptx file exists, so the tag "Cont.ppt"
  // works only if the name is tried as .pptx.
  WriteContinuation(temp_.Path("Cont.pptx"), {.contTo = true, .receiverHeight = Room(2.5F)});
  for (const Case& c : {Case{"pptx", L"Cont.pptx"}, Case{"ppt taken as pptx", L"Cont.ppt"}}) {
    SCOPED_TRACE(c.name);
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    // This tag supplies the name in the text of the return button, "Return to Form A Slide".
    slide.Tags().Add(L"SlideID", L"Form A");
    vex::Shape& body = AddBox(slide, L"Body", Room(3.5F), Paragraphs(7));
    body.Tags().Add(L"ContOverFlow", c.tag);
    body.Tags().Add(L"OverFlowTitle", L"More of A");
    AddBox(slide, L"ContTo", 20, L"continued");
    vex::FormItemInfoCls store;
    store.SetTemplatePath(temp_.Path());
    store.SetLangIni(temp_.Path("strings.ini"));
    log_.lines.clear();
    vex::Shape* examined = &body;
    vex::FixOverFlow(store, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);

    ASSERT_EQ(deck.Deck().GetSlides().Count(), 3) << log_.Text();
    EXPECT_TRUE(log_.lines.empty()) << log_.Text();
    EXPECT_EQ(store.NumOfDuplicates(), 2);
    EXPECT_EQ(TextOf(body), L"Line 1\rLine 2\rLine 3");
    EXPECT_EQ(Pieces(deck, 2, 3, L"Overflow"),
              (std::vector<std::wstring>{L"Line 4\rLine 5", L"Line 6\rLine 7"}));
    // Walks the chain of links, from slide 1 to 2 and from 2 to 3, so the marker on the first
    // continuation slide is checked like the one on the form.
    for (int i = 1; i <= 2; ++i) {
      vex::Slide& from = deck.Slide(i);
      vex::Slide& next = deck.Slide(i + 1);
      vex::Shape* marker = Named(from, L"ContTo");
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->TextFrame().TextRange().Font().Color().RGB(), kBlue);
      ASSERT_NE(vex::ooxml::ClickLinkTarget(*marker), nullptr);
      // Compared by slide id and not by position, because positions shift when slides are
      // inserted.
      EXPECT_EQ(vex::ooxml::ClickLinkTarget(*marker)->SlideID(), next.SlideID());
      EXPECT_EQ(vex::GetSlideTag(next, L"Duplicate", L""), L"Duplicate");
      // The text on these slides was already cut to fit when they were made, and the tag says that
      // they need no check of their own.
      EXPECT_EQ(vex::GetSlideTag(next, L"CheckOverFlow", L""), L"No");
      // Both continuation slides have page 1; the number does not count up from one to the next as
      // it does on copies of an overflow slide.
      EXPECT_EQ(vex::GetSlideTag(next, L"Page", L""), L"1");
      // The template's button and title do not keep their names: the two shapes called "SkipMe"
      // below stand in their place.
      EXPECT_EQ(Named(next, L"Return"), nullptr);
      EXPECT_EQ(Named(next, L"OverflowTitle"), nullptr);
      EXPECT_EQ(vex::GetShapeTag(*Named(next, L"Overflow"), L"Skip", L""), L"Skip");
      std::vector<std::wstring> skipped;
      vex::Shapes& shapes = next.Shapes();
      for (int s = 1; s <= shapes.Count(); ++s) {
        if (shapes.Item(s).Name() == L"SkipMe") skipped.push_back(TextOf(shapes.Item(s)));
      }
      // The order matters, since both shapes share one name: the return button comes first and the
      // title second.
      EXPECT_EQ(skipped, (std::vector<std::wstring>{L"Return to Form A Slide", L"More of A"}));
      // Of the two shapes with this name, the lookup has to give the first, which is the return
      // button and carries the link.
      vex::Shape& back = next.Shapes().Item(L"SkipMe");
      ASSERT_NE(vex::ooxml::ClickLinkTarget(back), nullptr);
      // Each return button leads to the form where the text began, so from slide 3 it does not go
      // to slide 2.
      EXPECT_EQ(vex::ooxml::ClickLinkTarget(back)->SlideID(), slide.SlideID());
    }
    // The last slide has no further one to point to, so its marker is gone although the template
    // has one.
    EXPECT_EQ(Named(deck.Slide(3), L"ContTo"), nullptr);
  }
}

TEST_F(TextOverflowTest, ContinuationFailuresKeepTheText) {
  struct Case {
    const char* name;
    const wchar_t* tag;
    ContinuationPlan plan;
    int slides;  // after the check
  };
  // The template really exists in this folder, so the cases with a separator show that such a name
  // is refused and not merely that no file was found.
  temp_.MakeDir("sub");
  // This file would be found if an "x" were added to "Other.pptx" as well; only a name ending in
  // .ppt may get one.
  WriteContinuation(temp_.Path("Other.pptxx"), {});
  const Case cases[] = {
      {"name with a separator", L"sub/Cont.pptx", {}, 1},
      {"name with a backslash", L"sub\\Cont.pptx", {}, 1},
      {"missing file", L"Gone.pptx", {}, 1},
      {"pptx is not retried", L"Other.pptx", {}, 1},
      {"no receiving shape: the inserted slide goes again", L"Cont.pptx", {.receiver = L""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are written anew with the plan of the case, so the last case meets a template
    // without a receiving shape and the others a usable one.
    WriteContinuation(temp_.Path("Cont.pptx"), c.plan);
    WriteContinuation(temp_.Path("sub/Cont.pptx"), c.plan);
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    const std::wstring text = Paragraphs(6);
    vex::Shape& body = AddBox(slide, L"Body", Room(2.5F), text);
    body.Tags().Add(L"ContOverFlow", c.tag);
    AddBox(slide, L"ContTo", 20, L"continued");
    log_.lines.clear();
    vex::Shape* examined = &body;
    vex::FixOverFlow(store_, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);
    EXPECT_EQ(deck.Deck().GetSlides().Count(), c.slides);
    // The text may be cut only once there is a place for the rest. After a failure the form must
    // still hold all six lines, although only two fit.
    EXPECT_EQ(TextOf(body), text);
    EXPECT_FALSE(log_.lines.empty());
    // The failures have different codes, so only the part they share is checked.
    for (const std::wstring& logged : log_.lines) {
      EXPECT_EQ(logged.rfind(L"FormItemInfoCls::FixOverFlow 10", 0), 0U) << log_.Text();
    }
  }
}

TEST_F(TextOverflowTest, CopyWithoutTheReceivingShapeKeepsTheText) {
  const std::wstring text = Paragraphs(4);
  vex::Shape& body = AddBox(SlideAt(1), L"Body", Room(2.5F), text);
  // The tag names the shape on the copy that should take the rest. No shape has this name, so the
  // rest has nowhere to go.
  body.Tags().Add(L"OverFlowShape", L"Missing");
  Fix(body);
  // The copy does not stay in the deck and is not counted, so a failed attempt leaves no trace but
  // the log.
  EXPECT_EQ(SlideCount(), 1);
  EXPECT_EQ(store_.NumOfDuplicates(), 0);
  EXPECT_EQ(TextOf(body), text);
  ASSERT_FALSE(log_.lines.empty());
  // The first message names the shape that was looked for, so the wrong tag can be found.
  EXPECT_NE(log_.lines[0].find(L"Missing"), std::wstring::npos) << log_.Text();
}

TEST_F(TextOverflowTest, OverflowSlideTakesTheWholeTextAndIsChecked) {
  struct Case {
    const char* name;
    const wchar_t* receiverTag;  // "ContOverFlow" of the overflow slide's receiving shape
    const wchar_t* restShape;    // the shape on slide 3 that holds the rest
    const wchar_t* restPage;
  };
  // The overflow slide holds three of the five lines. What happens to the other two depends on its
  // own receiving shape: without a tag its slide is copied and the page counts on to 2, with a tag
  // a continuation slide follows with page 1.
  const Case cases[] = {
      {"continued on a copy of the overflow slide", L"", L"Body", L"2"},
      {"continued on a continuation slide", L"Cont.pptx", L"Overflow", L"1"},
  };
  WriteContinuation(temp_.Path("Cont.pptx"), {.receiverHeight = Room(3.5F)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      test::TemplateBuilder over;
      vex::Slide& slide = over.Slide(over.AddSlide());
      AddBox(slide, L"Return", 30, L"Back");
      AddBox(slide, L"OverflowTitle", 30, L"Template title");
      // The receiving shape has the same name as the examined one, which is how the text finds its
      // place on the overflow slide.
      vex::Shape& receiver = AddBox(slide, L"Body", Room(3.5F), L"placeholder");
      if (*c.receiverTag != 0) receiver.Tags().Add(L"ContOverFlow", c.receiverTag);
      over.Save(temp_.Path("Over.pptx"));
    }
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    slide.Tags().Add(L"SlideNum", L"7");
    slide.Tags().Add(L"SlideID", L"Form A");
    AddBox(deck.Slide(deck.AddSlide()), L"Other", 30, L"Next form");
    // Two lines would fit here, but this rule does not split: all five go to the overflow slide
    // and the message takes their place.
    vex::Shape& body = AddBox(slide, L"Body", Room(2.5F), Paragraphs(5));
    // The file is saved as .pptx, so the overflow template gets the same second try as a
    // continuation template.
    body.Tags().Add(L"OverFlowTo", L"Over.ppt");
    body.Tags().Add(L"OverFlowMsg", L"See the next slide");
    body.Tags().Add(L"OverFlowTitle", L"More of A");
    vex::FormItemInfoCls store;
    store.SetTemplatePath(temp_.Path());
    vex::Shape* examined = &body;
    vex::FixOverFlow(store, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);

    // The form, the overflow slide, the slide with the rest, and the next form, which has moved
    // back by two.
    ASSERT_EQ(deck.Deck().GetSlides().Count(), 4) << log_.Text();
    EXPECT_EQ(TextOf(body), L"See the next slide");
    EXPECT_TRUE(body.TextFrame().TextRange().Font().Bold());
    EXPECT_EQ(body.TextFrame().TextRange().Font().Color().RGB(), kBlue);
    ASSERT_NE(vex::ooxml::ClickLinkTarget(body), nullptr);
    EXPECT_EQ(vex::ooxml::ClickLinkTarget(body)->SlideID(), deck.Slide(2).SlideID());
    // The form loses its "SlideNum" tag when its text moves away.
    EXPECT_EQ(vex::GetSlideTag(slide, L"SlideNum", L""), L"");
    // The shape now shows the message, not a text that was fitted, so it is not marked as dealt
    // with.
    EXPECT_EQ(vex::GetShapeTag(body, L"Skip", L""), L"");
    // The overflow slide and the slide with its rest both count.
    EXPECT_EQ(store.NumOfDuplicates(), 2);
    EXPECT_EQ(TextOf(deck.Slide(2).Shapes().Item(L"Body")), L"Line 1\rLine 2\rLine 3");
    EXPECT_EQ(TextOf(deck.Slide(3).Shapes().Item(c.restShape)), L"Line 4\rLine 5");
    EXPECT_EQ(vex::GetSlideTag(deck.Slide(2), L"Page", L""), L"1");
    EXPECT_EQ(vex::GetSlideTag(deck.Slide(3), L"Page", L""), c.restPage);
    // Both slides with text lead back to the form and are left out of later checks, whether the
    // second one is a copy or comes from a template.
    for (int i = 2; i <= 3; ++i) {
      vex::Slide& piece = deck.Slide(i);
      EXPECT_EQ(vex::GetSlideTag(piece, L"CheckOverFlow", L""), L"No");
      vex::Shape& back = piece.Shapes().Item(L"SkipMe");
      EXPECT_EQ(TextOf(back), L"Return to Form A Slide");
      ASSERT_NE(vex::ooxml::ClickLinkTarget(back), nullptr);
      EXPECT_EQ(vex::ooxml::ClickLinkTarget(back)->SlideID(), slide.SlideID());
    }
    EXPECT_NE(Named(deck.Slide(4), L"Other"), nullptr);
  }
}

TEST_F(TextOverflowTest, MissingOverflowTemplatePassesTheFailureOn) {
  // A missing overflow template is passed on as an exception, while a missing continuation
  // template is only logged. Callers that use "OverFlowTo" have to be ready for it.
  vex::Shape& body = AddBox(SlideAt(1), L"Body", 5, Paragraphs(3));
  body.Tags().Add(L"OverFlowTo", L"Gone.pptx");
  body.Tags().Add(L"OverFlowMsg", L"See the next slide");
  vex::Shape* examined = &body;
  EXPECT_THROW(vex::FixOverFlow(store_, log_, builder_.Deck(), SlideAt(1), examined, captions_, 0,
                                0, true, 1),
               vex::VexError);
  // The exception comes before the deck is changed: no slide is added and the message has not
  // replaced the text.
  EXPECT_EQ(SlideCount(), 1);
  EXPECT_EQ(TextOf(body), Paragraphs(3));
}

// The rule moves only text that does not fit, never loses it, and nests once.
TEST_F(TextOverflowTest, OverflowSlideRuleKeepsTextItCannotPlaceAndNestsOnce) {
  struct Case {
    const char* name;
    const wchar_t* receiverName;    // the receiving shape of the overflow template
    // When this names the overflow template itself, following it would add overflow slides without
    // end. It is followed once, and the rest goes to a copy.
    const wchar_t* receiverOverTo;  // its own "OverFlowTo"
    float boxLines;                 // the examined box's height in lines
    int slides;                     // slides afterwards
    bool moved;                     // the examined shape shows the message
  };
  const Case cases[] = {
      {"text that fits stays", L"Body", L"", 8, 1, false},
      {"no receiving shape: nothing added, text kept", L"Elsewhere", L"", 2.5F, 1, false},
      {"a receiver naming the overflow template again ends", L"Body", L"Over2.pptx", 2.5F, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      test::TemplateBuilder over;
      vex::Slide& slide = over.Slide(over.AddSlide());
      vex::Shape& receiver = AddBox(slide, c.receiverName, Room(3.5F), L"placeholder");
      // An empty tag value is not written, so the first two cases have a receiver with no rule of
      // its own.
      if (*c.receiverOverTo != 0) {
        receiver.Tags().Add(L"OverFlowTo", c.receiverOverTo);
        receiver.Tags().Add(L"OverFlowMsg", L"Again");
      }
      over.Save(temp_.Path("Over2.pptx"));
    }
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    const std::wstring text = Paragraphs(6);
    vex::Shape& body = AddBox(slide, L"Body", Room(c.boxLines), text);
    body.Tags().Add(L"OverFlowTo", L"Over2.pptx");
    body.Tags().Add(L"OverFlowMsg", L"See the next slide");
    vex::FormItemInfoCls store;
    store.SetTemplatePath(temp_.Path());
    vex::Shape* examined = &body;
    vex::FixOverFlow(store, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);
    EXPECT_EQ(deck.Deck().GetSlides().Count(), c.slides) << log_.Text();
    // The message may appear only if the text has found a place; otherwise the shape must still
    // show all of it.
    EXPECT_EQ(TextOf(body), c.moved ? std::wstring(L"See the next slide") : text);
    if (c.moved) {
      std::wstring joined;
      for (int i = 2; i <= c.slides; ++i) {
        // The break at each cut is dropped from the pieces, so it is put back to compare with the
        // original.
        if (!joined.empty()) joined += L"\r";
        joined += TextOf(deck.Slide(i).Shapes().Item(L"Body"));
      }
      EXPECT_EQ(joined, text);
    }
  }
}

TEST_F(TextOverflowTest, BlankRestMakesNoSlideAndTinyBoxesStillEnd) {
  struct Case {
    const char* name;
    std::wstring text;
    float lines;  // box height in lines
    std::vector<std::wstring> pieces;
  };
  // In the first case the cut leaves only blank paragraphs, which are dropped instead of filling a
  // slide. In the second not even one line fits, yet each slide has to take one, since otherwise
  // the rest would never get shorter.
  const Case cases[] = {
      {"blank rest", L"Line 1\rLine 2\r  \r \r  ", 2.5F, {L"Line 1\rLine 2"}},
      {"box below one line", Paragraphs(3), 0.1F, {L"Line 1", L"Line 2", L"Line 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    vex::Shape& body = AddBox(slide, L"Body", Room(c.lines), c.text);
    vex::Shape* examined = &body;
    vex::FixOverFlow(store_, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);
    const int count = deck.Deck().GetSlides().Count();
    std::vector<std::wstring> pieces;
    for (int i = 1; i <= count; ++i) pieces.push_back(TextOf(deck.Slide(i).Shapes().Item(L"Body")));
    EXPECT_EQ(pieces, c.pieces);
  }
}

// Texts of words in paragraphs and line breaks, long and short, from a fixed seed.
std::wstring SampleText(std::mt19937& random, int paragraphs) {
  // The lengths differ, so that lines wrap at different places.
  static const wchar_t* const kWords[] = {L"alpha", L"be",    L"cobalt", L"do",      L"echo",
                                          L"fig",   L"gamma", L"hi",     L"island",  L"jo",
                                          L"kilo",  L"lima",  L"me",     L"november"};
  std::wstring text;
  for (int p = 0; p < paragraphs; ++p) {
    // About one separator in five is a line break inside a paragraph, so cuts can fall at both
    // kinds of break.
    if (p > 0) text += random() % 5 == 0 ? L"\v" : L"\r";
    // From 1 to 40 words: some paragraphs stay on one line, others wrap over many and have to be
    // cut inside.
    const int words = 1 + static_cast<int>(random() % 40);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += L' ';
      // The numbers come straight from the generator by remainder. The standard fixes its sequence
      // for a given seed but not the results of the distributions, so the texts are the same with
      // every library.
      text += kWords[random() % std::size(kWords)];
    }
  }
  return text;
}

TEST_F(TextOverflowTest, PiecesJoinToTheTextAndEachFits) {
  // One generator serves all fifteen cases, so changing the boxes or the paragraph counts also
  // changes the texts of the cases after them.
  std::mt19937 random(53);
  // Width and height. The last box is narrow and very low, which brings in pieces that cannot be
  // made small enough for it.
  const float boxes[][2] = {{300, 40}, {300, 100}, {150, 60}, {500, 250}, {120, 15}};
  for (const auto& box : boxes) {
    for (int paragraphs : {3, 12, 30}) {
      SCOPED_TRACE(std::to_string(box[0]) + "x" + std::to_string(box[1]) + ", " +
                   std::to_string(paragraphs) + " paragraphs");
      test::TemplateBuilder deck;
      vex::Slide& slide = deck.Slide(deck.AddSlide());
      const std::wstring text = SampleText(random, paragraphs);
      vex::Shape& body = AddBox(slide, L"Body", box[1], text, box[0]);
      vex::Shape* examined = &body;
      vex::FixOverFlow(store_, log_, deck.Deck(), slide, examined, captions_, 0, 0, true, 1);
      std::vector<std::wstring> words;
      const int count = deck.Deck().GetSlides().Count();
      for (int i = 1; i <= count; ++i) {
        vex::Shape& piece = deck.Slide(i).Shapes().Item(L"Body");
        vex::TextRange range = piece.TextFrame().TextRange();
        // A piece may be taller than its box only if its range counts 1, since a slide has to take
        // something for the split to end.
        EXPECT_TRUE(range.BoundHeight() <= piece.Height() || range.Count() == 1)
            << "piece " << i << " of " << count;
        EXPECT_FALSE(range.Text().empty());
        // Words are collected across the slides in order. A word cut in two would appear as two
        // words, and a lost or repeated one would shift the list.
        for (std::wstring& word : Words(range.Text())) words.push_back(std::move(word));
      }
      // Compares words and not the texts, because the blank or break at a cut need not be kept in
      // either piece.
      EXPECT_EQ(words, Words(text));
    }
  }
}

}  // namespace
}  // namespace vexslide_builder_text_overflow_test
