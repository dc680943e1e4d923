// Paths turned into regions, polygon regions, and drawing clipped to them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/ClipRegion.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Recording.h"
#include "fw/draw/Region.h"

namespace fw_draw_path_region_test {
namespace {

using fw::DeviceContext;
using fw::ImageBuffer;
using fw::MakeColor;
using fw::Point;
using fw::Rect;
using fw::Region;

// The side of the square test images. Their centre is at 32, which the diamond, the star and the
// left half used as a clip rely on.
constexpr int kSize = 64;
// The background of a fresh image; FilledBy counts a pixel of any other value as painted.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Reaches 26 out from (32, 32) on each axis. Its slanted edges leave the corners of its box empty,
// so a clip that used only the box would be noticed.
const Point kDiamond[] = {{32, 6}, {58, 32}, {32, 58}, {6, 32}};

struct Probe {
  int x, y;
  bool inside;
};

// Failures are reported without stopping, so one run shows each wrong probe.
void ExpectProbes(const Region& region, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(region.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  }
}

// Every pixel different and opaque, so that a changed pixel always shows.
void Noise(ImageBuffer& image) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.SetPixel(x, y,
                     0xFF000000u | (((static_cast<std::uint32_t>(x) * 2654435761u) ^
                                     (static_cast<std::uint32_t>(y) * 40503u)) &
                                    0xFFFFFFu));
    }
  }
}

// The pixels that differ between two images of the same size, as a predicate's failures.
void ExpectChangedExactly(const ImageBuffer& before, const ImageBuffer& after,
                          const std::function<bool(int, int)>& expected) {
  int wrong = 0;
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      // Only a difference in value counts as a change: painting a pixel in the colour it already
      // has looks like leaving it alone.
      const bool changed = before.Pixel(x, y) != after.Pixel(x, y);
      // The counter goes up only for a mismatch, because && stops before it otherwise. The first
      // five are printed and the rest are only counted for the check after the loops.
      if (changed != expected(x, y) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << (changed ? " changed" : " kept");
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The pixels an aliased brush fill of the figure covers: what a clip to the figure's region
// lets through.
std::function<bool(int, int)> FilledBy(const std::function<void(DeviceContext&)>& draw) {
  // The returned predicate reads the image after this function has ended, and std::function needs
  // a copyable callable, so the image is held by a shared pointer.
  auto image = std::make_shared<ImageBuffer>(kSize, kSize, kWhite);
  auto dc = DeviceContext::ForImage(*image);
  // Without smoothing an edge pixel is either painted or not; a blended one would count as filled.
  dc->SetAntialias(false);
  // No outline is drawn, as it could add pixels outside the filled area.
  dc->SelectPen(fw::Pen::Create({fw::kPsNull, {0, 0}, 0}));
  dc->SelectBrush(fw::Brush::Solid(MakeColor(0, 0, 0)));
  draw(*dc);
  // Pending drawing has to reach the image before the predicate reads it.
  dc->Flush();
  return [image](int x, int y) { return image->Pixel(x, y) != kWhite; };
}

const auto kDiamondFill = [](DeviceContext& dc) { dc.Polygon(kDiamond); };

class PathRegionTest : public ::testing::Test {
 protected:
  // Tests that loop over cases also call this directly, to start each case with a white image and
  // a new context.
  void SetUp() override {
    image_ = std::make_unique<ImageBuffer>(kSize, kSize, kWhite);
    dc_ = DeviceContext::ForImage(*image_);
    ASSERT_NE(dc_, nullptr);
  }

  [[nodiscard]] ImageBuffer Copy() const {
    ImageBuffer copy(image_->Width(), image_->Height());
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) copy.SetPixel(x, y, image_->Pixel(x, y));
    }
    return copy;
  }

  // Records the drawing between BeginPath and EndPath and converts it with the context's current
  // mapping and fill mode, so those are set before the call. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::unique_ptr<Region> RegionOf(const std::function<void(DeviceContext&)>& draw) {
    EXPECT_TRUE(dc_->BeginPath());
    draw(*dc_);
    EXPECT_TRUE(dc_->EndPath());
    return dc_->PathToRegion();
  }

  std::unique_ptr<Region> Diamond() {
    return RegionOf([](DeviceContext& dc) { dc.Polygon(kDiamond); });
  }

  std::unique_ptr<ImageBuffer> image_;
  // Declared after the image it draws into, so that it is destroyed before it.
  std::unique_ptr<DeviceContext> dc_;
};

