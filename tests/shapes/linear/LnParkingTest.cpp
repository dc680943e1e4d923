// The parking-stall row's model and commands: the stall layout along the curb, bounds and hits,
// the three stall words as one undoable action each (the style cycle, the width and length held
// at one foot), the rotation handle's drag with its quarter-turn snap, the size text, mirrors,
// transforms, scaling, clones and the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnParking.h"
#include "support/MenuItemIds.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"
#include "support/UndoLabel.h"
#include "TestTreePaths.h"

namespace shapes_linear_ln_parking_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// 120 logical units to the foot: 8.5 ft stalls are 1020 wide, 18 ft ones 2160 long.
constexpr std::int32_t kFoot = 120;
constexpr std::int32_t kStallWidth = 1020;
constexpr std::int32_t kStallLength = 2160;

// The last argument is the number of logical units to one foot, here 120, so the lengths in these
// tests can be read as feet times kFoot.
kScale FootScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, kFoot); }

// A square row of 8.5 by 18 ft stalls along the segment.
std::unique_ptr<kLnParking> Row(const SPoint& start, const SPoint& end) {
  // LayoutStalls comes last because the stall lines are built from the width, length and angle
  // stored at that moment. Tests that change one of these afterwards call it again before they
  // look at StallLines().
  auto row = std::make_unique<kLnParking>(start, end, SPoint(0, 0));
  row->SetStallWidth(kStallWidth);
  row->SetStallLength(kStallLength);
  row->SetStallAngle(kPi / 2.0);
  row->LayoutStalls();
  return row;
}

// The curb ends of the stall lines in layout order, so that one vector comparison checks their
// number, order and position together.
std::vector<SPoint> Feet(const kLnParking& row) {
  std::vector<SPoint> feet;
  for (const olLn& line : row.StallLines()) feet.push_back(line.Qry_StartPoint());
  return feet;
}

// The strings as the resource files of the row and the layer's tools give them, while it lives.
struct ResourceStrings {
  // The provider is global to the string table, so an instance has to be a named local that lives
  // as long as strings are looked up. Its destructor leaves no provider at all rather than
  // restoring an earlier one.
  ResourceStrings();
  ~ResourceStrings() { fw::StringTable::SetProvider(nullptr); }
};

ResourceStrings::ResourceStrings() {
  // The lambda captures nothing and reads the files again on each lookup, so it holds no reference
  // to the ResourceStrings object. The first matching line wins, with the parking strings searched
  // before the layer's.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    // The tab belongs to the prefix so that a whole id is matched: without it, looking up 542
    // would also accept a line for 5420.
    const std::string prefix = std::to_string(id) + "\t";
    for (const char* name : {"strings-parking.txt", "strings-layer.txt"}) {
      std::ifstream file(std::string(PYR_SOURCE_TREE "/resources/en-US/") + name);
      for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(prefix)) continue;
        // The text starts after the second tab; whatever stands between the first and the second
        // is skipped. A line with the right id but no second tab is passed over and the search
        // goes on.
        const std::size_t text = line.find('\t', prefix.size());
        if (text != std::string::npos) return fw::Utf8ToWide(line.substr(text + 1));
      }
    }
    // An id found in neither file gives no string. A file that can't be opened ends up here too,
    // since getline fails at once and the loop body never runs.
    return std::nullopt;
  });
}

// ---- Layout ----

