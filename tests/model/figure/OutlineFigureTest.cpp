// Tests of what every outline shares: the creation drag, the tracked end handle, the size and
// dimension texts, the dash walks, the figure root's placement, and the classes archive readers
// find by name.
#include "model/figure/OutlineFigure.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/RuntimeClass.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/Tracer.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "support/CommaLocale.h"
#include "support/EditorRecorders.h"
#include "support/OutsideTool.h"
#include "support/SPointPrint.h"

namespace model_figure_outline_figure_test {
namespace {

// One context, window and tracker serve the whole test, so the drag state left by one event is
// what the next event meets. The figure is made in the test body and passed to each Send.
class OutlineDragTest : public ::testing::Test {
 protected:
  OutlineDragTest() { context_.window = &window_; }

  // Builds a fresh event for each call, so between calls the drag lives on in tracker_ and in the
  // figure. A caller that leaves out the previous point gives the origin as the position before
  // the event.
  int Send(outlineFigure& figure, int kind, int keys, SPoint point, SPoint previous = {}) {
    event_mouse event(&context_, kind, keys, point, previous);
    const int result = figure.Ntfy_mouse(event, tracker_);
    lastPoint_ = event.point;
    return result;
  }

  test::RecordingEditorWindow window_;
  kEventContext context_;
  ksRiraTracker tracker_;
  SPoint lastPoint_;
};

TEST_F(OutlineDragTest, DragFromButtonDownToRelease) {
  olLn line;
  // A move without the button does nothing.
  EXPECT_EQ(Send(line, event_mouse::kMove, 0, {50, 50}), kFigure::kMouseGoOn);
  EXPECT_EQ(tracker_.State, 0u);
  EXPECT_FALSE(window_.captured);
  // The first move with the button held starts at the button-down point and captures.
  EXPECT_EQ(Send(line, event_mouse::kMove, key_flags::kLeftButton, {100, 40}, {10, 20}),
            kFigure::kMouseGoOn);
  // State is a set of bits, so the active bit is masked out and other bits may be set as well.
  EXPECT_NE(tracker_.State & ksRiraTracker::kActive, 0u);
  EXPECT_TRUE(window_.captured);
  EXPECT_EQ(tracker_.StartPoint, SPoint(10, 20));
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(10, 20));
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(100, 40));
  // Later moves keep the anchor.
  EXPECT_EQ(Send(line, event_mouse::kMove, key_flags::kLeftButton, {300, -40}, {99, 99}),
            kFigure::kMouseGoOn);
  // The second move names (99, 99) as its previous point. If the drag took its anchor afresh on
  // each move, the start would jump there from (10, 20).
  EXPECT_EQ(line.Qry_StartPoint(), SPoint(10, 20));
  EXPECT_EQ(tracker_.CurrentPoint, SPoint(300, -40));
  // The count tells a capture kept through the drag from one taken again on each move, which the
  // captured flag alone would not show.
  EXPECT_EQ(window_.captures, 1);
  // The release finishes the figure and releases the capture.
  EXPECT_EQ(Send(line, event_mouse::kLeftUp, 0, {310, -50}), kFigure::kMouseDone);
  // The end is the release's own point (310, -50), not the (300, -40) of the last move, so the
  // release still updates the figure before the drag ends.
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(310, -50));
  EXPECT_FALSE(window_.captured);
}

TEST_F(OutlineDragTest, EventsThatEndOrIgnoreTheDrawing) {
  struct Case {
    const char* name;
    int kind;
    int expected;
  } cases[] = {
      {"release without a drag", event_mouse::kLeftUp, kFigure::kMouseStop},
      {"right button up", event_mouse::kRightUp, kFigure::kMouseStop},
      {"escape", event_mouse::kCancel, kFigure::kMouseStop},
      {"button down", event_mouse::kLeftDown, kFigure::kMouseGoOn},
      {"double click", 3, kFigure::kMouseGoOn},  // kind 3 has no name on the event
  };
  for (const Case& c : cases) {
    olLn line({1, 2}, {3, 4});
    // A new tracker per case means that no drag is active when the event arrives. The release case
    // depends on this: after a started drag the same event answers kMouseDone.
    ksRiraTracker tracker;
    // The event lies far from both ends of the line, so a handler that moved either end would show
    // up in the two point checks.
    event_mouse event(&context_, c.kind, 0, {500, 500}, {500, 500});
    EXPECT_EQ(line.Ntfy_mouse(event, tracker), c.expected) << c.name;
    EXPECT_EQ(line.Qry_StartPoint(), SPoint(1, 2)) << c.name;
    EXPECT_EQ(line.Qry_EndPoint(), SPoint(3, 4)) << c.name;
  }
}

