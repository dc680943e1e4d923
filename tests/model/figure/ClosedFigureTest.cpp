// The closed-figure base, reached through a wrapper (which keeps the base conversions and
// texts) and through a probe figure: the oriented box, the square, the dimension text, the
// rotation setter, the side handle point, the creation drag and the wrapper's record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/draw/Region.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/ClosedFigure.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "model/shape/RiraTracker.h"
#include "resources/StringIds.h"
#include "support/Bytes.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"

namespace model_figure_closed_figure_test {
namespace {

using test::Bytes;

// Radians, the unit the figures' rotations are given in here; pi / 6.
constexpr double kThirtyDegrees = 0.5235987755982988;

// Moves ownership of the inner figure into the wrapper, so a test reaches that figure afterwards
// through the wrapper or its Inner().
cfWrap Wrapped(std::unique_ptr<closedFigure> inner) { return cfWrap(std::move(inner)); }

std::unique_ptr<cfRect> Rect(const SPoint& centre, int width, int height, double rotation) {
  return std::make_unique<cfRect>(centre, width, height, rotation);
}

// A figure with a fixed rotation that counts its turns.
class RotationProbe : public closedFigure {
 public:
  // The starting angle stands in for a figure's own rotation, so SetRotation can be tested without
  // any geometry.
  explicit RotationProbe(double rotation) : rotation_(rotation) {}
  [[nodiscard]] double Qry_Rotation() const override { return rotation_; }
  // Records the requested turn and applies it, so a later Qry_Rotation() reports the new angle.
  // The centre is ignored because the tests check only the size and the number of turns.
  void RotateAbout(double angle, const SPoint& /*centre*/) override {
    turns.push_back(angle);
    rotation_ += angle;
  }
  // The angles passed to RotateAbout, in call order; an empty list means that no turn was asked
  // for.
  std::vector<double> turns;

 private:
  double rotation_;
};

// ---- Oriented box and conversions ----

TEST(ClosedFigureBox, OrientedBoxOfATurnedRectangleIsTheRectangle) {
  const cfWrap wrap = Wrapped(Rect(SPoint(100, -40), 600, 200, kThirtyDegrees));
  // The qualified call bypasses virtual dispatch: the base class's own code runs on the wrapper,
  // which is how these tests reach the base conversions.
  const std::unique_ptr<cfRect> box = wrap.closedFigure::Qry_OrientedRect();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Qry_CenterPoint(), SPoint(100, -40));
  EXPECT_EQ(box->Qry_Width(), 600);
  EXPECT_EQ(box->Qry_Height(), 200);
  EXPECT_NEAR(box->Qry_Rotation(), kThirtyDegrees, 1e-12);
}

// The side is the mean of width and height with the fraction cut off: (100 + 42) / 2 = 71 exactly,
// whether or not the box is turned, and (100 + 41) / 2 = 70.5 gives 70. The square keeps the
// rotation of the box.
TEST(ClosedFigureBox, SquareSideIsTheTruncatedMeanOfTheBox) {
  for (const double rotation : {0.0, kThirtyDegrees}) {
    const cfWrap wrap = Wrapped(Rect(SPoint(0, 0), 100, 42, rotation));
    const std::unique_ptr<cfSq> square = wrap.Qry_AsSquare();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Qry_Width(), 71) << rotation;
    EXPECT_NEAR(square->Qry_Rotation(), rotation, 1e-12);
  }
  // LRect takes left, top, right, bottom with y growing upward, so this box is 100 wide and 41
  // high. The odd sum is what tells truncation from rounding, which would give 71.
  const cfWrap box = Wrapped(std::make_unique<cfRect>(LRect{0, 41, 100, 0}));
  EXPECT_EQ(box.Qry_AsSquare()->Qry_Width(), 70);
}

// The circle's diameter is the mean of the sides, (300 + 100) / 2 = 200, while the plain ellipse
// takes both sides as they are. The circumscribed ellipse passes around the box, so it must be
// larger in both directions.
TEST(ClosedFigureBox, CircleAndEllipseComeFromTheBox) {
  const cfWrap wrap = Wrapped(Rect(SPoint(0, 0), 300, 100, 0.0));
  const std::unique_ptr<cfEllip> circle = wrap.Qry_AsCircle();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_Width(), 200);
  EXPECT_EQ(circle->Qry_Height(), 200);
  const std::unique_ptr<cfEllip> ellipse = wrap.Qry_AsEllipse();
  EXPECT_EQ(ellipse->Qry_Width(), 300);
  EXPECT_EQ(ellipse->Qry_Height(), 100);
  const std::unique_ptr<cfEllip> around = wrap.Qry_AsCircumscribedEllipse();
  ASSERT_NE(around, nullptr);
  EXPECT_GT(around->Qry_Width(), 300);
  EXPECT_GT(around->Qry_Height(), 100);
}

