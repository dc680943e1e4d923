// Scripts through the layer's input as the editor window sends it: the crater tool places a
// crater by an ellipse drag with its depth three quarters of the height; the attribute words,
// typed digits, the popup's text and the drags of the rotation handle (snapping to right
// angles), both dimension handles, the depth handle (snapping to the centre's axes) and a frame
// bar are one action each, whose undo restores the stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/cmd/TextEntry.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/ShapeClasses.h"
#include "shapes/annotation/Crater.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_annotation_crater_script_test {
namespace {

// Passed as the key state while the button is held, during the press and the moves; the release
// passes 0.
constexpr int kLeft = key_flags::kLeftButton;
constexpr double kPi = std::numbers::pi;

// Answers each request with the same text and counts the requests, so a test can tell that a
// double click opened the popup exactly once.
class StubPopup : public TextEntryPopup {
 public:
  explicit StubPopup(std::wstring answer) : answer_(std::move(answer)) {}
  bool Run(EditorWindow* /*window*/, const fw::Point& /*point*/, std::wstring& text,
           int /*limit*/) override {
    ++runs;
    text = answer_;
    return true;
  }
  int runs = 0;

 private:
  std::wstring answer_;
};

// Centre, size, rotation, angles and depth.
std::string Geometry(const kCrater& c) {
  const cfEllip& e = c.Ellipse();
  // The stream writes doubles with its default six significant digits, so two geometries compare
  // equal when they agree to that precision. Labels and colours are left out.
  std::ostringstream out;
  out << e.Qry_CenterPoint().x << "," << e.Qry_CenterPoint().y << " " << e.Qry_Width() << "x"
      << e.Qry_Height() << " r" << e.Qry_Rotation() << " " << c.DimAngle1() << " " << c.DimAngle2()
      << " " << c.DepthAngle() << " " << c.Depth();
  return out.str();
}

class CraterScriptTest : public test::LayerMouseFixture {
 protected:
  CraterScriptTest() : LayerMouseFixture(400) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    // The file sets the rotation snap to 5 degrees, and the path is given before the settings
    // object is made.
    fw::Profile::SetPath(
        tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n[Snap]\nRotationDegrees=5\n"));
    settings_ = std::make_unique<CKVSettings>();
  }
  void TearDown() override {
    TextEntryPopup::Install(nullptr);
    LayerMouseFixture::TearDown();
  }
  // A selected crater of 160 x 100 about (200, 200), depth 60, the dimension lines across at 0
  // and 90 degrees.
  kCrater* AddSelectedCrater() {
    // The depth line points straight down from the centre and is 60 long, so its handle is at
    // (200, 140), 10 below the ellipse's lower edge at 150.
    auto owned = std::make_unique<kCrater>(120, 250, 280, 150, 60.0);
    owned->SetAngles(0.0, kPi / 2, 3 * kPi / 2);
    kCrater* crater = owned.get();
    layer_->AddShape(std::move(owned), 0);
    layer_->Manager().Select(*crater);
    // The handles are dropped and placed again for the final angles. The drag cases dereference
    // the optional handle points without a check, so these must be filled before the crater is
    // returned.
    crater->GetStyle().RemoveHandleCache();
    crater->PlaceHandlePoints(*dc_);
    return crater;
  }
  void Attrib(kCrater& crater, const wchar_t* word, const std::wstring& text, std::int32_t v,
              std::int32_t c) {
    event_shapeAttrib event(&context_, word, L"", text, L"", v, c, nullptr);
    // The event goes through the drawing with the path of layer and crater, not straight to the
    // shape, so that the change reaches the history and can be undone.
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), crater.Qry_Id()});
  }
  void Type(int code) {
    event_keyboard event(&context_, event_keyboard::kCharacter, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  // Sends a whole drag: press, a move to the halfway point, a move to the target and the release
  // there. From (100, 100) to (260, 220) the first move goes to (180, 160). The press point is
  // passed with each event.
  void Press(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    Mouse(event_mouse::kMove, kLeft,
          SPoint(from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2), from);
    Mouse(event_mouse::kMove, kLeft, to, from);
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }
};

TEST_F(CraterScriptTest, TheToolPlacesACraterByAnEllipseDragAsOneAction) {
  EXPECT_TRUE(layer_->Qry_CmdEnabled(layer_cmd::kToolBlastCrater, nullptr));
  // The bytes and the action count are taken before the tool is chosen, so choosing it and
  // dragging must add up to a single action.
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(layer_cmd::kToolBlastCrater);
  auto* tool = dynamic_cast<kCrater*>(layer_->Qry_ToolShape());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Qry_Text(), L"*");
  Press(SPoint(100, 100), SPoint(260, 220));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  kCrater* crater = LastShape<kCrater>();
  ASSERT_NE(crater, nullptr);
  const std::int32_t h = crater->Ellipse().Qry_Height();
  EXPECT_GT(h, 0);
  EXPECT_GT(crater->Ellipse().Qry_Width(), 0);
  // The product is divided as integers before the conversion, so the expected depth is a whole
  // number: a height of 150 would give 112, not 112.5.
  EXPECT_EQ(crater->Depth(), static_cast<double>(h * 3 / 4));
  ASSERT_NE(crater->DepthLine(), nullptr);
  ExpectOneUndoableAction(before, actions);
}