TEST(LnParking, StallsStandEveryWidthFromTheStartAndNonePastTheEnd) {
  // A row at least one width long has length div width + 1 lines, one more than the stalls between
  // them: 4320 div 1020 = 4, so five feet, the last at 4 x 1020 = 4080. A row shorter than one
  // width gets none, not a single line at the start, and a width of 0 or less gives none either.
  struct Case {
    const char* name;
    std::int32_t length;
    std::int32_t width;
    std::vector<std::int32_t> feet;
  } cases[] = {
      {"36 ft of 8.5 ft stalls", 36 * kFoot, kStallWidth, {0, 1020, 2040, 3060, 4080}},
      {"an exact multiple reaches the end", 3000, 1000, {0, 1000, 2000, 3000}},
      {"one width: both ends", 1000, 1000, {0, 1000}},
      {"shorter than one width", 999, 1000, {}},
      {"width 0", 3000, 0, {}},
      {"negative width", 3000, -10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = Row(SPoint(0, 0), SPoint(c.length, 0));
    // Row() has already laid the stalls out at 1020, which gives three lines on a curb of 3000.
    // The cases with width 0 and a negative width therefore also show that a new layout drops the
    // old lines.
    row->SetStallWidth(c.width);
    row->LayoutStalls();
    std::vector<SPoint> want;
    for (std::int32_t x : c.feet) want.emplace_back(x, 0);
    EXPECT_EQ(Feet(*row), want);
    for (const olLn& line : row->StallLines()) {
      const SPoint foot = line.Qry_StartPoint();
      EXPECT_EQ(line.Qry_EndPoint(), SPoint(foot.x, kStallLength));
    }
  }
}

// The stall angle is counted counter-clockwise from the curb's direction, not from the x axis. A
// curb to the north with a quarter turn thus points its stalls west, to (-2160, 0).
TEST(LnParking, StallsFollowTheCurbsDirectionAndTheirAngle) {
  struct Case {
    const char* name;
    SPoint end;
    double angle;
    SPoint firstFar;
  } cases[] = {
      // pi/2 stands square on the left of the direction of travel.
      {"square, curb to the east", {3000, 0}, kPi / 2, {0, kStallLength}},
      {"square, curb to the north", {0, 3000}, kPi / 2, {-kStallLength, 0}},
      {"square, curb to the west", {-3000, 0}, kPi / 2, {0, -kStallLength}},
      {"on the right", {3000, 0}, 3 * kPi / 2, {0, -kStallLength}},
      {"along the curb", {3000, 0}, 0.0, {kStallLength, 0}},
      {"half a degree counts as none", {3000, 0}, 0.004, {kStallLength, 0}},
      {"slanted by 45 degrees", {3000, 0}, kPi / 4, {1527, 1527}},
  };
  // At 45 degrees the far end is 2160 x 0.7071 = 1527 in both directions. The angle 0.004 is about
  // 0.23 degrees and would lift the far end by 2160 x 0.004 = 9 units, so the expected y of 0
  // shows that so small an angle is laid out as exactly along the curb.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = Row(SPoint(0, 0), c.end);
    row->SetStallAngle(c.angle);
    row->LayoutStalls();
    ASSERT_FALSE(row->StallLines().empty());
    EXPECT_EQ(row->StallLines().front().Qry_EndPoint(), c.firstFar);
  }
}

// The width is stepped off along the arc's length, not along the chord of 2000: 3142 div 500 = 6,
// plus one. Along the chord there would be five lines.
TEST(LnParking, StallsOnAnArcStandSquareToItsTangent) {
  // A half circle of radius 1000 about (0, 0) from (1000, 0) to (-1000, 0), counter-clockwise.
  auto row = std::make_unique<kLnParking>();
  row->SetOutline(std::make_unique<olArc>(SPoint(1000, 0), SPoint(-1000, 0), SPoint(0, 1000)));
  row->SetStallWidth(500);
  row->SetStallLength(200);
  row->SetStallAngle(kPi / 2);
  row->LayoutStalls();
  // pi x 1000 = 3142: seven stalls.
  ASSERT_EQ(row->StallLines().size(), 7u);
  // A stall of 200 on the inside ends 1000 - 200 = 800 from the centre; on the outside it would
  // end at 1200. The tolerance of 1.5 leaves room for points rounded to whole units.
  for (const olLn& line : row->StallLines()) {
    const SPoint foot = line.Qry_StartPoint();
    const SPoint far = line.Qry_EndPoint();
    EXPECT_NEAR(foot.Distance(SPoint(0, 0)), 1000.0, 1.5);
    // Square to the tangent on the left of a counter-clockwise arc: toward the centre.
    EXPECT_NEAR(far.Distance(SPoint(0, 0)), 800.0, 1.5);
  }
}

// Past the limit the row drops all its lines instead of keeping the first ones. 200000 div 21 + 1
// = 9524 lines are still accepted, while width 20 gives one more than 10000 and width 1 would give
// 200001.
TEST(LnParking, TooManyStallsGiveARowWithoutStalls) {
  auto row = Row(SPoint(0, 0), SPoint(200000, 0));
  row->SetStallWidth(21);
  row->LayoutStalls();
  EXPECT_EQ(row->StallLines().size(), 9524u);
  // 10001 lines would be more than a row holds.
  row->SetStallWidth(20);
  row->LayoutStalls();
  EXPECT_TRUE(row->StallLines().empty());
  row->SetStallWidth(1);
  row->LayoutStalls();
  EXPECT_TRUE(row->StallLines().empty());
}

