// The field-measurement rules and shapes on a plain context: mark and label sizes, label boxes,
// the station line's baseline, transforms, drags, nearest station, print flags and extents, the
// marker's location and the network's naming, scale, broadcasts and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FMPt.h"
#include "shapes/fm/FmRules.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_fm_geometry_test {
namespace {

constexpr double kPi = std::numbers::pi;
const kScale kMetres(kScale::kPaperInch, kScale::kRealMetre, 100.0, 100);
// A metre is 100 / 0.3048 = 328.08 units on this scale, and the network keeps the whole number
// 328.
const kScale kFeet(kScale::kPaperInch, kScale::kRealFoot, 100.0, 100);

// sdc_ stands for an editor window at 96 dpi with one unit per pixel, so sizes in pixels and in
// drawing units are equal until a test changes luPerPixel or zoom. Tests that need paper make
// their own SDC.
class FmGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    device_ = fw::DeviceContext::ForImage(image_, 96);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    sdc_->editorDisplay = 1;
    // The point names and letters come from the resource library.
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
  }
  void TearDown() override { kGlobalLocale::UnloadResourceLibrary(); }
  test::TempTree tree_;
  kGlobals globals_;
  std::unique_ptr<CKVSettings> settings_;
  // The order of these three matters: device_ is made over image_ and sdc_ over *device_. Members
  // are destroyed in reverse, so the context goes before the device and the device before the
  // image.
  fw::ImageBuffer image_{64, 64};
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

kMatrix Translation(std::int32_t dx, std::int32_t dy) {
  kMatrix m;
  m.SetTranslation(dx, dy);
  return m;
}

// With no translation and both diagonal entries at f, this scales about (0, 0).
kMatrix Scaling(double f) {
  kMatrix m;
  m.SetTranslation(0, 0);
  m.At(0, 0) = f;
  m.At(1, 1) = f;
  return m;
}

// A network of points at the given places, 100 units per metre.
std::unique_ptr<kTriangNet> Network(const std::vector<SPoint>& places) {
  // The constructor takes the first point, so the list can't be empty; at(0) throws if it is.
  // Markers refer to the points by number from 1, so places[0] is point 1.
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(places.at(0)), kMetres);
  for (std::size_t i = 1; i < places.size(); ++i)
    net->AddRefPt(std::make_unique<kRefPt>(places[i]));
  return net;
}

TEST_F(FmGeometryTest, MarkAndLabelSizesFollowTheContext) {
  // In an editor window at 96 dpi and one unit per pixel.
  EXPECT_EQ(FmMeasuredRadius(*sdc_), 5);
  EXPECT_EQ(FmMarkSize(*sdc_), 4);
  sdc_->luPerPixel = 10.0;
  EXPECT_EQ(FmMarkSize(*sdc_), 40);
  // Elsewhere the marks are output units scaled to the drawing.
  SDC paper;
  paper.scale = kMetres;
  EXPECT_EQ(FmMarkSize(paper), paper.scale.LuToRealRounded(60));
  EXPECT_EQ(FmLabelHeight(paper, setting::kStationLineFontHeightPts), 140);
  // 9 points give 180 and the station line's 140 stands for 7, which is 20 units a point.
  ASSERT_TRUE(setting::kTriangNetFontHeightPts.Set(9));
  EXPECT_EQ(FmLabelHeight(paper, setting::kTriangNetFontHeightPts), 180);
  // An editor divides by the zoom and the view scale.
  sdc_->zoom = 2.0;
  sdc_->secondScale = 0.5;
  // The zoom of 2.0 and the view scale of 0.5 cancel out, leaving 140. A view scale of 0 is left
  // out of the division, so the next check gets 140 / 2 = 70.
  EXPECT_EQ(FmLabelHeight(*sdc_, setting::kStationLineFontHeightPts), 140);
  sdc_->secondScale = 0.0;
  EXPECT_EQ(FmLabelHeight(*sdc_, setting::kStationLineFontHeightPts), 70);
}

