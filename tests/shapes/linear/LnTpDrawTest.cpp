// The measuring tape drawn on screen at three zooms and along an arc, compared with reviewed
// goldens: far out the ticks come every five feet, close up the inches show; the band and the
// labels keep their size on screen, a tape drawn right to left still has its labels above the
// band, and along an arc the labels stand outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Arc.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysLocale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnTp.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_linear_ln_tp_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480;
constexpr int kHeight = 160;

// 10 ft to the inch, 20 logical units to the foot: at zoom 1 a foot is 9.6 pixels.
kScale FootScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 20); }

TEST(LnTpDraw, TapesAtThreeZoomsMatchTheReviewedGoldens) {
  RegisterShapeClasses();
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", "[User]\nMeasurementSystem=0\n"));
  CKVSettings settings;
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 6652) return L"ft";
    return std::nullopt;
  });
  struct Case {
    const char* golden;
    double zoom;
    std::int32_t feet;  // the tapes' length
  } cases[] = {
      {"tape-zoom-quarter.png", 0.25, 180},
      {"tape-zoom-1.png", 1.0, 45},
      {"tape-zoom-8.png", 8.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    fw::ImageBuffer image(kWidth, kHeight);
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, FootScale(), 1);
    sdc.editorDisplay = 1;
    sdc.zoom = c.zoom;
    sdc.MapRectToViewport({0, 0, kWidth, kHeight}, SPoint(0, 0));
    const std::int32_t half = c.feet * 20 / 2;
    const std::int32_t row = static_cast<std::int32_t>(30 * sdc.luPerPixel);
    // Left to right above, right to left below (half a foot longer).
    kLnTp upper(SPoint(-half, row), SPoint(half, row), SPoint(0, 0));
    kLnTp lower(SPoint(half + 10, -2 * row), SPoint(-half, -2 * row), SPoint(0, 0));
    upper.Rira(sdc);
    lower.Rira(sdc);
    device->Flush();
    const fs::path golden = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / c.golden;
    EXPECT_TRUE(
        test::ImageMatchesGolden(image, golden, tree.Root() / c.golden, kWidth * kHeight / 1000));
  }
  fw::StringTable::SetProvider(nullptr);
}

TEST(LnTpDraw, ATapeAlongAnArcMatchesTheReviewedGolden) {
  RegisterShapeClasses();
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", "[User]\nMeasurementSystem=1\n"));
  CKVSettings settings;
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 6650) return L"m";
    return std::nullopt;
  });
  constexpr int kSize = 320;
  fw::ImageBuffer image(kSize, kSize);
  auto device = fw::DeviceContext::ForImage(image, 96);
  // 5 m to the inch, 100 logical units to the metre.
  SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealMetre, 5.0, 100), 1);
  sdc.editorDisplay = 1;
  sdc.MapRectToViewport({0, 0, kSize, kSize}, SPoint(0, 0));
  // A half circle over the top, drawn through the line's own drawing, metres labelled every 5.
  kLnTp tape(SPoint(-600, -350), SPoint(600, -350), SPoint(0, 0));
  tape.SetOutline(std::make_unique<olArc>(SPoint(-600, -350), SPoint(600, -350), SPoint(0, 350)));
  ASSERT_FALSE(tape.Outline().Qry_IsStraight());
  tape.Rira(sdc);
  device->Flush();
  const fs::path golden = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "tape-arc.png";
  EXPECT_TRUE(
      test::ImageMatchesGolden(image, golden, tree.Root() / "tape-arc.png", kSize * kSize / 1000));
  fw::StringTable::SetProvider(nullptr);
}

}  // namespace
}  // namespace shapes_linear_ln_tp_draw_test
