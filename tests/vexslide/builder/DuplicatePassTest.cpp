// The duplicate pass: slides tagged "Duplicate" lose the tag, their named shapes are filled from
// the form items of their names or deleted, and each filled shape is checked for overflow.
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
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_duplicate_pass_test {
namespace {

using test::ById;
using test::Ids;
using test::Pairs;
using test::ShapeDef;

// What became of one shape: its text (null: deleted) and its name afterwards (null: its id).
struct Outcome {
  const wchar_t* text;
  const wchar_t* name;
};

// Tests prepare slides and form items first and call Pass last. A filled shape ends up with its id
// as its name, so shapes are found again by ids taken before the pass, not by the names they were
// made with.
class DuplicatePassTest : public ::testing::Test {
 protected:
  vex::Slide& NewSlide(const std::vector<ShapeDef>& shapes, const Pairs& slideTags = {}) {
    return test::AddBoxSlide(*deck_, shapes, slideTags);
  }
  // The setters describe one pending item and SaveFormItem takes it over, so they must all run
  // before it. The return type has to stay void, because ASSERT_TRUE leaves the function with a
  // plain return.
  void AddItem(std::wstring_view name, std::wstring_view value,
               std::wstring_view type = L"fiText") {
    store_.SetFormItemSlideID(L"1");
    store_.SetFormItemName(std::wstring(name));
    store_.SetFormItemValue(std::wstring(value));
    store_.SetFormItemType(std::wstring(type));
    store_.SetFormItemLinkReferenceCount(L"0");
    ASSERT_TRUE(store_.SaveFormItem());
  }
  void Pass() { vex::FinishDuplicates(store_, log_, deck_->Deck(), progress_); }
  // Names are compared exactly, so callers pass them in capitals: the tag added as "SlideNum" is
  // found as "SLIDENUM". Reading the raw pairs keeps an absent tag, "(none)", apart from one with
  // an empty value.
  static std::wstring Tag(vex::Slide& slide, std::wstring_view upperName) {
    for (const auto& [name, value] : slide.Tags().Pairs()) {
      if (name == upperName) return value;
    }
    return L"(none)";
  }

  std::unique_ptr<test::TemplateBuilder> deck_ = std::make_unique<test::TemplateBuilder>();
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption progress_;
};

// One row describes the second slide of a three-slide deck before the pass and what is left of it
// afterwards. Outcomes are matched to shapes by index, so both lists must keep the same order and
// length.
struct DuplicateCase {
  const char* what;
  Pairs slideTags;
  std::vector<ShapeDef> shapes;
  std::vector<Outcome> outcomes;  // one per shape, in order
  const wchar_t* slideNum;        // the "SlideNum" tag afterwards; "(none)" when absent
};

TEST_F(DuplicatePassTest, MarkedSlidesAreFilledAndLoseTheirMark) {
  // The value 9 is no position in a deck of three slides. A "SlideNum" of 2 afterwards shows that
  // the overflow check ran on the second slide, and a 9 that it did not. A slide without the tag
  // gains none, even when a shape was filled. Tag values are case sensitive here: only "No" turns
  // the check off, and only "Skip" leaves a shape out.
  const DuplicateCase cases[] = {
      {"not marked: left as it is",
       {},
       {{L"Name", L"n", {}}, {L"42", L"old", {}}},
       {{L"n", L"Name"}, {L"old", L"42"}},
       L"(none)"},
      {"only shapes left out",
       {{L"Duplicate", L"Duplicate"}},
       {{L"Name", L"n", {{L"Skip", L"Skip"}}}, {L"SKIPME", L"s", {}}, {L"contto", L"c", {}}},
       {{L"n", L"Name"}, {L"s", L"SKIPME"}, {L"c", L"contto"}},
       L"(none)"},
      {"Skip in small letters does not leave a shape out",
       {{L"Duplicate", L"yes"}},
       {{L"Name", L"n", {{L"Skip", L"skip"}}}, {L"Gone", L"g", {{L"Skip", L"skip"}}}},
       {{L"Ada", nullptr}, {nullptr, nullptr}},
       L"(none)"},
      {"a name no form item has is deleted",
       {{L"Duplicate", L"Duplicate"}},
       {{L"42", L"copied", {}}, {L"Name", L"n", {}}},
       {{nullptr, nullptr}, {L"Ada", nullptr}},
       L"(none)"},
      {"SlideNum set to the position before the check",
       {{L"Duplicate", L"Duplicate"}, {L"SlideNum", L"9"}},
       {{L"Name", L"n", {}}},
       {{L"Ada", nullptr}},
       L"2"},
      {"CheckOverFlow no still checks",
       {{L"Duplicate", L"Duplicate"}, {L"SlideNum", L"9"}, {L"CheckOverFlow", L"no"}},
       {{L"Name", L"n", {}}},
       {{L"Ada", nullptr}},
       L"2"},
      {"a fill that deletes its shape",
       {{L"Duplicate", L"Duplicate"}, {L"SlideNum", L"9"}},
       {{L"Blank", L"b", {}}, {L"Name", L"n", {}}},
       {{nullptr, nullptr}, {L"Ada", nullptr}},
       L"2"},
      {"CheckOverFlow No turns the check off",
       {{L"Duplicate", L"Duplicate"}, {L"SlideNum", L"9"}, {L"CheckOverFlow", L"No"}},
       {{L"Name", L"n", {}}},
       {{L"Ada", nullptr}},
       L"9"},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new deck for each case keeps the slide under test at position 2, which the expected
    // "SlideNum" relies on.
    deck_ = std::make_unique<test::TemplateBuilder>();
    store_ = vex::FormItemInfoCls();
    log_.lines.clear();
    AddItem(L"Name", L"Ada");
    // This item exists but is empty, so its shape is deleted by the fill itself, not for lack of
    // an item. The pass must still go on to the shape behind it.
    AddItem(L"Blank", L"");
    // The first and third slides carry no mark, yet their shape has a name with a form item. A
    // pass that ignored the mark would replace "first" and "third" with "Ada".
    NewSlide({{L"Name", L"first", {}}});
    vex::Slide& slide = NewSlide(c.shapes, c.slideTags);
    NewSlide({{L"Name", L"third", {}}});
    // Taken before the pass, while the shapes are complete and in order, so that ids[i] belongs to
    // outcomes[i].
    const std::vector<std::int32_t> ids = Ids(slide);
    Pass();
    EXPECT_EQ(Tag(slide, L"DUPLICATE"), L"(none)");
    EXPECT_EQ(Tag(slide, L"SLIDENUM"), c.slideNum);
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      SCOPED_TRACE(i);
      vex::Shape* shape = ById(slide, ids[i]);
      if (c.outcomes[i].text == nullptr) {
        EXPECT_EQ(shape, nullptr);
        continue;
      }
      // A missing shape has to end the test here, because the lines below dereference the pointer.
      ASSERT_NE(shape, nullptr);
      EXPECT_EQ(shape->TextFrame().TextRange().Text(), c.outcomes[i].text);
      EXPECT_EQ(shape->Name(),
                c.outcomes[i].name != nullptr ? c.outcomes[i].name : std::to_wstring(ids[i]));
    }
    // Only lines with this prefix count as failures of the pass; other log lines are let through.
    for (const std::wstring& line : log_.lines) {
      EXPECT_FALSE(line.starts_with(L"FormItemInfoCls::FinishDuplicate - ")) << log_.Text();
    }
    EXPECT_EQ(deck_->Slide(1).Shapes().Item(1).TextFrame().TextRange().Text(), L"first");
    EXPECT_EQ(deck_->Slide(3).Shapes().Item(1).TextFrame().TextRange().Text(), L"third");
  }
}

// One form item serves both shapes: filling the first does not use it up, and each shape is
// renamed to its own id.
TEST_F(DuplicatePassTest, TwoShapesOfOneNameAreBothFilled) {
  AddItem(L"Name", L"Ada");
  vex::Slide& slide =
      NewSlide({{L"Name", L"a", {}}, {L"Name", L"b", {}}}, {{L"Duplicate", L"Duplicate"}});
  const std::vector<std::int32_t> ids = Ids(slide);
  Pass();
  for (std::int32_t id : ids) {
    ASSERT_NE(ById(slide, id), nullptr);
    EXPECT_EQ(ById(slide, id)->TextFrame().TextRange().Text(), L"Ada");
    EXPECT_EQ(ById(slide, id)->Name(), std::to_wstring(id));
  }
}

// The deck starts with one slide and grows while the pass runs, so the pass must also reach slides
// that were not there when it began. The stamp shows this, since its text "x" becomes "Ada" only
// by a fill.
TEST_F(DuplicatePassTest, ContinuationSlidesAddedOnTheWayAreFinished) {
  // The continuation template: the receiving box, the return button, the title and a stamp
  // the pass fills on every continuation slide.
  test::TempTree temp;
  {
    test::TemplateBuilder cont;
    vex::Slide& slide = cont.Slide(cont.AddSlide());
    while (slide.Shapes().Count() > 0) slide.Shapes().Item(1).Delete();
    const wchar_t* names[] = {L"Overflow", L"Return", L"OverflowTitle", L"Stamp"};
    float top = 20;
    for (const wchar_t* name : names) {
      // The two names starting with O get a height of 80, the others 30. The "Overflow" box thus
      // has the 300 x 80 size the probe is measured with.
      vex::Shape& box = slide.Shapes().AddTextbox(1, 20, top, 300, name[0] == 'O' ? 80 : 30);
      box.SetName(name);
      box.TextFrame().TextRange().SetText(L"x");
      box.TextFrame().SetAutoSize(vex::kAutoSizeNone);
      top += 100;
    }
    cont.Save(temp.Path("cont.pptx"));
  }
  // The "ContOverFlow" tag below holds a bare file name, which is looked up in this folder.
  store_.SetTemplatePath(temp.Path());
  vex::Slide& first = NewSlide({{L"Body", L"b", {{L"ContOverFlow", L"cont.pptx"}}}},
                               {{L"Duplicate", L"Duplicate"}});
  vex::Shape& body = first.Shapes().Item(std::wstring_view(L"Body"));
  // With a fixed size the box cannot grow with its text, so the surplus lines have to move to
  // other slides.
  body.TextFrame().SetAutoSize(vex::kAutoSizeNone);
  body.SetHeight(80);
  // As many lines as fit the box, three times, and one more: three continuation slides.
  vex::Shape& probe = first.Shapes().AddTextbox(1, 20, 300, 300, 80);
  std::wstring many;
  // Sixty lines are meant to be more than 80 points can hold, so that the count below is limited
  // by the height and not by the text.
  for (int i = 1; i <= 60; ++i) many += L"line " + std::to_wstring(i) + L"\r\n";
  probe.TextFrame().TextRange().SetText(many);
  const int perBox = probe.TextFrame().FitLines(80).lines;
  probe.Delete();
  // With zero lines per box the text would be a single line and nothing would overflow.
  ASSERT_GT(perBox, 0);
  std::wstring text;
  // If 5 lines fit, this makes 16: 5 stay on the first slide and 5, 5 and 1 go to the three
  // continuation slides. The break stands before each line but the first, so no empty line is
  // added at the end.
  for (int i = 1; i <= 3 * perBox + 1; ++i) {
    text += (i > 1 ? L"<br />" : L"") + std::wstring(L"line ") + std::to_wstring(i);
  }
  AddItem(L"Body", text);
  AddItem(L"Stamp", L"Ada");
  Pass();
  ASSERT_EQ(deck_->Deck().GetSlides().Count(), 4) << log_.Text();
  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i);
    vex::Slide& slide = deck_->Slide(i);
    EXPECT_EQ(Tag(slide, L"DUPLICATE"), L"(none)");
    // This stays if no shape was renamed to its id, which is how a filled shape is recognised.
    std::wstring stamp = L"(missing)";
    for (int j = 1; j <= slide.Shapes().Count(); ++j) {
      vex::Shape& shape = slide.Shapes().Item(j);
      if (shape.Name() == std::to_wstring(shape.Id())) stamp = shape.TextFrame().TextRange().Text();
    }
    EXPECT_EQ(stamp, L"Ada");
  }
}

}  // namespace
}  // namespace vexslide_builder_duplicate_pass_test
