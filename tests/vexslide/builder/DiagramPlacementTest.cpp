// Diagram placement: the record's size check, the unframed picture fitted into the placeholder,
// the hotspots over the link fields (their boxes, click links and the fields skipped), the
// slide's registration for the return links, failed insertions, and zero-sized boxes.
#include "vexslide/builder/DiagramPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/SlideHelpers.h"
#include "vexslide/support/DotPicture.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace {

constexpr wchar_t kDelimiter[] = L"\u00B6";
constexpr std::wstring_view kPrefix = L"FormItemInfoCls::AddDiagram - ";

struct Rect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

Rect BoxOf(const vex::Shape& shape) {
  return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
}

class DiagramPlacementTest : public ::testing::Test {
 protected:
  DiagramPlacementTest() {
    store_.SetDelimiter(kDelimiter);
    store_.SetTemplatePath(temp_.MakeDir("templates"));
    picture_ = test::WriteDotPicture(temp_, "case/plan.png");
  }

  // A fresh slide holding only the placeholder "Diagram".
  void Prepare(const Rect& box, const std::wstring& text = L"",
               const std::vector<std::pair<std::wstring, std::wstring>>& tags = {}) {
    slide_ = &builder_.Slide(builder_.AddSlide());
    while (slide_->Shapes().Count() > 0) slide_->Shapes().Item(1).Delete();
    placeholder_ = &slide_->Shapes().AddShape(1, box.left, box.top, box.width, box.height);
    placeholder_->SetName(L"Diagram");
    placeholder_->TextFrame().TextRange().SetText(text);
    for (const auto& [name, value] : tags) placeholder_->Tags().Add(name, value);
  }

  std::int16_t AddRecord(const std::wstring& width, const std::wstring& height,
                         const std::vector<std::wstring>& links, const std::wstring& path = L"",
                         const std::wstring& diagramClass = L"") {
    store_.SetDiagramID(L"D" + std::to_wstring(store_.DiagramItems().size()));
    store_.SetDiagramWidth(width);
    store_.SetDiagramHeight(height);
    store_.SetDiagramPath(path.empty() ? picture_ : path);
    store_.SetDiagramWhr(L"1");
    store_.SetDiagramClass(diagramClass);
    store_.SetDiagramHostform(L"Form");
    store_.SetDiagramLinkCount(std::to_wstring(links.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
      store_.SetDiagramLink(static_cast<std::int16_t>(i + 1), links[i]);
    }
    EXPECT_TRUE(store_.SaveDiagramItem());
    return static_cast<std::int16_t>(store_.DiagramItems().size() - 1);
  }

  bool Place(std::int16_t index) {
    return vex::AddDiagram(store_, log_, builder_.Deck(), *slide_, placeholder_, index);
  }

  // The slide's shapes other than the first (the picture, sent to the back).
  std::vector<vex::Shape*> Hotspots() {
    std::vector<vex::Shape*> spots;
    for (int i = 2; i <= slide_->Shapes().Count(); ++i) spots.push_back(&slide_->Shapes().Item(i));
    return spots;
  }

  std::wstring LinkSlideName() { return L"LinkSlide" + std::to_wstring(slide_->SlideID()); }

  test::TempTree temp_;
  test::TemplateBuilder builder_;
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
  std::wstring picture_;
  vex::Slide* slide_ = nullptr;
  vex::Shape* placeholder_ = nullptr;
};

TEST_F(DiagramPlacementTest, ARecordWithoutAPositiveSizeChangesNothing) {
  struct Case {
    const wchar_t* width;
    const wchar_t* height;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {L"0", L"300", 0}, {L"400", L"0", 0}, {L"-4", L"300", 0}, {L"wide", L"300", 1}};
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({10, 20, 200, 100}, L"Crop");
    vex::Shape* given = placeholder_;
    EXPECT_FALSE(Place(AddRecord(c.width, c.height, {L"S1,1,1,50,50"}))) << c.width;
    EXPECT_EQ(placeholder_, given) << c.width;
    EXPECT_EQ(slide_->Shapes().Count(), 1) << c.width;
    EXPECT_EQ(slide_->Shapes().Item(1).Name(), L"Diagram") << c.width;
    EXPECT_NE(slide_->Name(), LinkSlideName()) << c.width;
    ASSERT_EQ(log_.lines.size(), c.lines) << c.width << "\n" << log_.Text();
    if (c.lines > 0) {
      EXPECT_EQ(log_.lines[0].rfind(kPrefix, 0), 0U) << log_.Text();
    }
  }
  EXPECT_EQ(store_.ReturnLinks().size(), 1U);
}

