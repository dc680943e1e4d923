// The callout's behaviour: the arrow and note style commands with their undo labels, the text
// command's "(new note)" rule, the arrow's clamps and the leader trim, the note box's layout in
// each style, the geometry operations' effect on the note angle, and the context menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/draw/Size.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/geom/Matrix.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/Callout.h"
#include "support/SPointPrint.h"

namespace shapes_linear_callout_test {
namespace {

constexpr double kPi = std::numbers::pi;

// Tests that run a command put their callout on the fixture's layer through AddCallout and
// dispatch by id. Tests of layout, drawing or geometry build the callout on the stack and call it
// directly with the drawing context sdc_.
class CalloutTest : public test::ShapeEditorTest<kCallout> {
 protected:
  CalloutTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
  }

  // A callout on the layer from the anchor to the note point with the line weight.
  kCallout* AddCallout(SPoint anchor, SPoint note, std::int32_t weight = 0) {
    // The layer takes ownership, so the raw pointer is fetched before the move and is good only
    // while the shape stays on the layer.
    auto shape = std::make_unique<kCallout>(olLn(anchor, note));
    shape->GetStyle().SetLineWeight(weight);
    kCallout* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }

  // Runs the attribute word; answers the one command's label id check (0 when none queued).
  int Attrib(kCallout& callout, kCmdMachine& machine, const std::wstring& word,
             const std::wstring& value = L"", std::int32_t number = 0) {
    // The word goes out for this callout's id alone. The result does not count commands: setting a
    // text the callout already has answers 1 with nothing queued, so tests look at the machine as
    // well.
    event_shapeAttrib event(&context_, word, L"", value, L"", number, 0, nullptr);
    return kShape::DispatchAttrib(callout, {callout.Qry_Id()}, event, machine);
  }

  // Whether the machine holds exactly one command, labelled with the id.
  static bool OneCommandLabelled(const kCmdMachine& machine, unsigned label) {
    // The size is tested first, so an empty machine answers false before Commands()[0] is read.
    return machine.Commands().size() == 1 &&
           machine.Commands()[0]->Qry_HasLabel(label, std::wstring_view{});
  }
};

TEST_F(CalloutTest, ConstructorsSetTheDefaultStyleAndTheCopyTakesTheNote) {
  kCallout empty;
  kCallout over(olLn(SPoint(10, 20), SPoint(300, 400)));
  // Both constructors must give the same style, a pending layout and no arrow; they differ only in
  // the box's first size, tested below.
  for (kCallout* made : {&empty, &over}) {
    const ksDrwMod* mode = made->GetStyle().Qry_RiraMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->BkColor.Color, viColor::kWhite);
    EXPECT_EQ(mode->BkMode, ksDrwMod::kBkOpaque);
    EXPECT_EQ(mode->Rop2, ksDrwMod::kRopCopyPen);
    viColor fill;
    ASSERT_TRUE(made->GetStyle().Qry_FillColor(fill));
    EXPECT_EQ(fill.Color, viColor::kWhite);
    EXPECT_TRUE(made->LayoutNeeded());
    EXPECT_EQ(made->Arrow().kind, lnTerm::kNone);
  }
  // Before any layout the default callout's box has no width, while one built over a leader starts
  // with a box of 10 by 10.
  EXPECT_EQ(empty.NoteBox().Rect().width, 0);
  EXPECT_EQ(over.NoteBox().Rect().width, 10);
  EXPECT_EQ(over.NoteBox().Rect().height, 10);

  over.SetArrow(lnTerm::kArrowBarbed, 40);
  over.SetNoteAngle(0.75);
  over.SetNoteStyle(kCallout::kStyleNoOutline);
  over.SetProperty(17, L"Exit");
  // Laying out the original first gives its box a width measured from the text, so the width
  // comparison below covers a real layout. The copy takes that box and still reports that it needs
  // a layout of its own.
  over.UpdateNoteBox(*sdc_);
  const std::unique_ptr<kShape> clone = over.Clone(nullptr);
  auto* copy = dynamic_cast<kCallout*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Leader().Qry_EndPoint(), SPoint(300, 400));
  EXPECT_EQ(copy->Arrow().kind, lnTerm::kArrowBarbed);
  EXPECT_EQ(copy->Arrow().size, 40);
  EXPECT_FALSE(copy->Arrow().Qry_Figures().empty());
  EXPECT_EQ(copy->NoteAngle(), 0.75);
  EXPECT_EQ(copy->NoteStyle(), kCallout::kStyleNoOutline);
  EXPECT_EQ(copy->NoteBox().Rect().width, over.NoteBox().Rect().width);
  EXPECT_EQ(copy->Qry_Property(17), L"Exit");
  EXPECT_TRUE(copy->LayoutNeeded());
}