TEST_F(CraterScriptTest, AClickWithoutADragPlacesNoCrater) {
  Command(layer_cmd::kToolBlastCrater);
  // Counted after the tool command, so only the click itself could raise the number. The press and
  // the release share one point, with no move between them.
  const std::size_t actions = Actions();
  Mouse(event_mouse::kLeftDown, kLeft, SPoint(100, 100), SPoint(100, 100));
  Mouse(event_mouse::kLeftUp, 0, SPoint(100, 100), SPoint(100, 100));
  EXPECT_EQ(LastShape<kCrater>(), nullptr);
  EXPECT_EQ(Actions(), actions);
}

TEST_F(CraterScriptTest, OnAnAnnotatedImageTheToolTakesTheCraterToolsLineWidth) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    // This string is the first part of the setting's name used below, "Crater
    // Tool_LinewidthTwips", so the two must stay the same.
    if (id == 5097) return L"Crater Tool";
    return L"#" + std::to_wstring(id);
  });
  const auto start = [&] {
    event_cmd event(&context_, layer_cmd::kToolBlastCrater);
    // The event is built here and not through Command because this text has to be set on it before
    // it is sent.
    event.texts[2] = L"1";
    drawing_->Exec_EditorCommand(event);
    auto* tool = dynamic_cast<kCrater*>(layer_->Qry_ToolShape());
    EXPECT_NE(tool, nullptr);
    // A missing tool gives -1, so the width comparison fails and no null pointer is followed.
    return tool != nullptr ? tool->GetStyle().LineWeightLu : -1;
  };
  // 40 twips without a setting; the setting's twips when there is one.
  EXPECT_EQ(start(), drawing_->Qry_Scale().LuToRealRounded(40));
  ASSERT_TRUE(setting::kAttachmentToolStyle.Set(L"Crater Tool_LinewidthTwips", 120));
  // Calling start again issues the tool command anew, and the new tool takes its width from the
  // setting just stored. Both expected widths are converted from twips by the drawing's own scale.
  EXPECT_EQ(start(), drawing_->Qry_Scale().LuToRealRounded(120));
}

TEST_F(CraterScriptTest, AttributeWordsTypingAndThePopupAreOneActionEach) {
  auto popup = std::make_shared<StubPopup>(L"9.5");
  TextEntryPopup::Install(popup);
  kCrater* crater = AddSelectedCrater();
  const struct {
    const char* name;
    std::function<void()> step;
    std::function<bool()> done;
  } steps[] = {
      {"SETCUSTOMTEXT", [&] { Attrib(*crater, L"SETCUSTOMTEXT", L"4 m", 1, 0); },
       [&] { return crater->LabelText(1) == L"4 m"; }},
      {"CUSTOMCOLORSET", [&] { Attrib(*crater, L"CUSTOMCOLORSET", L"", 0x00FF00, 2); },
       [&] { return crater->DepthLineColour() == 0x00FF00; }},
      {"LINEWIDTH", [&] { Attrib(*crater, L"LINEWIDTH", L"", 6, 0); },
       [&] { return crater->GetStyle().LineWeightLu != 0; }},
      {"typed digit", [&] { Type(L'7'); }, [&] { return crater->LabelText(0) == L"7"; }},
  };
  // The steps run in order on one crater, each with its own bytes and action count taken just
  // before it. The typed digit reaches label 0 only because that label is still empty; the first
  // step fills label 1.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    s.step();
    EXPECT_TRUE(s.done());
    ExpectOneUndoableAction(before, actions);
  }
}

TEST_F(CraterScriptTest, ThePopupsTextOnADoubleClickIsOneAction) {
  auto popup = std::make_shared<StubPopup>(L"9.5");
  TextEntryPopup::Install(popup);
  kCrater* crater = AddSelectedCrater();
  // The fixture's depth line points straight down and so lies on the second dimension line, which
  // would leave a click there equally near to both. At 225 degrees its midpoint is clear of the
  // dimension lines, and label 2 is the one edited.
  crater->SetAngles(0.0, kPi / 2, 5 * kPi / 4);
  const SPoint at = crater->DepthLine()->Qry_MidPoint();
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Mouse(3, 0, at, at);
  EXPECT_EQ(popup->runs, 1);
  ASSERT_NE(LastShape<kCrater>(), nullptr);
  EXPECT_EQ(LastShape<kCrater>()->LabelText(2), L"9.5");
  ExpectOneUndoableAction(before, actions);
}

