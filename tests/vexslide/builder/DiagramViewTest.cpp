// Diagram view items: one slide per linked diagram (the given slide and copies right behind it,
// also when it is not the deck's last), links naming no diagram, the "SlideName" counting over
// consecutive views, the "DiagramNum" tag, and an item without diagrams.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/PictureBranches.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_diagram_view_test {
namespace {

using test::Pairs;

constexpr wchar_t kDelimiter[] = L"\u00B6";
constexpr wchar_t kShape[] = L"Plan";

// Where the two diagrams land in the 300 x 30 box of the view shape.
constexpr float kWideLeft = 20;  // "Wide" (400 x 20) fills the width
constexpr float kTallWidth = 2;  // "Tall" (20 x 300) keeps the height: 2 points wide

class DiagramViewTest : public ::testing::Test {
 protected:
  DiagramViewTest() {
    store_.SetDelimiter(kDelimiter);
    const std::wstring picture = test::WriteDotPicture(temp_);
    AddDiagram(L"Wide", L"400", L"20", picture);
    AddDiagram(L"Tall", L"20", L"300", picture);
  }

  void AddDiagram(const wchar_t* id, const wchar_t* width, const wchar_t* height,
                  const std::wstring& path) {
    store_.SetDiagramID(id);
    store_.SetDiagramWidth(width);
    store_.SetDiagramHeight(height);
    store_.SetDiagramPath(path);
    store_.SetDiagramLinkCount(L"0");
    EXPECT_TRUE(store_.SaveDiagramItem());
  }

  // A slide of one view shape (with tags) and one text box "Other".
  vex::Slide& AddViewSlide(const Pairs& shapeTags = {}, const Pairs& slideTags = {}) {
    return test::AddBoxSlide(*builder_, {{kShape, L"", shapeTags}, {L"Other", L"other", {}}},
                             slideTags);
  }

  bool Fill(vex::Slide& slide, const std::vector<std::wstring>& links) {
    store_.CurrentFormItem() = {L"1", kShape, L"", L"fiDrView", std::to_wstring(links.size())};
    for (const std::wstring& link : links) store_.CurrentFormItem().push_back(link);
    slide_ = &slide;
    shape_ = &slide.Shapes().Item(kShape);
    return vex::FillDiagramView(store_, log_, builder_->Deck(), slide_, shape_);
  }

  // A new deck without slides and a store without views so far.
  void Reset() {
    builder_ = std::make_unique<test::TemplateBuilder>();
    store_.SetNumOfDuplicates(0);
    store_.DiagramCounters() = {L""};
  }

  vex::Slide& SlideAt(int position) { return builder_->Deck().GetSlides().Item(position); }
  int SlideCount() { return builder_->Deck().GetSlides().Count(); }
  std::wstring SlideTag(int position, const wchar_t* name) {
    return vex::GetSlideTag(SlideAt(position), name, L"");
  }

  // The diagram shown at the position: "Wide", "Tall", "" for none, "?" for another shape.
  std::wstring Shown(int position) {
    vex::Shapes& shapes = SlideAt(position).Shapes();
    if (shapes.Item(1).Type() != vex::kShapePicture) return L"";
    const vex::Shape& picture = shapes.Item(1);
    if (picture.Left() == kWideLeft && picture.Width() == 300) return L"Wide";
    if (picture.Width() == kTallWidth && picture.Height() == 30) return L"Tall";
    return L"?";
  }