// The cycle is 0, 1, 3, 0. Style 2 is not reached by stepping, but a callout that already has it
// moves on to 3.
TEST_F(CalloutTest, ArrowStyleSkipsStyleTwoAndAWidthOfZeroBecomesTheSizeUnit) {
  const struct {
    std::uint8_t from;
    std::uint8_t to;
  } cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    kCallout* callout = AddCallout(SPoint(0, 0), SPoint(1000, 0));
    callout->SetArrow(c.from, 0);
    // A fresh machine for each case keeps earlier commands out of the count in OneCommandLabelled.
    auto machine = Machine();
    EXPECT_EQ(Attrib(*callout, *machine, L"ar_stn"), 1);
    EXPECT_TRUE(OneCommandLabelled(*machine, 5515));
    EXPECT_EQ(callout->Arrow().kind, c.to);
    // The drawing's size unit, held to the leader's length.
    EXPECT_EQ(callout->Arrow().size, std::min(drawing_->Qry_SizeUnit(), 1000));
  }
}

// The lower limit is applied first and the leader's length last, so the leader wins where the two
// disagree. With weight 8 a width of 10 is raised to 16; with weight 4 on a leader of length 0 the
// minimum of 8 still ends as 0.
TEST_F(CalloutTest, ArrowWidthIsAtLeastTwiceTheLineWidthAndAtMostTheLeader) {
  const struct {
    const char* name;
    std::int32_t weight;
    std::int32_t value;
    std::int32_t leader;
    std::int32_t want;
  } cases[] = {
      {"10 on weight 8", 8, 10, 1000, 16},   {"20 on weight 8", 8, 20, 1000, 20},
      {"16 on weight 8", 8, 16, 1000, 16},   {"wider than the leader", 0, 500, 300, 300},
      {"a leader of length 0", 4, 50, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout* callout = AddCallout(SPoint(0, 0), SPoint(c.leader, 0), c.weight);
    auto machine = Machine();
    EXPECT_EQ(Attrib(*callout, *machine, L"AR_WIDTH", L"", c.value), 1);
    EXPECT_TRUE(OneCommandLabelled(*machine, 5516));
    // An arrow of style 0 gets style 1.
    EXPECT_EQ(callout->Arrow().kind, lnTerm::kArrow);
    EXPECT_EQ(callout->Arrow().size, c.want);
    // An arrow has no figures exactly when its size was cut to 0; its style is set all the same.
    EXPECT_EQ(callout->Arrow().Qry_Figures().empty(), c.want == 0);
  }
  // A leader longer than any 32-bit width keeps the width.
  kCallout* longest = AddCallout(SPoint(-2000000000, 0), SPoint(2000000000, 0));
  // This leader is 4,000,000,000 long, beyond the 2,147,483,647 of a signed 32-bit integer. The
  // length must not be narrowed before the comparison, or the limit could turn negative and spoil
  // the 500.
  auto machine = Machine();
  Attrib(*longest, *machine, L"AR_WIDTH", L"", 500);
  EXPECT_EQ(longest->Arrow().size, 500);
}

TEST_F(CalloutTest, NoteStyleCyclesThroughBoxedUnderlinedAndWithoutOutline) {
  kCallout* callout = AddCallout(SPoint(0, 0), SPoint(500, 300));
  std::vector<std::uint16_t> seen;
  for (int step = 0; step < 4; ++step) {
    auto machine = Machine();
    EXPECT_EQ(Attrib(*callout, *machine, L"STYLENEXT"), 1);
    EXPECT_TRUE(OneCommandLabelled(*machine, 7113));
    seen.push_back(callout->NoteStyle());
  }
  // A new callout starts at 0, so the first step gives 1. The fourth step shows that the cycle
  // closes and goes on.
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 3, 0, 1}));
  // A style the cycle does not know goes back to boxed.
  callout->SetNoteStyle(2);
  auto machine = Machine();
  Attrib(*callout, *machine, L"STYLENEXT");
  EXPECT_EQ(callout->NoteStyle(), kCallout::kStyleBoxed);
}