TEST_F(CraterScriptTest, HandleDragsAreOneActionEach) {
  const SPoint centre(200, 200);
  struct Case {
    const char* name;
    std::function<SPoint(const kCrater&)> grab;
    SPoint to;
    std::function<void(const kCrater&)> check;
  };
  // The targets are chosen slightly off where snapping applies: (203, 300) is about 88.3 degrees
  // from the centre and must turn to 90. The second dimension target (140, 250) is (-60, 50) from
  // the centre, or (-37.5, 50) in the circle, about 127 degrees and so past the right angle
  // checked.
  const Case cases[] = {
      {"rotation, snapped to a right angle",
       [](const kCrater& c) { return *c.RotationHandlePoint(); }, SPoint(203, 300),
       [](const kCrater& c) {
         // The remainder brings the difference into the range from -pi to pi, so a rotation stored
         // a full turn away, such as -270 degrees, passes as well.
         EXPECT_NEAR(std::remainder(c.Ellipse().Qry_Rotation() - kPi / 2, 2 * kPi), 0.0, 1e-6);
       }},
      {"first dimension line", [](const kCrater& c) { return *c.DimHandlePoint1(); },
       // (60, 60) from the centre is (37.5, 60) in the circle of the 160 x 100 ellipse.
       SPoint(260, 260),
       [](const kCrater& c) { EXPECT_NEAR(c.DimAngle1(), std::atan2(60.0, 37.5), 0.01); }},
      {"second dimension line", [](const kCrater& c) { return *c.DimHandlePoint2(); },
       SPoint(140, 250), [](const kCrater& c) { EXPECT_GT(c.DimAngle2(), kPi / 2); }},
      {"depth, snapped to the vertical",
       [](const kCrater& c) { return c.DepthLine()->Qry_StartPoint(); }, SPoint(202, 100),
       [&](const kCrater& c) {
         EXPECT_NEAR(c.DepthAngle(), 3 * kPi / 2, 1e-6);
         // The pointer at (202, 100) is about 100.02 from the centre. An exact depth of 100 shows
         // that the point is put on the vertical before the distance is taken.
         EXPECT_EQ(c.Depth(), 100.0);
       }},
      {"frame bar",
       [](const kCrater& c) {
         // The middle of the side between two neighbouring corners is where that side's bar is
         // grabbed.
         const auto& k = c.Ellipse().Frame().Rect().corners;
         return SPoint((k[1].x + k[2].x) / 2, (k[1].y + k[2].y) / 2);
       },
       SPoint(0, 0),
       [](const kCrater& c) {
         // Dragged 20 outward, the side's axis grows and the other stays.
         const std::int32_t w = c.Ellipse().Qry_Width();
         const std::int32_t h = c.Ellipse().Qry_Height();
         // The corner order does not say which axis the side belongs to, so either dimension may
         // grow, provided the other keeps its size. The depth is an absolute length and does not
         // follow the frame.
         EXPECT_TRUE((w > 160 && h == 100) || (h > 100 && w == 160)) << w << " x " << h;
         EXPECT_EQ(c.Depth(), 60.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with an empty layer and an empty history, so the undo below can only take
    // back this case's drag.
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    kCrater* crater = AddSelectedCrater();
    const SPoint from = c.grab(*crater);
    // A bar is dragged outward by 20 along its own direction from the centre.
    SPoint to = c.to;
    // A target of (0, 0) marks the frame bar case, whose real target depends on where the bar
    // lies.
    if (to == SPoint(0, 0)) {
      // Dividing the offset by its own size leaves its sign, and the lower bound of 1 avoids a
      // division by zero when the bar is level with the centre. A bar at (280, 200) gives 80 / 80
      // * 20 = 20 in x and 0 in y, so the target is (300, 200).
      to = SPoint(from.x + (from.x - centre.x) / std::max(1, std::abs(from.x - centre.x)) * 20 *
                               (from.x != centre.x),
                  from.y + (from.y - centre.y) / std::max(1, std::abs(from.y - centre.y)) * 20 *
                               (from.y != centre.y));
    }
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Press(from, to);
    // The crater is looked up in the layer after the drag, and again after the redo, instead of
    // relying on the pointer from before.
    kCrater* dragged = LastShape<kCrater>();
    ASSERT_NE(dragged, nullptr);
    c.check(*dragged);
    EXPECT_EQ(Actions(), actions + 1);
    // The drawn ellipse keeps its refined trace step in the record; the geometry is compared.
    const std::string after = Geometry(*dragged);
    Undo();
    // Undo has to restore the exact bytes, while redo is held only to the geometry string taken
    // after the drag.
    EXPECT_EQ(Bytes(), before);
    Redo();
    ASSERT_NE(LastShape<kCrater>(), nullptr);
    EXPECT_EQ(Geometry(*LastShape<kCrater>()), after);
  }
}

}  // namespace
}  // namespace shapes_annotation_crater_script_test
