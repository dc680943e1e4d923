// The street's commands through the drawing's input: the street tools' words dropped at a click
// point, the property bar's attribute words, the tools' hover feedback, the targets they find and
// the enabled lane width commands. Each change is one undoable action with its label; a word
// that finds no target, the wrong kind of component or nothing to change records nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Arc.h"
#include "model/shape/CfWrap.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/StreetCompKit.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/StreetCommandFixture.h"
#include "shapes/symbols/RSymb.h"
#include "support/SPointPrint.h"

namespace shapes_streets_strt_command_test {
namespace {

using street_command_test::kEnd;
using street_command_test::kLaneWidth;
using street_command_test::kStart;

// Test cases for the street's commands. Each one puts a street into the drawing, takes its bytes,
// sends a command and then ends in ExpectAction or ExpectNothing. AddStreet leaves no recorded
// action behind, so the loops can add a new street for each row without clearing the history; a
// second command on the same street needs History().Clear() first.
class StrtCommandTest : public street_command_test::StreetCommandFixture {
 protected:
  // Writes the components in order as short marks: S for a stripe, L a lane, H a shoulder and D a
  // divider, followed by the divider's kind. "S1 L S3 D3 S3 L S1" is thus two lanes with a painted
  // divider, kind 3, between them.
  std::string Describe() { return street_comp_test::Describe(Street()->Components()); }
  // One undoable action with the label.
  void ExpectAction(const std::vector<std::uint8_t>& before, const std::wstring& label) {
    // An empty label is a valid expectation: the length and arc dimension changes are recorded as
    // actions without a label.
    EXPECT_EQ(UndoLabel(), label);
    // The change is still in place when this returns, and several tests go on from it: the divider
    // test selects the divider it has just added.
    ExpectOneUndoableAction(before, 0);
  }
  // Both checks are needed. An action that alters nothing would keep the bytes equal but raise the
  // count, and a change made past the history would keep the count at 0 but alter the bytes.
  void ExpectNothing(const std::vector<std::uint8_t>& before) {
    EXPECT_EQ(Actions(), 0u);
    EXPECT_EQ(Bytes(), before);
  }
};

// A street whose Ntfy_event records the command events it is sent.
class ProfileStreet : public kStrt {
 public:
  using kStrt::kStrt;
  // Keeps what a command event carries instead of carrying it out, so a test can see what was
  // sent. Events of other types fail the cast and are not recorded, yet they get the same answer
  // of 1.
  int Ntfy_event(kEvent& event, kCmdMachine& /*machine*/) override {
    if (auto* command = dynamic_cast<event_cmd*>(&event)) {
      ids.push_back(command->commandId);
      texts.push_back(command->texts[0]);
      points.push_back(command->point);
    }
    return 1;
  }
  // The three lists grow together, so one index describes one event in all of them. Only the first
  // text of an event is kept.
  std::vector<int> ids;
  std::vector<std::wstring> texts;
  std::vector<SPoint> points;
};

// ---- Structural commands ----

TEST_F(StrtCommandTest, EachToolWordAtAClickPointIsOneUndoableAction) {
  // A null description skips the comparison of components; those rows rely on the divider kind or
  // on the lane and stripe counts checked below.
  struct Case {
    const char* name;
    const wchar_t* word;
    const wchar_t* argument;
    // With two lanes of 120 units around the profile at y 700 the street reaches from 580 to 820.
    // The shoulder clicks at 815 and 585 lie 5 units inside an edge, and the nearer edge gets the
    // shoulder.
    SPoint at;
    int lanes;
    const char* described;  // the components afterwards
    const wchar_t* label;
  } cases[] = {
      {"lane", L"ADDLANE", L"", SPoint(700, 770), 2, nullptr, L"#5003"},
      {"bike lane", L"ADDLANE", L"BIKE", SPoint(700, 770), 2, nullptr, L"#5000"},
      {"painted divider", L"ADDDIVIDER", L"PAINTED", SPoint(700, 760), 2, "S1 L S3 D3 S3 L S1",
       L"#5001"},
      {"raised divider", L"ADDDIVIDER", L"RAISEDDEPRESSED", SPoint(700, 760), 2, nullptr, L"#5001"},
      {"two-way left-turn lane", L"ADDDIVIDER", L"2WAYLTLANE", SPoint(700, 760), 2,
       "S1 L S5 D2 S4 L S1", L"#5001"},
      // The argument is compared exactly: lower case is another argument, a raised divider.
      {"painted in lower case", L"ADDDIVIDER", L"painted", SPoint(700, 760), 2, nullptr, L"#5001"},
      {"shoulder at the upper edge", L"ADDSHOULDER", L"", SPoint(700, 815), 2, "S1 H S1 L S2 L S1",
       L"#5004"},
      {"shoulder at the lower edge", L"ADDSHOULDER", L"", SPoint(700, 585), 2, "S1 L S2 L S1 H S1",
       L"#5004"},
      {"both shoulders", L"ADDSHOULDER", L"BOTH", SPoint(700, 700), 2, "S1 H S1 L S2 L S1 H S1",
       L"#5005"},
      {"remove a lane", L"REMOVE", L"", SPoint(700, 640), 3, "S1 L S2 L S1", L"#5480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStreet(c.lanes);
    const auto before = Bytes();
    // Read before the drop, because the count is compared with the street as it was.
    const int lanesBefore = Street()->Qry_LaneCount();
    Drop(c.word, c.argument, c.at);
    if (c.described != nullptr) {
      EXPECT_EQ(Describe(), c.described);
    }
    // Wide literals are compared as std::wstring, since comparing the pointers would not compare
    // the text.
    if (std::wstring(c.word) == L"ADDDIVIDER") {
      // Asserted rather than expected, because the next line dereferences the divider.
      ASSERT_EQ(CountOf<kSCDiv>(), 1);
      // The kind follows from the argument: PAINTED gives 3, 2WAYLTLANE gives 2 and everything
      // else in the table gives 1, including the lower case "painted".
      EXPECT_EQ(Nth<kSCDiv>(0)->Qry_DividerKind(), std::wstring(c.argument) == L"PAINTED"      ? 3
                                                   : std::wstring(c.argument) == L"2WAYLTLANE" ? 2
                                                                                               : 1);
    }
    if (std::wstring(c.word) == L"ADDLANE") {
      EXPECT_EQ(Street()->Qry_LaneCount(), lanesBefore + 1);
      // Stripes bound the lanes on both sides, so three lanes have four stripes. A bike lane
      // counts as a lane here just as a travel lane does.
      EXPECT_EQ(CountOf<kSCStrp>(), 4);
    }
    ExpectAction(before, c.label);
  }
}

// The widths are read from settings text with units. At 120 units to the foot "5 ft" becomes 600
// and "2 ft" becomes 240. A missing setting gives 480, while text that is no length gives 50, so
// the two cases must not be treated alike.
TEST_F(StrtCommandTest, NewLanesAndShouldersTakeTheirWidthsFromTheStreetDefaults) {
  struct Case {
    const char* settings;
    std::int32_t bike;
    std::int32_t shoulder;
  } cases[] = {
      {"", 480, 480},
      {"BikeLaneWidth=5 ft\nShoulderWidth=2 ft\n", 600, 240},
      {"BikeLaneWidth=wide\nShoulderWidth=wide\n", 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The defaults have to be in place before the tool words are dropped, because the new lane and
    // shoulder take their widths from them.
    StreetDefaults(c.settings);
    AddStreet();
    Drop(L"ADDLANE", L"BIKE", SPoint(700, 770));
    Drop(L"ADDSHOULDER", L"", SPoint(700, 585));
    // The click is in the upper half of the street, so the bike lane is one of the first two
    // lanes. The test accepts either place and asserts afterwards that the one it picked is a bike
    // lane.
    const auto* bike = Nth<kSCLane>(0)->Qry_IsBikeLane() ? Nth<kSCLane>(0) : Nth<kSCLane>(1);
    ASSERT_TRUE(bike->Qry_IsBikeLane());
    EXPECT_EQ(bike->Qry_Width(), c.bike);
    EXPECT_EQ(Nth<kSCShldr>(0)->Qry_Width(), c.shoulder);
    // A travel lane takes the street's lane width.
    Drop(L"ADDLANE", L"", SPoint(700, 640));
    // Two lanes at the start, the bike lane and this travel lane make four; the shoulder is not
    // counted.
    EXPECT_EQ(Street()->Qry_LaneCount(), 4);
  }
}

// The rows cover different reasons for doing nothing: a limit reached, a word or text that is not
// known, and a click too far away. For the pattern, y 760 is inside the street but 60 units from
// both the stripe at 700 and the one at 820.
TEST_F(StrtCommandTest, ToolWordsThatChangeNothingRecordNothing) {
  struct Case {
    const char* name;
    const wchar_t* word;
    const wchar_t* argument;
    SPoint at;
    int lanes;
  } cases[] = {
      // The last lane stays.
      {"remove the only lane", L"REMOVE", L"", SPoint(700, 700), 1},
      {"an unknown word", L"ADDCURB", L"", SPoint(700, 700), 2},
      {"text that is not the street's", L"SETTEXT", L"Avenue", SPoint(700, 760), 2},
      {"a pattern far from every stripe", L"SETPATTERN", L"DASH", SPoint(700, 760), 2},
      {"a word far from the street", L"ADDLANE", L"", SPoint(700, 1200), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStreet(c.lanes);
    const auto before = Bytes();
    Drop(c.word, c.argument, c.at);
    ExpectNothing(before);
  }
  // A second shoulder at the same edge.
  AddStreet();
  Drop(L"ADDSHOULDER", L"", SPoint(700, 815));
  // The first shoulder is a real action. Without clearing it the count would be 1 and
  // ExpectNothing would fail even though the second drop did nothing.
  drawing_->History().Clear();
  const auto before = Bytes();
  Drop(L"ADDSHOULDER", L"", SPoint(700, 815));
  ExpectNothing(before);
}

// The same click, 2 units from the middle stripe at y 700, is made on both surfaces, so the
// surface alone decides the outcome.
TEST_F(StrtCommandTest, SetPatternChangesTheNearestStripeOfAPavedStreetOnly) {
  for (const int kind : {kStrt::kPaved, kStrt::kGravel}) {
    SCOPED_TRACE(kind);
    kStrt* street = AddStreet();
    // Set directly on the street and before the bytes are taken, so the surface is part of the
    // starting state and not of the change being checked.
    street->SetSurfaceKind(kind, scale_);
    const auto before = Bytes();
    Drop(L"SETPATTERN", L"DOUBLESOLID", SPoint(700, 702));
    if (kind == kStrt::kGravel) {
      ExpectNothing(before);
      continue;
    }
    // Index 1 is the middle one of the three stripes of a two-lane street.
    const kSPArray& patterns = Nth<kSCStrp>(1)->MainLine().Qry_Patterns();
    bool doubled = false;
    // A stripe's line can hold several patterns, and the click may change just one of them, so it
    // is enough that one entry is the double line.
    for (std::size_t i = 0; i < patterns.Size(); ++i) {
      doubled = doubled || patterns.At(i).pattern == kStrpPtrn::kDoubleSolid;
    }
    EXPECT_TRUE(doubled);
    ExpectAction(before, L"#5536");
  }
}

TEST_F(StrtCommandTest, SetTextNamesTheStreetAndPlacesTheNameAtTheClick) {
  AddStreet();
  auto before = Bytes();
  // The first argument is compared without regard to case.
  Drop(L"SETTEXT", L"STREET", SPoint(500, 760), L"Main St");
  kSCName* name = Nth<kSCName>(0);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Qry_Text(), L"Main St");
  EXPECT_EQ(Street()->Qry_Text(), L"Main St");
  // The fraction runs from the profile's start at x 100 over its length of 1200: the click at x
  // 500 gives (500 - 100) / 1200, a third of the way.
  EXPECT_NEAR(name->Qry_AlongFraction(), 400.0 / 1200.0, 1e-3);
  // The offset is signed and measured from the profile at y 700: 760 gives 60 here, and the later
  // click at 640 gives -60.
  EXPECT_NEAR(name->Qry_SideOffset(), 60.0, 1.0);
  ExpectAction(before, L"#5529");
  // A present name takes the new text and the new place.
  drawing_->History().Clear();
  before = Bytes();
  Drop(L"SETTEXT", L"street", SPoint(1000, 640), L"Elm St");
  EXPECT_EQ(CountOf<kSCName>(), 1);
  // The component is looked up again after the second drop instead of using the earlier pointer,
  // which the undo and the new command may have left behind.
  name = Nth<kSCName>(0);
  EXPECT_EQ(name->Qry_Text(), L"Elm St");
  EXPECT_NEAR(name->Qry_AlongFraction(), 900.0 / 1200.0, 1e-3);
  EXPECT_NEAR(name->Qry_SideOffset(), -60.0, 1.0);
  ExpectAction(before, L"#5529");
}

// The word is found in lower case too, but its argument must match exactly: "setprofile" with
// "LINE" sends a command, while "line" sends none.
TEST_F(StrtCommandTest, SetProfileSendsTheStreetTheProfileCommandOfItsArgument) {
  struct Case {
    const wchar_t* argument;
    int command;  // 0: nothing sent
  } cases[] = {
      {L"LINE", 33243}, {L"ARC", 33240}, {L"OFFSET", 33244},
      {L"line", 0},     {L"POLYARC", 0}, {L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.argument)));
    // This street stays outside the drawing and is called directly, so that its own Ntfy_event
    // receives the command and can record it.
    ProfileStreet street(kStart, kEnd, scale_, 2, kLaneWidth, false, 0);
    kCmdMachine machine(drawing_.get());
    event_OLEDrag drop(&context_, event_OLEDrag::kDrop, SPoint(700, 710));
    drop.texts[0] = L"setprofile";
    drop.texts[1] = c.argument;
    street.Exec_shapeEdit(drop, machine);
    if (c.command == 0) {
      EXPECT_TRUE(street.ids.empty());
      continue;
    }
    // Asserted because the lines below index the lists; it also shows that the command is sent
    // once and not repeated.
    ASSERT_EQ(street.ids.size(), 1u);
    EXPECT_EQ(street.ids[0], c.command);
    EXPECT_EQ(street.texts[0], L"#5535");
    // The click point travels with the command unchanged.
    EXPECT_EQ(street.points[0], SPoint(700, 710));
  }
  // A drag over the street is no drop.
  ProfileStreet street(kStart, kEnd, scale_, 2, kLaneWidth, false, 0);
  kCmdMachine machine(drawing_.get());
  // The words would be valid for a drop, so only the kind of drag event keeps the command from
  // being sent. The call returns 0 and the machine holds no command.
  event_OLEDrag over(&context_, event_OLEDrag::kDragOver, SPoint(700, 710));
  over.texts[0] = L"SETPROFILE";
  over.texts[1] = L"ARC";
  EXPECT_EQ(street.Exec_shapeEdit(over, machine), 0);
  EXPECT_TRUE(street.ids.empty());
  EXPECT_TRUE(machine.Commands().empty());
}

// ---- Attribute commands ----

TEST_F(StrtCommandTest, RowsAreHeldBetweenOneAndTwentyFiveLanes) {
  struct Case {
    std::int32_t rows;
    int lanes;
    const wchar_t* label;  // null: nothing recorded
  } cases[] = {
      {0, 1, L"#5480"}, {-5, 1, L"#5480"},  {1, 1, L"#5480"},
      {4, 4, L"#5003"}, {40, 25, L"#5003"}, {2, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    AddStreet(2);
    const auto before = Bytes();
    Attrib(L"SETDIMENSION", c.rows, 0, L"_rows_");
    EXPECT_EQ(Street()->Qry_LaneCount(), c.lanes);
    if (c.label == nullptr) {
      ExpectNothing(before);
      continue;
    }
    // One stripe more than there are lanes: 25 lanes have 26 stripes.
    EXPECT_EQ(CountOf<kSCStrp>(), c.lanes + 1);
    // Laid out again: the edges lie half the total width from the profile.
    EXPECT_EQ(Nth<kSCStrp>(0)->MainLine().Qry_StartPoint().y, 700 + c.lanes * kLaneWidth / 2);
    ExpectAction(before, c.label);
  }
}

// Limits in units: one foot is 120 and a hundred feet are 12000, so 50 is raised to 120 and 20000
// is lowered to 12000. The value 300 is inside the limits and is taken as it is.
TEST_F(StrtCommandTest, TheLaneWidthIsHeldBetweenOneFootAndAHundredFeet) {
  struct Case {
    std::int32_t value;
    std::int32_t width;
  } cases[] = {{50, 120}, {20000, 12000}, {300, 300}, {144, 144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The street starts at 144 so that the last row asks for the width it already has.
    AddStreet(2, 144);
    Drop(L"ADDLANE", L"BIKE", SPoint(700, 770));
    // Adding the bike lane was an action of its own and must not count towards the width change.
    drawing_->History().Clear();
    const auto before = Bytes();
    Attrib(L"SETDIMENSION", c.value, 0, L"_width_");
    EXPECT_EQ(Street()->Qry_LaneWidth(), c.width);
    // Two travel lanes and the bike lane; the loop does not depend on where the bike lane was put.
    for (int i = 0; i < 3; ++i) {
      const kSCLane* lane = Nth<kSCLane>(i);
      // The bike lane keeps its width; the travel lanes follow the street's.
      EXPECT_EQ(lane->Qry_Width(), lane->Qry_IsBikeLane() ? 480 : c.width);
    }
    // Here 144 stands for the unchanged width, the one row that must record nothing.
    if (c.width == 144) {
      ExpectNothing(before);
    } else {
      ExpectAction(before, L"#5528");
    }
  }
}

// The length goes from 1200 to 600. With no crossing at an end, or with one at both, the middle at
// x 700 stays and each end moves 300 units inwards, to 400 and 1000. With a crossing at one end
// only, that end stays and the other one moves the full 600 units.
TEST_F(StrtCommandTest, ALengthKeepsTheEndWhereTheStreetMeetsOthers) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> areaEnds;
    SPoint start;
    SPoint end;
  } cases[] = {
      {"no crossings", {}, SPoint(400, 700), SPoint(1000, 700)},
      {"a crossing at the start", {kSCInt::kTouchesStart}, SPoint(100, 700), SPoint(700, 700)},
      {"a crossing at the end", {kSCInt::kTouchesEnd}, SPoint(700, 700), SPoint(1300, 700)},
      {"crossings at both ends",
       {kSCInt::kTouchesStart, kSCInt::kTouchesEnd},
       SPoint(400, 700),
       SPoint(1000, 700)},
      {"a crossing inside", {kSCInt::kInside}, SPoint(400, 700), SPoint(1000, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto street = std::make_unique<kStrt>(kStart, kEnd, scale_, 2, kLaneWidth, false, 0);
    // The areas are put in before the street joins the drawing, so they belong to the starting
    // state. The street owns them after Append.
    for (const std::uint8_t end : c.areaEnds) {
      auto area = std::make_unique<kSCInt>();
      area->endKind = end;
      street->Components().Append(std::move(area));
    }
    AddStreet(std::move(street));
    const auto before = Bytes();
    Attrib(L"SETDIMENSION", 600, 0, L"_length_");
    EXPECT_EQ(Street()->Profile().Qry_StartPoint(), c.start);
    EXPECT_EQ(Street()->Profile().Qry_EndPoint(), c.end);
    // The stripes must follow the shortened profile: the upper edge starts at the new x and keeps
    // its offset of 120 above the profile.
    EXPECT_EQ(Nth<kSCStrp>(0)->MainLine().Qry_StartPoint(), SPoint(c.start.x, 820));
    ExpectAction(before, L"");
  }
}

// Three ways to record nothing: the length the street already has, a dimension key it does not
// take, and a length for a profile that is an arc.
TEST_F(StrtCommandTest, ALengthTheArcRefusesOrACurvedProfileRecordsNothing) {
  AddStreet();
  auto before = Bytes();
  // The length it has.
  Attrib(L"SETDIMENSION", 1200, 0, L"_length_");
  ExpectNothing(before);
  Attrib(L"SETDIMENSION", 500, 0, L"_depth_");
  ExpectNothing(before);
  kStrt* street = AddStreet();
  street->Profile().SetFigure(std::make_unique<olArc>(kStart, kEnd, SPoint(700, 900)));
  // Replacing the figure directly does not count on the components to follow, so they are laid out
  // before the bytes are taken; otherwise a later layout could look like a change made by the
  // command.
  street->LayoutComponents();
  before = Bytes();
  Attrib(L"SETDIMENSION", 600, 0, L"_length_");
  ExpectNothing(before);
}

// The user edits the arc of an edge stripe, not the profile. The street has to bend its profile so
// that this stripe, at its own offset, ends up on the edited arc.
TEST_F(StrtCommandTest, AnEdgeStripesArcDimensionBendsTheProfileAlongIt) {
  struct Case {
    const wchar_t* key;
    std::int32_t value;
    int stripe;
  } cases[] = {
      {L"_radius_", 1500, 0},
      {L"_radius_", 1500, 2},
      {L"_ordinate_", 150, 0},
      {L"_chord_", 1000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.key)) + std::to_string(c.stripe));
    kStrt* street = AddStreet();
    // The stripes need to be arcs for these dimensions, so the straight profile is replaced and
    // the layout run again.
    street->Profile().SetFigure(std::make_unique<olArc>(kStart, kEnd, SPoint(700, 900)));
    street->LayoutComponents();
    kSCStrp* stripe = Nth<kSCStrp>(c.stripe);
    // What the stripe's arc becomes on its own.
    auto expected =
        std::make_unique<olArc>(*dynamic_cast<const olArc*>(stripe->BaseLine().Qry_Base()));
    // Works out the wanted arc on a copy, with the same key and value and before the command is
    // sent, so the stripe in the street is untouched by it.
    ASSERT_TRUE(olArc::ApplyDimensionText(*expected, scale_, c.key, c.value));
    const auto before = Bytes();
    Attrib(L"SETDIMENSION", c.value, stripe->GetId(), c.key);
    // The street followed the edited stripe, which lies where the stripe's arc was taken.
    const auto* after = dynamic_cast<const olArc*>(Nth<kSCStrp>(c.stripe)->BaseLine().Qry_Base());
    ASSERT_NE(after, nullptr);
    // Start, middle and end together fix an arc, so both the place and the bend are compared. The
    // 2 units leave room for rounding on the way from the stripe to the profile and back.
    EXPECT_LE(after->Qry_StartPoint().Distance(expected->Qry_StartPoint()), 2.0);
    EXPECT_LE(after->Qry_EndPoint().Distance(expected->Qry_EndPoint()), 2.0);
    EXPECT_LE(after->Qry_MidPoint().Distance(expected->Qry_MidPoint()), 2.0);
    ExpectAction(before, L"");
  }
  // A lane's id and an id no component has.
  for (const std::int32_t id : {Nth<kSCLane>(0)->GetId(), 9999}) {
    const auto before = Bytes();
    // The last arc change is still in the history on the first pass and would otherwise be
    // counted.
    drawing_->History().Clear();
    Attrib(L"SETDIMENSION", 1500, id, L"_radius_");
    ExpectNothing(before);
  }
}

// For these words the first number is the component's id and the second the new width. The kind of
// the component found decides both whether the word applies and which label the action gets.
TEST_F(StrtCommandTest, RegionWordsFindTheirComponentByIdAndKind) {
  struct Case {
    const char* name;
    const wchar_t* word;
    // A letter is used because ids exist only once the street has been built; the test turns it
    // into an id below.
    char target;  // 'L' lane, 'H' shoulder, 'D' divider, 'S' stripe, '-' no component
    std::int32_t number2;
    const wchar_t* label;  // null: nothing recorded
    const char* described;
  } cases[] = {
      {"remove a lane", L"REMOVEREGION", 'L', 0, L"#5480", "S1 H S3 D3 S3 L S1 H S1"},
      {"remove a shoulder", L"REMOVEREGION", 'H', 0, L"#5482", "S1 L S3 D3 S3 L S1 H S1"},
      {"remove a stripe", L"REMOVEREGION", 'S', 0, nullptr, nullptr},
      {"remove what is not there", L"REMOVEREGION", '-', 0, nullptr, nullptr},
      {"a lane's width", L"SETREGIONWIDTH", 'L', 200, L"#5528", nullptr},
      {"a shoulder's width", L"SETREGIONWIDTH", 'H', 200, L"#5531", nullptr},
      {"a divider's width", L"SETREGIONWIDTH", 'D', 200, L"#5525", nullptr},
      {"no width", L"SETREGIONWIDTH", 'L', 0, nullptr, nullptr},
      {"the width it has", L"SETREGIONWIDTH", 'L', kLaneWidth, nullptr, nullptr},
      {"a stripe's width", L"SETREGIONWIDTH", 'S', 200, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStreet(2, kLaneWidth, true);
    // The divider is added by command, which is why the history is cleared before the word under
    // test is sent.
    Attrib(L"SETDIVIDER", kSCDiv::kPainted);
    // Fixes the starting layout, so that the indexes used below point at the components the table
    // means.
    ASSERT_EQ(Describe(), "S1 H S1 L S3 D3 S3 L S1 H S1");
    drawing_->History().Clear();
    // Stays at 9999 for the row without a target, an id that no component of this street has.
    std::int32_t id = 9999;
    kStComp* target = nullptr;
    if (c.target == 'L') target = Nth<kSCLane>(0);
    if (c.target == 'H') target = Nth<kSCShldr>(0);
    if (c.target == 'D') target = Nth<kSCDiv>(0);
    if (c.target == 'S') target = Nth<kSCStrp>(1);
    if (target != nullptr) id = target->GetId();
    const std::int32_t total = Street()->Qry_TotalRegionWidth();
    // Read before the command, since a removal takes the component out of the street.
    const std::int32_t oldWidth = target != nullptr ? target->Qry_Width() : 0;
    const auto before = Bytes();
    Attrib(c.word, id, c.number2);
    if (c.label == nullptr) {
      ExpectNothing(before);
      continue;
    }
    if (c.described != nullptr) {
      EXPECT_EQ(Describe(), c.described);
    }
    // Only the width rows have a second number, so removals skip this part. The component is found
    // again by its id, which shows that a new width keeps the id.
    if (c.number2 != 0) {
      const auto* region = dynamic_cast<const kSCRgn*>(Street()->Components().FindComponent(id));
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(region->Qry_Width(), c.number2);
      // Only the one region changes: a lane going from 120 to 200 makes the total 80 units wider,
      // and the other regions do not give way.
      EXPECT_EQ(Street()->Qry_TotalRegionWidth(), total - oldWidth + c.number2);
    }
    ExpectAction(before, c.label);
  }
}

// The number is the divider kind and 0 means no divider. One word therefore adds, replaces or
// removes, and a removal has a label of its own, #5479 instead of #5524.
TEST_F(StrtCommandTest, SetDividerAddsReplacesAndRemovesTheDivider) {
  AddStreet(2);
  auto before = Bytes();
  Attrib(L"SETDIVIDER", kSCDiv::kTwoWayLeftTurn);
  EXPECT_EQ(Describe(), "S1 L S5 D2 S4 L S1");
  ExpectAction(before, L"#5524");
  // With the divider selected the new one is selected in its place.
  Select(*Nth<kSCDiv>(0));
  drawing_->History().Clear();
  before = Bytes();
  Attrib(L"SETDIVIDER", kSCDiv::kPainted);
  EXPECT_EQ(Describe(), "S1 L S3 D3 S3 L S1");
  ASSERT_NE(Street()->Qry_SelectedComponent(), nullptr);
  EXPECT_EQ(Street()->Qry_SelectedComponent(), Nth<kSCDiv>(0));
  EXPECT_EQ(UndoLabel(), L"#5524");
  drawing_->History().Clear();
  before = Bytes();
  Attrib(L"SETDIVIDER", 0);
  EXPECT_EQ(CountOf<kSCDiv>(), 0);
  // With a divider the two lanes have four stripes, two of them beside the divider. Removing it
  // has to bring back the single stripe between the lanes, not just drop the divider.
  EXPECT_EQ(CountOf<kSCStrp>(), 3);
  ExpectAction(before, L"#5479");
  // No divider to remove, and numbers that are no divider kind.
  for (const std::int32_t kind : {0, 4, -1, 259}) {
    SCOPED_TRACE(kind);
    drawing_->History().Clear();
    before = Bytes();
    Attrib(L"SETDIVIDER", kind);
    ExpectNothing(before);
  }
}

// SETNAME and SETTEXT do the same as attribute words, in either case. The first text creates the
// name component and later ones reuse it, so the count stays at 1.
TEST_F(StrtCommandTest, SetNameNamesTheStreetOnceAndLeavesAnUnchangedTextAlone) {
  AddStreet();
  auto before = Bytes();
  Attrib(L"SETNAME", 0, 0, L"Oak St");
  ASSERT_EQ(CountOf<kSCName>(), 1);
  EXPECT_EQ(Street()->Qry_Text(), L"Oak St");
  ExpectAction(before, L"#5529");
  drawing_->History().Clear();
  before = Bytes();
  // The same text again is compared with the present one and is no change; the history was cleared
  // so that this shows.
  Attrib(L"SETNAME", 0, 0, L"Oak St");
  ExpectNothing(before);
  Attrib(L"settext", 0, 0, L"Pine St");
  EXPECT_EQ(CountOf<kSCName>(), 1);
  EXPECT_EQ(Street()->Qry_Text(), L"Pine St");
  ExpectAction(before, L"#5529");
  // No name and no text.
  AddStreet();
  before = Bytes();
  // An empty text on a street without a name must not create an empty name component.
  Attrib(L"SETNAME", 0, 0, L"");
  ExpectNothing(before);
}

TEST_F(StrtCommandTest, SuppressStripesSetsACrossingAreasFlagsOnly) {
  struct Case {
    const char* name;
    bool area;
    std::int32_t hide;
    std::uint8_t suppress;
    const wchar_t* label;
  } cases[] = {
      {"hide", true, 1, 1, L"#5595"},
      {"show", true, 0, 0, L"#5596"},
      {"a lane", false, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto street = std::make_unique<kStrt>(kStart, kEnd, scale_, 2, kLaneWidth, false, 0);
    auto area = std::make_unique<kSCInt>();
    // Starts at the opposite of what the row asks for, so that the command has something to
    // change.
    area->suppressStripes = c.hide != 0 ? 0 : 1;
    street->Components().Append(std::move(area));
    AddStreet(std::move(street));
    kSCInt* raw = Nth<kSCInt>(0);
    // Flag word 16 is not stored.
    raw->SetFlag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress | kSCInt::kFlagMade, true);
    const auto before = Bytes();
    // The lane row sends the id of a real component of the wrong kind, although the street has a
    // crossing area that could take the change.
    Attrib(L"SUPPRESSSTRIPES", c.area ? raw->GetId() : Nth<kSCLane>(0)->GetId(), c.hide);
    if (c.label == nullptr) {
      ExpectNothing(before);
      continue;
    }
    raw = Nth<kSCInt>(0);
    EXPECT_EQ(raw->suppressStripes, c.suppress);
    EXPECT_EQ(raw->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress), 0u);
    EXPECT_EQ(raw->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagMade), kSCInt::kFlagMade);
    ExpectAction(before, c.label);
  }
  // An id of 0 is no component.
  AddStreet();
  const auto before = Bytes();
  Attrib(L"SUPPRESSSTRIPES", 0, 1);
  ExpectNothing(before);
}

// A word the street does not handle itself must still reach the handling that all shapes share,
// here setting property 17.
TEST_F(StrtCommandTest, OtherAttributeWordsAreTheShapes) {
  AddStreet();
  const auto before = Bytes();
  Attrib(L"SETPROPERTY", 17, 0, L"Main");
  EXPECT_EQ(Street()->Qry_Property(17), L"Main");
  ExpectOneUndoableAction(before, 0);
}

// ---- Targets, feedback, enabled commands ----

TEST_F(StrtCommandTest, AToolWordTargetsTheStreetWithinTheDistance) {
  kStrt* street = AddStreet();
  struct Case {
    const wchar_t* word;
    SPoint at;
    bool target;
  } cases[] = {
      {L"ADDLANE", SPoint(700, 760), true},
      {L"ADDLANE", SPoint(700, 900), false},
      {L"REMOVE", SPoint(700, 700), true},
      {L"REMOVE", SPoint(700, 500), false},
      {L"SETTEXT", SPoint(700, 700), true},
      {L"SETPROFILE", SPoint(700, 700), true},
      {L"ADDDIVIDER", SPoint(700, 700), true},
      {L"ADDSHOULDER", SPoint(700, 700), true},
      {L"SETPATTERN", SPoint(700, 705), true},
      // SETPATTERN measures to the nearest stripe, not to the street.
      {L"SETPATTERN", SPoint(700, 760), false},
      {L"SETPATTERN", SPoint(700, 900), false},
      {L"MOVE", SPoint(700, 700), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.word)) + testing::PrintToString(c.at));
    event_shapeAttrib event(&context_, c.word, L"", L"", L"", 0, 0, nullptr);
    event.SetLogicalPoint(c.at);
    // For SETPATTERN, y 705 is exactly 5 units from the middle stripe at 700 and still counts,
    // while 760 is 60 units from the nearest stripe and does not.
    EXPECT_EQ(street->Qry_AttribTarget(event, 5), c.target);
  }
}