// The arrow keeps its ratio to the line when the line width changes. The leader of 2000 is long
// enough that its limit does not affect the result.
TEST_F(CalloutTest, LineWidthRefitsTheArrowAndSetsTheWidth) {
  kCallout* callout = AddCallout(SPoint(0, 0), SPoint(2000, 0), 10);
  callout->SetArrow(lnTerm::kArrow, 40);
  auto machine = Machine();
  EXPECT_EQ(Attrib(*callout, *machine, L"linewidth", L"", 20), 1);
  EXPECT_TRUE(OneCommandLabelled(*machine, 5533));
  EXPECT_EQ(callout->Qry_LineWidth(), 20);
  // In proportion to the line: 40 / 10 x 20.
  EXPECT_EQ(callout->Arrow().size, 80);
}

// The prefix is removed only at the very start of the value; the same words further on are part of
// the text.
TEST_F(CalloutTest, ANewTextLosesALeadingNewNote) {
  const struct {
    const char* name;
    std::wstring value;
    std::wstring want;
  } cases[] = {
      {"plain", L"Exit B", L"Exit B"},
      {"prefixed", L"(new note)Exit B", L"Exit B"},
      {"only the prefix", L"(new note)", L""},
      {"prefix inside", L"A (new note)", L"A (new note)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout* callout = AddCallout(SPoint(0, 0), SPoint(500, 0));
    auto machine = Machine();
    EXPECT_EQ(Attrib(*callout, *machine, L"SETTEXT", c.value), 1);
    EXPECT_EQ(callout->Qry_Text(), c.want);
    // This holds for the bare prefix too: the text ends up empty, yet the command is queued.
    EXPECT_EQ(machine->Commands().size(), 1u);
    // The text command lays the box out itself, so no layout is left pending.
    EXPECT_FALSE(callout->LayoutNeeded());
  }
  // The text it has already: nothing changes, nothing is queued.
  kCallout* callout = AddCallout(SPoint(0, 0), SPoint(500, 0));
  auto first = Machine();
  Attrib(*callout, *first, L"SETTEXT", L"Exit B");
  // The second run needs its own machine, since the first one already holds the command that set
  // the text.
  auto again = Machine();
  EXPECT_EQ(Attrib(*callout, *again, L"SETTEXT", L"Exit B"), 1);
  EXPECT_TRUE(again->Commands().empty());
}

// The arrow length is what the leader is shortened by at the anchor. It equals the arrow's width
// except for style 2, where 80 gives 40, and it is 0 without an arrow even if a width is stored.
TEST_F(CalloutTest, TheLeaderStopsShortOfTheAnchorByTheArrowLength) {
  const struct {
    const char* name;
    std::uint8_t kind;
    std::int32_t width;
    double want;
  } cases[] = {
      {"no arrow", lnTerm::kNone, 80, 0.0},
      {"style 1", lnTerm::kArrow, 80, 80.0},
      {"style 2 halves", lnTerm::kArrowBar, 80, 40.0},
      {"style 3", lnTerm::kArrowBarbed, 80, 80.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(0, 0), SPoint(1000, 0)));
    callout.SetArrow(c.kind, c.width);
    EXPECT_EQ(callout.Qry_ArrowLength(*sdc_), c.want);
  }
  // A width of 0 becomes the default size unit of a context without a drawing, and stays.
  kCallout callout(olLn(SPoint(0, 0), SPoint(1000, 0)));
  callout.SetArrow(lnTerm::kArrow, 0);
  // The query also writes: it replaces the stored width of 0 with the default of 8, which the next
  // line reads back.
  EXPECT_EQ(callout.Qry_ArrowLength(*sdc_), 8.0);
  EXPECT_EQ(callout.Arrow().size, 8);
}

TEST_F(CalloutTest, TheNoteBoxIsSizedFromTheTextOrFromNewNote) {
  fw::LogFont font{};
  font.height = 40;
  std::wcscpy(font.faceName, L"Arial");
  sdc_->SelectFont(font);
  const fw::Size newNote = sdc_->TextExtent(L"(new note)");
  const fw::Size exit = sdc_->TextExtent(L"Exit B");
  // The two texts must differ in width, or the last check could not tell which of them the box was
  // measured from.
  ASSERT_GT(newNote.cx, exit.cx);
  kCallout callout(olLn(SPoint(0, 0), SPoint(400, 300)));
  callout.GetStyle().SetLineWeight(6);
  callout.UpdateNoteBox(*sdc_);
  const kRect empty = callout.NoteBox().Rect();
  EXPECT_EQ(empty.centre, SPoint(400, 300));
  // The margin is worked out from the first box rather than written down: width less text less the
  // line weight of 6. The same margin must then explain the height, and later the width for the
  // other text.
  const int margin = empty.width - newNote.cx - 6;
  EXPECT_GT(margin, 0);
  EXPECT_EQ(empty.height, newNote.cy + 6 + margin);
  EXPECT_FALSE(callout.LayoutNeeded());

  ksText* text = callout.GetStyle().GetOrAddText(fw::LogFont{}, 0, 0);
  ASSERT_NE(text, nullptr);
  text->SetText(L"Exit B");
  // The text was put straight into the style, not through the SETTEXT command, so the test asks
  // for the layout itself.
  callout.UpdateNoteBox(*sdc_);
  EXPECT_EQ(callout.NoteBox().Rect().width, exit.cx + 6 + margin);
}