TEST_F(FmGeometryTest, LabelBoxesSitAboveAndRightOfTheirMarks) {
  // Without text there is no box, and the result is the empty rectangle and not a box of zero
  // width beside the mark.
  EXPECT_EQ(fm::LabelBox(*sdc_, SPoint(0, 0), 6, L""), LRect{});
  const LRect box = fm::LabelBox(*sdc_, SPoint(100, 100), 6, L"A");
  const fw::Size size = sdc_->TextExtent(L"A");
  EXPECT_EQ(box.bottom, 108);
  // y points up, so the top is the larger value. Across, the box is centred on x 108 and doesn't
  // start there.
  EXPECT_EQ(box.top, 108 + size.cy);
  EXPECT_EQ(box.left, 108 - size.cx / 2);
  EXPECT_EQ(box.right, 108 + size.cx / 2);
  EXPECT_EQ(fm::LineAllowance(kStyle{}), 1);
  kStyle wide;
  wide.SetLineColorRgb(0, 0);
  wide.SetLineWeight(9);
  EXPECT_EQ(fm::LineAllowance(wide), 5);
}

TEST_F(FmGeometryTest, MeasuredPointsHitInsideTheWidenedSquareBordersIncluded) {
  kFMPt point(SPoint(100, 100));
  // This is the corner of the square, 4.2 units from the centre. A circular test with the
  // tolerance of 3 would miss it.
  EXPECT_TRUE(point.Qry_HitOutline(SPoint(103, 97), 3.0));
  EXPECT_FALSE(point.Qry_HitOutline(SPoint(104, 100), 3.0));
  // The allowance wins over a smaller tolerance.
  EXPECT_TRUE(point.Qry_HitOutline(SPoint(101, 101), 0.0));
  EXPECT_EQ(point.Qry_RiraRect(sdc_.get(), 0), fm::SquareAround(SPoint(100, 100), 5));
  point.Transform(Translation(5, -5));
  EXPECT_EQ(point.Qry_Center(), SPoint(105, 95));
}