TEST_F(PathRegionTest, FiguresInAPathPaintNothingAndOutlineTheirArea) {
  struct Case {
    std::string name;
    std::function<void(DeviceContext&)> draw;
    Point inside;
    Point outside;
  };
  // Static, so the lambdas below can use it without capturing it.
  static const Point triangle[] = {{10, 10}, {50, 10}, {30, 50}};
  const std::vector<Case> cases = {
      {"polygon", [](DeviceContext& dc) { dc.Polygon(kDiamond); }, {32, 32}, {8, 8}},
      {"rectangle",
       [](DeviceContext& dc) {
         // Right and bottom are exclusive: (39, 29) is the last pixel inside and (40, 30) the
         // first one outside.
         dc.Rectangle({8, 8, 40, 30});
       },
       {39, 29},
       {40, 30}},
      {"round rect",
       [](DeviceContext& dc) {
         // (8, 8) is the corner of the box, which the rounding cuts off, while (10, 32) lies by
         // the straight part of the left side.
         dc.RoundRect({8, 8, 56, 56}, 20, 20);
       },
       {10, 32},
       {8, 8}},
      {"ellipse",
       [](DeviceContext& dc) {
         // (10, 10) is in the box but about 31 from the centre, beyond the radius of 24.
         dc.Ellipse({8, 8, 56, 56});
       },
       {32, 10},
       {10, 10}},
      // The arc from the right through the top back to the left, closed by its chord.
      {"arc",
       [](DeviceContext& dc) {
         dc.Arc({8, 8, 56, 56}, {60, 32}, {0, 32});
       },
       {32, 20},
       {32, 44}},
      {"pie",
       [](DeviceContext& dc) {
         // Runs from the right to the top, so it covers the upper right quarter; the outside probe
         // is in the opposite one.
         dc.Pie({8, 8, 56, 56}, {60, 32}, {32, 0});
       },
       {40, 24},
       {24, 40}},
      {"open polyline", [](DeviceContext& dc) { dc.Polyline(triangle); }, {30, 20}, {12, 40}},
      {"line chain",
       [](DeviceContext& dc) {
         // Lines that continue from one another form one figure, and its open end is joined back
         // to (10, 10) when the area is taken.
         dc.MoveTo({10, 10});
         dc.LineTo({50, 10});
         dc.LineTo({30, 50});
       },
       {30, 20},
       {12, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageBuffer before = Copy();
    const auto region = RegionOf(c.draw);
    ExpectChangedExactly(before, *image_, [](int, int) { return false; });
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->Contains(c.inside.x, c.inside.y));
    EXPECT_FALSE(region->Contains(c.outside.x, c.outside.y));
  }
}

TEST_F(PathRegionTest, DiamondRegionHoldsItsCentreAndNotTheCornersOfItsBox) {
  const auto region = Diamond();
  ASSERT_NE(region, nullptr);
  const Rect box = region->Box();
  // The corners at 58 belong to the region, so the exclusive right and bottom edges are 59.
  EXPECT_EQ(box, (Rect{6, 6, 59, 59}));
  // A pixel is inside when its distances from 32 in x and y add up to no more than 26: (20, 20)
  // gives 24 and is in, (18, 18) gives 28 and is out.
  ExpectProbes(*region, {{32, 32, true},
                         {32, 7, true},
                         {7, 32, true},
                         {box.left, box.top, false},
                         {box.right - 1, box.top, false},
                         {box.left, box.bottom - 1, false},
                         {box.right - 1, box.bottom - 1, false},
                         {18, 18, false},
                         {20, 20, true}});
}

TEST_F(PathRegionTest, RectangleRegionIsTheFilledPixels) {
  const auto region = RegionOf([](DeviceContext& dc) { dc.Rectangle({8, 8, 40, 30}); });
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Box(), (Rect{8, 8, 40, 30}));
  ExpectProbes(*region,
               {{8, 8, true}, {39, 29, true}, {7, 8, false}, {40, 8, false}, {8, 30, false}});
}