TEST(LnParking, TheRotationPointIsTheFarEndOfAStallAtTheMiddle) {
  // The middle of the curb, x 2160, lies between the stall feet at 2040 and 3060, so the handle
  // belongs to an imagined stall there and not to one of the laid out lines.
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  EXPECT_EQ(row->Qry_RotationPoint(), SPoint(2160, kStallLength));
  // There is no LayoutStalls here on purpose: the rotation point follows the stored angle at once,
  // while the stall lines keep their old places until the next layout.
  row->SetStallAngle(0.0);
  EXPECT_EQ(row->Qry_RotationPoint(), SPoint(2160 + kStallLength, 0));
}

// ---- Bounds and hits ----

TEST(LnParking, BoundsHoldTheCurbAndTheStallEnds) {
  // The rectangle is left, top, right, bottom with y up, so the top is the larger number. The
  // right side is the curb's end at 4320, although the last stall stands at 4080. A weight of 40,
  // if it counted, would push the sides out by 20.
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  row->GetStyle().SetLineWeight(40);
  // Not widened by the line weight.
  EXPECT_EQ(row->Qry_BoundRect(), (LRect{0, kStallLength, 4320, 0}));
  EXPECT_EQ(row->Qry_ExtentRect(nullptr, 1), row->Qry_BoundRect());
  row->SetStallAngle(3 * kPi / 2);
  row->LayoutStalls();
  EXPECT_EQ(row->Qry_BoundRect(), (LRect{0, 0, 4320, -kStallLength}));
}

TEST(LnParking, StallLinesAreHitAndMeasuredLikeTheCurb) {
  // The stall lines nearest to these points stand at x 1020, 2040 and 4080. With weight 10 a point
  // within 10 / 2 + 1 = 6 units hits even when the tolerance is 2, so x 1025 is a hit at distance
  // 5, and a larger tolerance takes over at x 1040. The distance to a stall is measured from the
  // line's centre, while the point 3 units off the curb counts as 0.
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  row->GetStyle().SetLineWeight(10);
  struct Case {
    const char* name;
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  } cases[] = {
      {"on the curb", {500, 3}, 2.0, true, 0.0},
      {"on a stall line", {1022, 1500}, 2.0, true, 2.0},
      {"inside half the weight plus one", {1025, 1500}, 2.0, true, 5.0},
      {"the tolerance reaches further", {1040, 1500}, 25.0, true, 20.0},
      {"between two stalls", {1530, 1500}, 2.0, false, 510.0},
      {"past the last stall's end", {4080, 2260}, 2.0, false, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(row->Qry_HitOutline(c.point, c.tolerance), c.hit);
    EXPECT_NEAR(row->Qry_Distance(c.point), c.distance, 0.01);
  }
}

// ---- Units ----

TEST(LnParking, OneFootAndSixInchesInDrawingUnits) {
  // Both lengths are converted through the scale's real unit and rounded to whole units. In metres
  // a foot is 0.3048 x 1000 = 304.8, giving 305, and six inches are 152.4, giving 152. Ten units
  // to the centimetre lead to the same numbers, and ten to the inch give 120 and 60.
  struct Case {
    const char* name;
    kScale scale;
    std::int32_t foot;
    std::int32_t sixInches;
  } cases[] = {
      {"feet", FootScale(), 120, 60},
      {"metres", kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 100.0, 1000), 305, 152},
      {"centimetres", kScale(kScale::kPaperCentimetre, kScale::kRealCentimetre, 1.0, 10), 305, 152},
      {"inches", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 10), 120, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kLnParking::Qry_OneFoot(c.scale), c.foot);
    EXPECT_EQ(kLnParking::Qry_SixInches(c.scale), c.sixInches);
  }
}

// ---- Geometry ----

