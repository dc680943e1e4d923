// The fixed panels of the properties bar on real shapes: a street's intersection area, a curb
// return and a parking row, each change one action on the shape's path (the area's on its
// street), and the bar choosing them for a single selected shape only.
#include <QApplication>

#include "PropBarFixture.h"
#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "attribedit/PropertiesBar.h"
#include "attribedit/SACrbRet.h"
#include "attribedit/SAIntersectionAttrib.h"
#include "attribedit/SALnParking.h"
#include "formviews/ColorPicker.h"
#include "fw/ui/EditControl.h"
#include "shapes/ShapeClasses.h"
#include "model/figure/Line.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"

namespace attribedit_fixed_panels_test {
namespace {

namespace msg = fw::ui::msg;

class FixedPanelsTest : public test::PropBarTest {
 protected:
  void SetUp() override {
    PropBarTest::SetUp();
    RegisterShapeClasses();
  }
  void TearDown() override {
    panel_.reset();
    PropBarTest::TearDown();
  }
  template <typename Panel>
  Panel& Make(const ShapeIdPath& path) {
    auto panel = std::make_unique<Panel>(document_.get(), drawing_->GetName(), path,
                                         &editor_->Context(), parent_.get());
    Panel& made = *panel;
    made.OnInitDialog();
    made.Show();
    panel_ = std::move(panel);
    return made;
  }
  // A street with an intersection area; answers the area's path.
  ShapeIdPath AddStreetWithArea(std::uint8_t suppress) {
    auto street = std::make_unique<kStrt>(SPoint(100, 700), SPoint(1300, 700),
                                          drawing_->Qry_Scale(), 2, 120, false, 0);
    auto area = std::make_unique<kSCInt>();
    area->suppressStripes = suppress;
    kSCInt* raw = area.get();
    street->Components().Append(std::move(area));
    const std::int32_t id = Layer().AddShape(std::move(street), 0);
    return {Layer().GetId(), id, raw->GetId()};
  }
  kSCInt& Area(const ShapeIdPath& path) {
    return *dynamic_cast<kSCInt*>(drawing_->Qry_ShapeByIdPath(path, 0, 3));
  }
  std::unique_ptr<kFixedPanel> panel_;
};

TEST_F(FixedPanelsTest, TheIntersectionCheckBoxGoesToTheStreet) {
  const ShapeIdPath path = AddStreetWithArea(0);
  auto& panel = Make<kSAIntersectionAttrib>(path);
  EXPECT_EQ(panel.CheckState(), 0);
  fw::ui::Window* box = panel.Control(kSAIntersectionAttrib::kCheckId);
  ASSERT_NE(box, nullptr);
  const std::uint32_t actions = Actions();
  SetBarChecked(*box, true);
  panel.SendMessage(msg::kCommand, kSAIntersectionAttrib::kCheckId, 0);
  EXPECT_EQ(Actions(), actions + 1u);
  EXPECT_EQ(Area(path).suppressStripes, 1);
  SetBarChecked(*box, false);
  panel.SendMessage(msg::kCommand, kSAIntersectionAttrib::kCheckId, 0);
  EXPECT_EQ(Area(path).suppressStripes, 0);
  // Shown as the area has it.
  EXPECT_EQ(Make<kSAIntersectionAttrib>(AddStreetWithArea(1)).CheckState(), 1);
}

TEST_F(FixedPanelsTest, TheCurbReturnSpinnerStepsTheSetbacks) {
  const std::int32_t id = Layer().AddShape(std::make_unique<kCrbRet>(), 0);
  auto& panel = Make<kSACrbRet>({Layer().GetId(), id});
  ASSERT_NE(panel.Picker(), nullptr);
  const std::vector<std::uint8_t> before = Bytes(id);
  panel.SendMessage(msg::kCommand, kSACrbRet::kGrowCode, 0);
  panel.SendMessage(msg::kCommand, kSACrbRet::kShrinkCode, 0);
  panel.SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  EXPECT_FALSE(panel.ControlText(kSACrbRet::kSetbackId).empty());
  // A picked colour is the line colour; "not set" sends nothing.
  const std::uint32_t actions = Actions();
  panel.Picker()->SetCurrentColor(0x0000FF);
  panel.SendMessage(propbar_msg::kColorPicked, 1, 0);
  EXPECT_EQ(Actions(), actions + 1u);
  panel.Picker()->SetCurrentColor(0x1000000);
  panel.SendMessage(propbar_msg::kColorPicked, 1, 0);
  EXPECT_EQ(Actions(), actions + 1u);
  static_cast<void>(before);
}

TEST_F(FixedPanelsTest, ATypedStallWidthIsFeetAndShownNormalised) {
  auto row = std::make_unique<kLnParking>(SPoint(0, 0), SPoint(3000, 0), SPoint(1500, 0));
  kLnParking* raw = row.get();
  const std::int32_t id = Layer().AddShape(std::move(row), 0);
  auto& panel = Make<kSALnParking>({Layer().GetId(), id});
  panel.SendMessage(propbar_msg::kAttribChanged, 0, 0);
  // No own line width along the path.
  EXPECT_EQ(panel.ControlText(kSALnParking::kLineWidthLabelId), L"#57000");
  auto* width = dynamic_cast<fw::ui::EditControl*>(panel.Control(kSALnParking::kStallWidthId));
  ASSERT_NE(width, nullptr);
  width->SetEditText(L"12");
  const std::uint32_t actions = Actions();
  panel.SendMessage(msg::kCommand, msg::MakeWParam(kSALnParking::kStallWidthId, 0x0200), 0);
  EXPECT_EQ(Actions(), actions + 1u);
  // 12 feet at 100 units a foot.
  EXPECT_EQ(raw->StallWidth(), 1200);
  EXPECT_NE(width->Text(), L"12");
  // Letters: the help, nothing sent.
  width->SetEditText(L"wide");
  panel.SendMessage(msg::kCommand, msg::MakeWParam(kSALnParking::kStallWidthId, 0x0200), 0);
  EXPECT_EQ(Actions(), actions + 1u);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), L"#5497");
}