TEST_F(PathRegionTest, PathFollowsTheMappingIntoDevicePixels) {
  // The region is in device pixels: with this origin x runs from 0 + 10 to 20 + 10 and y from 0 +
  // 20 to 10 + 20.
  dc_->SetViewportOrg(10, 20);
  const auto region = RegionOf([](DeviceContext& dc) { dc.Rectangle({0, 0, 20, 10}); });
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Box(), (Rect{10, 20, 30, 30}));
}

TEST_F(PathRegionTest, EllipseRegionFollowsTheEllipse) {
  const auto region = RegionOf([](DeviceContext& dc) { dc.Ellipse({8, 16, 56, 48}); });
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Box(), (Rect{8, 16, 56, 48}));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Measures from the pixel's centre in units of the half axes 24 and 16, so r is 1 on the
      // outline.
      const double dx = (x + 0.5 - 32) / 24, dy = (y + 0.5 - 32) / 16;
      const double r = dx * dx + dy * dy;
      // Pixels with r from 0.9 to 1.1 are left unchecked, as rounding of the curve may decide
      // them. Pixel (8, 32) is one: (-23.5 / 24)² + (0.5 / 16)² is about 0.96.
      if (r < 0.9) {
        EXPECT_TRUE(region->Contains(x, y)) << x << "," << y;
      }
      if (r > 1.1) {
        EXPECT_FALSE(region->Contains(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(PathRegionTest, FillModeDecidesTheMiddleOfAStar) {
  std::vector<Point> star;
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees visit every second of five evenly spaced points, so the edges cross
    // into a star. As y grows downward, -90 degrees puts the first point at the top, at (32, 4).
    const double angle = (-90.0 + 144.0 * k) * 3.141592653589793 / 180.0;
    star.push_back({static_cast<int>(std::lround(32 + 28 * std::cos(angle))),
                    static_cast<int>(std::lround(32 + 28 * std::sin(angle)))});
  }
  struct Case {
    int mode;
    bool middle;
  };
  // The outline runs twice round the middle: an even count is outside under the alternate rule, a
  // count other than zero is inside under the winding rule.
  for (const Case c : {Case{fw::kAlternate, false}, Case{fw::kWinding, true}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_NE(dc_->SetPolyFillMode(c.mode), 0);
    const auto region = RegionOf([&](DeviceContext& dc) { dc.Polygon(star); });
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->FillMode(), c.mode);
    // The top point lies in one triangle only.
    ExpectProbes(*region, {{32, 32, c.middle}, {32, 10, true}, {4, 60, false}});
  }
}

// Only a path that has been ended, still exists and encloses some area gives a region; each case
// breaks one of these conditions or meets them all.
TEST_F(PathRegionTest, PathBracketRules) {
  struct Case {
    std::string name;
    std::function<void(DeviceContext&)> steps;
    bool region;
  };
  const std::vector<Case> cases = {
      {"no path", [](DeviceContext&) {}, false},
      {"aborted",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.Rectangle({0, 0, 20, 20});
         dc.AbortPath();
       },
       false},
      {"still open",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.Rectangle({0, 0, 20, 20});
       },
       false},
      {"ended",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.Rectangle({0, 0, 20, 20});
         dc.EndPath();
       },
       true},
      {"aborted after ending",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.Rectangle({0, 0, 20, 20});
         dc.EndPath();
         dc.AbortPath();
       },
       false},
      {"restarted empty",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.Rectangle({0, 0, 20, 20});
         // Starting again drops the rectangle, so an empty path is what gets ended.
         dc.BeginPath();
         dc.EndPath();
       },
       false},
      {"lines broken by moves",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.MoveTo({10, 10});
         dc.LineTo({50, 10});
         // A move starts a new figure even when it goes to the current point. That leaves two
         // separate lines without area, where the same corners drawn as one chain give a triangle.
         dc.MoveTo({50, 10});
         dc.LineTo({30, 50});
         dc.EndPath();
       },
       false},
      {"a line only",
       [](DeviceContext& dc) {
         dc.BeginPath();
         dc.MoveTo({10, 10});
         dc.LineTo({50, 50});
         dc.EndPath();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A path left open or unconverted by one case must not reach the next.
    SetUp();
    c.steps(*dc_);
    EXPECT_EQ(dc_->PathToRegion() != nullptr, c.region);
    // Converting uses the path up.
    EXPECT_EQ(dc_->PathToRegion(), nullptr);
  }
  // The last case has ended and converted its path, so there is no open one to end.
  EXPECT_FALSE(dc_->EndPath());
}