TEST_F(FmGeometryTest, TheBaselineEndsSnapToTheOriginsAxisAtWholeRightAngles) {
  struct Case {
    double degrees;
    bool sameX;
    bool sameY;
  };
  // At 89.7 degrees an arm of 5500 would end about 29 units beside the origin's x, and at 180.2
  // degrees about 19 units from its y. The snap removes that, so both ends share the coordinate
  // exactly. 45 degrees is far from a right angle and stays as it is.
  const Case cases[] = {{89.7, true, false},
                        {180.2, false, true},
                        {270.0, true, false},
                        {45.0, false, false},
                        {0.0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    kStationLn line;
    line.SetOrigin(SPoint(1000, -300));
    line.SetLengths(5500, 500);
    line.SetAngle(c.degrees * kPi / 180.0);
    const olLn base = line.Baseline();
    EXPECT_EQ(base.Qry_StartPoint().x == 1000 && base.Qry_EndPoint().x == 1000, c.sameX);
    EXPECT_EQ(base.Qry_StartPoint().y == -300 && base.Qry_EndPoint().y == -300, c.sameY);
  }
}

TEST_F(FmGeometryTest, StationLineTransformsKeepStationsInStep) {
  auto line = kStationLn::NewForTool(nullptr);
  line->AddStation(std::make_unique<kStationPt>(1000, 300, L"1", L""));
  // The tool's line starts with a positive arm of 5500, hence the 11000. Stations hold a distance
  // along the line and an offset from it, and both have to scale with it.
  line->Scale(2.0);
  EXPECT_EQ(line->PositiveLength(), 11000);
  EXPECT_EQ(line->Stations()[0]->Station(), 2000);
  EXPECT_EQ(line->Stations()[0]->Offset(), 600);
  // Scaling by 1 changes nothing but clears the caches.
  line->Rira(*sdc_);
  EXPECT_NE(line->TickSize(), 0);
  EXPECT_TRUE(fm::IsPresent(line->Stations()[0]->MarkRect()));
  line->Scale(1.0);
  EXPECT_EQ(line->TickSize(), 0);
  EXPECT_FALSE(fm::IsPresent(line->Stations()[0]->MarkRect()));
  // A quarter turn about the origin.
  line->RotateAbout(kPi / 2, SPoint(0, 0));
  EXPECT_NEAR(line->Angle(), kPi / 2, 1e-9);
  // After the doubling the station is 2000 along and 600 to the left. A quarter turn
  // counterclockwise takes (2000, 600) to (-600, 2000).
  EXPECT_EQ(line->Stations()[0]->AbsolutePosition(line->Origin(), line->Angle()),
            SPoint(-600, 2000));
  // Angles near a full turn become 0; more than four turns away give 0.
  EXPECT_EQ(kStationLn::NormalizeAngle(2 * kPi + 0.004), 0.0);
  // Negative angles come back into the range of one turn, here -90 degrees as 270. The 40 radians
  // below are over six turns and fall under the rule for angles too far away.
  EXPECT_NEAR(kStationLn::NormalizeAngle(-kPi / 2), 3 * kPi / 2, 1e-7);
  EXPECT_EQ(kStationLn::NormalizeAngle(40.0), 0.0);
  // A doubling matrix doubles lengths and offsets and keeps the angle.
  auto copy = kStationLn::NewForTool(nullptr);
  copy->AddStation(std::make_unique<kStationPt>(1000, 300, L"1", L""));
  // An angle other than 0 shows that equal scaling on both axes leaves the direction alone.
  copy->SetAngle(0.5);
  copy->Transform(Scaling(2.0));
  EXPECT_EQ(copy->PositiveLength(), 11000);
  EXPECT_EQ(copy->Stations()[0]->Offset(), 600);
  EXPECT_NEAR(copy->Angle(), 0.5, 1e-3);
  // A baseline of length 0 keeps its lengths and offsets.
  kStationLn flat;
  // Unlike the tool's line, a plain kStationLn has arms of length 0, so its baseline shows no
  // scale factor. The station stays at 10 and doesn't go to 30.
  flat.AddStation(std::make_unique<kStationPt>(10, 20, L"", L""));
  flat.Transform(Scaling(3.0));
  EXPECT_EQ(flat.Stations()[0]->Station(), 10);
  EXPECT_EQ(flat.Stations()[0]->Offset(), 20);
}

TEST_F(FmGeometryTest, EndDragsKeepAMinimumArmAndNearestStationPrefersTheFirst) {
  auto line = kStationLn::NewForTool(nullptr);
  line->AddStation(std::make_unique<kStationPt>(100, 0, L"1", L""));
  line->AddStation(std::make_unique<kStationPt>(-100, 0, L"2", L"kerb"));
  // The tracker tells DragOffset which handle is being moved, here the end of the positive arm, so
  // it has to exist before the drags.
  ksDragTracker* tracker = line->GetStyle().EnsureDragTracker(
      *line, LRect{}, kStationLn::kDragPositiveEnd, SPoint(0, 0));
  ASSERT_NE(tracker, nullptr);
  // The point is about 22 units from the origin, so the minimum of 25 applies.
  line->DragOffset(SPoint(10, 20));
  EXPECT_EQ(line->PositiveLength(), 25);
  // The arm is the distance from the origin to the given point, sqrt(300² + 400²) = 500. The point
  // is a position and not a step: added to the earlier drag it would give about 522.
  line->DragOffset(SPoint(300, 400));
  EXPECT_EQ(line->PositiveLength(), 500);
  line->GetStyle().RemoveDragTracker();
  SPoint at;
  std::wstring text;
  // (0, 50) is equally far from both stations, so the one added first must win. A later station
  // may replace it only when it is strictly nearer.
  ASSERT_TRUE(line->NearestStation(SPoint(0, 50), at, text));
  EXPECT_EQ(at, SPoint(100, 0));
  EXPECT_EQ(text, L"1");
  ASSERT_TRUE(line->NearestStation(SPoint(-90, 0), at, text));
  // The description follows the name after " - ". Station 1 has none, so its text above is the
  // bare name.
  EXPECT_EQ(text, L"2 - kerb");
  kStationLn empty;
  EXPECT_FALSE(empty.NearestStation(SPoint(0, 0), at, text));
}

TEST_F(FmGeometryTest, PrintFlagsDecideWhatAStationLinePrintsAndItsPageExtent) {
  auto line = kStationLn::NewForTool(nullptr);
  line->AddStation(std::make_unique<kStationPt>(2000, 800, L"7", L""));
  SDC paper(*device_, kMetres, 1);
  // The page is much smaller than the line, so any part that counts toward the extent makes it
  // grow.
  const LRect page{-10, 10, 10, -10};
  struct Case {
    std::uint8_t flags;
    bool suppressed;
    bool grows;
  };
  // Either bit alone makes the page grow. Both bits together don't when the context suppresses
  // measurements, so that suppression outranks the flags.
  for (const Case c : {Case{0, false, false}, Case{0x06, true, false}, Case{0x02, false, true},
                       Case{0x04, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    line->SetPrintFlags(c.flags);
    paper.suppressMeasurements = c.suppressed ? 1 : 0;
    LRect rect = page;
    line->Qry_UnionExtent(&paper, 0, rect);
    EXPECT_EQ(!(rect == page), c.grows);
  }
  // The stations' part reaches the station's label.
  line->SetPrintFlags(0x04);
  paper.suppressMeasurements = 0;
  LRect rect;
  line->Qry_UnionExtent(&paper, 0, rect);
  EXPECT_GE(rect.top, 800);
  EXPECT_LE(rect.left, 2000);
  EXPECT_EQ(kStationLn::LetterText('R'), L"R");
  // A letter of 0 gives a space and not an empty string.
  EXPECT_EQ(kStationLn::LetterText(0), L" ");
  EXPECT_EQ(kStationLn::LetterText('E'), L"E");
}

TEST_F(FmGeometryTest, AStationLineHitsItsBaselineAlwaysAndItsBarOnlyAfterADraw) {
  auto line = kStationLn::NewForTool(nullptr);
  line->AddStation(std::make_unique<kStationPt>(2000, 800, L"", L""));
  // Before a draw the baseline can be hit from its geometry alone, while the bar and the station's
  // cross depend on rectangles that Rira fills in. That is why the next two points miss here and
  // hit, or nearly the same point hits, after the draw.
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(3000, 1), 2.0));
  EXPECT_FALSE(line->Qry_HitOutline(SPoint(0, 14), 2.0));
  EXPECT_FALSE(line->Qry_HitOutline(SPoint(2000, 800), 2.0));
  line->Rira(*sdc_);
  // The bar reaches 4 d = 16 units across; the station's cross is cached.
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(0, 14), 2.0));
  EXPECT_TRUE(line->Qry_HitOutline(SPoint(2003, 797), 0.0));
  // An unnamed station adds no label box.
  EXPECT_EQ(line->Stations()[0]->LabelRect(), LRect{});
  // The point is 50 units above the baseline, and the distance comes out 1 less.
  EXPECT_EQ(line->Qry_Distance(SPoint(3000, 50)), 49.0);
}

