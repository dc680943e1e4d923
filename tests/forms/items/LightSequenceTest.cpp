// The light-sequence box: signal types and lamp shapes set by drops, the geometry of columns,
// rows and clusters with their alignment, the hover highlight, colour clicks, the form entry
// menus and commands, Delete, the defaults, the stored lamp list, and its drawing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../FormRecordBytes.h"
#include "forms/FormItemFixture.h"
#include "forms/items/fiLtSeq.h"
#include "foundation/GlobalBlock.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/shape/HandleCache.h"
#include "model/shape/TouchScreen.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "support/UprightMapping.h"
#include "TestTreePaths.h"

namespace forms_items_light_sequence_test {
namespace {

namespace fs = std::filesystem;
// Pixels read back carry alpha in the top byte and then red, green and blue, so red is 0xFFFF0000.
// Fill colours in styles have red in the low byte instead: 0x0000FF.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
using Lamps = std::vector<std::uint16_t>;

// The shape goes in the high byte and the colour in the low one, so Lamp(5, 1) is 0x0501 and a
// plain 0 is a white ball. Colours run 0 white, 1 green, 2 yellow, 3 red; shape 0 is a ball and 1
// to 5 are arrows.
constexpr std::uint16_t Lamp(std::uint8_t shape, std::uint8_t colour) {
  return fiLtSeq::MakeLamp(shape, colour);
}

// An item of 1000 × 2000 about the origin: its bounds (the line's margin of one unit on every
// side) are 1002 wide and 2002 high, from (-501, 1001) to (501, -1001).
const kRect kTall(SPoint(0, 0), 1000, 2000, 0.0);
// 2000 × 2000: bounds from (-1001, 1001) to (1001, -1001).
const kRect kSquare(SPoint(0, 0), 2000, 2000, 0.0);

// Supplies one item in a layer and the ways to reach it. Drop, Click and Command call the item
// directly with a command machine from the test, whereas Hover goes through the layer and so also
// depends on what lies under the point. The display fields of sdc_ decide how the item reacts, so
// a test sets them before it sends an event.
class LightSequence : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiLtSeq::StaticClass());
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[TouchScreen]\n"));
    // The settings object is made after the profile path points at the temporary file, whose
    // TouchScreen section is empty. The touch mode is reset last, so that it is worked out under
    // these settings and not under those of an earlier test.
    settings_ = std::make_unique<CKVSettings>();
    ResetTouchScreenMode();
  }
  void TearDown() override {
    // The touch mode is not a member of the fixture and would carry over into the next test.
    ResetTouchScreenMode();
    FormItemTest::TearDown();
  }

  // Without arguments this gives a column of three white balls. The layer keeps the item and the
  // caller only borrows the pointer. Calls in a loop pile items up on the same spot, so such tests
  // must talk to the returned item directly; an event sent through the layer could reach another
  // one.
  fiLtSeq* AddSeq(const kRect& rect = kTall, std::uint8_t layout = fiLtSeq::kLayoutColumn,
                  Lamps lamps = {0, 0, 0}) {
    fiLtSeq* seq = Add<fiLtSeq>(L"Signal", rect);
    // The fields are written directly, which leaves the visuals as they were. The reload below
    // rebuilds them, so callers need no Rebuild of their own.
    seq->layout = layout;
    seq->lamps = std::move(lamps);
    // Through a record, so that the load fix-ups have run when a test compares records.
    seq->SerializeFromMemory(kShape::SerializeToMemory(*seq).get());
    return seq;
  }

  // Word 0 of the drag is the command and word 2 its value. The result is the item's own: 1 when
  // it took the drop, 0 when the word or the kind of event is not for it.
  int Drop(fiLtSeq& seq, kCmdMachine& machine, const std::wstring& word, const std::wstring& value,
           const SPoint& point = SPoint(0, 0), int kind = event_OLEDrag::kDrop) {
    event_OLEDrag drag(&context_, kind, point);
    drag.texts[0] = word;
    drag.texts[2] = value;
    return seq.Exec_shapeEdit(drag, machine);
  }

  // The point is in drawing units, the same as the lamp centres, and is passed for both positions
  // of the event.
  int Click(fiLtSeq& seq, kCmdMachine& machine, int kind, const SPoint& point) {
    event_mouse event(&context_, kind, 0, point, point);
    return seq.Ntfy_mouseClick(event, machine);
  }

  int Command(fiLtSeq& seq, kCmdMachine& machine, std::uint32_t id) {
    event_cmd event(&context_, static_cast<int>(id));
    return seq.Ntfy_event(event, machine);
  }

  // The hover feedback the layer shows for the command at the point; null for none.
  std::unique_ptr<kShape> Hover(const std::wstring& word, const SPoint& point) {
    event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, point);
    drag.texts[0] = word;
    // The machine is local because a hover is not an edit; its commands are not looked at.
    kCmdMachine machine(page_);
    layer_->Exec_shapeEdit(drag, machine);
    // The feedback is moved out because the drag event, which owns it, ends with this function.
    return std::move(drag.feedback);
  }

  // A rectangle of the group's centre and size.
  static void ExpectHousingOver(const fiLtSeq& seq, const LRect& group) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    ASSERT_NE(seq.Housing(), nullptr);
    const auto* box = dynamic_cast<const cfRect*>(seq.Housing()->Figure());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rect().centre, RectCenter(group));
    EXPECT_EQ(box->Rect().width, group.right - group.left);
    EXPECT_EQ(box->Rect().height, group.top - group.bottom);
    EXPECT_EQ(box->Rect().rotation, 0.0);
  }

  // Centres come in the order of the built lamp shapes, so comparing them with Geometry::centres
  // checks the order as well as the places.
  static std::vector<SPoint> LampCentres(const fiLtSeq& seq) {
    std::vector<SPoint> centres;
    for (const auto& lamp : seq.LampShapes()) centres.push_back(lamp->Qry_Center());
    return centres;
  }

  test::TempTree tree_;
  // Declared after tree_ and therefore destroyed before it, while the folder with the profile file
  // still exists.
  std::unique_ptr<CKVSettings> settings_;
};

// ---- Signal type and lamp shape ----

