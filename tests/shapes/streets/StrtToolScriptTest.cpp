// The street tools through the layer's input, as the editor window sends it: each tool starts a
// short street with the default lanes and shoulders, and a drag makes it one undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

namespace shapes_streets_strt_tool_script_test {
namespace {

constexpr int kImageSize = 400;
// One logical unit a pixel, 12 a foot: lanes of 2 ft are 24, shoulders of 1 ft 12.
const kScale kTwelveAFoot(kScale::kPaperInch, kScale::kRealFoot, 1.0, 12);

struct Tool {
  const char* name;
  int command;
};
constexpr Tool kTools[] = {
    {"straight", layer_cmd::kToolStraightStreet},
    {"roundabout", layer_cmd::kToolRoundabout},
    {"curved", layer_cmd::kToolCurvedStreet},
    {"closed", layer_cmd::kToolClosedStreet},
};

class StrtToolScriptTest : public test::LayerMouseFixture {
 protected:
  StrtToolScriptTest() : LayerMouseFixture(kImageSize, kTwelveAFoot) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    fw::Profile::SetPath(
        tree_.WriteFile("street.ini",
                        "[Visual]\nTextZoom=1\n[StreetDefaults]\nTravelLaneWidth=2 ft\n"
                        "ShoulderWidth=1 ft\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // Stripe, shoulder 12, stripe, lane 24, stripe, lane 24, stripe, shoulder 12, stripe.
  static void ExpectDefaults(const kStrt& street) {
    std::wstring kinds;
    std::vector<std::int32_t> widths;
    for (const auto& member : street.Components().Members()) {
      const auto* component = dynamic_cast<const kStComp*>(member.get());
      ASSERT_NE(component, nullptr);
      kinds += component->Qry_KindName() + L";";
      if (dynamic_cast<const kSCStrp*>(component) == nullptr) {
        widths.push_back(component->Qry_Width());
      }
    }
    EXPECT_EQ(kinds, L"stripe;shoulder;stripe;lane;stripe;lane;stripe;shoulder;stripe;");
    EXPECT_EQ(widths, (std::vector<std::int32_t>{12, 24, 24, 12}));
    EXPECT_EQ(street.Qry_LaneWidth(), 24);
    EXPECT_EQ(street.Qry_LaneCount(), 2);
  }
};

TEST_F(StrtToolScriptTest, EachStreetToolStartsAShortStreetWithTheDefaults) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    Command(tool.command);
    const auto* street = dynamic_cast<const kStrt*>(layer_->Qry_ToolShape());
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->Profile().Qry_StartPoint(), SPoint(0, 0));
    EXPECT_EQ(street->Profile().Qry_EndPoint(), SPoint(5, 0));
    ExpectDefaults(*street);
    layer_->EndTool();
  }
}

// Needs the street's own creation tracking (Qry_Cursor and placing by drag): without it the
// layer's tool ends at the first mouse event and places nothing.
TEST_F(StrtToolScriptTest, DISABLED_EachStreetToolDragsAStreetAsOneAction) {
  const SPoint from(60, 200);
  const SPoint to(340, 200);
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Command(tool.command);
    ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
    Drag(from, to);
    const auto* street = LastShape<kStrt>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(layer_->Manager().GetCount(), 1u);
    EXPECT_EQ(street->Profile().Qry_StartPoint(), from);
    EXPECT_EQ(street->Profile().Qry_EndPoint(), to);
    ExpectDefaults(*street);
    ExpectOneUndoableAction(before, actions);
    layer_->EndTool();
  }
}

}  // namespace
}  // namespace shapes_streets_strt_tool_script_test