TEST(LnParking, AMirrorTurnsTheStallsByAHalfTurnAndKeepsThemOnTheirSide) {
  // A mirror swaps left and right, and the angle is relative to the curb, so it has to change by
  // half a turn, brought back into one full turn: 270 + 180 - 360 = 90. About y 500 the curb moves
  // to y 1000 with its direction unchanged and the stalls now hang down to 1000 - 2160 = -1160,
  // which is 270 degrees.
  struct Case {
    const char* name;
    kMatrix mirror;
    double angle;
    double want;
  } cases[] = {
      {"about a vertical line, square", kMatrix::MirrorAboutAxis({2000, 0}, {2000, 10}, true),
       kPi / 2, 3 * kPi / 2},
      {"about a horizontal line, square", kMatrix::MirrorAboutAxis({0, 500}, {10, 500}, false),
       kPi / 2, 3 * kPi / 2},
      {"on the right turns back to the left", kMatrix::MirrorAboutAxis({0, 500}, {10, 500}, false),
       3 * kPi / 2, kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
    row->SetStallAngle(c.angle);
    row->LayoutStalls();
    // Taken before the transform and mirrored by the matrix alone, this point is an independent
    // answer for where the row's own transform must put its handle.
    const SPoint rotation = row->Qry_RotationPoint();
    SPoint mirrored = rotation;
    c.mirror.Transform(mirrored);
    row->Transform(c.mirror);
    // The full turn of the angle rules is 6.28318531.
    EXPECT_NEAR(row->StallAngle(), c.want, 1e-7);
    // The stalls stand where the mirror took them.
    EXPECT_EQ(row->Qry_RotationPoint(), mirrored);
    EXPECT_EQ(row->StallWidth(), kStallWidth);
    EXPECT_EQ(row->StallLength(), kStallLength);
    EXPECT_EQ(row->StallLines().size(), 5u);
  }
}

TEST(LnParking, FlipsMirrorTheStallsWithTheCurb) {
  // A flip about 1000 maps a coordinate to 2000 minus itself. Horizontally the curb then runs west
  // from x 2000, and stalls that stay above it are on its right; vertically the curb rises to y
  // 2000 and the stalls reach down to -160. Both come out as 270 degrees.
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
    if (horizontal) {
      row->FlipHorizontalAbout(1000);
    } else {
      row->FlipVerticalAbout(1000);
    }
    EXPECT_NEAR(row->StallAngle(), 3 * kPi / 2, 1e-7);
    // Every stall line stands on the flipped curb and reaches as far as before.
    ASSERT_EQ(row->StallLines().size(), 5u);
    const SPoint foot = row->StallLines().front().Qry_StartPoint();
    const SPoint far = row->StallLines().front().Qry_EndPoint();
    EXPECT_EQ(foot, row->Outline().Qry_StartPoint());
    EXPECT_EQ(far.Distance(foot), kStallLength);
    // Horizontally the curb keeps y 0 and the stalls stay above it; vertically they hang below.
    EXPECT_EQ(far.y, horizontal ? kStallLength : 2000 - kStallLength);
  }
}

TEST(LnParking, TurnsAndMovesKeepTheStallAngleAndCarryTheStalls) {
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  // The turn takes the curb's middle from (2160, 0) to (0, 2160) and makes the curb run north, so
  // the unchanged quarter turn now points west. The last foot goes from (4080, 0) to (0, 4080) and
  // is then moved by (100, 50).
  row->RotateAbout(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(row->StallAngle(), kPi / 2);
  EXPECT_EQ(row->Qry_RotationPoint(), SPoint(-kStallLength, 2160));
  row->Offset(100, 50);
  EXPECT_EQ(row->StallLines().back().Qry_StartPoint(), SPoint(100, 4080 + 50));
  EXPECT_EQ(row->StallLines().back().Qry_EndPoint(), SPoint(100 - kStallLength, 4080 + 50));
  // A turn through the transform: not a mirror, so the angle stays.
  kMatrix turn;
  turn.SetRotationAbout(kPi, SPoint(0, 0));
  row->Transform(turn);
  EXPECT_EQ(row->StallAngle(), kPi / 2);
}

TEST(LnParking, TransformsAndScalingResizeTheStalls) {
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  // Points are multiplied as rows, so the shift stands in the last row: At(2, 0) moves x by 300.
  // Width and length take on the factor 2 but not the shift.
  kMatrix twice(3, 3);
  twice.At(0, 0) = 2.0;
  twice.At(1, 1) = 2.0;
  twice.At(2, 2) = 1.0;
  twice.At(2, 0) = 300.0;
  row->Transform(twice);
  EXPECT_EQ(row->StallWidth(), 2 * kStallWidth);
  EXPECT_EQ(row->StallLength(), 2 * kStallLength);
  EXPECT_EQ(row->StallLines().size(), 5u);
  EXPECT_EQ(row->StallLines().front().Qry_StartPoint(), SPoint(300, 0));
  // Scaling works about (0, 0), so the start moves from 300 to 75 as well. The width becomes 2040
  // / 4 = 510 and the curb 2160 long, still five lines, and the last foot is 75 + 4 x 510.
  row->Scale(0.25);
  EXPECT_EQ(row->StallWidth(), 510);
  EXPECT_EQ(row->StallLength(), 1080);
  EXPECT_EQ(row->StallLines().size(), 5u);
  EXPECT_EQ(row->StallLines().back().Qry_EndPoint(), SPoint(75 + 2040, 1080));
}

TEST(LnParking, AClonesStallsAreLaidOutAnew) {
  auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
  row->SetStallStyle(kLnParking::kStyleTee);
  row->GetStyle().SetLineWeight(5);
  // No LayoutStalls is called on the clone: it has to arrive with its stall lines in place, equal
  // to those of the source.
  const std::unique_ptr<kShape> copy = row->Clone(nullptr);
  auto* clone = dynamic_cast<kLnParking*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->StallStyle(), kLnParking::kStyleTee);
  EXPECT_EQ(clone->StallWidth(), kStallWidth);
  EXPECT_EQ(clone->StallLength(), kStallLength);
  EXPECT_EQ(clone->StallAngle(), kPi / 2);
  EXPECT_EQ(clone->GetStyle().LineWeightLu, 5);
  EXPECT_EQ(Feet(*clone), Feet(*row));
  EXPECT_EQ(*kShape::SerializeToMemory(*clone), *kShape::SerializeToMemory(*row));
}