TEST_F(LightSequence, SignalTypeSetsLayoutCountAndOneLitLamp) {
  struct Case {
    const wchar_t* value;
    std::uint8_t layout;
    Lamps lamps;
  };
  // A value reads as layout letter, count, colour letter, position. H5G5 is a row of five with
  // lamp 5, index 4, in green. V is a column, and so is an unknown letter such as X. The count is
  // held between 1 and 7: V9 gives seven lamps, V0 and the empty value give one. The colour part
  // is dropped as a whole when it does not fit, but the layout and count before it still apply.
  const Case cases[] = {
      {L"X3R1", fiLtSeq::kLayoutColumn, {Lamp(0, 3), 0, 0}},
      {L"H5G5", fiLtSeq::kLayoutRow, {0, 0, 0, 0, Lamp(0, 1)}},
      {L"D5", fiLtSeq::kLayoutCluster, {0, 0, 0, 0, 0}},
      {L"V9", fiLtSeq::kLayoutColumn, Lamps(7, 0)},
      {L"V0", fiLtSeq::kLayoutColumn, {0}},
      {L"", fiLtSeq::kLayoutColumn, {0}},
      // Layout letters are exact, colour letters any case.
      {L"h3r2", fiLtSeq::kLayoutColumn, {0, Lamp(0, 3), 0}},
      {L"d2y1", fiLtSeq::kLayoutColumn, {Lamp(0, 2), 0}},
      {L"H2W1", fiLtSeq::kLayoutRow, {0, 0}},
      // No letter matches, the position is outside the list, or the value is too short.
      {L"V3Q1", fiLtSeq::kLayoutColumn, {0, 0, 0}},
      {L"V3R4", fiLtSeq::kLayoutColumn, {0, 0, 0}},
      {L"V3R0", fiLtSeq::kLayoutColumn, {0, 0, 0}},
      {L"V3R", fiLtSeq::kLayoutColumn, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value \"" << fw::WideToUtf8(c.value) << "\"");
    // Arrows and colours from before are replaced by white balls.
    fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutCluster, {Lamp(5, 3), Lamp(2, 1)});
    auto machine = Machine(*seq);
    EXPECT_EQ(Drop(*seq, *machine, L"TRSIG_LAYOUT", c.value), 1);
    EXPECT_EQ(seq->layout, c.layout);
    EXPECT_EQ(seq->lamps, c.lamps);
    // One drop is one undo step. Each kind of edit has its own label: 5520 for the signal type,
    // 5521 for a lamp shape, 5168 for a colour click and 5043 for removal.
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5520");
    // A cluster has five positions, so lamps beyond the fifth stay in the list but get no shape.
    // Columns and rows build one shape per lamp.
    EXPECT_EQ(seq->LampShapes().size(), c.layout == fiLtSeq::kLayoutCluster
                                            ? std::min<std::size_t>(c.lamps.size(), 5)
                                            : c.lamps.size());
  }
}

TEST_F(LightSequence, SignalTypeIsOneStepThatUndoesToTheLampsBefore) {
  fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutRow, {Lamp(1, 2), Lamp(4, 3)});
  // The whole record is kept, so the comparison after Undo covers every stored field and not just
  // the lamps.
  const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*seq);
  auto machine = Machine(*seq);
  // Adding the item may already have asked for a repaint. Clearing the list makes sure that an
  // entry found below comes from the drop.
  window_.invalidated.clear();
  Drop(*seq, *machine, L"TRSIG_LAYOUT", L"D5R3");
  EXPECT_FALSE(window_.invalidated.empty());
  // D5R3 lights only the third of five lamps, and white lamps carry no letter, so a single R is
  // built.
  EXPECT_EQ(seq->LetterShapes().size(), 1u);
  machine->Commands()[0]->Undo(context_);
  EXPECT_EQ(*kShape::SerializeToMemory(*seq), *before);
  EXPECT_EQ(seq->lamps, (Lamps{Lamp(1, 2), Lamp(4, 3)}));
  EXPECT_EQ(seq->layout, fiLtSeq::kLayoutRow);
}

TEST_F(LightSequence, LampShapeGoesToTheLampUnderThePointKeepingItsColour) {
  // Column of three: centres (0, 634), (0, 0), (0, -634), diameter 534.
  struct Case {
    SPoint point;
    const wchar_t* value;
    Lamps lamps;
  };
  // The radius is 534 / 2 = 267 and the edge itself is outside: x = 266 hits the middle lamp, x =
  // 267 misses. The point (0, -400) is 234 from the third centre and hits it; (0, 317) is 317 from
  // both neighbours and hits neither. On a hit only the shape byte changes, so Lamp(0, 3) becomes
  // Lamp(4, 3).
  const Case cases[] = {
      {SPoint(0, 634), L"4", {Lamp(4, 3), Lamp(0, 1), 0}},
      {SPoint(266, 0), L"5", {Lamp(0, 3), Lamp(5, 1), 0}},
      {SPoint(0, -400), L"2", {Lamp(0, 3), Lamp(0, 1), Lamp(2, 0)}},
      // Half a diameter away is outside; between lamps nothing changes.
      {SPoint(267, 0), L"5", {Lamp(0, 3), Lamp(0, 1), 0}},
      {SPoint(0, 317), L"1", {Lamp(0, 3), Lamp(0, 1), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.point.x << "," << c.point.y);
    fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutColumn, {Lamp(0, 3), Lamp(0, 1), 0});
    auto machine = Machine(*seq);
    EXPECT_EQ(Drop(*seq, *machine, L"TRSIG_BALLTYPE", c.value, c.point), 1);
    EXPECT_EQ(seq->lamps, c.lamps);
    // A miss still records its step.
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5521");
  }
}

TEST_F(LightSequence, OtherDropsAndHoversChangeNothing) {
  fiLtSeq* seq = AddSeq();
  auto machine = Machine(*seq);
  // A result of 0 leaves the event to others. A known word is not enough: the second call has the
  // right word but only hovers, and a hover must not edit.
  EXPECT_EQ(Drop(*seq, *machine, L"SETPROPERTY", L"H3"), 0);
  EXPECT_EQ(Drop(*seq, *machine, L"TRSIG_LAYOUT", L"H3", SPoint(0, 0), event_OLEDrag::kDragOver),
            0);
  EXPECT_TRUE(machine->Commands().empty());
  EXPECT_EQ(seq->lamps, (Lamps{0, 0, 0}));
  EXPECT_EQ(seq->layout, fiLtSeq::kLayoutColumn);
}

TEST_F(LightSequence, DropThroughTheLayerReachesTheItemUnderThePoint) {
  fiLtSeq* seq = AddSeq();
  event_OLEDrag drag(&context_, event_OLEDrag::kDrop, SPoint(0, -634));
  drag.texts[0] = L"TRSIG_BALLTYPE";
  drag.texts[2] = L"3";
  kCmdMachine machine(page_);
  // The path starts with the layer; handing the drop down has to add the item's id, or the
  // recorded command could not find the item again for undo. The check at the end expects exactly
  // layer, then item.
  machine.PushPath(layer_->Qry_Id());
  EXPECT_EQ(layer_->Exec_shapeEdit(drag, machine), 1);
  EXPECT_EQ(seq->lamps, (Lamps{0, 0, Lamp(3, 0)}));
  ASSERT_EQ(machine.Commands().size(), 1u);
  EXPECT_EQ(machine.Commands()[0]->Qry_Path(), (ShapeIdPath{layer_->Qry_Id(), seq->Qry_Id()}));
}

// ---- Geometry ----

