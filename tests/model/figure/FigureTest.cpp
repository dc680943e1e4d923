// Tests of the figure roots' defaults, the straight segment and the rectangle and ellipse
// figures' queries.
#include "model/figure/Figure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Intersect.h"
#include "model/figure/Line.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"
#include "support/SPointPrint.h"

namespace model_figure_figure_test {
namespace {

constexpr double kPi = 3.141592653589793;

// Stand-ins for objects the figures only pass on by reference.
alignas(16) unsigned char gOpaque[16];
SDC& Dc() { return *reinterpret_cast<SDC*>(gOpaque); }
// One collection is shared by all tests that need to pass one. They check return values and
// recorded calls, never its contents.
kIntersectColl& Results() {
  static kIntersectColl results;
  return results;
}

// A figure that reports a box and records what the root's default bodies call.
class BoxFigure : public kFigure {
 public:
  explicit BoxFigure(LRect box) : box_(box) {}
  LRect Qry_BoundRect() const override { return box_; }
  // The call is kept as text with the angle in the fixed six decimals of std::to_string, so an
  // expected entry has to be built with std::to_string too.
  void RotateAbout(double angle, const SPoint& centre) override {
    calls.push_back("RotateAbout " + std::to_string(angle) + " (" + std::to_string(centre.x) +
                    ", " + std::to_string(centre.y) + ")");
  }
  // Each call adds one letter, so the length of the output tells how often the size text was
  // reached.
  void WriteSizeText(std::wostream& out, const kScale& /*scale*/) const override { out << L"S"; }
  void Rira(SDC& /*dc*/) override { calls.push_back("Rira"); }

  std::vector<std::string> calls;