// ---- Texts ----

TEST(LnParking, TheSizeTextTellsTheDeviationFromSquare) {
  // Needed by both size texts below, as their words come from the string table.
  const ResourceStrings strings;
  // The text gives the distance to the nearer of 90 and 270 degrees: 200 is 70 away from 270, and
  // 120 is 30 away from 90. Stalls along the curb get no text, and 359.7 is close enough to a full
  // turn to count as such, but 180 is reported as 90.
  struct Case {
    double degrees;
    const wchar_t* tail;  // null: no rotation text
  } cases[] = {
      {0, nullptr},
      {90, L", Stall Rotation: 0°"},
      {270, L", Stall Rotation: 0°"},
      {180, L", Stall Rotation: 90°"},
      {60, L", Stall Rotation: 30°"},
      {120, L", Stall Rotation: 30°"},
      {200, L", Stall Rotation: 70°"},
      {300, L", Stall Rotation: 30°"},
      {359.7, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
    row->SetStallAngle(c.degrees * kDegree);
    std::wostringstream plain;
    // The qualified call gives the linear shape's own text, so the test checks just what the row
    // appends and doesn't depend on the wording before it.
    row->kLnWrap::WriteSizeText(plain, nullptr, 0);
    std::wostringstream text;
    row->WriteSizeText(text, nullptr, 0);
    EXPECT_EQ(text.str(), plain.str() + (c.tail != nullptr ? c.tail : L""));
  }
}

TEST(LnParking, NamesMenuToolMessageAndDialog) {
  const kLnParking row;
  EXPECT_EQ(row.Qry_NameId(), 5420u);
  EXPECT_EQ(row.Qry_ContextMenuId(), 2536u);
  EXPECT_EQ(row.Qry_ToolMessage(), 5084u);
  EXPECT_EQ(row.Qry_PropDlgId(), 1159u);
  const ResourceStrings strings;
  EXPECT_EQ(fw::StringTable::Load(row.Qry_ToolMessage()),
            L"To draw parking stalls: click and drag to stretch the series of stalls, then "
            L"release the mouse button.");
  EXPECT_EQ(fw::StringTable::Load(row.Qry_NameId()), L"Parking Stall");
}

TEST(LnParking, TheRowsMenuHoldsPropertiesTurnsFlipsArrangeAndTheClipboard) {
  // The order is compared as well as the ids, and 33156 is expected at two places in the menu.
  const auto ids = test::MenuItemIds(2536, test::MenuSeparators::kLeftOut);
  ASSERT_TRUE(ids.has_value());
  // No profile items: a row's curb keeps its kind.
  EXPECT_EQ(*ids,
            (std::vector<std::wstring>{L"33350", L"33150", L"33151", L"33152", L"33156", L"33153",
                                       L"33154", L"33155", L"33156", L"33110", L"33112", L"33280",
                                       L"33281", L"57635", L"57634", L"57637"}));
}

// ---- Commands, on a drawing in feet ----

class LnParkingEditTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  // Set in the constructor so that the scale in feet is in place before ShapeEditorTest::SetUp
  // runs.
  LnParkingEditTest() : ShapeEditorTest(1, 1) { scale_ = FootScale(); }

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // The profile path is set before CKVSettings is created, so that settings read at that point
    // come from this temporary file.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    auto row = Row(SPoint(0, 0), SPoint(36 * kFoot, 0));
    id_ = layer_->AddShape(std::move(row), 0);
  }

  // Looks the row up by its id on each call, so that tests don't hold on to a pointer across an
  // undo or redo. A shape of another class would throw std::bad_cast.
  kLnParking& Parking() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(id_, shape);
    return dynamic_cast<kLnParking&>(*shape);
  }
  std::vector<std::uint8_t> Bytes() { return *kShape::SerializeToMemory(Parking()); }
  // The word as the editor sends it; false when the row queued nothing.
  bool Attrib(const wchar_t* word, std::int32_t number = 0) {
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    auto machine = Machine();
    // The path tells the queued commands which shape they are for, so it is pushed before the row
    // sees the word.
    machine->PushPath(id_);
    Parking().Exec_shapeAttrib(event, *machine);
    // The row itself just queues commands; the change is made when RunAction runs the machine. The
    // queue has to be looked at first, because the machine is moved away, and an empty one must
    // not reach the history.
    if (machine->Commands().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  // The word as one undoable action whose undo and redo give the bytes back.
  void ExpectOneAction(const wchar_t* word, std::int32_t number = 0) {
    // The closing redo leaves the row in its changed state, so callers can check the new values
    // right after this. A failed ASSERT here ends this helper but not the calling test.
    const auto before = Bytes();
    const std::size_t actions = drawing_->History().Qry_Count();
    ASSERT_TRUE(Attrib(word, number));
    EXPECT_EQ(drawing_->History().Qry_Count(), actions + 1);
    const auto after = Bytes();
    drawing_->History().Undo(context_);
    EXPECT_EQ(Bytes(), before);
    drawing_->History().Redo(context_);
    EXPECT_EQ(Bytes(), after);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::int32_t id_ = 0;
};

TEST_F(LnParkingEditTest, NextStallStyleCyclesAndExchangesWidthAndLength) {
  // The steps build on each other, so their order matters. Going from 0 to 1 exchanges the sides,
  // 1 to 2 leaves them alone, and 2 to 0 puts the shorter side back as the width.
  struct Step {
    std::int32_t style;
    std::int32_t width;
    std::int32_t length;
  } steps[] = {
      {1, kStallLength, kStallWidth},
      {2, kStallLength, kStallWidth},
      {0, kStallWidth, kStallLength},
      {1, kStallLength, kStallWidth},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.style);
    ExpectOneAction(L"NEXTSTALLSTYLE");
    EXPECT_EQ(Parking().StallStyle(), step.style);
    EXPECT_EQ(Parking().StallWidth(), step.width);
    EXPECT_EQ(Parking().StallLength(), step.length);
  }
  // The stalls were laid out for the new width: 4320 div 2160 + 1.
  EXPECT_EQ(Parking().StallLines().size(), 3u);
}

TEST_F(LnParkingEditTest, AnyOtherStyleBecomesSideBySideWithTheLongerSideAsLength) {
  // The return to style 0 is not a plain exchange: tees of 1020 by 2160 already have the longer
  // side as length and stay as they are, while 3000 by 500 becomes 500 by 3000.
  struct Case {
    const char* name;
    std::int32_t style;
    std::int32_t width;
    std::int32_t length;
    std::int32_t wantWidth;
    std::int32_t wantLength;
  } cases[] = {
      {"tees, length shorter", 2, 2160, 1020, 1020, 2160},
      {"tees, length longer", 2, 1020, 2160, 1020, 2160},
      {"an unknown style", 9, 3000, 500, 500, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These setters change the row outside the history. ExpectOneAction takes its bytes
    // afterwards, so the undo leads back to these values. The word in mixed case shows that case
    // is ignored.
    Parking().SetStallStyle(c.style);
    Parking().SetStallWidth(c.width);
    Parking().SetStallLength(c.length);
    ExpectOneAction(L"nextStallStyle");
    EXPECT_EQ(Parking().StallStyle(), 0);
    EXPECT_EQ(Parking().StallWidth(), c.wantWidth);
    EXPECT_EQ(Parking().StallLength(), c.wantLength);
  }
}

TEST_F(LnParkingEditTest, WidthAndLengthAreSetButNeverBelowOneFoot) {
  // Values below one foot, zero and negative ones included, are raised to 120 instead of being
  // refused, so the word still makes an action. 119 and 120 both end at 120.
  struct Case {
    const wchar_t* word;
    std::int32_t value;
    std::int32_t wantWidth;
    std::int32_t wantLength;
  } cases[] = {
      {L"STALLWIDTHCHANGE", 1500, 1500, kStallLength},
      {L"STALLWIDTHCHANGE", 0, kFoot, kStallLength},
      {L"StallWidthChange", -400, kFoot, kStallLength},
      {L"STALLLENGTHCHANGE", 2400, kStallWidth, 2400},
      {L"STALLLENGTHCHANGE", 119, kStallWidth, kFoot},
      {L"STALLLENGTHCHANGE", 120, kStallWidth, kFoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Both sides are reset because the case before left its own values in the same row.
    Parking().SetStallWidth(kStallWidth);
    Parking().SetStallLength(kStallLength);
    ExpectOneAction(c.word, c.value);
    EXPECT_EQ(Parking().StallWidth(), c.wantWidth);
    EXPECT_EQ(Parking().StallLength(), c.wantLength);
    // Laid out again.
    EXPECT_EQ(Parking().StallLines().size(),
              static_cast<std::size_t>(36 * kFoot / c.wantWidth + 1));
  }
}

TEST_F(LnParkingEditTest, OnADrawingInMetresTheLeastWidthIsAFoot) {
  // The least width is taken from the drawing's scale at the time of the word, so changing the
  // scale after the row was added is enough.
  drawing_->SetScale(kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 100.0, 1000));
  ExpectOneAction(L"STALLWIDTHCHANGE", 0);
  // 0.3048 m at 1000 units to the metre.
  EXPECT_EQ(Parking().StallWidth(), 305);
}

TEST_F(LnParkingEditTest, TheStallWordsAreLabelledSetProfile) {
  ASSERT_TRUE(Attrib(L"NEXTSTALLSTYLE"));
  // The label is compared by its string id, so the test doesn't depend on the wording.
  EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#5535");
}

TEST_F(LnParkingEditTest, OtherWordsAreTheLinearShapes) {
  ExpectOneAction(L"LINEWIDTH", 12);
  EXPECT_EQ(Parking().GetStyle().LineWeightLu, 12);
}

TEST_F(LnParkingEditTest, TheProfileCommandsDoNotApplyToARow) {
  const auto before = Bytes();
  // The return value is ignored here; what counts is that no command is queued and that the row's
  // bytes stay the same.
  for (int command : {33243, 33240, 33245, 33244, 40080, 33353}) {
    SCOPED_TRACE(command);
    event_cmd event(&context_, command);
    auto machine = Machine();
    machine->PushPath(id_);
    (void)Parking().Ntfy_event(event, *machine);
    EXPECT_TRUE(machine->Commands().empty());
  }
  EXPECT_EQ(Bytes(), before);
  // Properties queues the style sheet of the line page alone.
  event_cmd properties(&context_, 33350);
  auto machine = Machine();
  machine->PushPath(id_);
  EXPECT_EQ(Parking().Ntfy_event(properties, *machine), 1);
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* style = dynamic_cast<const kCmdEditStyle*>(machine->Commands().front().get());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->Qry_PageIds(), std::vector<unsigned>{1021});
}

TEST_F(LnParkingEditTest, TheRightButtonOpensTheRowsMenu) {
  // The point lies on the curb at its middle. The menu is handed over as a resource id, which is
  // why the list of separate items stays empty.
  event_mouse event(&context_, event_mouse::kRightUp, 0, SPoint(2160, 0), SPoint(2160, 0));
  auto machine = Machine();
  EXPECT_EQ(Parking().Ntfy_mouseClick(event, *machine), 1);
  EXPECT_EQ(context_.popupMenu, 2536u);
  EXPECT_TRUE(context_.popupItems.empty());
  EXPECT_EQ(context_.popupPoint, SPoint(2160, 0));
}

// ---- The rotation handle ----

TEST_F(LnParkingEditTest, TheRoundHandleTurnsTheStallsAndSnapsToQuarterTurns) {
  const ResourceStrings strings;
  // A direction within 3 degrees of a quarter turn is pulled onto it: 92.5 becomes 90 and 268
  // becomes 270, while 80 is 10 degrees off and stays.
  struct Case {
    const char* name;
    double degrees;  // direction from the middle of the curb
    double want;     // degrees
  } cases[] = {
      {"within 3 degrees of square", 88.0, 90.0},
      {"just past square", 92.5, 90.0},
      {"slanted", 45.0, 45.0},
      {"near along the curb", 2.0, 0.0},
      {"near backward", 181.0, 180.0},
      {"below, near square", 268.0, 270.0},
      {"outside the snap", 80.0, 80.0},
  };
  const SPoint middle(2160, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLnParking& row = Parking();
    // Each case starts from 45 degrees, whatever the one before left. The cached handles are freed
    // because they would still stand where the old angle put them, and the grab below aims at the
    // new rotation point.
    row.SetStallAngle(kPi / 4);
    row.LayoutStalls();
    row.FreeHandles();
    const SPoint handle = row.Qry_RotationPoint();
    ASSERT_EQ(row.Qry_HandleGrab(handle, sdc_.get()), 1);
    const ksDragTracker* tracker = row.GetStyle().Qry_DragTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->DragKind, kLnParking::kDragRotate);
    EXPECT_EQ(tracker->Pivot, middle);
    const double turn = c.degrees * kDegree;
    // The drag point is 3000 from the middle, not the stall length of 2160, since the direction
    // alone sets the angle. Rounding it to whole units can turn it by about 0.7 / 3000 = 0.00024,
    // which the tolerance of 0.0005 covers.
    row.DragOffset(SPoint(static_cast<std::int32_t>(std::lround(2160 + 3000 * std::cos(turn))),
                          static_cast<std::int32_t>(std::lround(3000 * std::sin(turn)))));
    EXPECT_NEAR(row.StallAngle(), c.want * kDegree, 0.0005);
    if (c.want == 90.0) {
      // Exactly square: the size text reports no deviation.
      EXPECT_EQ(row.StallAngle(), kPi / 2);
      std::wostringstream text;
      row.WriteSizeText(text, nullptr, 0);
      EXPECT_TRUE(text.str().ends_with(L", Stall Rotation: 0°")) << text.str();
    }
    EXPECT_EQ(row.StallLines().size(), 5u);
    // Ends this drag, so that the next case gets a tracker from its own grab.
    row.GetStyle().RemoveDragTracker();
  }
}