TEST_F(LightSequence, GapsAndDiametersFollowTheLayoutAndCount) {
  struct Case {
    std::uint8_t layout;
    std::size_t count;
    std::int32_t gap;
    std::int32_t diameter;
    std::int32_t groupWidth;
    std::int32_t groupHeight;
  };
  // The lamps share what the gaps leave of the item's bounds, with one gap before, between and
  // after them. Three in a column: gap 2002 / 20 = 100, diameter (2002 - 4 * 100) / 3 = 534, group
  // width 534 + 2 * 100 = 734. A cluster is always reckoned as three high and two wide: 2002 / 30
  // = 66, (2002 - 4 * 66) / 3 = 579, width 2 * 579 + 3 * 66 = 1356. The cross direction is not
  // limited, so one lamp in a column makes a group 2002 wide in an item of 1002.
  const Case cases[] = {
      // Columns: H / 20 up to three lamps, H / 40 above.
      {fiLtSeq::kLayoutColumn, 3, 100, 534, 734, 2002},
      {fiLtSeq::kLayoutColumn, 4, 50, 438, 538, 2002},
      {fiLtSeq::kLayoutColumn, 1, 100, 1802, 2002, 2002},
      // Rows: W / 20 and W / 40.
      {fiLtSeq::kLayoutRow, 3, 50, 267, 1002, 367},
      {fiLtSeq::kLayoutRow, 5, 25, 170, 1002, 220},
      // Clusters: H / 30 whatever the count.
      {fiLtSeq::kLayoutCluster, 2, 66, 579, 1356, 2002},
      {fiLtSeq::kLayoutCluster, 7, 66, 579, 1356, 2002},
      // Another layout: the housing over the whole item.
      {7, 3, 0, 0, 1002, 2002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << int{c.layout} << ", " << c.count << " lamps");
    // The parentheses matter: they make c.count white balls, where braces would mean a list of two
    // values.
    fiLtSeq* seq = AddSeq(kTall, c.layout, Lamps(c.count, 0));
    const fiLtSeq::Geometry geometry = seq->Qry_Layout();
    EXPECT_EQ(geometry.count, static_cast<int>(c.count));
    EXPECT_EQ(geometry.gap, c.gap);
    EXPECT_EQ(geometry.diameter, c.diameter);
    EXPECT_EQ(geometry.groupWidth, c.groupWidth);
    EXPECT_EQ(geometry.groupHeight, c.groupHeight);
  }
}

