// The street tools through the layer's input, as the editor window sends it: each tool starts a
// short street with the default lanes and shoulders, and a drag makes it one undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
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
    UseStreetDefaults("TravelLaneWidth=2 ft\nShoulderWidth=1 ft\n");
  }
  void UseStreetDefaults(const std::string& lines) {
    fw::Profile::SetPath(
        tree_.WriteFile("street.ini", "[Visual]\nTextZoom=1\n[StreetDefaults]\n" + lines));
    settings_ = std::make_unique<CKVSettings>();
  }

  // The components as "kind width" words, stripes without a width.
  static std::string Layout(const kStrt& street) {
    std::string text;
    for (const auto& member : street.Components().Members()) {
      const auto* component = dynamic_cast<const kStComp*>(member.get());
      if (component == nullptr) return "not a component";
      text += (text.empty() ? "" : " ") + fw::WideToUtf8(component->Qry_KindName());
      if (dynamic_cast<const kSCStrp*>(component) == nullptr) {
        text += " " + std::to_string(component->Qry_Width());
      }
    }
    return text;
  }
};

// Stripe, shoulder 12, stripe, lane 24, stripe, lane 24, stripe, shoulder 12, stripe.
constexpr char kDefaultLayout[] =
    "stripe shoulder 12 stripe lane 24 stripe lane 24 stripe shoulder 12 stripe";

TEST_F(StrtToolScriptTest, EachStreetToolStartsAShortStreetWithTheLanesAndShouldersOfTheSettings) {
  struct Case {
    const char* name;
    const char* settings;
    const char* layout;
  } cases[] = {
      {"the defaults", "TravelLaneWidth=2 ft\nShoulderWidth=1 ft\n", kDefaultLayout},
      {"three lanes without shoulders",
       "TravelLaneWidth=2 ft\nNumberOfTravelLanes=3\nUseShoulders=0\n",
       "stripe lane 24 stripe lane 24 stripe lane 24 stripe"},
      {"no lanes asked for", "TravelLaneWidth=2 ft\nShoulderWidth=1 ft\nNumberOfTravelLanes=0\n",
       "stripe shoulder 12 stripe lane 24 stripe shoulder 12 stripe"},
      {"widths that do not read", "TravelLaneWidth=wide\nShoulderWidth=?\nNumberOfTravelLanes=1\n",
       "stripe shoulder 480 stripe lane 1200 stripe shoulder 480 stripe"},
  };
  for (const Case& c : cases) {
    UseStreetDefaults(c.settings);
    for (const Tool& tool : kTools) {
      SCOPED_TRACE(std::string(c.name) + ", " + tool.name);
      Command(tool.command);
      const auto* street = dynamic_cast<const kStrt*>(layer_->Qry_ToolShape());
      ASSERT_NE(street, nullptr);
      EXPECT_EQ(layer_->Qry_ToolId(), tool.command);
      EXPECT_EQ(street->Profile().Qry_StartPoint(), SPoint(0, 0));
      EXPECT_EQ(street->Profile().Qry_EndPoint(), SPoint(5, 0));
      EXPECT_EQ(Layout(*street), c.layout);
      layer_->EndTool();
    }
  }
}

// Needs the street's own creation tracking (Qry_Cursor and placing by drag): without it the
// layer's tool ends at the first mouse event and places nothing.
TEST_F(StrtToolScriptTest, EachStreetToolDragsAStreetAsOneAction) {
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
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    const auto* street = LastShape<kStrt>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(layer_->Manager().GetCount(), 1u);
    EXPECT_EQ(street->Profile().Qry_StartPoint(), from);
    EXPECT_EQ(street->Profile().Qry_EndPoint(), to);
    EXPECT_EQ(Layout(*street), kDefaultLayout);
    ExpectOneUndoableAction(before, actions);
  }
}

}  // namespace
}  // namespace shapes_streets_strt_tool_script_test