TEST_F(FmGeometryTest, MarkersAreLocatedOnTheChosenSideOfTheirReferencePoints) {
  auto net = Network({SPoint(0, 0), SPoint(1000, 0)});
  kMarkerTrPt marker(1, 2, 6.0, 8.0, L"1");
  SPoint at;
  ASSERT_TRUE(marker.Locate(*net, at));
  // The radii of 600 and 800 with 1000 between the points form a right triangle. The foot lies
  // (600² - 800² + 1000²) / 2000 = 360 from point 1 and the height is sqrt(600² - 360²) = 480.
  // Without the flag the marker is to the right of the direction from point 1 to point 2, which is
  // negative y here.
  EXPECT_EQ(at, SPoint(360, -480));
  marker.SetMarkerFlags(kMarkerTrPt::kFlagLeftSide);
  ASSERT_TRUE(marker.Locate(*net, at));
  EXPECT_EQ(at, SPoint(360, 480));
  // Touching circles do not meet; nor do missing points or a network without scale.
  EXPECT_FALSE(kMarkerTrPt(1, 2, 4.0, 6.0, L"").Locate(*net, at));
  // Point 3 doesn't exist in this network of two.
  EXPECT_FALSE(kMarkerTrPt(1, 3, 6.0, 8.0, L"").Locate(*net, at));
  net->SetUnitsPerMetre(0);
  EXPECT_FALSE(kMarkerTrPt(1, 2, 6.0, 8.0, L"").Locate(*net, at));
  // Radii truncate: 328 units per metre and 2.7 m give 885 (a circle 885 from A touching one
  // of 115 around B at 1000 would meet at 886).
  auto feet = Network({SPoint(0, 0), SPoint(1770, 0)});
  feet->SetUnitsPerMetre(328);
  // Both radii are 328 * 2.7 = 885.6, cut to 885, and add up to exactly 1770, so the circles just
  // touch. Untruncated they would add up to 1771.2 and meet. With 2.71 the second radius is 888
  // and the sum 1773 is enough.
  EXPECT_FALSE(kMarkerTrPt(1, 2, 2.7, 2.7, L"").Locate(*feet, at));
  EXPECT_TRUE(kMarkerTrPt(1, 2, 2.7, 2.71, L"").Locate(*feet, at));
  EXPECT_EQ(static_cast<int>(328 * 2.7), 885);
}