TEST_F(LightSequence, LampsStandInTheirPositionsAndTheHousingIsAligned) {
  struct Case {
    const char* name;
    // Refers to one of the two rectangles at the top, which outlive the table.
    const kRect& rect;
    std::uint8_t layout;
    std::uint8_t alignment;
    std::size_t count;
    std::vector<SPoint> centres;
    LRect group;
  };
  // Centres run from the group's edge by gap and half a diameter. In the column that is 1001 - 100
  // - 267 = 634, then steps of 534 + 100 down to 0 and -634. Alignment shifts the group and lamps
  // as one: at the start the 734 wide group runs from -501 to 233, so its centre is at -134. Odd
  // sizes cannot be halved evenly, which is why rows stand at y = 1 and not 0.
  const Case cases[] = {
      {"column",
       kTall,
       fiLtSeq::kLayoutColumn,
       fiLtSeq::kAlignCentre,
       3,
       {SPoint(0, 634), SPoint(0, 0), SPoint(0, -634)},
       LRect{-367, 1001, 367, -1001}},
      {"column left",
       kTall,
       fiLtSeq::kLayoutColumn,
       fiLtSeq::kAlignStart,
       3,
       {SPoint(-134, 634), SPoint(-134, 0), SPoint(-134, -634)},
       LRect{-501, 1001, 233, -1001}},
      {"column right",
       kTall,
       fiLtSeq::kLayoutColumn,
       fiLtSeq::kAlignEnd,
       3,
       {SPoint(134, 634), SPoint(134, 0), SPoint(134, -634)},
       LRect{-233, 1001, 501, -1001}},
      {"row",
       kTall,
       fiLtSeq::kLayoutRow,
       fiLtSeq::kAlignCentre,
       3,
       {SPoint(-318, 1), SPoint(-1, 1), SPoint(316, 1)},
       LRect{-501, 184, 501, -183}},
      {"row top",
       kTall,
       fiLtSeq::kLayoutRow,
       fiLtSeq::kAlignStart,
       3,
       {SPoint(-318, 818), SPoint(-1, 818), SPoint(316, 818)},
       LRect{-501, 1001, 501, 634}},
      {"row bottom",
       kTall,
       fiLtSeq::kLayoutRow,
       fiLtSeq::kAlignEnd,
       3,
       {SPoint(-318, -816), SPoint(-1, -816), SPoint(316, -816)},
       LRect{-501, -633, 501, -1000}},
      // Top, middle left, bottom left, then middle right and bottom right.
      {"cluster of three",
       kSquare,
       fiLtSeq::kLayoutCluster,
       fiLtSeq::kAlignCentre,
       3,
       {SPoint(0, 646), SPoint(-322, 1), SPoint(-322, -644)},
       LRect{-678, 1001, 678, -1001}},
      {"cluster of seven",
       kSquare,
       fiLtSeq::kLayoutCluster,
       fiLtSeq::kAlignCentre,
       7,
       {SPoint(0, 646), SPoint(-322, 1), SPoint(-322, -644), SPoint(323, 1), SPoint(323, -644)},
       LRect{-678, 1001, 678, -1001}},
      {"cluster right",
       kSquare,
       fiLtSeq::kLayoutCluster,
       fiLtSeq::kAlignEnd,
       1,
       {SPoint(323, 646)},
       LRect{-355, 1001, 1001, -1001}},
      // Alignment moves nothing without positions.
      {"other layout", kTall, 9, fiLtSeq::kAlignStart, 2, {}, LRect{-501, 1001, 501, -1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item is set up by hand because the alignment must be in place before the visuals are
    // built; AddSeq would build them first.
    fiLtSeq* seq = Add<fiLtSeq>(L"Signal", c.rect);
    seq->layout = c.layout;
    seq->alignment = c.alignment;
    seq->lamps.assign(c.count, 0);
    seq->Rebuild();
    const fiLtSeq::Geometry geometry = seq->Qry_Layout();
    // The calculated layout is checked first and then the shapes built from it, so a failure shows
    // which of the two went wrong.
    EXPECT_EQ(geometry.centres, c.centres);
    EXPECT_EQ(geometry.group, c.group);
    ExpectHousingOver(*seq, c.group);
    EXPECT_EQ(LampCentres(*seq), c.centres);
  }
}

TEST_F(LightSequence, LampsAreBallsOrTurnedArrowsFilledInTheirColourWithLetters) {
  // A column of seven in an item 2002 high: gap 50, diameter 228.
  fiLtSeq* seq =
      AddSeq(kTall, fiLtSeq::kLayoutColumn,
             {Lamp(0, 0), Lamp(1, 1), Lamp(2, 2), Lamp(3, 3), Lamp(4, 0), Lamp(5, 1), Lamp(9, 7)});
  struct Look {
    bool ball;
    // Where the tip of an arrow points from its centre.
    int tipX;
    int tipY;
    std::int32_t fill;
    const wchar_t* letter;
  };
  // Arrow shapes 1 to 5 turn clockwise from left over up to right: left, up left, up, up right,
  // right. Fills have red in the low byte, so 0x00CCFF is the yellow.
  const Look looks[] = {
      {true, 0, 0, 0xFFFFFF, nullptr},
      {false, -1, 0, 0x00FF00, L"G"},
      {false, -1, 1, 0x00CCFF, L"Y"},
      {false, 0, 1, 0x0000FF, L"R"},
      {false, 1, 1, 0xFFFFFF, nullptr},
      {false, 1, 0, 0x00FF00, L"G"},
      // Shapes and codes outside the tables: an up arrow in white.
      {false, 0, 1, 0xFFFFFF, nullptr},
  };
  ASSERT_EQ(seq->LampShapes().size(), 7u);
  const fiLtSeq::Geometry geometry = seq->Qry_Layout();
  // The radius of 114 and the letter heights below rest on this number: (2002 - 8 * 50) / 7 is
  // 228, rounded down.
  ASSERT_EQ(geometry.diameter, 228);
  // Letters are counted apart from lamps because white lamps have none: lamps 1, 2, 3 and 5 own
  // letters 0 to 3. The check after the loop makes sure that no letter is left over.
  std::size_t letter = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const kCfWrap& lamp = *seq->LampShapes()[i];
    const Look& look = looks[i];
    const SPoint centre = geometry.centres[i];
    viColor fill;
    ASSERT_TRUE(lamp.GetStyle().Qry_FillColor(fill));
    EXPECT_EQ(fill.Color, look.fill);
    if (look.ball) {
      const auto* ball = dynamic_cast<const cfCirc*>(lamp.Figure());
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->Qry_Radius(), 114);
      EXPECT_EQ(ball->Qry_Center(), centre);
    } else {
      const auto* arrow = dynamic_cast<const cfPolyg*>(lamp.Figure());
      ASSERT_NE(arrow, nullptr);
      // Eight edges, as high as the lamp before turning, the tip half a diameter ahead.
      EXPECT_EQ(arrow->Qry_SegmentCount(), 8);
      EXPECT_NEAR(arrow->Qry_Height(), 228, 1);
      // A diagonal tip is also 114 from the centre, which is about 80.6 along each axis. The cast
      // drops the fraction, and the edge test below allows 3 units for that and for rounding in
      // the turned figure.
      const double reach = (look.tipX != 0 && look.tipY != 0) ? 114 / 1.41421356 : 114;
      const SPoint tip(centre.x + static_cast<int>(look.tipX * reach),
                       centre.y + static_cast<int>(look.tipY * reach));
      EXPECT_TRUE(arrow->Qry_OnEdge(tip, 3.0)) << "tip " << tip.x << "," << tip.y;
      // The opposite direction ends in the shaft's flat end, not a point.
      EXPECT_TRUE(arrow->Qry_ContainsPoint(centre));
    }
    if (look.letter == nullptr) continue;
    ASSERT_LT(letter, seq->LetterShapes().size());
    const kCfWrap& shown = *seq->LetterShapes()[letter++];
    const ksText* text = shown.GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TheText, look.letter);
    EXPECT_EQ(shown.Qry_Center(), centre);
    EXPECT_EQ(text->Font.height, 228 / 3) << "arrows take a third of the diameter";
    EXPECT_EQ(text->Font.weight, 700);
    EXPECT_EQ(text->Font.charSet, 1);
    EXPECT_EQ(std::wstring(text->Font.faceName), L"Arial");
    EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
    EXPECT_EQ(text->AlignVert, ksText::kAlignMiddle);
    viColor line;
    // The letter's own box must stay invisible: no outline here and no fill below, so only the
    // text is painted over the lamp.
    ASSERT_TRUE(shown.GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, viColor::kNone);
    EXPECT_TRUE(shown.Qry_HollowFill());
  }
  EXPECT_EQ(letter, seq->LetterShapes().size());

  // A ball's letter is three fifths of the diameter.
  seq->lamps = {Lamp(0, 3)};
  // Writing the field leaves the old seven lamps standing until Rebuild. A single ball then has
  // the diameter 1802, and 1802 * 3 / 5 gives a letter 1081 high.
  seq->Rebuild();
  ASSERT_EQ(seq->LetterShapes().size(), 1u);
  EXPECT_EQ(seq->LetterShapes()[0]->GetStyle().Qry_Text()->Font.height, 1802 * 3 / 5);
}

TEST_F(LightSequence, NothingIsBuiltWithoutLamps) {
  // Having no lamps removes the housing too, unlike an unknown layout, which still gets a housing
  // over the whole item.
  fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutColumn, {});
  const fiLtSeq::Geometry geometry = seq->Qry_Layout();
  EXPECT_EQ(geometry.count, 0);
  EXPECT_TRUE(geometry.centres.empty());
  EXPECT_EQ(seq->Housing(), nullptr);
  EXPECT_TRUE(seq->LampShapes().empty());
}

// ---- Hover ----

TEST_F(LightSequence, HoverHighlightsTheItemOrTheLampWithAWidenedLine) {
  fiLtSeq* seq = AddSeq();
  struct Case {
    const wchar_t* word;
    SPoint point;
    double perPixel;
    bool touch;
    bool shown;
    LRect bounds;  // of the highlight's figure
    std::int32_t weight;
  };
  const LRect item = seq->Qry_BoundRect();
  // The line is 4.5 pixels wide, or four times that in touch mode, times the units per pixel.
  // Exact halves go down: 4.5 gives 4 and 13.5 gives 13, while 6.75 gives 7; touch at 1.0 gives
  // 18. The lamp case hits the third lamp, whose box runs from -634 + 267 = -367 to -634 - 267 =
  // -901. Its lower-case word shows that case does not count in command words.
  const Case cases[] = {
      {L"TRSIG_LAYOUT", SPoint(0, 0), 1.0, false, true, item, 4},       // 4.5 goes down
      {L"TRSIG_LAYOUT", SPoint(400, 900), 3.0, false, true, item, 13},  // 13.5 down
      {L"TRSIG_LAYOUT", SPoint(0, 0), 1.5, false, true, item, 7},       // 6.75 up
      {L"TRSIG_LAYOUT", SPoint(0, 0), 1.0, true, true, item, 18},
      {L"trsig_balltype", SPoint(100, -700), 2.0, false, true, LRect{-267, -367, 267, -901}, 9},
      // Between lamps, outside the item, another command.
      {L"TRSIG_BALLTYPE", SPoint(0, 317), 1.0, false, false, {}, 0},
      {L"TRSIG_LAYOUT", SPoint(600, 0), 1.0, false, false, {}, 0},
      {L"SETPROPERTY", SPoint(0, 0), 1.0, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << fw::WideToUtf8(c.word) << " at " << c.point.x << ","
                                    << c.point.y << ", " << c.perPixel);
    sdc_->luPerPixel = c.perPixel;
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.touch ? L"1" : L"0"));
    // The mode has to be worked out again after the setting changes, otherwise a case could run in
    // the mode of the one before.
    ResetTouchScreenMode();
    const std::unique_ptr<kShape> feedback = Hover(c.word, c.point);
    if (!c.shown) {
      EXPECT_EQ(feedback, nullptr);
      continue;
    }
    auto* shape = dynamic_cast<kCfWrap*>(feedback.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Figure()->Qry_BoundRect(), c.bounds);
    EXPECT_EQ(shape->GetStyle().LineWeightLu, c.weight);
  }
}