TEST_F(PathRegionTest, PathStartedAgainKeepsOnlyTheNewFigures) {
  // This bracket is left open on purpose: the BeginPath inside RegionOf must succeed and discard
  // the first rectangle, or the box would start at (0, 0).
  dc_->BeginPath();
  dc_->Rectangle({0, 0, 10, 10});
  const auto region = RegionOf([](DeviceContext& dc) { dc.Rectangle({20, 20, 30, 30}); });
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Box(), (Rect{20, 20, 30, 30}));
}

TEST_F(PathRegionTest, FiguresOfOnePathFormOneRegion) {
  const auto region = RegionOf([](DeviceContext& dc) {
    dc.Rectangle({0, 0, 10, 10});
    dc.Rectangle({20, 20, 30, 30});
  });
  ASSERT_NE(region, nullptr);
  // The box spans both rectangles, while the gap between them, probed at (15, 15), stays outside.
  EXPECT_EQ(region->Box(), (Rect{0, 0, 30, 30}));
  ExpectProbes(*region, {{5, 5, true}, {25, 25, true}, {15, 15, false}});
}

// Every way of painting the whole image keeps to the clip: changed pixels are the clipped ones.
TEST_F(PathRegionTest, PaintingEverythingChangesOnlyTheClippedPixels) {
  // Made once and kept for the whole test, since the clips below refer to it while SetUp replaces
  // the context it came from.
  const auto diamond = Diamond();
  ASSERT_NE(diamond, nullptr);
  // The expected pixels come from an ordinary fill, not from the region, so the two ways of
  // covering pixels check each other.
  const auto filled = FilledBy(kDiamondFill);
  const Rect leftHalf{0, 0, 32, kSize};
  struct Clip {
    std::string name;
    std::function<void(DeviceContext&)> select;
    std::function<bool(int, int)> visible;
  };
  const std::vector<Clip> clips = {
      {"copy", [&](DeviceContext& dc) { dc.SelectClipRegion(diamond.get(), fw::kRgnCopy); },
       [&](int x, int y) { return filled(x, y); }},
      {"rect and region",
       [&](DeviceContext& dc) {
         // This case and the next narrow the clip in opposite orders and must leave the same
         // pixels.
         dc.IntersectClipRect(leftHalf);
         dc.SelectClipRegion(diamond.get(), fw::kRgnAnd);
       },
       [&](int x, int y) { return x < 32 && filled(x, y); }},
      {"region and rect",
       [&](DeviceContext& dc) {
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         dc.IntersectClipRect(leftHalf);
       },
       [&](int x, int y) { return x < 32 && filled(x, y); }},
      {"region minus rect",
       [&](DeviceContext& dc) {
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         dc.ExcludeClipRect(leftHalf);
       },
       [&](int x, int y) { return x >= 32 && filled(x, y); }},
      {"copy replaces a rect",
       [&](DeviceContext& dc) {
         // The rectangle must have no effect afterwards, so the right half of the diamond is
         // expected too.
         dc.IntersectClipRect(leftHalf);
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
       },
       [&](int x, int y) { return filled(x, y); }},
      {"null copy removes it",
       [&](DeviceContext& dc) {
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         // With the copy mode a null region means no clip; with the and mode it is refused, as
         // ClipQueriesSeeTheRegion checks.
         dc.SelectClipRegion(nullptr, fw::kRgnCopy);
       },
       [](int, int) { return true; }},
      {"null rect removes it",
       [&](DeviceContext& dc) {
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         dc.SelectClipRect(nullptr);
       },
       [](int, int) { return true; }},
      {"restored",
       [&](DeviceContext& dc) {
         // Saved before any clip is set, so restoring must take the region away again.
         const int saved = dc.SaveDC();
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         dc.RestoreDC(saved);
       },
       [](int, int) { return true; }},
      {"saved with it",
       [&](DeviceContext& dc) {
         dc.SelectClipRegion(diamond.get(), fw::kRgnCopy);
         const int saved = dc.SaveDC();
         // Clears the clip after saving, so only the restored state can bring the region back.
         dc.SelectClipRect(nullptr);
         dc.RestoreDC(saved);
       },
       [&](int x, int y) { return filled(x, y); }},
  };
  struct Paint {
    std::string name;
    std::function<void(DeviceContext&)> paint;
  };
  const Rect all{0, 0, kSize, kSize};
  const std::vector<Paint> paints = {
      {"fill", [&](DeviceContext& dc) { dc.FillSolidRect(all, MakeColor(200, 10, 10)); }},
      {"figure",
       [&](DeviceContext& dc) {
         dc.SelectBrush(fw::Brush::Solid(MakeColor(10, 200, 10)));
         // Drawn 4 pixels beyond each side, so that its edges fall outside the image and its
         // inside covers all of it.
         dc.Rectangle({-4, -4, kSize + 4, kSize + 4});
       }},
      {"xor figure",
       [&](DeviceContext& dc) {
         dc.SetROP2(fw::kR2XorPen);
         dc.SelectPen(fw::Pen::Create({fw::kPsNull, {0, 0}, 0}));
         // The colour is not zero, so the exclusive or changes a pixel whatever value it had.
         dc.SelectBrush(fw::Brush::Solid(MakeColor(0x55, 0xAA, 0x0F)));
         dc.Rectangle({-4, -4, kSize + 4, kSize + 4});
       }},
      {"invert", [&](DeviceContext& dc) { dc.InvertRect(all); }},
      {"blit",
       [&](DeviceContext& dc) { dc.BitBlt(0, 0, kSize, kSize, nullptr, 0, 0, fw::kDstInvert); }},
      {"copy blit",
       [&](DeviceContext& dc) {
         ImageBuffer source(kSize, kSize, 0xFF102030u);
         auto sdc = DeviceContext::ForImage(source);
         dc.BitBlt(0, 0, kSize, kSize, sdc.get(), 0, 0, fw::kSrcCopy);
       }},
  };
  for (const Clip& clip : clips) {
    for (const Paint& paint : paints) {
      SCOPED_TRACE(clip.name + " / " + paint.name);
      SetUp();
      Noise(*image_);
      // FilledBy works without smoothing too; blended edge pixels would not match its predicate.
      dc_->SetAntialias(false);
      clip.select(*dc_);
      // Taken after the noise and the clip are in place, so that any difference comes from the
      // painting alone.
      const ImageBuffer before = Copy();
      paint.paint(*dc_);
      dc_->Flush();
      ExpectChangedExactly(before, *image_, clip.visible);
    }
  }
}