// The feedback depends on the word: an edge or site is shown as a stripe, a region as a wrapper
// around its middle line, and the stripe whose pattern would change as a free stripe.
TEST_F(StrtCommandTest, HoveringAToolWordShowsItsFeedbackAndChangesNothing) {
  // t is 3 units: thin lines are round(4.5) = 4 (halves toward zero), wide ones 6.
  struct Case {
    const wchar_t* word;
    const wchar_t* argument;
    // The click picks the part shown. At y 620 it is in the lower lane, from 580 to 700, so the
    // line for REMOVE runs along its middle at 640.
    SPoint at;
    bool divider;      // the street has a painted divider
    const char* kind;  // "stripe", "wrapper", "free stripe"
    std::int32_t weight;
    SPoint on;  // a point on the feedback's line
  } cases[] = {
      {L"ADDLANE", L"", SPoint(700, 770), false, "stripe", 4, SPoint(100, 820)},
      {L"ADDSHOULDER", L"", SPoint(700, 600), false, "stripe", 4, SPoint(100, 580)},
      // Without a divider its site is the stripe between the lanes.
      {L"ADDDIVIDER", L"PAINTED", SPoint(700, 650), false, "stripe", 4, SPoint(100, 700)},
      {L"ADDDIVIDER", L"PAINTED", SPoint(700, 650), true, "wrapper", 6, SPoint(400, 700)},
      {L"REMOVE", L"", SPoint(700, 620), false, "wrapper", 6, SPoint(400, 640)},
      {L"SETPATTERN", L"DASH", SPoint(700, 703), false, "free stripe", 4, SPoint(400, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.word)) + (c.divider ? " divider" : ""));
    AddStreet(2);
    if (c.divider) {
      Attrib(L"SETDIVIDER", kSCDiv::kPainted);
      drawing_->History().Clear();
    }
    const auto before = Bytes();
    const std::unique_ptr<kShape> feedback = Hover(c.word, c.argument, c.at);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->GetStyle().LineWeightLu, c.weight);
    if (std::string(c.kind) == "stripe") {
      const auto* stripe = dynamic_cast<const kSCStrp*>(feedback.get());
      ASSERT_NE(stripe, nullptr);
      // One plain line.
      ASSERT_EQ(stripe->MainLine().Qry_Patterns().Size(), 1u);
      EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
      EXPECT_EQ(stripe->MainLine().Qry_StartPoint(), c.on);
    } else if (std::string(c.kind) == "wrapper") {
      // The wrapper is not a component, which sets it apart from the stripes shown for the other
      // words.
      EXPECT_EQ(dynamic_cast<const kStComp*>(feedback.get()), nullptr);
      EXPECT_LE(feedback->Qry_Distance(c.on), 1.0);
    } else {
      const auto* stripe = dynamic_cast<const kFrStrp*>(feedback.get());
      ASSERT_NE(stripe, nullptr);
      EXPECT_LE(stripe->Base().Qry_Distance(c.on), 1.0);
    }
    // Hovering must not touch the street, neither through the history nor past it.
    EXPECT_EQ(Actions(), 0u);
    EXPECT_EQ(Bytes(), before);
  }
  // A region narrower than the wide line gives its own width.
  AddStreet(2);
  // The total becomes 120 + 4 = 124, so the street reaches from 638 to 762 and the narrow lane
  // from 638 to 642. The hover point at 640 is inside it, and the smaller of 6 and 4 is the
  // weight.
  Attrib(L"SETREGIONWIDTH", Nth<kSCLane>(1)->GetId(), 4);
  const std::unique_ptr<kShape> lane = Hover(L"REMOVE", L"", SPoint(700, 640));
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(lane->GetStyle().LineWeightLu, 4);
}