// The margin is a fifth of the font's height in logical units, as the text's extent is: a view
// zoomed out (many logical units a pixel) gives the same box, not one grown by the zoom.
TEST_F(CalloutTest, TheNoteMarginDoesNotGrowWithTheZoom) {
  fw::LogFont font{};
  font.height = 40;
  std::wcscpy(font.faceName, L"Arial");
  sdc_->SelectFont(font);
  kCallout callout(olLn(SPoint(0, 0), SPoint(400, 300)));
  ksText* text = callout.GetStyle().GetOrAddText(fw::LogFont{}, 0, 0);
  ASSERT_NE(text, nullptr);
  text->SetText(L"Exit B");
  const fw::Size exit = sdc_->TextExtent(L"Exit B");
  // Only the zoom changes between rounds. The text extent is measured once, before the loop, and
  // serves all three.
  for (const double luPerPixel : {1.0, 4.0, 24.5}) {
    sdc_->luPerPixel = luPerPixel;
    callout.UpdateNoteBox(*sdc_);
    const kRect& box = callout.NoteBox().Rect();
    // What the box adds to the text must be the same across and down.
    EXPECT_EQ(box.width - exit.cx, box.height - exit.cy) << luPerPixel;
    // The fifth is an integer division and the extra 1 leaves room for rounding: for a text 40
    // high the limit is 9. A margin multiplied by 24.5 would go far past it.
    EXPECT_LE(box.width - exit.cx, exit.cy / 5 + 1) << luPerPixel;
  }
}