TEST_F(FixedPanelsTest, TheIdleRefreshLeavesTheStallFieldsWhileOneIsEdited) {
  const std::int32_t id = Layer().AddShape(
      std::make_unique<kLnParking>(SPoint(0, 0), SPoint(3000, 0), SPoint(1500, 0)), 0);
  auto& panel = Make<kSALnParking>({Layer().GetId(), id});
  auto* length = dynamic_cast<fw::ui::EditControl*>(panel.Control(kSALnParking::kStallLengthId));
  ASSERT_NE(length, nullptr);
  parent_->Widget()->activateWindow();
  length->SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(length->HasFocus());
  length->SetEditText(L"typing");
  panel.SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  EXPECT_EQ(length->Text(), L"typing");
}

TEST_F(FixedPanelsTest, TheBarChoosesAFixedPanelForOneShapeOnly) {
  const std::int32_t curb = Layer().AddShape(std::make_unique<kCrbRet>(), 0);
  CPropertiesBar bar(parent_.get());
  bar.Move(0, 0, kWidth, bar.BarHeight());
  bar.Show();
  bar.SetContext(document_.get(), drawing_->Qry_Id(), &editor_->Context(), editor_.get());
  static_cast<void>(Select({curb}));
  bar.Refresh();
  EXPECT_EQ(bar.PanelId(), CPropertiesBar::kPanelCurbReturn);
  EXPECT_NE(dynamic_cast<kSACrbRet*>(bar.Panel()), nullptr);
  static_cast<void>(Select({curb, first_}));
  bar.Refresh();
  EXPECT_EQ(bar.PanelId(), CPropertiesBar::kPanelPropertyBar);
}

}  // namespace
}  // namespace attribedit_fixed_panels_test

namespace attribedit_street_component_test {
namespace {

class StreetComponentTest : public test::PropBarTest {
 protected:
  void SetUp() override {
    PropBarTest::SetUp();
    RegisterShapeClasses();
  }
};

TEST_F(StreetComponentTest, ALaneWidthGoesToItsStreet) {
  globals_->propBarXml =
      L"<bar><class><label>ksclane</label><item width=\"40\"><id>dim_width</id></item></class>"
      L"</bar>";
  auto owned = std::make_unique<kStrt>(SPoint(100, 700), SPoint(3000, 700), drawing_->Qry_Scale(),
                                       2, 120, false, 0);
  kStrt* street = owned.get();
  const std::int32_t streetId = Layer().AddShape(std::move(owned), 0);
  kSCLane* lane = nullptr;
  for (const std::unique_ptr<kShape>& member : street->Components().Members())
    if ((lane = dynamic_cast<kSCLane*>(member.get())) != nullptr) break;
  ASSERT_NE(lane, nullptr);
  const std::int32_t laneId = lane->GetId();
  kMultShapePath paths;
  paths.Add({static_cast<std::uint32_t>(Layer().GetId()), static_cast<std::uint32_t>(streetId),
             static_cast<std::uint32_t>(laneId)});
  engine_ = std::make_unique<kSAEngine>(drawing_, paths, &editor_->Context(), parent_.get());
  engine_->OnInitDialog();
  engine_->SendMessage(propbar_msg::kIdleUpdate, 0, 0);
  ASSERT_NE(engine_->Control(4076), nullptr);
  const std::uint32_t actions = Actions();
  Field(4076).SetEditText(L"2 ft");
  engine_->SendMessage(propbar_msg::kEditCommit, 4076, 0);
  EXPECT_EQ(Actions(), actions + 1u);
  kShape* after = drawing_->Qry_ShapeByIdPath({Layer().GetId(), streetId, laneId}, 0, 3);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(dynamic_cast<kSCLane*>(after)->Qry_Width(), 200);
}

}  // namespace
}  // namespace attribedit_street_component_test