TEST_F(OutlineDragTest, ControlSnapsTheFreeEndTo15Degrees) {
  olLn line;
  // The left button has to be among the keys as well, since a move without it starts no drag.
  const int keys = key_flags::kLeftButton | key_flags::kControl;
  // The first move only starts the drag (the tracker is not active when it arrives).
  Send(line, event_mouse::kMove, keys, {1000, 90}, {0, 0});
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(1000, 90));
  // 5.1 degrees snaps to 0, 40 degrees to 45.
  Send(line, event_mouse::kMove, keys, {1000, 90});
  // The pointer is sqrt(1000² + 90²) = 1004 from the anchor. Snapping keeps that distance and
  // changes the angle, so the end is (1004, 0) and not (1000, 0).
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(1004, 0));
  // The event is built here instead of through Send because the lock flags are written to the
  // event itself and have to be read after the call.
  event_mouse event(&context_, event_mouse::kMove, keys, {766, 643}, {});
  line.Ntfy_mouse(event, tracker_);
  EXPECT_EQ(event.xLocked, 1);
  EXPECT_EQ(event.yLocked, 1);
  // The distance sqrt(766² + 643²) is about 1000, and 1000 at 45 degrees gives 707 on each axis.
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(707, 707));
  // The release also snaps, but (0, 1000) is already at 90 degrees, a multiple of 15, so the point
  // comes through unchanged.
  EXPECT_EQ(Send(line, event_mouse::kLeftUp, key_flags::kControl, {0, 1000}), kFigure::kMouseDone);
  EXPECT_EQ(line.Qry_EndPoint(), SPoint(0, 1000));
}

TEST(outlineFigure, TrackedEndHandleSnapsAboutTheOtherEnd) {
  struct Case {
    const char* name;
    // The handle kind: 2 is the line's start and 3 its end, while 4 is a handle that belongs to
    // neither.
    int kind;
    int keys;
    SPoint point;
    // The point the event should carry afterwards. For the start with control, (0, 90) is 1004
    // away from the fixed end (1000, 0) at about 175 degrees, which snaps to 180, so x becomes
    // 1000 - 1004 = -4.
    SPoint expected;
    int locked;
  } cases[] = {
      // The line runs from (0, 0) to (1000, 0); one logical unit is one pixel without a window.
      {"start near the end's vertical", 2, 0, {1002, 500}, {1000, 500}, 1},
      {"end near the start's horizontal", 3, 0, {600, 2}, {600, 0}, 1},
      {"start with control: 15 degrees about the end", 2, key_flags::kControl, {0, 90}, {-4, 0}, 1},
      {"end with control: 15 degrees about the start",
       3,
       key_flags::kControl,
       {90, 1000},
       {0, 1004},
       1},
      {"a side handle is left alone", 4, key_flags::kControl, {90, 1000}, {90, 1000}, 0},
  };
  for (const Case& c : cases) {
    olLn line({0, 0}, {1000, 0});
    ksDragTracker tracker(c.kind, nullptr, LRect{}, LRect{}, SPoint());
    event_mouse event(nullptr, event_mouse::kMove, c.keys, c.point, c.point);
    // The result is written back into event.point, and the test reads it from there and not from
    // the line.
    line.Ntfy_trackPoint(tracker, event);
    EXPECT_EQ(event.point, c.expected) << c.name;
    // The two flags are joined by OR, so 1 means that at least one axis was locked without saying
    // which, and 0 means that neither was.
    EXPECT_EQ(event.xLocked | event.yLocked, c.locked) << c.name;
  }
}

// An outline that is curved and keeps the base's dimension text.
class CurvedOutline : public outlineFigure {
 public:
  [[nodiscard]] bool Qry_IsStraight() const override { return false; }
  // The length is not zero, so an empty dimension text for this figure cannot be put down to a
  // missing length.
  [[nodiscard]] double Qry_Length() const override { return 50.0; }
};