// These words concern the whole street, so one symbol holds both edges. A street name adds a third
// member, a box for the text; its argument is matched in either case.
TEST_F(StrtCommandTest, TheWordsOfBothEdgesShowBothEdgeStripesAsOneSymbol) {
  // t is 3 units: the thin line is 4, the name's box 20 by 4 times 6.
  struct Case {
    const wchar_t* word;
    const wchar_t* argument;
    bool box;
  } cases[] = {
      {L"SETPROFILE", L"ARC", false},
      {L"ADDSHOULDER", L"BOTH", false},
      {L"SETTEXT", L"Street", true},
      {L"SETTEXT", L"STREET", true},
  };
  const SPoint at(700, 690);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.word) + L" " + c.argument));
    AddStreet(2);
    const auto before = Bytes();
    const std::unique_ptr<kShape> feedback = Hover(c.word, c.argument, at);
    const auto* symbol = dynamic_cast<const kRSymb*>(feedback.get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetStyle().LineWeightLu, 4);
    const auto& members = symbol->Members().Members();
    // Asserted before indexing: the stripes come first and the box, if there is one, is member 2.
    ASSERT_EQ(members.size(), c.box ? 3u : 2u);
    // The outer stripes, first and last, each one plain line.
    const SPoint starts[] = {SPoint(100, 820), SPoint(100, 580)};
    for (std::size_t i = 0; i < 2; ++i) {
      const auto* stripe = dynamic_cast<const kSCStrp*>(members[i].get());
      ASSERT_NE(stripe, nullptr);
      ASSERT_EQ(stripe->MainLine().Qry_Patterns().Size(), 1u);
      EXPECT_EQ(stripe->MainLine().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
      EXPECT_EQ(stripe->MainLine().Qry_StartPoint(), starts[i]);
    }
    if (c.box) {
      const auto* box = dynamic_cast<const kCfWrap*>(members[2].get());
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->Figure(), nullptr);
      EXPECT_EQ(box->Figure()->Qry_Width(), 120);
      EXPECT_EQ(box->Figure()->Qry_Height(), 24);
      // The box follows the pointer at y 690 and does not snap to the profile at 700.
      EXPECT_EQ(box->Qry_Center(), at);
    }
    // What the editor draws: every copy at the thin width.
    ASSERT_EQ(symbol->DisplayShapes().Members().size(), members.size());
    for (const auto& shown : symbol->DisplayShapes().Members()) {
      EXPECT_EQ(shown->GetStyle().LineWeightLu, 4);
    }
    EXPECT_EQ(Actions(), 0u);
    EXPECT_EQ(Bytes(), before);
  }
  // Another text word or shoulder shows no symbol.
  AddStreet(2);
  EXPECT_EQ(Hover(L"SETTEXT", L"Lane", at), nullptr);
  // One shoulder concerns one edge, so its feedback is a single stripe and the cast to a symbol
  // gives null.
  EXPECT_EQ(dynamic_cast<const kRSymb*>(Hover(L"ADDSHOULDER", L"", at).get()), nullptr);
}