TEST_F(DiagramPlacementTest, AnEmptyTextPlacesTheImageFittedWithItsHotspots) {
  // 400 x 300 into 200 x 100 at (10, 20): 133 wide (half to even), centred at 44.
  Prepare({10, 20, 200, 100}, L"", {{L"Group", L"G1"}});
  ASSERT_TRUE(Place(AddRecord(L"400", L"300", {L"S1,100,100,300,200", L"V2,0,0,40,400"})));

  ASSERT_EQ(slide_->Shapes().Count(), 3);
  vex::Shape& picture = slide_->Shapes().Item(1);
  EXPECT_EQ(picture.Type(), vex::kShapePicture);
  EXPECT_EQ(BoxOf(picture), (Rect{44, 20, 133, 100}));
  EXPECT_EQ(picture.Name(), L"Diagram");
  EXPECT_EQ(vex::GetShapeTag(picture, L"Skip", L""), L"Skip");
  EXPECT_EQ(vex::GetShapeTag(picture, L"Group", L""), L"G1");

  // s = 133 / 400: 200 x 100 pixels at (100, 100) give 66.5 -> 66 by 33 at 44 + 33, 20 + 33.
  const std::vector<vex::Shape*> spots = Hotspots();
  const std::vector<Rect> boxes = {{77, 53, 66, 33}, {44, 20, 13, 133}};
  const std::vector<std::wstring> targets = {L"S1", L"V2"};
  std::wstring names;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    vex::Shape& spot = *spots[i];
    EXPECT_EQ(BoxOf(spot), boxes[i]) << i;
    EXPECT_EQ(spot.Name(), std::to_wstring(spot.Id())) << i;
    EXPECT_EQ(vex::GetShapeTag(spot, L"Skip", L""), L"Skip") << i;
    EXPECT_FLOAT_EQ(spot.Fill().Transparency(), 1.0F) << i;
    EXPECT_FLOAT_EQ(spot.Line().Transparency(), 1.0F) << i;
    EXPECT_EQ(spot.ActionSettings(1).Action(), vex::ActionSetting::kActionHyperlink) << i;
    EXPECT_EQ(spot.ActionSettings(1).Hyperlink().SubAddress(), targets[i]) << i;
    names += spot.Name() + kDelimiter;
  }
  EXPECT_EQ(placeholder_, spots.back());
  EXPECT_EQ(slide_->Name(), LinkSlideName());
  ASSERT_EQ(store_.ReturnLinks().size(), 2U);
  EXPECT_EQ(store_.ReturnLinks()[1],
            L"2" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter + names);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(DiagramPlacementTest, LinkFieldsWithoutARegionAddNoHotspot) {
  struct Case {
    const wchar_t* link;
    Rect spot;  // width 0: no hotspot
    std::size_t lines;
  };
  // 200 x 100 pixels in a 200 x 100 box at (0, 0): one point per pixel.
  const std::vector<Case> cases = {
      {L"S7,10,10,50", {}, 0},
      {L"S7,10,10,50,60,70", {}, 0},
      {L"", {}, 0},
      {L"S7,-10,0,20,20", {}, 0},
      {L"S7,0,-1,10,10", {}, 0},
      {L"S7,10,10,10,50", {}, 0},
      {L"S7,10,10,50,10", {}, 0},
      {L"S7,50,10,10,40", {}, 0},
      {L"S7,ten,10,50,40", {}, 1},
      {L"S7, 0 ,0,10.4,20.5", {0, 0, 10, 20}, 0},
      {L"S7,-0.4,2.5,3.5,4", {0, 2, 4, 2}, 0},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100});
    ASSERT_TRUE(Place(AddRecord(L"200", L"100", {c.link}))) << c.link;
    const std::vector<vex::Shape*> spots = Hotspots();
    if (c.spot.width == 0) {
      EXPECT_EQ(spots.size(), 0U) << c.link;
      EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1)) << c.link;
    } else {
      ASSERT_EQ(spots.size(), 1U) << c.link;
      EXPECT_EQ(BoxOf(*spots[0]), c.spot) << c.link;
    }
    EXPECT_EQ(log_.lines.size(), c.lines) << c.link << "\n" << log_.Text();
    // The slide is registered whether or not a hotspot was made.
    EXPECT_EQ(slide_->Name(), LinkSlideName()) << c.link;
    std::wstring expected = L"1" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter;
    if (!spots.empty()) expected += spots[0]->Name() + kDelimiter;
    EXPECT_EQ(store_.ReturnLinks().back(), expected) << c.link;
  }
}

