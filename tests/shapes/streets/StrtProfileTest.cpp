// The street's profile commands: line, arc with its bulge, double and triple arc, offset arc
// with its offset from the lane width and the chord, split and merge. Each is one action
// labelled "Set Profile." whose undo and redo give back the stored bytes; a command that builds
// no profile records nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

#include "StreetLayerKit.h"

namespace shapes_streets_strt_profile_test {
namespace {

using test::ChainThrough;
using test::kStreetEnd;
using test::kStreetFoot;
using test::kStreetStart;

constexpr int kToLine = 33243;
constexpr int kToArc = 33240;
constexpr int kToOffsetArc = 33244;
constexpr int kToDoubleArc = 33245;
constexpr int kToTripleArc = 33248;
constexpr int kSplit = 40080;
constexpr int kMerge = 40081;
constexpr int kProperties = 33350;

class StrtProfileTest : public test::StreetLayerTest {
 protected:
  // The command sent to the street itself and run as one action; false when none was queued.
  bool Send(int id, const SPoint& point = {}) {
    event_cmd event(&context_, id);
    event.point = point;
    auto machine = StreetMachine();
    Street()->Ntfy_event(event, *machine);
    return Run(std::move(machine));
  }
  const outlineFigure& Profile() { return Street()->Profile().Qry_Figure(); }
  static std::vector<SPoint> Vertices(const outlineFigure& figure) {
    std::vector<SPoint> out;
    if (const auto* chain = dynamic_cast<const olPolyArc*>(&figure)) {
      for (int k = 0; k <= chain->Qry_SegmentCount(); ++k) out.push_back(chain->Qry_Vertex(k));
    }
    return out;
  }
  // The edge stripes follow the new profile.
  void ExpectLaidOutAlong(const outlineFigure& profile) {
    std::vector<kSCStrp*> stripes;
    Street()->Components().CollectStripes(stripes);
    ASSERT_EQ(stripes.size(), 3u);
    EXPECT_NEAR(stripes[1]->MainLine().Qry_Length(), profile.Qry_Length(), 1.0);
  }
};

TEST_F(StrtProfileTest, EachProfileCommandIsOneActionThroughTheDrawing) {
  struct Case {
    const char* what;
    int command;
    bool chainFirst;
    SPoint at;
  };
  const Case cases[] = {
      {"line", kToLine, false, {}},
      {"arc", kToArc, false, {}},
      {"double arc", kToDoubleArc, false, {}},
      {"triple arc", kToTripleArc, false, {}},
      {"offset arc", kToOffsetArc, false, {}},
      {"split an arc", kSplit, false, SPoint(300, 200)},
      {"split a chain", kSplit, true, SPoint(200, 200)},
      {"merge a chain", kMerge, true, SPoint(300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer_->Manager().DeleteAll();
    AddStreet();
    if (c.chainFirst) SetProfile(ChainThrough({kStreetStart, SPoint(300, 200), kStreetEnd}));
    layer_->Manager().Select(*Street());
    const auto before = Bytes();
    const std::size_t actions = Actions();
    Command(c.command, c.at);
    EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#5535");
    ExpectOneUndoableAction(before, actions);
    ExpectLaidOutAlong(Profile());
  }
}

TEST_F(StrtProfileTest, TheNewProfilesRunFromTheStartToTheEnd) {
  AddStreet();
  ASSERT_TRUE(Send(kToLine));
  ASSERT_NE(dynamic_cast<const olLn*>(&Profile()), nullptr);
  EXPECT_EQ(Profile().Qry_StartPoint(), kStreetStart);
  EXPECT_EQ(Profile().Qry_EndPoint(), kStreetEnd);

  ASSERT_TRUE(Send(kToTripleArc));
  const std::vector<SPoint> thirds = Vertices(Profile());
  ASSERT_EQ(thirds.size(), 4u);
  EXPECT_EQ(thirds[0], kStreetStart);
  EXPECT_NEAR(thirds[1].x, 233, 1);
  EXPECT_NEAR(thirds[2].x, 367, 1);
  EXPECT_EQ(thirds[3], kStreetEnd);

  // Double Arc: the chain through the start, the middle and the end of a bent profile.
  ASSERT_TRUE(Send(kToArc));
  const SPoint middle = Profile().Qry_MidPoint();
  ASSERT_TRUE(Send(kToDoubleArc));
  EXPECT_EQ(Vertices(Profile()), (std::vector<SPoint>{kStreetStart, middle, kStreetEnd}));
  ExpectLaidOutAlong(Profile());
}

TEST_F(StrtProfileTest, SetProfileArcBulgesAnEighthOfTheChordToTheLeft) {
  struct Case {
    SPoint start;
    SPoint end;
    SPoint middle;
    bool straight;
  };
  const Case cases[] = {
      {SPoint(100, 200), SPoint(500, 200), SPoint(300, 250), false},
      {SPoint(500, 200), SPoint(100, 200), SPoint(300, 150), false},
      {SPoint(300, 100), SPoint(300, 500), SPoint(250, 300), false},
      // Below eight units of chord there is no bulge: the arc stays straight.
      {SPoint(100, 200), SPoint(107, 200), SPoint(103, 200), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.start) + " " + testing::PrintToString(c.end));
    layer_->Manager().DeleteAll();
    AddStreet(c.start, c.end);
    ASSERT_TRUE(Send(kToArc));
    const auto* arc = dynamic_cast<const olArc*>(&Profile());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_StartPoint(), c.start);
    EXPECT_EQ(arc->Qry_EndPoint(), c.end);
    EXPECT_EQ(arc->Qry_IsStraight(), c.straight);
    EXPECT_LE(arc->Qry_MidPoint().Distance(c.middle), 1.0);
  }
}

TEST_F(StrtProfileTest, TheOffsetArcsOffsetIsThreeQuartersOfALaneOrAQuarterOfTheChord) {
  struct Case {
    std::int32_t chordFeet;
    double offsetFeet;
  };
  // 0.75 x 10 ft is below a quarter of 40 ft (and of 60 ft); a quarter of 20 ft is below 7.5 ft.
  // The offset arc keeps its jog within the chord, as it does for any offset it is given.
  const Case cases[] = {{40, 7.5}, {60, 7.5}, {20, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chordFeet);
    layer_->Manager().DeleteAll();
    AddStreet(kStreetStart, SPoint(kStreetStart.x + c.chordFeet * kStreetFoot, kStreetStart.y));
    ASSERT_TRUE(Send(kToOffsetArc));
    const auto* offsetArc = dynamic_cast<const olOffsetArc*>(&Profile());
    ASSERT_NE(offsetArc, nullptr);
    const olArc flat(kStreetStart, offsetArc->Qry_BaseArc().Qry_EndPoint(), olArc::kStraight,
                     SPoint(0, 0));
    EXPECT_DOUBLE_EQ(offsetArc->Qry_Offset(),
                     olOffsetArc(flat, c.offsetFeet * kStreetFoot, 1.33, 0.5).Qry_Offset());
    // Long chords keep the whole three quarters of a lane.
    if (c.chordFeet >= 40) {
      EXPECT_DOUBLE_EQ(offsetArc->Qry_Offset(), 7.5 * kStreetFoot);
    }
    EXPECT_DOUBLE_EQ(offsetArc->Qry_Ratio(), 1.33);
    EXPECT_DOUBLE_EQ(offsetArc->Qry_Position(), 0.5);
    EXPECT_TRUE(offsetArc->Qry_BaseArc().Qry_IsStraight());
    EXPECT_EQ(offsetArc->Qry_BaseArc().Qry_StartPoint(), kStreetStart);
  }
}

TEST_F(StrtProfileTest, SplitAndMergeChangeTheChainAtTheHandlesPoint) {
  AddStreet();
  SetProfile(ChainThrough({kStreetStart, SPoint(300, 200), kStreetEnd}));
  ASSERT_TRUE(Send(kSplit, SPoint(400, 200)));
  EXPECT_EQ(Vertices(Profile()),
            (std::vector<SPoint>{kStreetStart, SPoint(300, 200), SPoint(400, 200), kStreetEnd}));
  ASSERT_TRUE(Send(kMerge, SPoint(300, 200)));
  EXPECT_EQ(Vertices(Profile()), (std::vector<SPoint>{kStreetStart, SPoint(400, 200), kStreetEnd}));
  ExpectLaidOutAlong(Profile());
}

TEST_F(StrtProfileTest, ACommandThatBuildsNoProfileRecordsNothing) {
  struct Case {
    const char* what;
    int profile;  // 0 arc, 1 line, 2 offset arc, 3 chain
    int command;
    SPoint at;
  };
  const Case cases[] = {
      {"split a line", 1, kSplit, SPoint(300, 200)},
      {"split an offset arc", 2, kSplit, SPoint(300, 200)},
      {"split a chain off a segment's middle", 3, kSplit, SPoint(250, 200)},
      {"merge an arc", 0, kMerge, SPoint(300, 200)},
      {"merge a chain at its end", 3, kMerge, kStreetEnd},
      {"merge a chain off its joints", 3, kMerge, SPoint(200, 200)},
      {"properties, its sheet cancelled", 0, kProperties, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layer_->Manager().DeleteAll();
    AddStreet();
    if (c.profile == 1) SetProfile(std::make_unique<olLn>(kStreetStart, kStreetEnd));
    if (c.profile == 2) {
      SetProfile(std::make_unique<olOffsetArc>(
          olArc(kStreetStart, kStreetEnd, olArc::kStraight, SPoint(0, 0)), 50.0,
          olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition));
    }
    if (c.profile == 3) SetProfile(ChainThrough({kStreetStart, SPoint(300, 200), kStreetEnd}));
    const auto before = *kShape::SerializeToMemory(*Street());
    const std::size_t actions = Actions();
    EXPECT_FALSE(Send(c.command, c.at));
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(*kShape::SerializeToMemory(*Street()), before);
  }
}

}  // namespace
}  // namespace shapes_streets_strt_profile_test
