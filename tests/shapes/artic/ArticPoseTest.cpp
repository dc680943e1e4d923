// The articulated symbol's pose: definition parts through the matrix, stretches and turns
// carried down the joints, aiming a part at a point, the leader and the text placeholder's
// frame, and walks over a joint loop read from a file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "model/figure/CfRect.h"
#include "shapes/ShapeClasses.h"
#include "support/SPointPrint.h"

#include "ArticParts.h"

namespace shapes_artic_pose_test {
namespace {

using artic_test::EndOf;
using artic_test::Line;
using artic_test::Marker;
using artic_test::StartOf;

constexpr double kPi = std::numbers::pi;

class ArticPose : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Rebuild-free helper: a matrix that only shifts, so a definition point (0, 1000) under
// Translation(100, -50) has to show up at (100, 950).
kMatrix Translation(std::int32_t dx, std::int32_t dy) {
  kMatrix m;
  m.SetTranslation(dx, dy);
  return m;
}

// With no events the matrix alone decides the pose. The hand's end at (1100, 1000) becomes (1200,
// 950), and the elbow's curPoint moves with it while its defPoint stays at (500, 1000), because
// each pose is worked out from the definition and not from the last pose.
TEST_F(ArticPose, WithoutEventsThePartsAndJointsFollowTheMatrix) {
  auto arm = artic_test::Arm();
  arm->SetMatrix(Translation(100, -50));
  arm->Rebuild();
  EXPECT_EQ(StartOf(*arm, 2), SPoint(100, 950));
  EXPECT_EQ(EndOf(*arm, 4), SPoint(1200, 950));
  EXPECT_EQ(arm->Joints()[1]->curPoint, SPoint(600, 950));
  EXPECT_EQ(arm->Joints()[1]->defPoint, SPoint(500, 1000));
  // The definition parts stay where they were.
  EXPECT_EQ(dynamic_cast<const kLnWrap*>(arm->DefinitionPart(2))->Outline().Qry_StartPoint(),
            SPoint(0, 1000));
}

// The unposed arm runs along y = 1000 with the upper arm from 0 to 500, the forearm to 1000 and
// the hand to 1100. An event on a part changes that part about its near joint, and the parts
// further out are carried along without being stretched themselves: factor 2 on the upper arm puts
// its end at 1000, yet the forearm still adds 500 and the hand 100.
TEST_F(ArticPose, EventsPoseThePartAndEverythingBelowIt) {
  struct Case {
    const char* name;
    // A function instead of a list, since the events are held by unique_ptr and the arm takes them
    // over; each call builds a fresh set.
    std::vector<std::unique_ptr<kArticEvent>> (*events)();
    SPoint upperEnd, foreEnd, handEnd, elbow, handTip;
  } cases[] = {
      {"stretch (2, 1) of the upper arm",
       [] {
         std::vector<std::unique_ptr<kArticEvent>> e;
         e.push_back(std::make_unique<kArticEvCS>(2, 2.0, 1.0));
         return e;
       },
       SPoint(1000, 1000), SPoint(1500, 1000), SPoint(1600, 1000), SPoint(1000, 1000),
       SPoint(1600, 1000)},
      {"turn of a quarter at the shoulder",
       [] {
         std::vector<std::unique_ptr<kArticEvent>> e;
         e.push_back(std::make_unique<kArticEvCR>(2, kPi / 2));
         return e;
       },
       SPoint(0, 1500), SPoint(0, 2000), SPoint(0, 2100), SPoint(0, 1500), SPoint(0, 2100)},
      {"turns go after stretches whatever their order",
       [] {
         std::vector<std::unique_ptr<kArticEvent>> e;
         // The turn is listed first on purpose. Applied in list order, the turned end (0, 1500)
         // would have no x offset left to double and would stay there; stretching first gives a
         // length of 1000 and then the end (0, 2000).
         e.push_back(std::make_unique<kArticEvCR>(2, kPi / 2));
         e.push_back(std::make_unique<kArticEvCS>(2, 2.0, 1.0));
         return e;
       },
       SPoint(0, 2000), SPoint(0, 2500), SPoint(0, 2600), SPoint(0, 2000), SPoint(0, 2600)},
      {"an elbow turn leaves the upper arm",
       [] {
         std::vector<std::unique_ptr<kArticEvent>> e;
         e.push_back(std::make_unique<kArticEvCR>(3, -kPi / 2));
         return e;
       },
       SPoint(500, 1000), SPoint(500, 500), SPoint(500, 400), SPoint(500, 1000), SPoint(500, 400)},
      {"the primary part and missing parts are left alone",
       [] {
         std::vector<std::unique_ptr<kArticEvent>> e;
         e.push_back(std::make_unique<kArticEvCR>(1, kPi / 2));
         e.push_back(std::make_unique<kArticEvCS>(1, 3.0, 1.0));
         e.push_back(std::make_unique<kArticEvCR>(99, kPi));
         // Part 2 exists, but a plain kArticEvent is neither a stretch nor a turn, so the part
         // must keep its place.
         e.push_back(std::make_unique<kArticEvent>(2));
         return e;
       },
       SPoint(500, 1000), SPoint(1000, 1000), SPoint(1100, 1000), SPoint(500, 1000),
       SPoint(1100, 1000)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto arm = artic_test::Arm();
    arm->Events() = c.events();
    arm->Rebuild();
    EXPECT_EQ(StartOf(*arm, 2), SPoint(0, 1000));
    EXPECT_EQ(EndOf(*arm, 2), c.upperEnd);
    EXPECT_EQ(EndOf(*arm, 3), c.foreEnd);
    EXPECT_EQ(EndOf(*arm, 4), c.handEnd);
    EXPECT_EQ(arm->Joints()[1]->curPoint, c.elbow);
    EXPECT_EQ(arm->Joints()[3]->curPoint, c.handTip);
    EXPECT_EQ(EndOf(*arm, 1), SPoint(0, 1000));
  }
}

// The pivot is (0, 1000) and the upper arm is 500 long, so the factor is the target's distance
// over 500: (1000, 1000) gives 2, and (0, 1250) gives 0.5 with a quarter turn. The target (1000,
// 1004) is about 0.23 degrees off the axis, which is too little for a turn to be recorded.
TEST_F(ArticPose, AimingAPartRecordsAStretchAndATurn) {
  struct Case {
    const char* name;
    SPoint target;
    bool turn;
    double scale;
    double angle;
  } cases[] = {
      {"along the axis: only the stretch", SPoint(1000, 1000), false, 2.0, 0.0},
      {"at the pivot: the stretch factor is 0", SPoint(0, 1000), false, 0.0, 0.0},
      {"straight up", SPoint(0, 1250), true, 0.5, kPi / 2},
      {"within half a degree of the axis", SPoint(1000, 1004), false, 2.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto arm = artic_test::Arm();
    // Both parts start with an event, so the test can tell replacing the aimed part's events from
    // clearing the whole list.
    arm->Events().push_back(std::make_unique<kArticEvCR>(2, 1.0));
    arm->Events().push_back(std::make_unique<kArticEvCR>(3, 1.0));
    arm->AimPartAt(2, c.target);
    // The forearm's event stays; the upper arm's are replaced.
    ASSERT_EQ(arm->Events().size(), c.turn ? 3u : 2u);
    // The new events are appended behind the ones that stay, stretch before turn; the fixed
    // indexes below rely on that order.
    EXPECT_EQ(arm->Events()[0]->partId, 3);
    const auto* stretch = dynamic_cast<const kArticEvCS*>(arm->Events()[1].get());
    ASSERT_NE(stretch, nullptr);
    // The tolerance covers the slightly slanted target, whose exact factor is a little over 2.
    EXPECT_NEAR(stretch->scaleX, c.scale, 0.005);
    EXPECT_EQ(stretch->scaleY, 1.0);
    if (c.turn) {
      const auto* turn = dynamic_cast<const kArticEvCR*>(arm->Events()[2].get());
      ASSERT_NE(turn, nullptr);
      EXPECT_NEAR(turn->angle, c.angle, 1e-6);
    }
  }
  // A part without a far joint only loses its events.
  auto arm = artic_test::Arm();
  arm->Events().push_back(std::make_unique<kArticEvCR>(1, 1.0));
  // No stretch is recorded here either, so the list ends up empty whatever the target.
  arm->AimPartAt(1, SPoint(5, 5));
  EXPECT_TRUE(arm->Events().empty());
}

// A leader line (flagged as the projecting part) hung from a rectangular body.
std::unique_ptr<kArtic> Callout() {
  // Parts get their ids in list order, which makes the leader part 2. Each marker joins the two
  // parts it names at its point; the last one names no second part and so marks the leader's free
  // end, where the tip is read.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(artic_test::Rect(SPoint(0, 0), 400, 200, L"ArticPrimary"));
  shapes.push_back(Line(SPoint(200, 0), SPoint(600, -300), L"Leader"));
  // The flag goes on through back(), so this has to come before the next push_back.
  shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp, true);
  shapes.push_back(Marker(SPoint(200, 0), L"ArticPrimary", L"Leader"));
  shapes.push_back(Marker(SPoint(600, -300), L"Leader", L""));
  return std::make_unique<kArtic>(shapes);
}

TEST_F(ArticPose, TheLeaderIsTheFlaggedLineAndAimsAtItsTip) {
  auto callout = Callout();
  EXPECT_EQ(callout->LeaderId(), 2);
  ASSERT_NE(callout->Qry_LeaderPart(), nullptr);
  ASSERT_NE(callout->Qry_LeaderDefPart(), nullptr);
  SPoint tip;
  ASSERT_TRUE(callout->Qry_LeaderTip(tip));
  EXPECT_EQ(tip, SPoint(600, -300));
  // The leader hangs at (200, 0) and is 500 long (400 across, 300 down). To reach (200, 800) it
  // has to grow to 800 and swing upwards.
  callout->AimLeaderAt(SPoint(200, 800));
  callout->Rebuild();
  ASSERT_TRUE(callout->Qry_LeaderTip(tip));
  // The pose goes through a factor and an angle and ends in whole units, so the tip may be off by
  // one.
  EXPECT_NEAR(tip.x, 200, 1);
  EXPECT_NEAR(tip.y, 800, 1);

  // A flagged part that is not a line is no leader.
  auto arm = artic_test::Arm();
  // Part ids start at 1, which leaves 0 free to mean no leader.
  EXPECT_EQ(arm->LeaderId(), 0);
  EXPECT_FALSE(arm->Qry_LeaderTip(tip));
}

// The frame is the placeholder's box before its turn, the same in each case, and the turn is
// reported apart. A turn of 225 degrees would put the text upside down, so 180 is taken off and 45
// is reported, unless the part's flag allows inversion.
TEST_F(ArticPose, TheTextFrameIsThePlaceholderNeverUpsideDown) {
  struct Case {
    const char* name;
    double turn;
    std::uint32_t flags;
    double rotation;
  } cases[] = {
      {"upright", 0.0, 0, 0.0},
      {"turned 5/4 pi", 5 * kPi / 4, 0, kPi / 4},
      {"turned 5/4 pi, may invert", 5 * kPi / 4, 0x20, 5 * kPi / 4},
      {"turned, never rotated", kPi / 6, 0x10, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(artic_test::Rect(SPoint(0, 0), 400, 200, L"ArticPrimary"));
    shapes.push_back(artic_test::Rect(SPoint(1000, 1000), 300, 100, L"Box"));
    shapes.back()->SetProperty(kArtic::kPropTxtPosn, L"5");
    shapes.back()->SetFlag(kShape::kFlagWordMain, c.flags, true);
    // Turning about the box's own centre keeps the centre at (1000, 1000), so a single expected
    // frame serves all cases.
    shapes.back()->RotateAbout(c.turn, SPoint(1000, 1000));
    kArtic symbol(shapes);
    LRect frame;
    // Both start values differ from what is expected, so an output that is never written fails the
    // checks.
    double rotation = -1.0;
    bool constrain = true;
    ASSERT_TRUE(symbol.Qry_TextFrame(frame, rotation, constrain));
    EXPECT_EQ(frame, (LRect{850, 1050, 1150, 950}));
    EXPECT_NEAR(rotation, c.rotation, 1e-3);
    EXPECT_FALSE(constrain);
  }
  auto arm = artic_test::Arm();
  LRect frame;
  double rotation = 0.0;
  bool constrain = false;
  EXPECT_FALSE(arm->Qry_TextFrame(frame, rotation, constrain));
}

// The joints are added by hand after the arm is built. A walk that did not remember the parts it
// had visited would go round from the hand to the upper arm without end.
TEST_F(ArticPose, AJointLoopFromAFileEndsEveryWalk) {
  auto arm = artic_test::Arm();
  // Hand back to the upper arm, and the forearm hanging from itself.
  arm->Joints().push_back(std::make_unique<kArticConn>(4, 2, SPoint(1100, 1000)));
  arm->Joints().push_back(std::make_unique<kArticConn>(3, 3, SPoint(1000, 1000)));
  arm->Events().push_back(std::make_unique<kArticEvCS>(2, 2.0, 1.0));
  arm->Events().push_back(std::make_unique<kArticEvCR>(2, kPi / 2));
  arm->Rebuild();
  // Each part below the shoulder is moved once.
  EXPECT_EQ(EndOf(*arm, 2), SPoint(0, 2000));
  // The shoulder's 1000, the doubled upper arm's 1000, the forearm's 500 and the hand's 100 add up
  // to 2600; a second visit to a part would move it past that.
  EXPECT_EQ(EndOf(*arm, 4), SPoint(0, 2600));
  // Copying has to come to an end on the looped joints as well.
  auto copy = arm->Clone(nullptr);
  EXPECT_NE(copy, nullptr);
}

}  // namespace
}  // namespace shapes_artic_pose_test