TEST_F(LnParkingEditTest, APointLevelWithTheMiddleGivesAlongOrBackward) {
  kLnParking& row = Parking();
  // One grab serves all three drags: the angle comes from the pivot to the point given, not from
  // the step since the last one.
  ASSERT_EQ(row.Qry_HandleGrab(row.Qry_RotationPoint(), sdc_.get()), 1);
  row.DragOffset(SPoint(3000, 0));
  EXPECT_EQ(row.StallAngle(), 0.0);
  row.DragOffset(SPoint(100, 0));
  EXPECT_EQ(row.StallAngle(), kPi);
  // The pivot itself has no direction; it counts as backward, like a point to its left.
  row.DragOffset(SPoint(2160, 0));
  EXPECT_EQ(row.StallAngle(), kPi);
}

TEST_F(LnParkingEditTest, TheOutlinesHandlesStillMoveTheCurb) {
  kLnParking& row = Parking();
  const ksHandleCache* cache = row.GetStyle().EnsureHandleCache(row, *sdc_);
  ASSERT_NE(cache, nullptr);
  // The outline's handles, then the round one last.
  ASSERT_GE(cache->Handles.size(), 2u);
  EXPECT_NE(dynamic_cast<const CCircleHandlePoint*>(cache->Handles.back().get()), nullptr);
  EXPECT_EQ(cache->Handles.back()->position, row.Qry_RotationPoint());
  EXPECT_EQ(cache->Handles.back()->cursorId, CHandlePoint::kCrossCursor);
  // The curb's end must be taken by the outline's own handle, although the row adds one of its
  // own. Dragging it moves the curb and lays the stalls out again in the same step.
  ASSERT_EQ(row.Qry_HandleGrab(SPoint(4320, 0), sdc_.get()), 1);
  EXPECT_NE(row.GetStyle().Qry_DragTracker()->DragKind, kLnParking::kDragRotate);
  row.DragOffset(SPoint(6000, 0));
  EXPECT_EQ(row.Outline().Qry_EndPoint(), SPoint(6000, 0));
  // 6000 div 1020 + 1.
  EXPECT_EQ(row.StallLines().size(), 6u);
}

}  // namespace
}  // namespace shapes_linear_ln_parking_test