// A base figure with no geometry must still answer: its numbers are zero, and the conversions that
// have nothing to build from return null, which callers have to expect.
TEST(ClosedFigureBox, BareFigureHasTheRotationOfItsEmptyBox) {
  const closedFigure bare;
  EXPECT_EQ(bare.Qry_Rotation(), 0.0);
  EXPECT_EQ(bare.Qry_Width(), 0);
  EXPECT_EQ(bare.Qry_AsPolygon(), nullptr);
  EXPECT_EQ(bare.Qry_TransformedCopy(kMatrix()), nullptr);
}

// ---- Texts and handles ----

TEST(ClosedFigureText, DimensionTextThreeOrTwoValues) {
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> inner;
    const wchar_t* text;
  };
  // The second argument, 20, is added to each length in the text: 1440 becomes 1460, 720 becomes
  // 740 and 500 becomes 520. A square reports a single length. The array is not const because the
  // loop moves each figure out of it.
  Case cases[2] = {
      {"rectangle", Rect(SPoint(0, 0), 1440, 720, 0.0),
       L"_height_=740;_width_=1460;_rotation_=0.000000"},
      {"square", std::make_unique<cfSq>(SPoint(0, 0), 500, 0.0),
       L"_width_=520;_rotation_=0.000000"},
  };
  for (Case& c : cases) {
    const cfWrap wrap(std::move(c.inner));
    EXPECT_EQ(wrap.closedFigure::Qry_DimensionText(0, 20), c.text) << c.name;
  }
}

// The point lies half the width plus the distance from the centre, along the figure's own x
// direction. With a width of 101 that is 50.5, which comes out as 51, and a distance of 10 gives
// 60.5, which comes out as 61. A quarter turn carries the point onto the y axis.
TEST(ClosedFigureHandle, SideHandlePointStandsBeyondTheRightSide) {
  struct Case {
    double rotation;
    double distance;
    SPoint expected;
  } cases[] = {
      {0.0, 0.0, {51, 0}},
      {0.0, 10.0, {61, 0}},
      {1.5707963267948966, 0.0, {0, 51}},
  };
  for (const Case& c : cases) {
    const cfRect rect(SPoint(0, 0), 101, 40, c.rotation);
    EXPECT_EQ(rect.Qry_SideHandlePoint(c.distance), c.expected) << c.rotation << " " << c.distance;
  }
}

// SetRotation passes the difference on to RotateAbout: from 0.5 to 1.25 is one turn of 0.75, and
// from 0.5 to 0.5 is no call at all.
TEST(ClosedFigureRotation, SetRotationTurnsOnlyByTheDifference) {
  RotationProbe same(0.5);
  same.SetRotation(0.5);
  EXPECT_TRUE(same.turns.empty());

  RotationProbe other(0.5);
  other.SetRotation(1.25);
  ASSERT_EQ(other.turns.size(), 1u);
  EXPECT_DOUBLE_EQ(other.turns[0], 0.75);

  // NaN compares unequal to every number, so the check for an unchanged angle does not hold it
  // back and one turn still goes through.
  RotationProbe nan(0.5);
  nan.SetRotation(std::nan(""));
  EXPECT_EQ(nan.turns.size(), 1u);
}

// ---- Creation drag ----

TEST(ClosedFigureDrag, BoxFollowsTheDragUntilRelease) {
  // Starts from an empty rectangle, so the bounds checked below can come only from the drag. The
  // events carry a null context, which means this path has to work without a window or a device.
  cfWrap wrap = Wrapped(Rect(SPoint(0, 0), 0, 0, 0.0));
  ksRiraTracker tracker;
  // A move with no button held leaves the tracker inactive, and a button release in that state
  // ends the tool with kMouseStop instead of producing a figure.
  event_mouse hover(nullptr, event_mouse::kMove, 0, SPoint(5, 5), SPoint(0, 0));
  EXPECT_EQ(wrap.closedFigure::Ntfy_mouse(hover, tracker), kFigure::kMouseGoOn);
  EXPECT_EQ(tracker.State & ksRiraTracker::kActive, 0u);
  event_mouse early(nullptr, event_mouse::kLeftUp, 0, SPoint(5, 5), SPoint(0, 0));
  EXPECT_EQ(wrap.closedFigure::Ntfy_mouse(early, tracker), kFigure::kMouseStop);

  // The first move with the left button held starts the drag. The start is the event's previous
  // point (10, 10), not its current one, so the box spans (10, 10) to (40, 20).
  event_mouse move(nullptr, event_mouse::kMove, key_flags::kLeftButton, SPoint(40, 20),
                   SPoint(10, 10));
  EXPECT_EQ(wrap.closedFigure::Ntfy_mouse(move, tracker), kFigure::kMouseGoOn);
  EXPECT_NE(tracker.State & ksRiraTracker::kActive, 0u);
  EXPECT_EQ(tracker.StartPoint, SPoint(10, 10));
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{10, 20, 40, 10}));

  // The release crosses to the other side of the start point in x. The bounds still come out
  // ordered: left -10, right 10, top 50, bottom 10.
  event_mouse release(nullptr, event_mouse::kLeftUp, 0, SPoint(-10, 50), SPoint(10, 10));
  EXPECT_EQ(wrap.closedFigure::Ntfy_mouse(release, tracker), kFigure::kMouseDone);
  EXPECT_EQ(tracker.CurrentPoint, SPoint(-10, 50));
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{-10, 50, 10, 10}));

  for (const int kind : {event_mouse::kRightUp, event_mouse::kCancel}) {
    event_mouse stop(nullptr, kind, 0, SPoint(0, 0), SPoint(0, 0));
    EXPECT_EQ(wrap.closedFigure::Ntfy_mouse(stop, tracker), kFigure::kMouseStop) << kind;
  }
}