 private:
  LRect box_;
};

// A figure that only overrides the end of the plain drawing chain.
class PlainFigure : public kFigure {
 public:
  void RiraPlain(SDC& /*dc*/) override { calls.push_back("RiraPlain"); }
  std::vector<std::string> calls;
};

TEST(kFigure, BareFigureReportsNeutralValues) {
  kFigure figure;
  EXPECT_EQ(figure.Qry_BoundRect(), LRect{});
  EXPECT_EQ(figure.Qry_BoundRect2(), LRect{});
  EXPECT_EQ(figure.Qry_Center(), SPoint(0, 0));
  // The distance is 0 wherever the point lies, since a bare figure has no outline to measure to.
  for (const SPoint& p : {SPoint(0, 0), SPoint(100, -5), SPoint(-7, 3)}) {
    EXPECT_EQ(figure.Qry_Distance(p), 0.0);
  }
  EXPECT_EQ(figure.Qry_NameId(), 0);
  EXPECT_EQ(figure.Qry_ToolMessageId(), 0);
  EXPECT_EQ(figure.Qry_Cursor(), 0);
  std::wostringstream out;
  const kScale scale;
  figure.WriteSizeText(out, scale);
  figure.WriteTrackingText(out, scale, 5, 2);
  figure.WriteHandleText(out, scale);
  EXPECT_TRUE(out.str().empty());
}

TEST(kFigure, CentreOfTheBoundingBoxTruncates) {
  const BoxFigure figure({-3, 5, 4, -2});
  // Halves go to the lower coordinate: (-3 + 4) / 2 = 0.5 gives 0 and (5 - 2) / 2 = 1.5 gives 1.
  // The second box shows that this holds below zero as well, where -1.5 becomes -2 and not -1.
  EXPECT_EQ(figure.Qry_Center(), SPoint(0, 1));
  EXPECT_EQ(figure.Qry_BoundRect2(), (LRect{-3, 5, 4, -2}));
  EXPECT_EQ(BoxFigure({-3, 10, 0, 0}).Qry_Center(), SPoint(-2, 5));
}

TEST(kFigure, RotateTurnsAboutTheBoxCentre) {
  BoxFigure figure({0, 20, 10, 0});
  // The root's Rotate does no turning itself. It takes the centre of the bounding box, here (5,
  // 10), and passes it to RotateAbout, so a figure needs to override only the latter.
  figure.Rotate(0.5);
  ASSERT_EQ(figure.calls.size(), 1u);
  EXPECT_EQ(figure.calls[0], "RotateAbout " + std::to_string(0.5) + " (5, 10)");
}

TEST(kFigure, TextAndDrawingChains) {
  BoxFigure figure({});
  const kScale scale;
  std::wostringstream out;
  figure.WriteTrackingText(out, scale, 5, 0);
  figure.WriteHandleText(out, scale);
  // Both the tracking text and the handle text end in WriteSizeText by default, which gives one
  // letter each.
  EXPECT_EQ(out.str(), L"SS");
  figure.RiraActive(Dc());
  figure.RiraPlain(Dc());
  figure.RiraSelected(Dc());
  EXPECT_EQ(figure.calls, (std::vector<std::string>{"Rira", "Rira", "Rira"}));

  PlainFigure plain;
  // The selected drawing goes through RiraPlain, which by default goes on to Rira. Overriding
  // RiraPlain therefore catches this call, but not the active drawing below, and the list ends
  // with a single entry.
  plain.RiraSelected(Dc());
  plain.RiraActive(Dc());  // goes to Rira, not RiraPlain
  EXPECT_EQ(plain.calls, (std::vector<std::string>{"RiraPlain"}));
}

// The defaults ignore their arguments: points come back as SPoint(), lengths as 0, and each
// intersection call reports false whatever the flag.
TEST(outlineFigure, Defaults) {
  const outlineFigure figure;
  EXPECT_EQ(figure.Qry_SegmentTag(), L"");
  EXPECT_EQ(figure.Qry_ClassTag(), L"outlinefigure");
  EXPECT_EQ(figure.Qry_StartPoint(), SPoint());
  EXPECT_EQ(figure.Qry_EndPoint(), SPoint());
  EXPECT_EQ(figure.Qry_MidPoint(), SPoint());
  EXPECT_EQ(figure.Qry_PointAtLength(5.0), SPoint());
  EXPECT_EQ(figure.Qry_OffsetPoint({3, 4}, 5.0), SPoint());
  double angle = 9.0;
  EXPECT_EQ(figure.Qry_PointTangentAt(5.0, 1.0, &angle), SPoint());
  EXPECT_EQ(figure.Qry_NearestPoint({3, 4}), SPoint());
  EXPECT_EQ(figure.Qry_Length(), 0.0);
  EXPECT_EQ(figure.Qry_DistanceFromStart({3, 4}), 0.0);
  const olLn line({0, 0}, {1, 1});
  EXPECT_FALSE(figure.IntersectWithLine(line, Results(), false));
  EXPECT_FALSE(figure.IntersectWith(line, Results(), false));
  EXPECT_FALSE(figure.IntersectWith2(line, Results(), true));
}

// An outline that records the segment and flag its line intersection receives.
class RecordingOutline : public outlineFigure {
 public:
  bool IntersectWithLine(const olLn& line, kIntersectColl& /*result*/,
                         bool swapped) const override {
    seen.push_back({line.Qry_StartPoint(), swapped});
    // Returning true, where the root's default returns false, shows that the caller passes this
    // result on.
    return true;
  }
  struct Seen {
    SPoint start;
    bool swapped;
  };
  // Mutable because the override that fills it is const.
  mutable std::vector<Seen> seen;
};

TEST(olLn, Identity) {
  const olLn line({1, 2}, {3, 4});
  EXPECT_EQ(line.Qry_NameId(), static_cast<int>(ids::strings::kLineName));
  EXPECT_EQ(line.Qry_ToolMessageId(), static_cast<int>(ids::strings::kLineToolMessage));
  EXPECT_EQ(line.Qry_Cursor(), 4290);
  EXPECT_EQ(line.Qry_SegmentTag(), L"line");
  EXPECT_EQ(line.Qry_ClassTag(), L"line");
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(1, 2));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(3, 4));
  EXPECT_TRUE(line.IsKindOf(outlineFigure::StaticClass()));
  EXPECT_TRUE(line.IsKindOf(kFigure::StaticClass()));
  // A line derives from the outline branch of the figures, not from the closed one, although both
  // share the root kFigure.
  EXPECT_FALSE(line.IsKindOf(closedFigure::StaticClass()));
}

