// Street junctions drawn through the street layer's rebuild and compared with reviewed goldens:
// cross, T and offset junctions of paved streets (side streets stopping short of the through
// street's axis, so that only the cross junction's area hides the centre line), gravel and dirt
// crossings with roughened curb returns, and the apex marks that "ShowApexMarks" adds on editor
// screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

namespace shapes_streets_junction_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kSize = 400;
constexpr int kMid = kSize / 2;
// The ground the streets lie on (ARGB).
constexpr std::uint32_t kGround = 0xFFC8DCC8;
constexpr std::int32_t kLane = 60;

fs::path GoldenPath(const std::string& name) {
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/streets") / "golden" / name;
}

// Six logical units to the foot: a 10 ft lane is 60 units, the 5 ft setback 30.
const kScale& StreetScale() {
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 6);
  return scale;
}

struct Leg {
  SPoint start;
  SPoint end;
};

struct GoldenCase {
  const char* file;
  int kind;
  std::vector<Leg> legs;
  int apexMarks;
  // Curb returns the rebuild makes.
  std::size_t corners;
  int width = kSize;
};

class JunctionDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
    // The pattern brushes' bitmaps (dirt) come from the resource library.
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
  }
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }

  // Unpaved edges of 1 ft (6 units): their corners stray by up to 3 pixels.
  void UseSettings(int apexMarks) {
    settings_.reset();
    fw::Profile::SetPath(
        tree_.WriteFile("junction.ini", "[Visual]\nShowApexMarks=" + std::to_string(apexMarks) +
                                            "\n[User]\nMeasurementSystem=0\n[StreetDefaults]\n"
                                            "GravelStripeWidth=1 ft\nDirtStripeWidth=1 ft\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  kGlobals globals_;
};

TEST_F(JunctionDrawTest, EachJunctionMatchesItsGolden) {
  const Leg across{SPoint(20, kMid), SPoint(kSize - 20, kMid)};
  const Leg upDown{SPoint(kMid, 20), SPoint(kMid, kSize - 20)};
  const std::vector<GoldenCase> cases = {
      {"junction-cross.png", kStrt::kPaved, {across, upDown}, 0, 4},
      {"junction-t.png",
       kStrt::kPaved,
       {across, {SPoint(kMid, 20), SPoint(kMid, kMid - 10)}},
       0,
       2},
      // The side streets' corners clear of each other.
      {"junction-offset.png",
       kStrt::kPaved,
       {{SPoint(20, kMid), SPoint(580, kMid)},
        {SPoint(180, 20), SPoint(180, kMid - 10)},
        {SPoint(420, kSize - 20), SPoint(420, kMid + 10)}},
       0,
       4,
       600},
      {"junction-gravel.png", kStrt::kGravel, {across, upDown}, 0, 4},
      {"junction-dirt.png", kStrt::kDirt, {across, upDown}, 0, 4},
      {"junction-apex-marks.png", kStrt::kPaved, {across, upDown}, 1, 4},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    UseSettings(c.apexMarks);
    kStrtLayer layer(L"Streets", StreetScale());
    for (const Leg& leg : c.legs) {
      auto street = std::make_unique<kStrt>(leg.start, leg.end, StreetScale(), 2, kLane, false, 0);
      street->SetSurfaceKind(c.kind, StreetScale());
      layer.InsertStreet(std::move(street), 0);
    }
    layer.BuildCurbReturns(StreetScale(), {});
    EXPECT_EQ(layer.Qry_CurbReturns().size(), c.corners);

    SDC& dc = MakeSdc(c.width, kSize, 1);
    dc.editorDisplay = 1;
    image_->Fill(kGround);
    layer.Rira(dc);
    EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath(c.file), tree_.Root() / c.file, 60));
  }
}

}  // namespace
}  // namespace shapes_streets_junction_draw_test