class ClosedFigureRubberBand : public test::SDCImageFixture {};

// The band must leave no trace: both moves change the image, yet after the release it equals the
// snapshot taken at the start. Two moves are sent so that a band left behind by the first would
// show in that last comparison. Mouse capture lasts from the first move to the release.
TEST_F(ClosedFigureRubberBand, BandIsDrawnWhileDraggingAndErasedOnRelease) {
  SDC& sdc = MakeSdc(100, 100);
  test::RecordingEditorWindow window;
  kEventContext context;
  context.window = &window;
  context.dc = &sdc;
  const std::vector<std::uint32_t> before = Pixels();
  cfRect rect;
  ksRiraTracker tracker;
  for (const SPoint& point : {SPoint(80, 70), SPoint(60, 50)}) {
    event_mouse move(&context, event_mouse::kMove, key_flags::kLeftButton, point, SPoint(20, 10));
    EXPECT_EQ(rect.Ntfy_mouse(move, tracker), kFigure::kMouseGoOn);
    EXPECT_TRUE(window.captured);
    EXPECT_NE(Pixels(), before) << point.x;
  }
  event_mouse release(&context, event_mouse::kLeftUp, 0, SPoint(90, 90), SPoint(20, 10));
  EXPECT_EQ(rect.Ntfy_mouse(release, tracker), kFigure::kMouseDone);
  EXPECT_FALSE(window.captured);
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(rect.Qry_BoundRect(), (LRect{20, 90, 90, 10}));
}

// ---- Outline region ----

class ClosedFigureRegion : public test::SDCImageFixture {
 protected:
  // Whether the region holds the device pixel under the logical point.
  bool Holds(const fw::Region& region, std::int32_t x, std::int32_t y) {
    // The region is in device pixels while the tests give logical points, so the point is
    // converted first.
    const fw::Point p = device_->LPtoDP(fw::Point{x, y});
    return region.Contains(p.x, p.y);
  }
  std::vector<std::uint32_t> Pixels() {
    // Flushes pending drawing into the image first; otherwise the copy could miss it and the
    // before and after comparison would prove nothing.
    device_->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) pixels.push_back(image_->Pixel(x, y));
    }
    return pixels;
  }
};

TEST_F(ClosedFigureRegion, RegionIsTheFigureAndNothingIsPainted) {
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> figure;
    std::vector<SPoint> inside;
    std::vector<SPoint> outside;
  };
  std::vector<Case> cases;
  // Half the diagonal of the turned square is 60 / 1.414 = 42.4, so it reaches x = 92.4: 85 is
  // inside and 95 is outside. The points (22, 22) and (78, 78) lie within the unturned square and
  // catch a region that ignores the rotation.
  cases.push_back({"turned square",
                   std::make_unique<cfRect>(SPoint(50, 50), 60, 60, 0.7853981634),
                   {SPoint(50, 50), SPoint(85, 50), SPoint(50, 15)},
                   {SPoint(22, 22), SPoint(78, 78), SPoint(95, 50)}});
  // The half axes are 40 and 20. The point (88, 68) lies in the bounding box but outside the
  // curve, since (38/40)^2 + (18/20)^2 = 1.71 is above 1.
  cases.push_back({"ellipse",
                   std::make_unique<cfEllip>(kRect(SPoint(50, 50), 80, 40, 0.0)),
                   {SPoint(50, 50), SPoint(85, 50), SPoint(50, 67)},
                   {SPoint(88, 68), SPoint(12, 32), SPoint(50, 75)}});
  // The region has to be the same for a solid and a non-solid line style, and the context's own
  // style must be unchanged afterwards.
  for (const std::int16_t lineStyle : {SDC::kLineSolid, std::int16_t{1}}) {
    for (Case& c : cases) {
      SDC& dc = MakeSdc(100, 100);
      dc.lineStyle = lineStyle;
      const std::vector<std::uint32_t> before = Pixels();
      const std::unique_ptr<fw::Region> region = c.figure->NewOutlineRegion(dc);
      ASSERT_NE(region, nullptr) << c.name;
      for (const SPoint& p : c.inside) EXPECT_TRUE(Holds(*region, p.x, p.y)) << c.name;
      for (const SPoint& p : c.outside) EXPECT_FALSE(Holds(*region, p.x, p.y)) << c.name;
      EXPECT_EQ(dc.lineStyle, lineStyle) << c.name;
      EXPECT_EQ(Pixels(), before) << c.name;
    }
  }
  // A context with no device behind it cannot yield a region, so the result is null.
  SDC detached;
  EXPECT_EQ(cases.front().figure->NewOutlineRegion(detached), nullptr);
}