TEST_F(PathRegionTest, XorFigureUnderARegionChangesOnlyPixelsInside) {
  const auto diamond = Diamond();
  ASSERT_NE(diamond, nullptr);
  Noise(*image_);
  ASSERT_TRUE(dc_->SelectClipRegion(diamond.get(), fw::kRgnCopy));
  dc_->SetROP2(fw::kR2XorPen);
  dc_->SelectPen(fw::Pen::Create({fw::kPsNull, {0, 0}, 0}));
  dc_->SelectBrush(fw::Brush::Solid(MakeColor(0x55, 0xAA, 0x0F)));
  const ImageBuffer before = Copy();
  ASSERT_TRUE(dc_->Ellipse({0, 0, kSize, kSize}));
  // The circle has radius 32 and the diamond reaches only 26 from the same centre, so the clip
  // alone decides which pixels change.
  const auto inDiamond = FilledBy(kDiamondFill);
  const auto inCircle = FilledBy([](DeviceContext& dc) { dc.Ellipse({0, 0, kSize, kSize}); });
  ExpectChangedExactly(before, *image_,
                       [&](int x, int y) { return inDiamond(x, y) && inCircle(x, y); });
  // Drawn again it puts every pixel back.
  ASSERT_TRUE(dc_->Ellipse({0, 0, kSize, kSize}));
  // Applying the same exclusive or twice cancels out: (p ^ c) ^ c = p.
  ExpectChangedExactly(before, *image_, [](int, int) { return false; });
}