// ---- Form entry window ----

TEST_F(LightSequence, ClicksCycleTheColoursOfTheLampsHit) {
  // Lamp clicks count only in the form entry window; with 0 here the same click is handled as on
  // any shape and the lamps stay as they are.
  sdc_->formDisplay = 1;
  // The colour goes from white to green, yellow, red and back to white, and a code outside the
  // table, such as 7, goes to white; the shape byte is kept. A double click moves on by one like a
  // single press. The point (150, -200) is 250 from the centre and so within the radius of 267,
  // yet it misses: an arrow is hit on its own outline, not on its circle.
  struct Case {
    std::uint16_t before;
    int kind;
    SPoint point;
    std::uint16_t after;
  };
  // The middle lamp of a column of three: centre (0, 0), diameter 534.
  const Case cases[] = {
      {Lamp(0, 0), fiLtSeq::kEntryLeftDown, SPoint(0, 0), Lamp(0, 1)},
      {Lamp(0, 1), fiLtSeq::kEntryLeftDown, SPoint(200, 0), Lamp(0, 2)},
      {Lamp(0, 2), fiLtSeq::kEntryDoubleClick, SPoint(0, -200), Lamp(0, 3)},
      {Lamp(0, 3), fiLtSeq::kEntryLeftDown, SPoint(0, 0), Lamp(0, 0)},
      {Lamp(3, 1), fiLtSeq::kEntryLeftDown, SPoint(0, 0), Lamp(3, 2)},
      {Lamp(5, 3), fiLtSeq::kEntryLeftDown, SPoint(0, 0), Lamp(5, 0)},
      {Lamp(0, 7), fiLtSeq::kEntryLeftDown, SPoint(0, 0), Lamp(0, 0)},
      // Between lamps and beside the arrow's shaft nothing is hit.
      {Lamp(0, 3), fiLtSeq::kEntryLeftDown, SPoint(0, 317), Lamp(0, 3)},
      {Lamp(3, 3), fiLtSeq::kEntryLeftDown, SPoint(150, -200), Lamp(3, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.before << " at " << std::dec << c.point.x << "," << c.point.y);
    fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutColumn, {Lamp(0, 3), c.before, 0});
    auto machine = Machine(*seq);
    window_.invalidated.clear();
    // A miss also returns 1, records a step and asks for a repaint, which is why the checks up to
    // the label are the same for every case.
    EXPECT_EQ(Click(*seq, *machine, c.kind, c.point), 1);
    EXPECT_EQ(seq->lamps, (Lamps{Lamp(0, 3), c.after, 0}));
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5168");
    EXPECT_FALSE(window_.invalidated.empty());
    // The first lamp is red and accounts for one letter. The middle lamp adds a second one unless
    // its colour has none, as with white.
    EXPECT_EQ(seq->LetterShapes().size(),
              1u + (fiLtSeq::Qry_DrawnLetter(fiLtSeq::ColourOf(c.after)) != L'\0' ? 1u : 0u));
  }
}

TEST_F(LightSequence, AColourClickUndoesToTheColourBefore) {
  sdc_->formDisplay = 1;
  fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutColumn, {Lamp(0, 3), 0, 0});
  const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*seq);
  auto machine = Machine(*seq);
  Click(*seq, *machine, fiLtSeq::kEntryLeftDown, SPoint(0, 634));
  EXPECT_EQ(seq->lamps, (Lamps{0, 0, 0}));
  EXPECT_TRUE(seq->LetterShapes().empty());
  // Undo has to bring back the visuals along with the colour: the click took the R away, and it
  // must be there again without a Rebuild from the test.
  machine->Commands()[0]->Undo(context_);
  EXPECT_EQ(*kShape::SerializeToMemory(*seq), *before);
  ASSERT_EQ(seq->LetterShapes().size(), 1u);
  EXPECT_EQ(seq->LetterShapes()[0]->GetStyle().Qry_Text()->TheText, L"R");
}

TEST_F(LightSequence, AMovedItemIsHitWhereItNowStands) {
  sdc_->formDisplay = 1;
  fiLtSeq* seq = AddSeq();
  // There is no Rebuild after the move, so the hit must be found from where the lamps stand now
  // and not from where they were built.
  seq->Offset(5000, 0);
  auto machine = Machine(*seq);
  Click(*seq, *machine, fiLtSeq::kEntryLeftDown, SPoint(5000, 0));
  EXPECT_EQ(seq->lamps, (Lamps{0, Lamp(0, 1), 0}));
}

TEST_F(LightSequence, AResizeAboutTheCentreRebuildsWhenDrawn) {
  sdc_->formDisplay = 1;
  fiLtSeq* seq = AddSeq();
  const LRect before = seq->Housing()->Qry_BoundRect();
  // The centre stays at the origin, so the change shows only in the size. The housing is read
  // after the item has been drawn, because drawing is what brings it up to date.
  seq->ReplaceFigure(std::make_unique<cfRect>(kRect(SPoint(0, 0), 2000, 4000, 0.0)));
  seq->Rira(*sdc_);
  const LRect after = seq->Housing()->Qry_BoundRect();
  EXPECT_GT(after.right - after.left, before.right - before.left);
  EXPECT_GT(after.top - after.bottom, before.top - before.bottom);
}