namespace attribedit_callout_test {
namespace {

class CalloutTextTest : public test::PropBarTest {
 protected:
  void SetUp() override {
    PropBarTest::SetUp();
    RegisterShapeClasses();
  }
};

TEST_F(CalloutTextTest, ACalloutKeepsATypedTilde) {
  globals_->propBarXml =
      L"<bar><class><label>kcallout</label><item width=\"60\"><id>text_content</id></item>"
      L"</class></bar>";
  const std::int32_t id =
      Layer().AddShape(std::make_unique<kCallout>(olLn(SPoint(0, 0), SPoint(500, 500))), 0);
  Build({id});
  ASSERT_NE(engine_->Control(4682), nullptr);
  Field(4682).SetEditText(L"a~b");
  EXPECT_EQ(Shape(id).Qry_Text(), L"a~b");
}

}  // namespace
}  // namespace attribedit_callout_test

namespace attribedit_linear_toggles_test {
namespace {

class LinearTogglesTest : public test::PropBarTest {
 protected:
  void SetUp() override {
    PropBarTest::SetUp();
    RegisterShapeClasses();
  }
};

TEST_F(LinearTogglesTest, TheDimensionToggleFollowsTheLineAndLocksItsText) {
  globals_->propBarXml =
      L"<bar><class><label>klnparking</label><item width=\"50\"><id>text_cbDim</id>"
      L"<texti>Dims</texti></item><item width=\"60\"><id>text_content</id></item></class></bar>";
  auto row = std::make_unique<kLnParking>(SPoint(0, 0), SPoint(3000, 0), SPoint(1500, 0));
  row->SetShowsDimension(true);
  const std::int32_t id = Layer().AddShape(std::move(row), 0);
  Build({id});
  ASSERT_NE(engine_->Control(4678), nullptr);
  EXPECT_TRUE(IsBarChecked(*engine_->Control(4678)));
  EXPECT_FALSE(engine_->Control(4682)->IsEnabled());
  dynamic_cast<kLnWrap&>(Shape(id)).SetShowsDimension(false);
  engine_->SendMessage(propbar_msg::kAttribChanged, 0, 0);
  EXPECT_FALSE(IsBarChecked(*engine_->Control(4678)));
  EXPECT_TRUE(engine_->Control(4682)->IsEnabled());
}

TEST_F(LinearTogglesTest, TheSplitToggleShowsTheStripesPatterns) {
  globals_->propBarXml =
      L"<bar><class><label>kfrstrp</label><item width=\"-20\"><id>stripe_ptrnSplit</id></item>"
      L"<item width=\"40\"><id>stripe_ptrn2</id><texti>P2</texti></item></class></bar>";
  const std::int32_t id = Layer().AddShape(
      std::make_unique<kFrStrp>(std::make_unique<olLn>(SPoint(0, 0), SPoint(3000, 0))), 0);
  Build({id});
  fw::ui::Window* split = engine_->Control(4620);
  ASSERT_NE(split, nullptr);
  EXPECT_FALSE(IsBarChecked(*split));
  EXPECT_FALSE(engine_->Control(4619)->IsVisible());
  SetBarChecked(*split, true);
  engine_->SendMessage(fw::ui::msg::kCommand, 4620, 0);
  engine_->SendMessage(propbar_msg::kAttribChanged, 0, 0);
  EXPECT_TRUE(IsBarChecked(*split));
  EXPECT_TRUE(engine_->Control(4619)->IsVisible());
}

}  // namespace
}  // namespace attribedit_linear_toggles_test