  test::TempTree temp_;
  std::unique_ptr<test::TemplateBuilder> builder_ = std::make_unique<test::TemplateBuilder>();
  vex::FormItemInfoCls store_;
  test::RecordingLog log_{L"Site.v2.pptx"};
  vex::Slide* slide_ = nullptr;
  vex::Shape* shape_ = nullptr;
};

TEST_F(DiagramViewTest, EachLinkGetsASlideOfItsOwnInLinkOrder) {
  struct Case {
    const char* name;
    int slides;  // view slides before the given one, and after it
    std::vector<std::wstring> links;
    std::vector<std::wstring> shown;
  };
  const std::vector<Case> cases = {
      {"last", 0, {L"Wide", L"Missing", L"Tall"}, {L"Wide", L"", L"Tall"}},
      {"not_last", 2, {L"Tall", L"Wide", L"Tall"}, {L"Tall", L"Wide", L"Tall"}},
      {"one", 1, {L"wide"}, {L"Wide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    vex::Slide& first = AddViewSlide();
    vex::Slide& given = AddViewSlide();
    std::vector<std::int32_t> after;
    for (int i = 0; i < c.slides; ++i) after.push_back(AddViewSlide().SlideID());
    const std::int32_t givenId = given.SlideID();
    const int position = given.SlideIndex();

    EXPECT_TRUE(Fill(given, c.links));
    const int views = static_cast<int>(c.links.size());
    EXPECT_EQ(SlideCount(), 2 + c.slides + views - 1);
    EXPECT_EQ(store_.NumOfDuplicates(), views - 1);
    EXPECT_EQ(slide_, &given);
    EXPECT_EQ(given.SlideID(), givenId);
    for (int i = 0; i < views; ++i) {
      const int at = position + i;
      EXPECT_EQ(Shown(at), c.shown[static_cast<std::size_t>(i)]) << i;
      // The view shape is gone: the picture or nothing took its place beside "Other".
      EXPECT_EQ(SlideAt(at).Shapes().Count(), c.shown[static_cast<std::size_t>(i)].empty() ? 1 : 2)
          << i;
      EXPECT_EQ(SlideTag(at, L"SlideNum"), std::to_wstring(position)) << i;
      EXPECT_EQ(SlideTag(at, L"Duplicate"), i == 0 ? L"" : L"Duplicate") << i;
      EXPECT_EQ(SlideTag(at, L"SlideName"), L"Site 1") << i;
    }
    // The caller's shape is what took the given shape's place.
    EXPECT_EQ(shape_, &given.Shapes().Item(1));
    // The slides around keep their place and their shapes.
    EXPECT_EQ(first.SlideIndex(), 1);
    EXPECT_EQ(first.Shapes().Item(kShape).Type(), vex::kShapeTextBox);
    for (std::size_t i = 0; i < after.size(); ++i) {
      vex::Slide& slide = SlideAt(position + views + static_cast<int>(i));
      EXPECT_EQ(slide.SlideID(), after[i]);
      EXPECT_EQ(slide.Shapes().Item(kShape).Type(), vex::kShapeTextBox);
      EXPECT_EQ(vex::GetSlideTag(slide, L"Duplicate", L""), L"");
    }
    EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
  }
}

TEST_F(DiagramViewTest, SlideNamesCountConsecutiveViewsOfOneName) {
  struct View {
    const wchar_t* slideName;  // empty: none, the template's name counts
    const wchar_t* expected;
  };
  const std::vector<View> views = {
      {L"Scene", L"Scene 1"}, {L"Scene", L"Scene 2"}, {L"Plan", L"Plan 1"}, {L"Scene", L"Scene 1"},
      {L"", L"Site 1"},       {L"", L"Site 2"},       {L"site", L"site 1"},
  };
  for (const View& v : views) {
    Pairs tags;
    if (*v.slideName != 0) tags.emplace_back(L"SlideName", v.slideName);
    vex::Slide& slide = AddViewSlide({}, tags);
    EXPECT_TRUE(Fill(slide, {L"Wide"})) << v.expected;
    EXPECT_EQ(SlideTag(SlideCount(), L"SlideName"), v.expected);
  }
  EXPECT_EQ(store_.NumOfDuplicates(), 0);
}

TEST_F(DiagramViewTest, DiagramNumDecidesTheSlideName) {
  struct Case {
    const wchar_t* num;
    const wchar_t* expected;
  };
  const std::vector<Case> cases = {{L"1", L"Site"}, {L"0", L"Site"}, {L"2", L""}};
  for (const Case& c : cases) {
    vex::Slide& slide = AddViewSlide({{L"DiagramNum", c.num}});
    EXPECT_TRUE(Fill(slide, {L"Wide", L"Tall"})) << c.num;
    for (int at = SlideCount() - 1; at <= SlideCount(); ++at) {
      EXPECT_EQ(SlideTag(at, L"SlideName"), c.expected) << c.num << " at " << at;
    }
  }
}

TEST_F(DiagramViewTest, AnItemWithoutDiagramsTakesTheShapeUnderTheMasterDeleteRule) {
  struct Case {
    const wchar_t* masterDelete;  // null: no tag
    const wchar_t* mark;
  };
  const std::vector<Case> cases = {{L"TRUE", L"True"}, {L"no", L""}, {nullptr, L""}};
  for (const Case& c : cases) {
    Pairs tags;
    if (c.masterDelete != nullptr) tags.emplace_back(L"MasterDelete", c.masterDelete);
    vex::Slide& slide = AddViewSlide(tags);
    const int slides = SlideCount();
    EXPECT_FALSE(Fill(slide, {})) << c.mark;
    EXPECT_EQ(shape_, nullptr);
    EXPECT_EQ(slide.Shapes().Find(kShape), nullptr);
    EXPECT_EQ(SlideCount(), slides);
    EXPECT_EQ(vex::GetSlideTag(slide, L"Delete", L""), c.mark);
    EXPECT_EQ(vex::GetSlideTag(slide, L"SlideName", L""), L"");
  }
  EXPECT_EQ(store_.DiagramCounters().size(), 1U);
  EXPECT_EQ(store_.NumOfDuplicates(), 0);
}

}  // namespace
}  // namespace vexslide_builder_diagram_view_test