TEST_F(LightSequence, RightClickOpensTheMenuOfTheLayout) {
  sdc_->formDisplay = 1;
  struct Case {
    std::uint8_t layout;
    Lamps lamps;
    std::uint32_t menu;
  };
  // Columns and clusters share a menu because both align left and right; rows align top and bottom
  // and have their own. Without lamps no menu opens.
  const Case cases[] = {
      {fiLtSeq::kLayoutColumn, {0}, 2578},
      {fiLtSeq::kLayoutCluster, {0, 0}, 2578},
      {fiLtSeq::kLayoutRow, {0, 0}, 2579},
      {fiLtSeq::kLayoutRow, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << int{c.layout} << ", " << c.lamps.size());
    fiLtSeq* seq = AddSeq(kTall, c.layout, c.lamps);
    auto machine = Machine(*seq);
    // The context is shared by the cases, so a menu number left from the one before would hide a
    // click that opened nothing.
    context_.popupMenu = 0;
    context_.popupPoint = SPoint();
    Click(*seq, *machine, fiLtSeq::kEntryRightUp, SPoint(30, 40));
    EXPECT_EQ(context_.popupMenu, c.menu);
    if (c.menu != 0) {
      EXPECT_EQ(context_.popupPoint, SPoint(30, 40));
    }
    EXPECT_TRUE(machine->Commands().empty());
  }
}

TEST_F(LightSequence, EntryMenusListTheCommandsOfTheLayout) {
  const fs::path menus = fs::path(PYR_SOURCE_TREE) / "resources" / "en-US" / "menus";
  struct Case {
    const char* file;
    std::vector<std::wstring> ids;
  };
  // The ids are compared in file order, so moving an entry fails as well as dropping one. The
  // menus share their second and last commands and differ in the two alignments.
  const Case cases[] = {
      {"2578.xml", {L"36002", L"36006", L"36003", L"36001"}},
      {"2579.xml", {L"36004", L"36006", L"36005", L"36001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fw::XmlDocument menu;
    ASSERT_TRUE(menu.Load((menus / c.file).wstring()));
    // FindElem goes on from the current element and IntoElem steps inside it. Each call in the
    // loop below therefore moves to the next item of the popup, and the loop ends when there is
    // none.
    ASSERT_TRUE(menu.FindElem(L"menu"));
    ASSERT_TRUE(menu.IntoElem());
    ASSERT_TRUE(menu.FindElem(L"popup"));
    ASSERT_TRUE(menu.IntoElem());
    std::vector<std::wstring> ids;
    while (menu.FindElem(L"item")) ids.push_back(menu.GetAttrib(L"id"));
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(LightSequence, EntryCommandsAlignTheHousingOrRemoveTheLamps) {
  sdc_->formDisplay = 1;
  struct Case {
    std::uint8_t layout;
    std::uint32_t command;
    std::uint8_t alignment;  // after
    const wchar_t* label;    // null: nothing done
  };
  const Case cases[] = {
      {fiLtSeq::kLayoutColumn, fiLtSeq::kCmdAlignLeft, fiLtSeq::kAlignStart, L"#5548"},
      {fiLtSeq::kLayoutColumn, fiLtSeq::kCmdAlignRight, fiLtSeq::kAlignEnd, L"#5549"},
      {fiLtSeq::kLayoutCluster, fiLtSeq::kCmdAlignRight, fiLtSeq::kAlignEnd, L"#5549"},
      {fiLtSeq::kLayoutColumn, fiLtSeq::kCmdCentre, fiLtSeq::kAlignCentre, L"#5545"},
      {fiLtSeq::kLayoutRow, fiLtSeq::kCmdAlignTop, fiLtSeq::kAlignStart, L"#5550"},
      {fiLtSeq::kLayoutRow, fiLtSeq::kCmdAlignBottom, fiLtSeq::kAlignEnd, L"#5544"},
      {fiLtSeq::kLayoutRow, fiLtSeq::kCmdCentre, fiLtSeq::kAlignCentre, L"#5545"},
      // Commands of the other layout.
      {fiLtSeq::kLayoutRow, fiLtSeq::kCmdAlignLeft, fiLtSeq::kAlignEnd, nullptr},
      {fiLtSeq::kLayoutRow, fiLtSeq::kCmdAlignRight, fiLtSeq::kAlignEnd, nullptr},
      {fiLtSeq::kLayoutColumn, fiLtSeq::kCmdAlignTop, fiLtSeq::kAlignEnd, nullptr},
      {fiLtSeq::kLayoutCluster, fiLtSeq::kCmdAlignBottom, fiLtSeq::kAlignEnd, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << int{c.layout} << ", command " << c.command);
    fiLtSeq* seq = AddSeq(kTall, c.layout, {0, 0, 0});
    // Starting from the end alignment makes a change to centre or start visible. Choosing the end
    // again changes nothing but still records a step, as the cases for it expect.
    seq->alignment = fiLtSeq::kAlignEnd;
    seq->Rebuild();
    // Taken after the alignment was set, so Undo must lead back to the end alignment and not to
    // the default.
    const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*seq);
    auto machine = Machine(*seq);
    Command(*seq, *machine, c.command);
    EXPECT_EQ(seq->alignment, c.alignment);
    // A command of the other layout must not even leave an empty undo step.
    if (c.label == nullptr) {
      EXPECT_TRUE(machine->Commands().empty());
      continue;
    }
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), c.label);
    // The housing moved with the alignment.
    ExpectHousingOver(*seq, seq->Qry_Layout().group);
    machine->Commands()[0]->Undo(context_);
    EXPECT_EQ(*kShape::SerializeToMemory(*seq), *before);
  }
}

TEST_F(LightSequence, RemoveAndDeleteEmptyTheLampsInOneStep) {
  sdc_->formDisplay = 1;
  struct Case {
    const char* name;
    bool key;
  };
  // The key and the menu command must give the same result, down to the label, so both run through
  // the same checks.
  for (const Case& c : {Case{"remove", false}, Case{"delete key", true}}) {
    SCOPED_TRACE(c.name);
    fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutRow, {Lamp(2, 3), 0});
    const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*seq);
    auto machine = Machine(*seq);
    window_.invalidated.clear();
    if (c.key) {
      event_keyboard key(&context_, event_keyboard::kKeyDown, fiLtSeq::kKeyDelete, 1, 0);
      EXPECT_EQ(seq->Ntfy_keyboard(key, *machine), 1);
    } else {
      EXPECT_EQ(Command(*seq, *machine, fiLtSeq::kCmdRemove), 1);
    }
    EXPECT_TRUE(seq->lamps.empty());
    EXPECT_EQ(seq->Housing(), nullptr);
    EXPECT_TRUE(seq->LampShapes().empty());
    EXPECT_TRUE(seq->LetterShapes().empty());
    EXPECT_FALSE(window_.invalidated.empty());
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5043");

    // An empty item stays empty until a signal type gives it lamps.
    Command(*seq, *machine, fiLtSeq::kCmdCentre);
    Click(*seq, *machine, fiLtSeq::kEntryLeftDown, SPoint(0, 0));
    EXPECT_TRUE(seq->lamps.empty());
    // Index 0 is the removal itself, whatever the command and click sent to the empty item may
    // have added after it.
    machine->Commands()[0]->Undo(context_);
    EXPECT_EQ(*kShape::SerializeToMemory(*seq), *before);
    EXPECT_EQ(seq->LampShapes().size(), 2u);
  }
}