TEST_F(FmGeometryTest, ANetworkNamesItsPointsAndKeepsItsScale) {
  std::vector<SPoint> places;
  // One point more than the alphabet has letters, to show that the 27th gets an empty name.
  for (int i = 0; i < 27; ++i) places.emplace_back(i * 100, 0);
  auto net = Network(places);
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  ASSERT_EQ(points.size(), 27u);
  EXPECT_EQ(points[0]->Name(), L"A");
  EXPECT_EQ(points[25]->Name(), L"Z");
  EXPECT_EQ(points[26]->Name(), L"");
  EXPECT_EQ(kTriangNet::UnitsPerMetreOf(kMetres), 100);
  EXPECT_EQ(kTriangNet::UnitsPerMetreOf(kFeet), 328);
  // Scaling doubles the units per metre; the marker keeps its place relative to the points.
  auto two = Network({SPoint(0, 0), SPoint(1000, 0)});
  two->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 6.0, 8.0, L"1"));
  // The points move 2000 apart and the radii become 1200 and 1600, so the marker goes from (360,
  // -480) to (720, -960). If the units per metre stayed at 100, the circles would no longer meet.
  two->Scale(2.0);
  EXPECT_EQ(two->UnitsPerMetre(), 200);
  SPoint found;
  ASSERT_TRUE(two->NearestMarker(SPoint(0, 0), found));
  EXPECT_EQ(found, SPoint(720, -960));
  // Rotating changes nothing.
  two->Rotate(1.0);
  ASSERT_TRUE(two->NearestMarker(SPoint(0, 0), found));
  EXPECT_EQ(found, SPoint(720, -960));
}

TEST_F(FmGeometryTest, PrintBroadcastsAndTheSettingDecideWhatANetworkPrints) {
  // Set before the network is made, because its flags are expected to be 3 from the start and to
  // return to 3 when OPTCHANGE arrives.
  ASSERT_TRUE(setting::kInclFmMarkers.Set(1));
  auto net = Network({SPoint(0, 0), SPoint(1000, 0)});
  EXPECT_EQ(net->NetFlags(), 3u);
  (void)net->Ntfy_broadcast(L"FMPRINT_MARKERS", L"0", nullptr);
  EXPECT_EQ(net->NetFlags(), 0u);
  (void)net->Ntfy_broadcast(L"OPTCHANGE", L"", nullptr);
  EXPECT_EQ(net->NetFlags(), 3u);
  // Without the markers' bit the page extent stays.
  SDC paper(*device_, kMetres, 1);
  (void)net->Ntfy_broadcast(L"FMPRINT_MARKERS", L"0", nullptr);
  // The reference point at x 1000 lies well outside this rectangle, so it would grow if the
  // network still counted.
  LRect rect{-1, 1, 1, -1};
  net->Qry_UnionExtent(&paper, 0, rect);
  EXPECT_EQ(rect, (LRect{-1, 1, 1, -1}));
}

TEST_F(FmGeometryTest, DraggingAReferencePointMovesItsMarkers) {
  auto net = Network({SPoint(0, 0), SPoint(1000, 0)});
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, 6.0, 8.0, L"1"));
  net->Rira(*sdc_);
  // The handles must exist before Qry_HandleGrab can find one at the point, and the grab chooses
  // the reference point that the following drags move.
  net->EnsureHandles(*sdc_);
  ASSERT_EQ(net->Qry_HandleGrab(SPoint(1000, 0), sdc_.get()), 1);
  net->DragOffset(SPoint(1000, 200));
  SPoint found;
  ASSERT_TRUE(net->NearestMarker(SPoint(0, 0), found));
  EXPECT_NE(found, SPoint(360, -480));
  // The circles of 600 and 800 around points 2000 apart do not meet.
  net->DragOffset(SPoint(2000, 0));
  EXPECT_FALSE(net->NearestMarker(SPoint(0, 0), found));
  // Back at the starting place the marker is exactly where it was. It is located from the points
  // and its two distances, so a drag that leaves it without a place doesn't lose it.
  net->DragOffset(SPoint(1000, 0));
  ASSERT_TRUE(net->NearestMarker(SPoint(0, 0), found));
  EXPECT_EQ(found, SPoint(360, -480));
}

TEST_F(FmGeometryTest, APointAtTheOriginDoesNotCountTowardTheNetworkBound) {
  auto net = Network({SPoint(0, 0), SPoint(1000, 400), SPoint(2000, 800)});
  const LRect bound = net->Qry_BoundRect();
  // The bound spans the second and third points only. With the first included it would start at
  // (0, 0) and the centre would be (1000, 400).
  EXPECT_EQ(bound, (LRect{1000, 800, 2000, 400}));
  EXPECT_EQ(net->Qry_Center(), SPoint(1500, 600));
}

}  // namespace
}  // namespace shapes_fm_geometry_test