TEST(outlineFigure, DimensionTextOfStraightFigures) {
  struct Case {
    SPoint start;
    SPoint end;
    // The rotation is in radians within one turn, counted from the positive x axis towards
    // positive y. Direction 0 is written as a full turn, 6.283185, and downwards gives 4.712389,
    // not a negative angle. The step from (10, 10) to (13, 14) is a 3-4-5 triangle: length 5,
    // angle atan(4/3) = 0.927295.
    const wchar_t* expected;
  } cases[] = {
      {{0, 0}, {1000, 0}, L"_length_=1000;_rotation_=6.283185"},
      {{0, 0}, {-1000, 0}, L"_length_=1000;_rotation_=3.141593"},
      {{0, 0}, {0, 1000}, L"_length_=1000;_rotation_=1.570796"},
      {{0, 0}, {0, -1000}, L"_length_=1000;_rotation_=4.712389"},
      {{10, 10}, {13, 14}, L"_length_=5;_rotation_=0.927295"},
      // Without length the direction is 0.
      {{0, 0}, {0, 0}, L"_length_=0;_rotation_=6.283185"},
  };
  const kScale scale;
  for (const Case& c : cases) {
    EXPECT_EQ(olLn(c.start, c.end).Qry_DimensionText(scale, 0), c.expected);
  }
  EXPECT_EQ(CurvedOutline().Qry_DimensionText(scale, 0), L"");
  EXPECT_EQ(outlineFigure().Qry_DimensionText(scale, 0), L"");
}

TEST(outlineFigure, DimensionNumbersIgnoreTheLocale) {
  const test::TempTree tree;
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, false),
              "no decimal-comma locale can be made here (localedef)");
  const kScale scale;
  // From here to the setlocale call each text is made while the decimal-comma locale is in force.
  // Formatting one of them after that call would make its check meaningless.
  const std::wstring half = FormatDimensionReal(0.5);
  const std::wstring minusTwo = FormatDimensionReal(-2.0);
  const std::wstring minusOne = FormatDimensionInt(-1);
  const std::wstring line = olLn({10, 10}, {13, 14}).Qry_DimensionText(scale, 0);
  // A half circle on a chord of 1000, so radius and ordinate are both 500. The radius is written
  // as an integer and the ordinate as a real, which puts both kinds of number through the comma
  // locale.
  const std::wstring arc =
      olArc({0, 0}, {1000, 0}, olArc::kCounterClockwise, {500, 0}).Qry_DimensionText(scale, 0);
  // The numeric locale belongs to the whole process, so it goes back to "C" before the checks and
  // before later tests run.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(half, L"0.500000");
  EXPECT_EQ(minusTwo, L"-2.000000");
  EXPECT_EQ(minusOne, L"-1");
  EXPECT_EQ(line, L"_length_=5;_rotation_=0.927295");
  EXPECT_EQ(
      arc,
      L"_length_=-1;_rotation_=6.283185;_radius_=500;_ordinate_=500.000000;_chord_=1000.000000");
}

TEST(outlineFigure, SizeTextIsTheRoundedLengthInRealUnits) {
  const kScale scale;
  std::wostringstream out;
  // Length 1000.0005 rounds to 1000.
  olLn({0, 0}, {1, 1000}).WriteSizeText(out, scale);
  EXPECT_EQ(out.str(), L"Length: " + scale.FormatLuForUser(1000));
  std::wostringstream handle;
  olLn({0, 0}, {0, 3000}).WriteHandleText(handle, scale);
  EXPECT_EQ(handle.str(), L"Length: " + scale.FormatLuForUser(3000));
  // Without this check, a formatter that gave the same text for every length would pass both
  // comparisons above.
  EXPECT_NE(scale.FormatLuForUser(3000), scale.FormatLuForUser(1000));
}

TEST(outlineFigure, ShapeWrapperWaitsForTheLinearShapes) {
  EXPECT_EQ(olLn({0, 0}, {5, 5}).NewShapeWrapper(), nullptr);
  EXPECT_EQ(outlineFigure().NewShapeWrapper(), nullptr);  // no clone
}

// The ranges the tracers of a dash walk cover along a segment on the x axis.
std::vector<std::pair<int, int>> Ranges(const TracerList& list) {
  std::vector<std::pair<int, int>> ranges;
  for (const auto& tracer : list) {
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // ranges.
    EXPECT_EQ(tracer->points.GetSize(), 2);
    // x alone is enough because the lines passed in run parallel to the x axis from x = 0, so x
    // equals the length along the line.
    ranges.emplace_back(tracer->points[0].x, tracer->points[1].x);
  }
  return ranges;
}

