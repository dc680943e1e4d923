// A street placed from the symbol or drag-image layer takes the travel-lane width of the settings
// (bike lanes keep theirs) and keeps its surface's fill when symbols are whitened.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/StreetHooks.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/TempTree.h"

namespace shapes_streets_strt_placement_test {
namespace {

// Builds a small street, lets the drawing place it as a symbol or as a drag image, and reads the
// widths back from the shape it returns. Each placement case first writes its own ini text and
// builds the settings from it, then repeats the same checks for both layers. The whitening test
// skips the layers and calls ApplySymbolDefaults on a street directly. The scale links the feet in
// the ini text to the units in the checks.
class StrtPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  void UseSettings(const char* text) {
    // The path is set before CKVSettings is constructed, because the text reaches the settings
    // only through the profile. On a second call the new object is constructed before the previous
    // one is destroyed.
    fw::Profile::SetPath(tree_.WriteFile("street.ini", text));
    settings_ = std::make_unique<CKVSettings>();
  }
  // A one-lane street with a bike lane of 40 on the named layer of the drawing.
  static void AddStreet(kDrawing& drawing, const wchar_t* layerName, const kScale& scale) {
    kLayer* layer = drawing.AddLayer(std::wstring(layerName));
    auto street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(2000, 0), scale, 1, 100, false, 0);
    street->Components().AddTail(std::make_unique<kSCLane>(40, true));
    // The bike lane joins after the constructor has run, so the parts are laid out again before
    // the layer takes ownership of the street.
    street->LayoutComponents();
    layer->AddShape(std::move(street), 0);
  }
  static std::int32_t BikeLaneWidth(const kStrt& street) {
    for (const auto& member : street.Components().Members()) {
      const auto* lane = dynamic_cast<const kSCLane*>(member.get());
      if (lane != nullptr && lane->Qry_IsBikeLane()) return lane->Qry_Width();
    }
    // No bike lane found: -1 can't equal the expected 40, so a lost lane fails the check.
    return -1;
  }

  // 120 units a foot.
  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(StrtPlacementTest, APlacedStreetTakesTheTravelLaneWidth) {
  struct Case {
    const char* name;
    const char* settings;
    std::int32_t laneWidth;
  };
  // At 120 units a foot, 10 ft is 1200 and 12 ft is 1440. "wide" can't be read as a length, so the
  // street keeps the 100 it was built with.
  const Case cases[] = {
      {"default 10 ft", "[StreetDefaults]\n", 1200},
      {"set to 12 ft", "[StreetDefaults]\nTravelLaneWidth=12 ft\n", 1440},
      {"not a length", "[StreetDefaults]\nTravelLaneWidth=wide\n", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseSettings(c.settings);
    for (const wchar_t* layerName : {L"Symbol", L"Drag Image"}) {
      kDrawing drawing(L"Road", scale_);
      AddStreet(drawing, layerName, scale_);
      const std::unique_ptr<kShape> placed = std::wstring(layerName) == L"Symbol"
                                                 ? drawing.AddSymbol(scale_)
                                                 : drawing.NewDragImage(scale_);
      const auto* street = dynamic_cast<const kStrt*>(placed.get());
      ASSERT_NE(street, nullptr);
      EXPECT_EQ(street->Qry_LaneWidth(), c.laneWidth);
      EXPECT_EQ(BikeLaneWidth(*street), 40);
      // The total is travel lane plus bike lane, 1200 + 40 = 1240 in the first case; the stripes
      // add no width.
      EXPECT_EQ(street->Qry_TotalRegionWidth(), c.laneWidth + 40);
    }
  }
}

TEST_F(StrtPlacementTest, WhiteningSymbolsLeavesAStreetsFill) {
  UseSettings("[StreetDefaults]\n");
  kDrawing drawing(L"Road", scale_);
  kStrt street(SPoint(0, 0), SPoint(2000, 0), scale_, 1, 100, false, 0);
  street.SetSurfaceKind(kStrt::kGravel, scale_);
  drawing.ApplySymbolDefaults(street, true);
  viColor fill;
  ASSERT_TRUE(street.GetStyle().Qry_FillColor(fill));
  // The gravel grey has to survive; a whitened fill would read 0xFFFFFF.
  EXPECT_EQ(fill.Color, 0xF0F0F0);
  EXPECT_TRUE(StreetHooks::IsStreet(street));
}

}  // namespace
}  // namespace shapes_streets_strt_placement_test