TEST_F(LightSequence, OutsideTheEntryWindowClicksKeysAndCommandsAreTheShapes) {
  // The context is left out of form entry here, so the same click, command and key as above go to
  // the handling that other shapes have.
  fiLtSeq* seq = AddSeq(kTall, fiLtSeq::kLayoutColumn, {Lamp(0, 3), 0, 0});
  auto machine = Machine(*seq);
  Click(*seq, *machine, fiLtSeq::kEntryLeftDown, SPoint(0, 634));
  Command(*seq, *machine, fiLtSeq::kCmdRemove);
  event_keyboard key(&context_, event_keyboard::kKeyDown, fiLtSeq::kKeyDelete, 1, 0);
  seq->Ntfy_keyboard(key, *machine);
  // The lamps are untouched, and the single command checked next belongs to the Delete key:
  // neither the click nor the remove command recorded a step.
  EXPECT_EQ(seq->lamps, (Lamps{Lamp(0, 3), 0, 0}));
  // Delete removes the whole shape, as it does any shape in the editor.
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#7100");
  // Typed characters rename the item, as on any form item.
  event_keyboard typed(&context_, event_keyboard::kCharacter, L'X', 1, 0);
  seq->Ntfy_keyboard(typed, *machine);
  EXPECT_EQ(seq->Qry_Property(formItem::kPropName), L"SignalX");
}

TEST_F(LightSequence, RemoveIsAlwaysEnabledAndTheEntryWindowShowsNoHandles) {
  fiLtSeq* seq = AddSeq();
  EXPECT_TRUE(seq->Qry_CmdEnabled(fiLtSeq::kCmdRemove, nullptr));
  // A plain shape with the same rectangle is the yardstick: for ids other than the remove command
  // the item must answer just as that shape does.
  kCfWrap plain(kTall);
  for (const std::uint32_t id : {fiLtSeq::kCmdAlignLeft, 33140u, 57634u}) {
    EXPECT_EQ(seq->Qry_CmdEnabled(id, nullptr), plain.Qry_CmdEnabled(id, nullptr)) << id;
  }

  sdc_->formDisplay = 1;
  // The cache is created in the entry window too but stays empty, so callers can rely on it being
  // there.
  seq->EnsureHandles(*sdc_);
  ASSERT_NE(seq->GetStyle().Qry_HandleCache(), nullptr);
  EXPECT_TRUE(seq->GetStyle().Qry_HandleCache()->Handles.empty());
  // The handles are dropped first, so that the next call builds them for the editor and does not
  // keep the empty set.
  seq->FreeHandles();
  sdc_->formDisplay = 0;
  seq->EnsureHandles(*sdc_);
  ASSERT_NE(seq->GetStyle().Qry_HandleCache(), nullptr);
  EXPECT_FALSE(seq->GetStyle().Qry_HandleCache()->Handles.empty());
}

// ---- Defaults, copies and records ----

TEST_F(LightSequence, NewItemsAreAColumnOfThreeWhiteLampsRespondingToTheMouse) {
  const fw::RuntimeClass* cls = fw::FindRuntimeClass("fiLtSeq");
  ASSERT_NE(cls, nullptr);
  // The class hands out a bare pointer, which is taken over at once so that a failed check below
  // does not leak the item.
  const std::unique_ptr<fw::Serializable> made(cls->create());
  const auto* seq = dynamic_cast<const fiLtSeq*>(made.get());
  ASSERT_NE(seq, nullptr);
  EXPECT_EQ(seq->layout, fiLtSeq::kLayoutColumn);
  EXPECT_EQ(seq->alignment, fiLtSeq::kAlignCentre);
  // The colour byte is 0 in all three, so they are white, but the shapes differ: a ball, an arrow
  // to the left and one to the upper left.
  EXPECT_EQ(seq->lamps, (Lamps{0x0000, 0x0100, 0x0200}));
  EXPECT_EQ(seq->ItemFlags(), formItem::kMouseResponsive);
}

TEST_F(LightSequence, CopiesHaveTheirOwnVisuals) {
  fiLtSeq* seq = AddSeq(kSquare, fiLtSeq::kLayoutCluster, {Lamp(0, 3), Lamp(1, 1), 0, 0});
  // Only the field changes here; the visuals of seq still stand centred. The copy builds its own
  // for the new alignment, so seq has to be rebuilt before the centres of the two can be compared.
  seq->alignment = fiLtSeq::kAlignStart;
  const std::unique_ptr<kShape> clone = seq->Clone(nullptr);
  const auto& copy = dynamic_cast<const fiLtSeq&>(*clone);
  EXPECT_EQ(copy.layout, fiLtSeq::kLayoutCluster);
  EXPECT_EQ(copy.alignment, fiLtSeq::kAlignStart);
  EXPECT_EQ(copy.lamps, seq->lamps);
  ASSERT_EQ(copy.LampShapes().size(), 4u);
  EXPECT_NE(copy.LampShapes()[0].get(), seq->LampShapes()[0].get());
  seq->Rebuild();
  EXPECT_EQ(LampCentres(copy), LampCentres(*seq));
  // Only the red ball and the green arrow have letters; the other two lamps are white.
  EXPECT_EQ(copy.LetterShapes().size(), 2u);
}