TEST_F(PathRegionTest, ClipQueriesSeeTheRegion) {
  const auto diamond = Diamond();
  ASSERT_NE(diamond, nullptr);
  ASSERT_TRUE(dc_->SelectClipRegion(diamond.get(), fw::kRgnCopy));
  Rect box;
  ASSERT_TRUE(dc_->GetClipBox(box));
  EXPECT_EQ(box, (Rect{6, 6, 59, 59}));
  EXPECT_TRUE(dc_->PtVisible({32, 32}));
  // (8, 8) is inside the clip's box but outside the diamond, so an answer taken from the box would
  // be wrong.
  EXPECT_FALSE(dc_->PtVisible({8, 8}));
  EXPECT_FALSE(dc_->RectVisible({0, 0, 6, 6}));
  EXPECT_TRUE(dc_->RectVisible({30, 30, 34, 34}));
  // Narrowed by a region elsewhere nothing is left.
  const auto corner = RegionOf([](DeviceContext& dc) { dc.Rectangle({0, 0, 5, 5}); });
  ASSERT_NE(corner, nullptr);
  // The corner covers pixels 0 to 4 and the diamond begins at 6, so they share nothing.
  ASSERT_TRUE(dc_->SelectClipRegion(corner.get(), fw::kRgnAnd));
  EXPECT_FALSE(dc_->GetClipBox(box));
  // (2, 2) lies in the corner region, so it would be visible if the and mode replaced the clip
  // instead of narrowing it.
  EXPECT_FALSE(dc_->PtVisible({2, 2}));
  EXPECT_FALSE(dc_->SelectClipRegion(nullptr, fw::kRgnAnd));
  EXPECT_FALSE(dc_->SelectClipRegion(corner.get(), 3));
}

TEST_F(PathRegionTest, RecordingKeepsTheRegionClip) {
  const auto diamond = Diamond();
  ASSERT_NE(diamond, nullptr);
  auto recording = fw::Recording::Create(kSize, kSize);
  ASSERT_NE(recording, nullptr);
  DeviceContext& rec = recording->Context();
  ASSERT_TRUE(rec.SelectClipRegion(diamond.get(), fw::kRgnCopy));
  ASSERT_TRUE(rec.FillSolidRect({0, 0, kSize, kSize}, MakeColor(200, 10, 10)));
  const ImageBuffer before = Copy();
  // The target context has no clip of its own, so the diamond can only come from the clip set
  // while recording.
  ASSERT_TRUE(recording->PlayOnto(*dc_, 0, 0));
  dc_->Flush();
  ExpectChangedExactly(before, *image_, FilledBy(kDiamondFill));
}