TEST_F(StrtCommandTest, TheDividerSiteIsAStripeAndAGravelStreetShowsNoPattern) {
  kStrt* street = AddStreet();
  const auto before = Bytes();
  // Without a divider the site is the stripe after the middle lane.
  const std::unique_ptr<kShape> site = Hover(L"ADDDIVIDER", L"", SPoint(700, 700));
  ASSERT_NE(dynamic_cast<const kSCStrp*>(site.get()), nullptr);
  EXPECT_EQ(site->GetStyle().LineWeightLu, 4);
  street->SetSurfaceKind(kStrt::kGravel, scale_);
  EXPECT_EQ(Hover(L"SETPATTERN", L"DASH", SPoint(700, 702)), nullptr);
  EXPECT_EQ(Actions(), 0u);
  // The bytes differ because the surface was set directly, without an action. That is also why the
  // count above stays at 0.
  EXPECT_NE(Bytes(), before);
}

// With nothing selected these commands act on the street's lane width, and the text given back is
// the label of that change. Once a lane is selected the same id is still enabled, but with the
// lane's own text.
TEST_F(StrtCommandTest, TheLaneWidthCommandsAreEnabledWhileNoComponentIsSelected) {
  kStrt* street = AddStreet();
  for (const std::uint32_t id : {33203u, 33204u, 33205u, 33206u, 33209u, 33218u, 33219u}) {
    SCOPED_TRACE(id);
    std::wstring text;
    EXPECT_TRUE(street->Qry_CmdEnabled(id, &text));
    EXPECT_EQ(text, L"#5528");
  }
  std::wstring text;
  // An id between the enabled ones that is not in the list: the street refuses it and leaves the
  // text empty.
  EXPECT_FALSE(street->Qry_CmdEnabled(33207u, &text));
  EXPECT_TRUE(text.empty());
  // A selected lane answers for itself.
  Select(*Nth<kSCLane>(0));
  EXPECT_TRUE(street->Qry_CmdEnabled(33203u, &text));
  EXPECT_EQ(text, L"#5533");
}

}  // namespace
}  // namespace shapes_streets_strt_command_test