TEST_F(DiagramPlacementTest, OnlyASlideWithLinkFieldsIsRegistered) {
  Prepare({0, 0, 200, 100});
  const std::wstring before = slide_->Name();
  ASSERT_TRUE(Place(AddRecord(L"200", L"100", {})));
  EXPECT_EQ(slide_->Name(), before);
  EXPECT_EQ(store_.ReturnLinks().size(), 1U);
  EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1));

  Prepare({0, 0, 200, 100});
  ASSERT_TRUE(Place(AddRecord(L"200", L"100", {L"S1,1,2", L"S2;1;1;9;9"})));
  EXPECT_EQ(slide_->Shapes().Count(), 1);
  ASSERT_EQ(store_.ReturnLinks().size(), 2U);
  EXPECT_EQ(store_.ReturnLinks()[1],
            L"2" + std::wstring(kDelimiter) + LinkSlideName() + kDelimiter);
  EXPECT_EQ(log_.lines, std::vector<std::wstring>{});
}

TEST_F(DiagramPlacementTest, AFailedInsertionIsLoggedAndTheHotspotsStillCome) {
  struct Case {
    std::vector<std::wstring> links;
    int shapes;
  };
  const std::vector<Case> cases = {{{L"S1,10,10,60,60"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare({0, 0, 200, 100});
    const std::wstring missing = temp_.Path("case/gone.png");
    ASSERT_TRUE(Place(AddRecord(L"200", L"100", c.links, missing)));
    ASSERT_EQ(slide_->Shapes().Count(), c.shapes);
    EXPECT_EQ(slide_->Shapes().Find(L"Diagram"), nullptr);
    if (c.shapes > 0) {
      EXPECT_EQ(placeholder_, &slide_->Shapes().Item(1));
      EXPECT_EQ(BoxOf(*placeholder_), (Rect{10, 10, 50, 50}));
    } else {
      EXPECT_EQ(placeholder_, nullptr);
    }
    ASSERT_EQ(log_.lines.size(), 1U) << log_.Text();
    EXPECT_EQ(log_.lines[0].rfind(std::wstring(kPrefix) + L"1001 (vexslide) ", 0), 0U)
        << log_.Text();
  }
}

TEST_F(DiagramPlacementTest, AZeroSizedBoxTakesTheUnframedImageAsItIs) {
  struct Case {
    const wchar_t* text;
    Rect box;
    bool logged;
  };
  const std::vector<Case> cases = {
      {L"Crop", {30, 40, 0, 100}, true},
      {L"Resize", {30, 40, 200, 0}, true},
      {L"<Pictrane>Frame_Text</Pictrane>", {30, 40, 0, 0}, true},
      {L"", {30, 40, 0, 100}, false},
  };
  for (const Case& c : cases) {
    log_.lines.clear();
    Prepare(c.box, c.text);
    ASSERT_TRUE(Place(AddRecord(L"400", L"300", {}))) << c.text;
    ASSERT_EQ(slide_->Shapes().Count(), 1) << c.text;
    vex::Shape& picture = slide_->Shapes().Item(1);
    EXPECT_EQ(picture.Type(), vex::kShapePicture) << c.text;
    EXPECT_EQ(BoxOf(picture), c.box) << c.text;
    const std::vector<std::wstring> lines = {
        std::wstring(kPrefix) + L"1006 (vexslide) The placeholder Diagram has no width or " +
        L"height; the diagram " + picture_ + L" is placed without its frame. 0"};
    EXPECT_EQ(log_.lines, c.logged ? lines : std::vector<std::wstring>{}) << c.text;
  }
}

}  // namespace