TEST_F(LightSequence, StoredLampListsAreReadAndWrittenBackCanonically) {
  forms_test::RegisterClasses();
  forms_test::ItemPart part;
  part.props = {{17, u"Field"}, {1114, u"0"}};
  // Writes the part that the records share, from the class name to the base item. The expected
  // output starts the same way, so the two differ only in the schema and what follows it.
  const auto start = [&part](std::uint32_t schema) {
    forms_test::ItemBytes b;
    b.NewClass("fiLtSeq").U8(schema).Item(part);
    return b;
  };
  struct Case {
    const char* name;
    forms_test::Bytes record;
    Lamps lamps;
    std::uint8_t layout;
    std::uint8_t alignment;
  };
  const Lamps three{Lamp(0, 3), Lamp(1, 0), Lamp(5, 1)};
  // A record holds the count, the lamps, the layout and, from schema 2, the alignment. A count of
  // 0xFFFF is not a number of lamps but announces a 32-bit count. Layouts are 0 column, 1 row, 2
  // cluster; alignments are 1 start, 2 centre, 3 end. In the schema 1 case 0x0302 is an up arrow
  // in yellow, and the alignment falls back to centre.
  const Case cases[] = {
      {"16-bit count", start(2).U16(3).U16(0x0003).U16(0x0100).U16(0x0501).U8(0).U8(1).bytes, three,
       fiLtSeq::kLayoutColumn, fiLtSeq::kAlignStart},
      {"32-bit escape",
       start(2).U16(0xFFFF).U32(3).U16(0x0003).U16(0x0100).U16(0x0501).U8(2).U8(3).bytes, three,
       fiLtSeq::kLayoutCluster, fiLtSeq::kAlignEnd},
      {"no alignment before schema 2",
       start(1).U16(1).U16(0x0302).U8(1).bytes,
       {Lamp(3, 2)},
       fiLtSeq::kLayoutRow,
       fiLtSeq::kAlignCentre},
      {"no lamps",
       start(2).U16(0).U8(0).U8(2).bytes,
       {},
       fiLtSeq::kLayoutColumn,
       fiLtSeq::kAlignCentre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kShape> shape = forms_test::ReadShape(c.record);
    const auto* seq = dynamic_cast<const fiLtSeq*>(shape.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->lamps, c.lamps);
    EXPECT_EQ(seq->layout, c.layout);
    EXPECT_EQ(seq->alignment, c.alignment);
    // Loading rebuilds the visuals.
    EXPECT_EQ(seq->LampShapes().size(), c.lamps.size());
    EXPECT_EQ(seq->Housing() != nullptr, !c.lamps.empty());
    // Written back: schema 2, the 16-bit count, the layout and the alignment.
    forms_test::ItemBytes canonical = start(2);
    canonical.U16(static_cast<std::uint16_t>(c.lamps.size()));
    for (const std::uint16_t lamp : c.lamps) canonical.U16(lamp);
    canonical.U8(c.layout).U8(c.alignment);
    // The result need not equal the bytes read: the 32-bit count comes back as 16 bits, and the
    // schema 1 record gains an alignment byte.
    EXPECT_EQ(forms_test::WriteShape(*shape), canonical.bytes);
  }
}

// ---- Drawing ----

TEST_F(LightSequence, EachContextDrawsItsOwnLook) {
  constexpr std::uint32_t kRedPixel = 0xFFFF0000;
  struct Case {
    const char* name;
    Lamps lamps;
    int editorDisplay;
    int formDisplay;
    bool print;
    bool drawn;
    bool lamp;  // the red lamp shows
  };
  const Case cases[] = {
      // Without lamps only the form entry window shows the item.
      {"empty, printed", {}, 0, 0, true, false, false},
      {"empty, output", {}, 0, 0, false, false, false},
      {"empty, form entry", {}, 0, 1, false, true, false},
      {"printed", {Lamp(0, 3)}, 0, 0, true, true, true},
      {"form entry", {Lamp(0, 3)}, 0, 1, false, true, true},
      // The form designer draws the form item, never its lamps.
      {"form designer", {Lamp(0, 3)}, 1, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item stands in no layer, and its lamps are set without a Rebuild, so painting itself has
    // to bring the visuals up to date.
    fiLtSeq seq(kRect(SPoint(100, 100), 120, 120, 0.0), L"Signal");
    seq.lamps = c.lamps;
    seq.GetStyle().SetLineColorRgb(0x000000, 0);
    seq.GetStyle().SetLineWeight(4);
    // The image and the context serve all cases, so the pixels and both display fields are set
    // anew each time.
    image_->Fill(kWhite);
    sdc_->editorDisplay = c.editorDisplay;
    sdc_->formDisplay = c.formDisplay;
    if (c.print) {
      seq.RiraForPrint(*sdc_);
    } else {
      seq.Rira(*sdc_);
    }
    // Painting is flushed before the pixels are read, since drawing still pending would not be
    // counted.
    device_->Flush();
    int marked = 0;
    int red = 0;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) {
        marked += image_->Pixel(x, y) != kWhite ? 1 : 0;
        // Only pure red counts, so pixels blended at a lamp's edge are left out; the inside of the
        // lamp is enough to show it.
        red += image_->Pixel(x, y) == kRedPixel ? 1 : 0;
      }
    }
    EXPECT_EQ(marked != 0, c.drawn);
    EXPECT_EQ(red != 0, c.lamp);
  }
}

TEST(LightSequencePage, ImageMatchesTheReviewedGolden) {
  constexpr int kWidth = 560;
  constexpr int kHeight = 440;
  // This test does not use the fixture, so it registers the class itself.
  fw::RegisterRuntimeClass(fiLtSeq::StaticClass());
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16);
  // The alignment differs in each layout: centred column, row at the top, cluster at the right.
  // The image thus covers the three alignments along with the layouts.
  struct Sequence {
    kRect rect;
    std::uint8_t layout;
    std::uint8_t alignment;
    Lamps lamps;
  };
  // Every shape (7 is outside the table) and every colour, in the three layouts.
  const Sequence sequences[] = {
      {kRect(SPoint(70, 220), 100, 400, 0.0),
       fiLtSeq::kLayoutColumn,
       fiLtSeq::kAlignCentre,
       {Lamp(0, 3), Lamp(1, 2), Lamp(2, 1), Lamp(3, 0), Lamp(4, 3), Lamp(5, 2), Lamp(7, 1)}},
      {kRect(SPoint(350, 340), 400, 160, 0.0),
       fiLtSeq::kLayoutRow,
       fiLtSeq::kAlignStart,
       {Lamp(0, 1), Lamp(1, 3), Lamp(3, 2), Lamp(5, 1), Lamp(0, 0)}},
      {kRect(SPoint(350, 120), 360, 200, 0.0),
       fiLtSeq::kLayoutCluster,
       fiLtSeq::kAlignEnd,
       {Lamp(0, 3), Lamp(0, 2), Lamp(2, 1), Lamp(0, 0), Lamp(4, 1)}},
  };
  // The items belong to this list and to no layer; they are painted one by one, directly into the
  // context.
  std::vector<std::unique_ptr<fiLtSeq>> items;
  for (const Sequence& s : sequences) {
    auto seq = std::make_unique<fiLtSeq>(s.rect, L"Signal");
    seq->layout = s.layout;
    seq->alignment = s.alignment;
    seq->lamps = s.lamps;
    seq->GetStyle().SetFillRgb(0x303030, 1, 0);
    seq->GetStyle().SetLineColorRgb(0x000000, 0);
    items.push_back(std::move(seq));
  }

  fw::ImageBuffer image(kWidth, kHeight);
  {
    // The device ends with this block, after its flush, so the comparison below sees a finished
    // image.
    auto device = fw::DeviceContext::ForImage(image, 96);
    device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    SDC sdc(*device, scale, 1);
    test::MapUpright(*device, sdc, kHeight);
    sdc.formDisplay = 1;
    for (const auto& seq : items) seq->Rira(sdc);
    device->Flush();
  }
  test::TempTree tree;
  const fs::path golden =
      fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "lightsequences.png";
  // The last argument is 560 * 440 / 500, which integer division makes 492.
  EXPECT_TRUE(test::ImageMatchesGolden(image, golden, tree.Root() / "lightsequences.png",
                                       kWidth * kHeight / 500));
}

}  // namespace
}  // namespace forms_items_light_sequence_test