TEST(RegionTest, RowsFollowTheFillRule) {
  // Two overlapping squares, both drawn the same way round.
  const std::vector<Region::Polygon> squares = {{{0, 0}, {20, 0}, {20, 10}, {0, 10}},
                                                {{10, 0}, {30, 0}, {30, 10}, {10, 10}}};
  struct Case {
    int mode;
    std::vector<std::pair<int, int>> spans;
  };
  // The squares overlap from x = 10 to 20. Two layers cancel under the alternate rule and leave
  // two spans, while the winding rule joins everything into one.
  for (const Case& c : {Case{fw::kAlternate, {{0, 10}, {20, 30}}}, Case{fw::kWinding, {{0, 30}}}}) {
    SCOPED_TRACE(c.mode);
    const Region region(squares, c.mode);
    std::vector<std::pair<int, int>> spans;
    for (const Region::Span& s : region.Row(5)) spans.emplace_back(s.left, s.right);
    EXPECT_EQ(spans, c.spans);
    // The squares end at y = 10 and the centre of row 10 is at 10.5, so that row is empty.
    EXPECT_TRUE(region.Row(10).empty());
    EXPECT_EQ(region.Contains(15, 5), c.mode == fw::kWinding);
  }
}

TEST(RegionTest, NoAreaIsEmpty) {
  // No polygon, too few points, points on one line, and a strip from 0.6 to 1.4 that misses the
  // pixel centres at 0.5 and 1.5.
  const std::vector<std::vector<Region::Polygon>> cases = {
      {},
      {{{0, 0}, {10, 10}}},
      {{{0, 0}, {10, 10}, {20, 20}}},
      // Thinner than a pixel and between pixel centres.
      {{{0, 0.6}, {10, 0.6}, {10, 1.4}, {0, 1.4}}},
  };
  for (const auto& polygons : cases) {
    const Region region(polygons, fw::kAlternate);
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_TRUE(region.Box().IsEmpty());
    EXPECT_FALSE(region.Contains(0, 0));
  }
}

TEST(ClipRegionTest, RegionsNarrowRectangles) {
  fw::ClipRegion clip;
  clip.Intersect(Rect{0, 0, 100, 100});
  // Cuts a gap from x = 40 to 60, leaving a piece on each side.
  ASSERT_TRUE(clip.Exclude({40, 0, 60, 100}, {0, 0, 100, 100}));
  clip.Intersect(Region({{{10, 0}, {90, 0}, {90, 50}, {10, 50}}}, fw::kAlternate));
  struct Case {
    int x, y;
    bool inside;
  };
  // In order: the left piece, the gap, the right piece, left of the region, and below it.
  for (const Case c : {Case{20, 20, true}, Case{50, 20, false}, Case{70, 20, true},
                       Case{5, 20, false}, Case{20, 60, false}}) {
    EXPECT_EQ(clip.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  // The box reaches across the gap, and the region narrows it to x from 10 to 90 and y from 0 to
  // 50.
  EXPECT_EQ(clip.Box({0, 0, 100, 100}), (Rect{10, 0, 90, 50}));
  EXPECT_TRUE(clip.Intersects({0, 40, 20, 80}));
  // Starts at y = 50, where the region ends, so touching edges do not count as meeting.
  EXPECT_FALSE(clip.Intersects({0, 50, 100, 80}));
  EXPECT_FALSE(clip.IsUnlimited());
  // Set replaces the whole clip, so the earlier region goes along with the rectangles.
  clip.Set(Rect{0, 0, 5, 5});
  EXPECT_TRUE(clip.Regions().empty());
  // The other way round, setting a region drops the limit that the rectangle had set.
  clip.Set(Region({{{10, 0}, {90, 0}, {90, 50}}}, fw::kAlternate));
  EXPECT_FALSE(clip.LimitsRects());
  clip.Reset();
  EXPECT_TRUE(clip.IsUnlimited());
}

}  // namespace
}  // namespace fw_draw_path_region_test