TEST(outlineFigure, DashWalks) {
  struct Case {
    const char* name;
    double from, to, dash, gap, firstDash, firstGap, minimumRest;
    std::vector<std::pair<int, int>> dashes;
    // The range's end minus the place where the walk stopped. It is negative when the last step
    // ran past the end: with a first gap of 10 the walk reaches 110 of 100 and gives -10. A dash
    // that overruns is cut at the end in the list, but the rest still counts its full length, so a
    // dash from 75 to 105 appears as 75 to 100 with a rest of -5.
    double rest;
  } cases[] = {
      {"plain pattern", 0, 100, 30, 20, 0, 0, 0, {{0, 30}, {50, 80}}, 0},
      {"range within the minimum rest", 10, 60, 30, 20, 0, 0, 50, {}, 50},
      {"first dash longer than the range", 0, 100, 30, 20, 150, 0, 0, {{0, 100}}, -50},
      {"first gap opens the walk", 0, 100, 30, 20, 0, 10, 0, {{10, 40}, {60, 90}}, -10},
      {"first gap unused after a first dash",
       0,
       100,
       30,
       20,
       5,
       40,
       0,
       {{0, 5}, {25, 55}, {75, 100}},
       -5},
      {"a rest at the end stops the walk", 0, 100, 30, 20, 0, 0, 25, {{0, 30}, {50, 80}}, 20},
      {"from inside the outline", 20, 100, 30, 20, 0, 0, 0, {{20, 50}, {70, 100}}, 0},
      // A dash and gap that do not move on make the range one dash.
      {"nothing advances", 0, 100, 0, 0, 0, 0, 0, {{0, 100}}, 0},
      {"a negative gap eats the dash", 0, 100, 10, -10, 0, 0, 0, {{0, 100}}, 0},
      // 1e-8 does not move 1e9 on: after the first dash the rest is one dash.
      {"lengths too small to move on",
       1e9,
       1e9 + 100,
       1e-8,
       0,
       0,
       0,
       0,
       {{1000000000, 1000000000}, {1000000000, 1000000100}},
       0},
  };
  // The line is 100 long, yet the last case walks near 1e9. Ranges are measured along the line's
  // extension and are not clamped to its end. At that size neighbouring doubles are about 1e-7
  // apart, so adding 1e-8 changes nothing and a walk that kept on adding would not end.
  const olLn line({0, 0}, {100, 0});
  for (const Case& c : cases) {
    TracerList list;
    const double rest = line.SplitIntoDashes(list, 5, c.from, c.to, c.dash, c.gap, c.firstDash,
                                             c.firstGap, c.minimumRest);
    EXPECT_EQ(Ranges(list), c.dashes) << c.name;
    EXPECT_DOUBLE_EQ(rest, c.rest) << c.name;
  }
}

TEST(outlineFigure, DashPairsFollowBothSides) {
  const olLn centre({0, 0}, {100, 0});
  const olLn left({0, 10}, {100, 10});
  // The right side is shorter: its dashes end at its own length.
  const olLn right({0, -10}, {70, -10});
  TracerList a;
  TracerList b;
  // The pattern runs once along the centre, and each side receives its own list of the same
  // dashes. The returned rest is the centre's: 0 after the second gap ends at 100.
  const double rest = centre.SplitIntoDashPairs(a, b, left, right, 10, 5, 0, 100, 30, 20, 0, 0, 0);
  EXPECT_DOUBLE_EQ(rest, 0);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(Ranges(a), (std::vector<std::pair<int, int>>{{0, 30}, {50, 80}}));
  // The second dash covers 50 to 80 on the centre, but the right side is 70 long, so there it
  // stops at 70.
  EXPECT_EQ(Ranges(b), (std::vector<std::pair<int, int>>{{0, 30}, {50, 70}}));
  EXPECT_EQ(a[1]->points[0].y, 10);
  EXPECT_EQ(b[1]->points[0].y, -10);
}

TEST(outlineFigure, TracerForARangeHoldsACopyOfTheTrace) {
  const olLn line({0, 0}, {100, 0});
  const std::unique_ptr<kTracer> tracer = line.NewTracerForRange(10, 25, 75);
  ASSERT_EQ(tracer->points.GetSize(), 2);
  EXPECT_EQ(tracer->points[0], SPoint(25, 0));
  EXPECT_EQ(tracer->points[1], SPoint(75, 0));
}

// A figure that moves its box with Offset.
class MovableBox : public kFigure {
 public:
  explicit MovableBox(LRect box) : box(box) {}
  [[nodiscard]] LRect Qry_BoundRect() const override { return box; }
  // This is far from the true middle of the box, so a MoveCenterTo that relied on it would send
  // the box to a quite different place.
  [[nodiscard]] SPoint Qry_Center() const override { return SPoint(1000, 1000); }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    // Both edges of each axis move by the same amount, so the size is kept. Top is the larger y
    // here, as in the box with top 10 and bottom 0 used below.
    box = LRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  }
  LRect box;
};