// The line hands the work to the other figure's IntersectWithLine with itself as the argument. The
// two figures thereby change places, and the flag is inverted to record it: false arrives as true.
// Both entry points do this in the same way.
TEST(olLn, IntersectWithDispatchesWithTheFlagInverted) {
  const olLn line({7, 8}, {9, 10});
  const struct {
    bool flag;
    bool passed;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    // A new recorder for each case keeps the expected number of calls at two, one for each entry
    // point.
    RecordingOutline other;
    EXPECT_TRUE(line.IntersectWith(other, Results(), c.flag));
    EXPECT_TRUE(line.IntersectWith2(other, Results(), c.flag));
    ASSERT_EQ(other.seen.size(), 2u);
    for (const auto& seen : other.seen) {
      EXPECT_EQ(seen.start, SPoint(7, 8));
      EXPECT_EQ(seen.swapped, c.passed) << c.flag;
    }
  }
}

TEST(cfRect, QueriesReadTheRect) {
  const cfRect figure({10, 20}, 4, 2, kPi / 2);
  EXPECT_EQ(figure.Qry_Center(), SPoint(10, 20));
  EXPECT_EQ(figure.Qry_CenterPoint(), SPoint(10, 20));
  EXPECT_EQ(figure.Qry_Width(), 4);
  EXPECT_EQ(figure.Qry_Height(), 2);
  EXPECT_EQ(figure.Qry_Rotation(), kPi / 2);
  // The quarter turn swaps the half sizes to 1 in x and 2 in y, so the box runs from 9 to 11 and
  // from 18 to 22. Width and height still report the unturned 4 and 2.
  EXPECT_EQ(figure.Qry_BoundRect(), (LRect{9, 22, 11, 18}));
  EXPECT_EQ(figure.Qry_TypeTag(), L"rect");
  EXPECT_TRUE(figure.IsKindOf(closedFigure::StaticClass()));
}

TEST(cfEllip, NewEllipseIsEmptyWithACoarseTrace) {
  const cfEllip ellipse;
  EXPECT_EQ(ellipse.Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(ellipse.Qry_Width(), 0);
  EXPECT_EQ(ellipse.Qry_Height(), 0);
  EXPECT_EQ(ellipse.Qry_Rotation(), 0.0);
  // A default ellipse has no trace points at all, not even frame corners, and is stale from the
  // start so that drawing will trace it.
  EXPECT_EQ(ellipse.TracePoints().GetSize(), 0);
  EXPECT_TRUE(ellipse.IsTraceStale());
  EXPECT_EQ(ellipse.TraceStep(), cfEllip::kCoarseStep);
}

TEST(cfEllip, FrameAnswersTheQueries) {
  const cfEllip ellipse(kRect({-5, 6}, 40, 20, kPi / 2));
  EXPECT_EQ(ellipse.Qry_CenterPoint(), SPoint(-5, 6));
  EXPECT_EQ(ellipse.Qry_Width(), 40);
  EXPECT_EQ(ellipse.Qry_Height(), 20);
  EXPECT_EQ(ellipse.Qry_Rotation(), kPi / 2);
  // The box is that of the turned frame: half sizes of 10 in x and 20 in y around (-5, 6) give -15
  // to 5 and -14 to 26, with the larger y as the top.
  EXPECT_EQ(ellipse.Qry_BoundRect2(), (LRect{-15, 26, 5, -14}));
}

}  // namespace
}  // namespace model_figure_figure_test