TEST_F(CalloutTest, EachNoteStyleDrawsItsOwnEdges) {
  sdc_->Dc()->SetViewportOrg(0, 200);
  sdc_->SaveMapping();
  const struct {
    const char* name;
    std::uint16_t style;
    bool top;
    bool bottom;
  } cases[] = {
      {"boxed", kCallout::kStyleBoxed, true, true},
      {"underlined", kCallout::kStyleUnderlined, false, true},
      {"without outline", kCallout::kStyleNoOutline, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The image is shared by the cases. Without a new white fill, the edges of the boxed note
    // could still be there when a later style expects none.
    image_->Fill(0xFFFFFFFF);
    kCallout callout(olLn(SPoint(20, 20), SPoint(120, 120)));
    callout.GetStyle().SetLineColorRgb(0, 0);
    callout.GetStyle().SetLineWeight(0);
    callout.SetNoteStyle(c.style);
    callout.Rira(*sdc_);
    // Drawing is flushed to the image before its pixels are read.
    device_->Flush();
    const kRect& box = callout.NoteBox().Rect();
    // The top and bottom edges must lie apart, or one drawn line could pass for both.
    ASSERT_GT(box.height, 4);
    const auto dark = [&](std::int32_t y) {
      // Each edge is sampled at the middle of the box's width, converted from logical to device
      // units. The mask drops the top byte, so only the colour decides, and anything but pure
      // white counts as drawn.
      const fw::Point at = device_->LPtoDP(fw::Point{box.centre.x, y});
      return (image_->Pixel(at.x, at.y) & 0xFFFFFF) != 0xFFFFFF;
    };
    EXPECT_EQ(dark(box.corners[0].y), c.top);
    EXPECT_EQ(dark(box.corners[1].y), c.bottom);
    // The leader is drawn in every style.
    const fw::Point middle = device_->LPtoDP(fw::Point{70, 70});
    // The point (70, 70) is halfway along the leader from (20, 20) to (120, 120).
    EXPECT_NE(image_->Pixel(middle.x, middle.y) & 0xFFFFFF, 0xFFFFFFu);
  }
}

// Both conditions are needed to move the note: the underlined style and a horizontal leader.
// Otherwise the box stays centred on the note point.
TEST_F(CalloutTest, AnUnderlinedNoteSitsOnAHorizontalLeader) {
  const struct {
    const char* name;
    std::uint16_t style;
    SPoint anchor;
    bool onLeader;
  } cases[] = {
      {"underlined, horizontal", kCallout::kStyleUnderlined, SPoint(0, 300), true},
      {"underlined, slanted", kCallout::kStyleUnderlined, SPoint(0, 0), false},
      {"boxed, horizontal", kCallout::kStyleBoxed, SPoint(0, 300), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(c.anchor, SPoint(500, 300)));
    callout.SetNoteStyle(c.style);
    callout.UpdateNoteBox(*sdc_);
    const kRect& box = callout.NoteBox().Rect();
    // Corner 1 is the bottom left.
    if (c.onLeader) {
      // The bottom edge, corners 1 and 2, lies at the leader's height of 300, so underline and
      // leader form one line and the text stands above it.
      EXPECT_EQ(box.corners[1].y, 300);
      EXPECT_EQ(box.corners[2].y, 300);
    } else {
      EXPECT_EQ(box.centre, SPoint(500, 300));
    }
  }
}

TEST_F(CalloutTest, TurningTheShapeKeepsTheNoteAngleAndATransformTurnsIt) {
  kCallout turned(olLn(SPoint(100, 100), SPoint(600, 100)));
  turned.SetNoteAngle(0.5);
  // Rotate turns about the leader's start: the end 500 to the right of (100, 100) comes to lie at
  // (100, 600). The note's own angle is left alone, but its box must be laid out again.
  turned.Rotate(kPi / 2);
  EXPECT_EQ(turned.NoteAngle(), 0.5);
  EXPECT_EQ(turned.Leader().Qry_StartPoint(), SPoint(100, 100));
  EXPECT_EQ(turned.Leader().Qry_EndPoint(), SPoint(100, 600));
  EXPECT_TRUE(turned.LayoutNeeded());

  const struct {
    const char* name;
    double angle;
    double turn;
    double want;
  } cases[] = {
      {"a quarter turn", 0.5, kPi / 2, 0.5 + kPi / 2},
      {"past the full turn", 5.5, kPi / 2, 5.5 + kPi / 2 - kCallout::kFullTurn},
      {"back to 0", 3 * kPi / 2, kPi / 2, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(0, 0), SPoint(1000, 0)));
    callout.SetNoteAngle(c.angle);
    callout.UpdateNoteBox(*sdc_);
    kMatrix matrix;
    matrix.SetRotationAbout(c.turn, SPoint(0, 0));
    callout.Transform(matrix);
    // Unlike Rotate, Transform adds the matrix's turn to the note angle and brings the sum into
    // one turn: 5.5 + 1.571 = 7.071 becomes about 0.788. In the last case the sum is a whole turn
    // and must come out as 0, not as a value just below the full turn.
    EXPECT_NEAR(callout.NoteAngle(), c.want, 2e-3);
    EXPECT_EQ(callout.Leader().Qry_EndPoint(), SPoint(0, 1000));
  }
}

TEST_F(CalloutTest, NoteAnglesAreBroughtIntoTheFullTurn) {
  const struct {
    double angle;
    double want;
  } cases[] = {
      {1.0, 1.0},
      {-1.0, kCallout::kFullTurn - 1.0},
      {7.0, 7.0 - kCallout::kFullTurn},
      {0.005, 0.0},
      {kCallout::kFullTurn - 0.005, 0.0},
      // More than four turns away: 0.
      {-40.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Angles are shifted by whole turns, so -1.0 becomes about 5.283 and 7.0 about 0.717. Values
    // within 0.005 of either end snap to 0, which keeps rounding from leaving an angle just short
    // of a full turn. For -40.0, four turns add only about 25.1, so it falls back to 0.
    EXPECT_NEAR(kCallout::NormalizeNoteAngle(c.angle), c.want, 1e-9);
  }
}

TEST_F(CalloutTest, RightClickSetsTheCalloutMenuUnlessShiftAndControlAreHeld) {
  const struct {
    int flags;
    std::uint32_t menu;
  } cases[] = {{0, 2517}, {key_flags::kShift, 2517}, {key_flags::kShift | key_flags::kControl, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    kCallout* callout = AddCallout(SPoint(0, 0), SPoint(500, 0));
    // The context is shared by the cases and still holds the last menu. Clearing it lets the final
    // case show that no menu was set.
    context_.popupMenu = 0;
    auto machine = Machine();
    event_mouse event(&context_, event_mouse::kRightUp, c.flags, SPoint(250, 0), SPoint(250, 0));
    // The handler is called directly with a point in the middle of the leader. Shift alone does
    // not suppress the menu; it takes both keys.
    callout->Ntfy_mouseClick(event, *machine);
    EXPECT_EQ(context_.popupMenu, c.menu);
  }
}

}  // namespace
}  // namespace shapes_linear_callout_test