TEST(kFigure, PlacementMovesTheBoundingBox) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*move)(kFigure&);
    LRect expected;
  } cases[] = {
      // Centre (-2, 5): halves truncate toward zero, and Qry_Center's own answer is not used.
      {"centre", [](kFigure& f) { f.MoveCenterTo(SPoint(10, 10)); }, {9, 15, 12, 5}},
      {"top", [](kFigure& f) { f.MoveTopTo(100); }, {-3, 100, 0, 90}},
      {"bottom", [](kFigure& f) { f.MoveBottomTo(-4); }, {-3, 6, 0, -4}},
      {"left", [](kFigure& f) { f.MoveLeftTo(7); }, {7, 10, 10, 0}},
      {"right", [](kFigure& f) { f.MoveRightTo(7); }, {4, 10, 7, 0}},
  };
  for (const Case& c : cases) {
    // The odd width of 3 shows the rounding: half of it is 1, so the centre's x is -3 + 1 = -2.
    // Moving that to 10 shifts the box by 12, and the left edge goes from -3 to 9.
    MovableBox figure({-3, 10, 0, 0});
    c.move(figure);
    EXPECT_EQ(figure.box, c.expected) << c.name;
  }
  // A figure without a box or offset stays where it is.
  kFigure bare;
  bare.MoveCenterTo(SPoint(5, 5));
  EXPECT_EQ(bare.Qry_BoundRect(), LRect{});
}

TEST(kFigure, RootAnswersNeutralValues) {
  kFigure figure;
  ksRiraTracker tracker;
  event_mouse event(nullptr, event_mouse::kMove, key_flags::kLeftButton, {1, 1}, {0, 0});
  // The root ends a creation drag at its first event.
  EXPECT_EQ(figure.Ntfy_mouse(event, tracker), kFigure::kMouseStop);
  EXPECT_EQ(figure.Clone(), nullptr);
  EXPECT_EQ(figure.NewShapeWrapper(), nullptr);
  EXPECT_FALSE(figure.Qry_ContainsPoint({0, 0}));
  EXPECT_FALSE(figure.Qry_OnEdge({0, 0}, 100.0));
  EXPECT_FALSE(figure.Qry_Reserved());
  // Arbitrary non-zero values, so that an output written by a call that answers false would be
  // noticed.
  int kind = 7;
  int index = 8;
  double angle = 9;
  EXPECT_FALSE(figure.Qry_HandleRole({0, 0}, kind, index, angle));
  EXPECT_FALSE(figure.Qry_HandleRole2({0, 0}, kind, index));
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(index, 8);
}

TEST(FigureClasses, ArchiveReadersFindThemByName) {
  // The classes are looked up by name below, so they have to be registered first.
  RegisterModelClasses();
  struct Case {
    const char* name;
    // The class that must be among the ancestors; null means that the ancestry is not checked for
    // that entry.
    const fw::RuntimeClass* base;
  } cases[] = {
      {"kFigure", nullptr},
      {"outlineFigure", &kFigure::StaticClass()},
      {"olLn", &outlineFigure::StaticClass()},
      {"olArc", &outlineFigure::StaticClass()},
      {"olPolyArc", &outlineFigure::StaticClass()},
      {"kIntersectColl", nullptr},
      {"kSingleIntersectColl", nullptr},
      {"closedFigure", &kFigure::StaticClass()},
      {"cfWrap", &closedFigure::StaticClass()},
      {"cfRect", &closedFigure::StaticClass()},
      {"cfSq", &cfRect::StaticClass()},
      {"cfCirc", &cfWrap::StaticClass()},
      {"cfEllip", &closedFigure::StaticClass()},
      {"cfRndRect", &cfRect::StaticClass()},
      {"cfPolyg", &closedFigure::StaticClass()},
      {"cfCrossWalk", &closedFigure::StaticClass()},
  };
  for (const Case& c : cases) {
    const fw::RuntimeClass* cls = fw::FindRuntimeClass(c.name);
    // ASSERT because cls is dereferenced next; a missing name ends the test, and the entries after
    // it are not tried.
    ASSERT_NE(cls, nullptr) << c.name;
    EXPECT_EQ(cls->schema, 1) << c.name;
    ASSERT_NE(cls->create, nullptr) << c.name;
    // create hands back a raw pointer, and the unique_ptr deletes the object at the end of each
    // round.
    std::unique_ptr<fw::Serializable> object(cls->create());
    // Asking the new object for its class catches an entry whose factory makes an object of
    // another class, such as its base.
    EXPECT_STREQ(object->GetRuntimeClass()->name, c.name);
    if (c.base != nullptr) {
      EXPECT_TRUE(cls->IsDerivedFrom(*c.base)) << c.name;
    }
  }
}

}  // namespace
}  // namespace model_figure_outline_figure_test
