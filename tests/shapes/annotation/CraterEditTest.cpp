// The crater's editing through its own handlers: the attribute commands and what they record,
// typing a label, the label popup and which label a double click edits, the context menu, and
// the handle drags of the depth and of a dimension line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/TextEntry.h"
#include "model/shape/DragTracker.h"
#include "model/shape/LabelText.h"
#include "model/shape/ShapeEditorFixture.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/annotation/Crater.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_annotation_crater_edit_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Stands in for the text popup: it notes what it was asked and answers at once, so a double click
// can be tested without a window. The answer is given in full whatever the limit, which leaves any
// cutting to the crater.
class ScriptedPopup : public TextEntryPopup {
 public:
  explicit ScriptedPopup(std::wstring answer) : answer_(std::move(answer)) {}
  bool Run(EditorWindow* /*window*/, const fw::Point& clientPoint, std::wstring& text,
           int limit) override {
    points.push_back(clientPoint);
    // The text is both input and output, so the offered value has to be kept before the answer
    // overwrites it.
    offered.push_back(text);
    limits.push_back(limit);
    text = answer_;
    return true;
  }
  std::vector<fw::Point> points;
  std::vector<std::wstring> offered;
  std::vector<int> limits;

 private:
  std::wstring answer_;
};

class CraterEditTest : public test::ShapeEditorTest<kCrater> {
 protected:
  // Twips of real length, so that half a point is 10 units.
  CraterEditTest() : ShapeEditorTest(1, 1) {
    // One inch of 1440 units makes a point 20 units, so the width limits of half a point and ten
    // points become 10 and 200. The scale is replaced in the constructor, before the base SetUp
    // runs.
    scale_ = kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
  }
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // The point unit's names for the width limits; other strings as "#id".
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 6648) return L"PT|PTS|POINT";
      return L"#" + std::to_wstring(id);
    });
    auto owned = std::make_unique<kCrater>(-1000, 500, 1000, -500, 400.0);
    // The layer takes ownership in the next statement, so the plain pointer is taken first and is
    // valid only while the layer keeps the shape.
    crater_ = owned.get();
    layer_->AddShape(std::move(owned), 0);
    machine_ = Machine();
    machine_->PushPath(crater_->Qry_Id());
  }
  void TearDown() override {
    // The installed popup is shared beyond this fixture, so it is removed here; otherwise a later
    // test would still get this one's scripted answer.
    TextEntryPopup::Install(nullptr);
    ShapeEditorTest::TearDown();
  }
  // Calls the crater's handler directly, without the drawing or its history. The meaning of v and
  // c depends on the command: SETCUSTOMTEXT takes the label's index in v, LINEWIDTH the width in
  // v, and CUSTOMCOLORSET the colour in v and the line it belongs to in c.
  int Attrib(const wchar_t* command, const std::wstring& text, std::int32_t v, std::int32_t c) {
    event_shapeAttrib event(&context_, command, L"", text, L"", v, c, nullptr);
    return crater_->Exec_shapeAttrib(event, *machine_);
  }
  void Type(int code) {
    event_keyboard event(&context_, event_keyboard::kCharacter, code, 1, 0);
    crater_->Ntfy_keyboard(event, *machine_);
  }
  void DoubleClick(const SPoint& at) {
    event_mouse event(&context_, 3, 0, at, at);
    crater_->Ntfy_mouseClick(event, *machine_);
  }
  // Counts what the handlers have recorded on the machine so far. Setting a label directly on the
  // crater records nothing, so tests can prepare labels freely; those that loop over cases clear
  // the list first.
  std::size_t Commands() const { return machine_->Commands().size(); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kCrater* crater_ = nullptr;
  std::unique_ptr<kCmdMachine> machine_;
};

TEST_F(CraterEditTest, SetCustomTextSetsALabelCutToTheLimitAndGivesTheCraterAStar) {
  EXPECT_EQ(crater_->Qry_Text(), L"");
  // The command word is matched in either case, as the capitals further down show. Fifteen
  // characters are cut to ten, and the label and the star together make one command.
  Attrib(L"setcustomtext", L"123456789012345", 1, 0);
  EXPECT_EQ(crater_->LabelText(1), L"1234567890");
  EXPECT_EQ(crater_->Qry_Text(), L"*");
  ASSERT_EQ(Commands(), 1u);
  // The same text again changes nothing.
  Attrib(L"SETCUSTOMTEXT", L"1234567890", 1, 0);
  // The text sent now equals the label after cutting, so the comparison finds no change and the
  // count stays at 1.
  EXPECT_EQ(Commands(), 1u);
}

