// The template slide pass: shapes matched to records of this slide, then of any slide; the logo
// or deletion for the rest; empty slides marked; master shapes kept by name and checked.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/LowestShape.h"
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
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TableBuilder.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_slide_pass_test {
namespace {

using test::ById;
using test::Ids;
using test::Pairs;
using test::ShapeDef;

struct RecordDef {
  std::wstring slide;
  std::wstring name;
  std::wstring value;
  std::wstring type = L"fiText";
};

// What became of one template shape: its text (null: deleted) and whether it took its id as
// its name.
struct Outcome {
  const wchar_t* text;
  bool renamed;
};

class SlidePassTest : public ::testing::Test {
 protected:
  // The deck gets a first slide, so the slide under test is template slide 2.
  vex::Slide& TemplateSlide(const std::vector<ShapeDef>& shapes, const Pairs& slideTags = {}) {
    deck_->AddSlide();
    return test::AddBoxSlide(*deck_, shapes, slideTags);
  }
  void AddRecords(const std::vector<RecordDef>& records) {
    for (const RecordDef& record : records) {
      store_.SetFormItemSlideID(record.slide);
      store_.SetFormItemName(record.name);
      store_.SetFormItemValue(record.value);
      store_.SetFormItemType(record.type);
      store_.SetFormItemLinkReferenceCount(L"0");
      ASSERT_TRUE(store_.SaveFormItem());
    }
  }
  void Pass(vex::Slide& slide, std::int16_t slideId = 5) {
    vex::Slide* current = &slide;
    EXPECT_FALSE(vex::UpdateSlideInfo(store_, log_, deck_->Deck(), current, progress_, slideId));
  }
  static std::wstring DeleteMark(vex::Slide& slide) {
    for (const auto& [name, value] : slide.Tags().Pairs()) {
      if (name == L"DELETE") return value;
    }
    return {};
  }

  test::TempTree temp_;
  std::unique_ptr<test::TemplateBuilder> deck_ = std::make_unique<test::TemplateBuilder>();
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  test::RecordingCaption progress_;
};

const std::wstring kLine1A = L"Shape name (A) was found in template.";
const std::wstring kLine2 =
    L"No info was found in ini for the above shape...  Shape deleted from slide.";

struct PassCase {
  const char* what;
  std::vector<ShapeDef> shapes;
  Pairs slideTags;
  std::vector<RecordDef> records;
  std::vector<Outcome> outcomes;  // one per shape, in order
  bool marked;                    // the slide carries "Delete" = "True"
  std::vector<std::wstring> lines;
};

TEST_F(SlidePassTest, ShapesAreFilledInheritedOrDeleted) {
  const PassCase cases[] = {
      {"only skipped shapes",
       {{L"SkipMe", L"s", {}}, {L"CONTTO", L"c", {}}},
       {},
       {{L"2", L"SkipMe", L"x"}},
       {{L"s", false}, {L"c", false}},
       true,
       {}},
      {"no shape has any record",
       {{L"A", L"a", {}}, {L"B", L"b", {}}},
       {},
       {{L"2", L"Other", L"x"}},
       {{nullptr, false}, {nullptr, false}},
       true,
       {kLine1A, kLine2, L"Shape name (B) was found in template.", kLine2}},
      {"slide tagged NoInheritData",
       {{L"A", L"a", {}}, {L"logo", L"l", {}}, {L"B", L"b", {}}},
       {{L"NoInheritData", L"1"}},
       {{L"2", L"B", L"own"}, {L"1", L"A", L"other"}},
       {{L"a", false}, {L"l", false}, {L"own", true}},
       false,
       {}},
      {"inherited from the first record of another slide",
       {{L"A", L"a", {}}},
       {},
       {{L"7", L"A", L"first"}, {L"8", L"a", L"second"}},
       {{L"first", true}},
       false,
       {}},
      {"shape tagged NoInheritData keeps its content",
       {{L"A", L"a", {{L"NoInheritData", L"yes"}}}},
       {},
       {{L"7", L"A", L"first"}},
       {{L"a", false}},
       false,
       {}},
      {"this slide's record wins",
       {{L"A", L"a", {}}},
       {},
       {{L"1", L"A", L"other"}, {L"5", L"A", L"by position"}, {L"2", L"A", L"own"}},
       {{L"own", true}},
       false,
       {}},
      {"the template's list position when no record has the slide number",
       {{L"A", L"a", {}}},
       {},
       {{L"1", L"A", L"other"}, {L"5", L"A", L"by position"}},
       {{L"by position", true}},
       false,
       {}},
      {"two shapes of one name",
       {{L"A", L"a1", {}}, {L"A", L"a2", {}}},
       {},
       {{L"2", L"A", L"both"}},
       {{L"both", true}, {L"both", true}},
       false,
       {}},
      {"MasterDelete marks the slide",
       {{L"A", L"a", {{L"MasterDelete", L"TRUE"}}}, {L"B", L"b", {}}},
       {},
       {{L"2", L"B", L"own"}},
       {{nullptr, false}, {L"own", true}},
       true,
       {kLine1A, kLine2}},
      {"a fill that deletes its shape",
       {{L"A", L"a", {}}},
       {},
       {{L"2", L"A", L""}},
       {{nullptr, false}},
       true,
       {}},
      {"a type the fill does not know",
       {{L"A", L"a", {}}},
       {},
       {{L"2", L"A", L"v", L"fiUnknown"}},
       {{L"a", false}},
       false,
       {}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.what);
    deck_ = std::make_unique<test::TemplateBuilder>();
    store_ = vex::FormItemInfoCls();
    log_.lines.clear();
    vex::Slide& slide = TemplateSlide(c.shapes, c.slideTags);
    AddRecords(c.records);
    const std::vector<std::int32_t> ids = Ids(slide);
    Pass(slide);
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      SCOPED_TRACE(i);
      vex::Shape* shape = ById(slide, ids[i]);
      if (c.outcomes[i].text == nullptr) {
        EXPECT_EQ(shape, nullptr);
        continue;
      }
      ASSERT_NE(shape, nullptr);
      EXPECT_EQ(shape->TextFrame().TextRange().Text(), c.outcomes[i].text);
      EXPECT_EQ(shape->Name(), c.outcomes[i].renamed ? std::to_wstring(ids[i]) : c.shapes[i].name);
    }
    EXPECT_EQ(DeleteMark(slide), c.marked ? L"True" : L"");
    EXPECT_EQ(log_.lines, c.lines) << log_.Text();
  }
}

TEST_F(SlidePassTest, AddedSlidesDoNotCountAsTemplateSlides) {
  // Three slides, one of them added by an earlier overflow: the last is template slide 2.
  deck_->AddSlide();
  vex::Slide& slide = TemplateSlide({{L"A", L"a", {}}});
  store_.SetNumOfDuplicates(1);
  AddRecords({{L"3", L"A", L"third"}, {L"2", L"A", L"second"}});
  const std::int32_t id = slide.Shapes().Item(1).Id();
  Pass(slide);
  EXPECT_EQ(ById(slide, id)->TextFrame().TextRange().Text(), L"second");
}

TEST_F(SlidePassTest, LogoTakesTheUnmatchedLogoShapesBoxAtTheBack) {
  vex::Slide& slide = TemplateSlide({{L"Title", L"t", {}}});
  vex::Shape& logo = slide.Shapes().AddShape(1, 10, 10, 100, 100);
  logo.SetName(L"LOGO");
  store_.SetLogoWidth(L"200");
  store_.SetLogoHeight(L"100");
  store_.SetLogoPath(test::WriteDotPicture(temp_));
  AddRecords({{L"2", L"Title", L"Report"}});
  Pass(slide);
  ASSERT_EQ(slide.Shapes().Count(), 2);
  vex::Shape& picture = slide.Shapes().Item(1);
  EXPECT_EQ(picture.Type(), vex::kShapePicture);
  EXPECT_FLOAT_EQ(picture.Left(), 10);
  EXPECT_FLOAT_EQ(picture.Top(), 35);
  EXPECT_FLOAT_EQ(picture.Width(), 100);
  EXPECT_FLOAT_EQ(picture.Height(), 50);
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();
}

TEST_F(SlidePassTest, MasterShapeKeepsItsNameAndAnyCaseOfTheTagCounts) {
  vex::Slide& slide = TemplateSlide({{L"Body", L"b", {{L"MASTERSHAPE", L"true"}}},
                                     {L"Note", L"n", {{L"MasterShape", L"False"}}}});
  AddRecords({{L"2", L"Body", L"body text"}, {L"2", L"Note", L"note text"}});
  const std::vector<std::int32_t> ids = Ids(slide);
  Pass(slide);
  EXPECT_EQ(ById(slide, ids[0])->Name(), L"Body");
  EXPECT_EQ(ById(slide, ids[0])->TextFrame().TextRange().Text(), L"body text");
  EXPECT_EQ(ById(slide, ids[1])->Name(), std::to_wstring(ids[1]));
}

TEST_F(SlidePassTest, MasterTableKeepsItsNameAndIsFilled) {
  vex::Slide& slide = TemplateSlide({});
  vex::Shape& table =
      test::AddTable(slide, {.rows = 2, .columns = 2, .header = true, .name = L"Grid"});
  table.Tags().Add(L"MasterShape", L"True");
  AddRecords({{L"2", L"Grid", L""}});
  store_.SetTableSlideID(L"2");
  store_.SetTableName(L"Grid");
  store_.SetTableRow(L"1");
  store_.SetTableCol(L"2");
  store_.SetTableValue(L"cell");
  ASSERT_TRUE(store_.SaveTableItem());
  Pass(slide);
  vex::Shape& filled = slide.Shapes().Item(1);
  EXPECT_EQ(filled.Name(), L"Grid");
  EXPECT_EQ(filled.Table().Cell(2, 2).Shape().TextFrame().TextRange().Text(), L"cell");
}

TEST_F(SlidePassTest, DeletedMasterShapesOverflowCheckFailsAndIsLogged) {
  vex::Slide& slide = TemplateSlide({{L"A", L"a", {{L"MasterShape", L"True"}}}});
  Pass(slide);
  ASSERT_EQ(log_.lines.size(), 3U) << log_.Text();
  EXPECT_EQ(log_.lines[0], kLine1A);
  EXPECT_EQ(log_.lines[1], kLine2);
  EXPECT_TRUE(log_.lines[2].starts_with(L"FormItemInfoCls::UpdateSlideInfo - 1004 (vexslide) "))
      << log_.Text();
}

TEST_F(SlidePassTest, ReturnSlideThatIsNoNumberFailsEachOverflowCheck) {
  vex::Slide& slide = TemplateSlide(
      {{L"A", L"a", {{L"MasterShape", L"True"}}}, {L"B", L"b", {{L"MasterShape", L"True"}}}},
      {{L"SlideNum", L"two"}});
  AddRecords({{L"2", L"A", L"x"}, {L"2", L"B", L"y"}});
  Pass(slide);
  ASSERT_EQ(log_.lines.size(), 2U) << log_.Text();
  for (const std::wstring& line : log_.lines) {
    EXPECT_TRUE(line.starts_with(L"FormItemInfoCls::UpdateSlideInfo - 1008 (vexslide) "));
  }
}

TEST_F(SlidePassTest, FailureBeforeTheFirstFillPassesOnAfterItIsLogged) {
  {
    vex::Slide& slide = TemplateSlide({{L"A", L"a", {}}, {L"B", L"b", {}}});
    AddRecords({{L"two", L"A", L"x"}});
    vex::Slide* current = &slide;
    EXPECT_EQ(test::FailureOf([&] {
                (void)vex::UpdateSlideInfo(store_, log_, deck_->Deck(), current, progress_, 5);
              }),
              vex::kErrNotNumeric);
  }
  deck_ = std::make_unique<test::TemplateBuilder>();
  store_ = vex::FormItemInfoCls();
  vex::Slide& slide = TemplateSlide({{L"A", L"a", {}}, {L"B", L"b", {}}, {L"C", L"c", {}}});
  AddRecords({{L"2", L"A", L"x"}, {L"two", L"B", L"y"}, {L"2", L"C", L"z"}});
  const std::vector<std::int32_t> ids = Ids(slide);
  Pass(slide);
  ASSERT_FALSE(log_.lines.empty());
  EXPECT_TRUE(log_.lines[0].starts_with(L"FormItemInfoCls::UpdateSlideInfo - 1008 (vexslide) "))
      << log_.Text();
  // The shape whose lookup failed keeps its template text: not A's record, not deleted.
  ASSERT_NE(ById(slide, ids[1]), nullptr);
  EXPECT_EQ(ById(slide, ids[1])->TextFrame().TextRange().Text(), L"b");
  EXPECT_EQ(ById(slide, ids[2])->TextFrame().TextRange().Text(), L"z");
  EXPECT_EQ(log_.lines.size(), 1U) << log_.Text();
}

// The lowest shape: the greatest top, compared against the kept rounded value.
TEST(LowestShape, KeepsTheRoundedTopAndHeightOfTheLowestShape) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 2>> boxes;  // top, height
    std::int16_t top;
    std::int16_t height;
  };
  const Case cases[] = {
      {"tops 100.3 then 100.2", {{100.3F, 20}, {100.2F, 31.5F}}, 100, 32},
      {"halves to even", {{50.5F, 10.5F}}, 50, 10},
      {"at or above the top edge", {{0, 40}, {-12, 60}}, 0, 0},
      {"a higher shape after a lower one", {{300, 10}, {120, 80}}, 300, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TemplateBuilder deck;
    vex::Slide& slide = deck.Slide(deck.AddSlide());
    vex::LowestShape lowest;
    for (const auto& [top, height] : c.boxes) {
      lowest.Measure(slide.Shapes().AddShape(1, 10, top, 50, height));
    }
    EXPECT_EQ(lowest.Top(), c.top);
    EXPECT_EQ(lowest.Height(), c.height);
  }
}

}  // namespace
}  // namespace vexslide_builder_slide_pass_test