// ---- Wrapper ----

TEST(ClosedFigureWrap, ForwardsToTheInnerFigure) {
  const cfWrap wrap = Wrapped(std::make_unique<cfSq>(SPoint(3, 4), 10, 0.0));
  EXPECT_EQ(wrap.Qry_TypeTag(), L"sq");
  EXPECT_EQ(wrap.Qry_NameId(), static_cast<int>(ids::strings::kSquareName));
  EXPECT_EQ(wrap.Qry_Cursor(), cfSq::kCursorId);
  EXPECT_TRUE(wrap.Qry_IsUniform());
  // The core figure is the wrapped one, and Clone() copies that figure rather than the wrapper. An
  // empty wrapper is its own core and clones to null.
  EXPECT_EQ(wrap.Qry_CoreFigure(), wrap.Inner());
  const std::unique_ptr<kFigure> copy = wrap.Clone();
  EXPECT_NE(dynamic_cast<const cfSq*>(copy.get()), nullptr);
  const cfWrap empty;
  EXPECT_EQ(empty.Qry_CoreFigure(), &empty);
  EXPECT_EQ(empty.Clone(), nullptr);
}

// The stored body of a rectangle, without its class record: centre (7, -8) and width 60 are the
// values the load test reads back.
Bytes RectBlock() {
  test::ByteBuilder b;
  b.U8(1).U8(1).I16(7).I16(-8).I32(60).I32(40).F64(0.0);
  return b.bytes;
}

TEST(ClosedFigureWrap, RecordsLoadAndSaveBackByteForByte) {
  RegisterModelClasses();
  test::ByteBuilder withRect;
  // The wrapper adds no fields of its own: the inner object's record follows its class record
  // directly, and an empty wrapper stores the null object there.
  withRect.NewClass("cfWrap").NewClass("cfRect");
  const Bytes block = RectBlock();
  withRect.bytes.insert(withRect.bytes.end(), block.begin(), block.end());
  test::ByteBuilder empty;
  empty.NewClass("cfWrap").NoObject();

  const auto loaded = figure_test::ReadFigureRecord(withRect.bytes);
  const auto* wrap = dynamic_cast<const cfWrap*>(loaded.get());
  ASSERT_NE(wrap, nullptr);
  ASSERT_NE(wrap->Inner(), nullptr);
  EXPECT_EQ(wrap->Qry_CenterPoint(), SPoint(7, -8));
  EXPECT_EQ(wrap->Qry_Width(), 60);
  EXPECT_EQ(figure_test::WriteFigureRecord(*wrap), withRect.bytes);

  const auto none = figure_test::ReadFigureRecord(empty.bytes);
  ASSERT_NE(dynamic_cast<const cfWrap*>(none.get()), nullptr);
  EXPECT_EQ(static_cast<const cfWrap&>(*none).Inner(), nullptr);
  EXPECT_EQ(figure_test::WriteFigureRecord(*none), empty.bytes);
}

TEST(ClosedFigureWrap, OpenFigureWhereAClosedOneIsRequiredFails) {
  RegisterModelClasses();
  test::ByteBuilder b;
  // The line record is complete and its class is registered, so the load can fail only because a
  // line is not a closed figure. The cause is checked too, to tell this from a truncated record.
  b.NewClass("cfWrap").NewClass("olLn").U8(1).U8(1).I16(0).I16(0).U8(1).I16(5).I16(5);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    static_cast<void>(archive.ReadObjectAs<closedFigure>());
    FAIL() << "an open figure was accepted";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kBadClass);
  }
}

}  // namespace
}  // namespace model_figure_closed_figure_test