TEST_F(CraterEditTest, SetCustomTextOutsideTheThreeLabelsChangesNothing) {
  const auto before = test::WriteObjectRecord(*crater_);
  for (int index : {-1, 3, 1000}) {
    // The handler returns 1 for an index out of range too, so the return value does not tell
    // whether a label changed; the command count and the stored record do.
    EXPECT_EQ(Attrib(L"SETCUSTOMTEXT", L"5", index, 0), 1) << index;
  }
  EXPECT_EQ(Commands(), 0u);
  EXPECT_EQ(test::WriteObjectRecord(*crater_), before);
}

TEST_F(CraterEditTest, TypingAVisibleAsciiCharacterStartsLabelZeroOnly) {
  const struct {
    const char* name;
    std::wstring label0;
    int code;
    std::wstring want;
  } cases[] = {
      {"digit", L"", L'5', L"5"},
      {"blank", L"", L' ', L""},
      {"letter outside ASCII", L"", 0xE9, L""},
      {"control", L"", 0x0D, L""},
      {"label already set", L"7", L'5', L"7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    crater_->SetLabelText(0, c.label0);
    // The crater's own text is emptied because an earlier case may have left a star or a typed
    // character there, and the last check expects exactly the one character of this case.
    if (ksText* text = crater_->GetStyle().Qry_Text()) text->SetText(L"");
    machine_->Commands().clear();
    Type(c.code);
    EXPECT_EQ(crater_->LabelText(0), c.want);
    // One command is recorded whichever way the character goes, into label 0 or into the crater's
    // own text.
    EXPECT_EQ(Commands(), 1u);
    // The common handling types into the crater's own text instead.
    if (c.want == c.label0) EXPECT_EQ(crater_->Qry_Text(), std::wstring(1, c.code));
  }
}

TEST_F(CraterEditTest, ADoubleClickEditsTheNearestLineLabelThroughThePopup) {
  // The dimension lines lie on the axes and the depth line runs into the lower left quarter, clear
  // of both. The point (300, 300) is thus 300 from each dimension line but about 424 from the
  // centre, the nearest point of the depth line, and the tie goes to the lower index.
  crater_->SetAngles(0.0, kPi / 2, 5 * kPi / 4);
  const SPoint onDepth = crater_->DepthLine()->Qry_MidPoint();
  const struct {
    const char* name;
    SPoint at;
    int label;
  } cases[] = {
      // Equal distances to both dimension lines: label 0.
      {"between the dimension lines", SPoint(300, 300), 0},
      {"near the second line", SPoint(10, 300), 1},
      {"near the first line", SPoint(300, 10), 0},
      {"at the depth line", onDepth, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new popup for each case starts with empty lists, so one entry in offered means that this
    // double click opened it exactly once.
    auto popup = std::make_shared<ScriptedPopup>(L"2.25 metres");
    TextEntryPopup::Install(popup);
    for (int k = 0; k < 3; ++k) crater_->SetLabelText(k, L"");
    machine_->Commands().clear();
    DoubleClick(c.at);
    ASSERT_EQ(popup->offered.size(), 1u);
    EXPECT_EQ(popup->limits[0], 10);
    // Cut to the limit.
    EXPECT_EQ(crater_->LabelText(c.label), L"2.25 metre");
    EXPECT_EQ(Commands(), 1u);
  }
}

TEST_F(CraterEditTest, APopupThatKeepsTheTextRecordsNothing) {
  crater_->SetLabelText(0, L"3 m");
  // No popup is installed in this test, so the double click has nothing to supply a new text and
  // the label must stay as it is.
  DoubleClick(SPoint(300, 300));
  EXPECT_EQ(crater_->LabelText(0), L"3 m");
  EXPECT_EQ(Commands(), 0u);
}

TEST_F(CraterEditTest, LineWidthIsHeldBetweenHalfAPointAndTenPoints) {
  std::int32_t half = 0;
  std::int32_t ten = 0;
  ASSERT_TRUE(scale_.ParseLengthText(L".5 PT", half));
  ASSERT_TRUE(scale_.ParseLengthText(L"10 PT", ten));
  ASSERT_EQ(half, 10);
  ASSERT_EQ(ten, 200);
  const struct {
    std::int32_t asked;
    std::int32_t want;
  } cases[] = {{0, half}, {ten + 100, ten}, {(half + ten) / 2, (half + ten) / 2}};
  // The widths asked for are 0, 300 and 105, which become 10, 200 and 105. Each differs from the
  // width before it, hence three commands; asking for 105 again afterwards adds none.
  for (const auto& c : cases) {
    Attrib(L"LINEWIDTH", L"", c.asked, 0);
    EXPECT_EQ(crater_->GetStyle().LineWeightLu, c.want) << c.asked;
  }
  EXPECT_EQ(Commands(), 3u);
  Attrib(L"LINEWIDTH", L"", (half + ten) / 2, 0);
  EXPECT_EQ(Commands(), 3u);
}

TEST_F(CraterEditTest, CustomColorSetChangesOnlyAColourNotInPlace) {
  // The first two calls repeat the colours a new crater already has, and the third names a line
  // that does not exist, so none of them records a command.
  Attrib(L"CUSTOMCOLORSET", L"", 255, 0);
  Attrib(L"CUSTOMCOLORSET", L"", 0xFFFF, 1);
  Attrib(L"CUSTOMCOLORSET", L"", 0x00FF00, 9);
  EXPECT_EQ(Commands(), 0u);
  Attrib(L"CUSTOMCOLORSET", L"", 0x00FF00, 0);
  Attrib(L"CUSTOMCOLORSET", L"", 0xFF0000, 1);
  // A value of -1 is accepted and stored as it stands, not refused as out of range.
  Attrib(L"CUSTOMCOLORSET", L"", -1, 2);
  EXPECT_EQ(Commands(), 3u);
  EXPECT_EQ(crater_->Qry_KindColor(0), 0x00FF00);
  EXPECT_EQ(crater_->DimLineColour(), 0xFF0000);
  EXPECT_EQ(crater_->DepthLineColour(), -1);
}

TEST_F(CraterEditTest, TheRightButtonGivesTheCratersMenu) {
  event_mouse event(&context_, event_mouse::kRightUp, 0, SPoint(5, 6), SPoint(5, 6));
  EXPECT_EQ(crater_->Ntfy_mouseClick(event, *machine_), 1);
  EXPECT_EQ(context_.popupMenu, 2640u);
  EXPECT_EQ(context_.popupPoint, SPoint(5, 6));
}

// Grabs the handle at the point and drags it there.
void DragHandle(kCrater& crater, SDC& dc, const SPoint& grab, const SPoint& to) {
  // Dropping the cache makes the grab work with handles for the present geometry, and the grab
  // must succeed before DragOffset can act. The point given to DragOffset is the pointer's target,
  // not a difference. The tracker is removed at the end so that the next drag starts afresh.
  crater.GetStyle().RemoveHandleCache();
  ASSERT_EQ(crater.Qry_HandleGrab(grab, &dc), 1);
  crater.DragOffset(to);
  crater.GetStyle().RemoveDragTracker();
}

TEST_F(CraterEditTest, DraggingTheDepthHandleStraightDownGivesTheAngleAndTheDistance) {
  auto owned = std::make_unique<kCrater>(-500, 500, 500, -500, 100.0);
  kCrater& circle = *owned;
  circle.SetAngles(0.0, kPi / 2, kPi / 4);
  // The target lies 700 below the centre, outside the circle's radius of 500, so the depth is not
  // held to the rim. In a circle no scaling of the axes affects the angle, which is simply
  // straight down.
  DragHandle(circle, *sdc_, circle.DepthLine()->Qry_StartPoint(), SPoint(0, -700));
  EXPECT_NEAR(circle.DepthAngle(), 3 * kPi / 2, 1e-6);
  EXPECT_EQ(circle.Depth(), 700.0);
  EXPECT_EQ(circle.DepthLine()->Qry_StartPoint(), SPoint(0, -700));
}

TEST_F(CraterEditTest, DraggingADimensionHandleSetsTheAngleOfTheCircleTheEllipseMapsTo) {
  // 2000 x 1000: the pointer at (1000, 1000) lies at 63.4 degrees in the circle, 45 raw.
  crater_->SetAngles(0.0, kPi / 2, 3 * kPi / 2);
  crater_->GetStyle().RemoveHandleCache();
  // The handle points are optional values filled in by this call, so it has to come before they
  // are read.
  crater_->PlaceHandlePoints(*sdc_);
  ASSERT_TRUE(crater_->DimHandlePoint1().has_value());
  DragHandle(*crater_, *sdc_, *crater_->DimHandlePoint1(), SPoint(1000, 1000));
  EXPECT_NEAR(crater_->DimAngle1(), std::atan2(1000.0, 500.0), 1e-6);
  EXPECT_EQ(crater_->DimAngle2(), kPi / 2);
  crater_->PlaceHandlePoints(*sdc_);
  ASSERT_TRUE(crater_->DimHandlePoint2().has_value());
  DragHandle(*crater_, *sdc_, *crater_->DimHandlePoint2(), SPoint(-1000, 500));
  // The pointer at (-1000, 500) becomes (-500, 500) once x is halved to turn the ellipse into a
  // circle, which gives 135 degrees. The handles were placed again first because the previous drag
  // had changed the crater.
  EXPECT_NEAR(crater_->DimAngle2(), kPi - std::atan2(500.0, 500.0), 1e-6);
}

}  // namespace
}  // namespace shapes_annotation_crater_edit_test
