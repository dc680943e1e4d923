// The custom-list marker: its record for each side of the rectangle loaded and stored back byte
// for byte, its drawing beside the rectangle, the commands it takes and ignores, its copy, and
// the drawing's refresh of its rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/shape/ShapeRecordBytes.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/CustomListMarker.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_symbols_custom_list_marker_test {
namespace {

using test::Bytes;

// Exercises kCustomListMarker from two ends: as a stored record and as a live shape on a layer.
// The record test writes bytes with a chained builder, reads them into a shape and expects storing
// to give the same bytes back. The other tests put a marker on the fixture's layer with AddMarker,
// then draw it, send it attribute words through Attrib, click it or refresh the drawing around it.
// What a command queues is collected in a command machine, so wherever commands are counted a
// fresh machine is made first.
struct MarkerBytes : shape_test::ShapeRecordFields<MarkerBytes> {
  // The marker's own fields, then a callout of schema 2: shape record (schema 5, the id, a line
  // weight head), leader (0, 0)-(0, 0), angle 0, boxed, no arrow.
  MarkerBytes& Marker(const std::string& text, std::int32_t left, std::int32_t right,
                      std::int32_t top, std::int32_t bottom, std::int32_t value) {
    NewClass("kCustomListMarker", 2);
    // Each char is widened on its own, so the text has to be plain ASCII, as "@3:Label" is.
    U8(2).Text16(std::u16string(text.begin(), text.end()));
    // The record keeps left, right, top, bottom, while LRect lists left, top, right, bottom. The
    // sides in each test case differ from one another, so a mixed-up pair would show.
    I32(left).I32(right).I32(top).I32(bottom).I32(value);
    U8(5).I32(3).U8(0).U16(0);
    U8(2).U16(4).U8(2).U8(0).U8(0).Text16(u"").NoObject();
    U8(1).Point16(0, 0).Point16(0, 0).F64(0.0).U8(2).U16(0);
    return U8(1).U8(0);
  }
};

class CustomListMarkerTest : public test::ShapeEditorTest<kCallout> {
 protected:
  CustomListMarkerTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
  }

  kCustomListMarker* AddMarker(const LRect& rect, std::int32_t weight = 0) {
    auto shape = std::make_unique<kCustomListMarker>();
    shape->SetMarkedRect(rect);
    shape->GetStyle().SetLineWeight(weight);
    // Taken before the move, which leaves the unique_ptr empty. From then on the layer owns the
    // marker, and the pointer holds only while the layer keeps it.
    kCustomListMarker* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }

  // Dispatches the word straight to the marker, with the marker's own id as the whole list of
  // targets, so nothing has to be selected. The fixed text "Other" is what a SETTEXT would store
  // if the marker took it.
  int Attrib(kCustomListMarker& marker, kCmdMachine& machine, const std::wstring& word,
             std::int32_t number = 0) {
    event_shapeAttrib event(&context_, word, L"", L"Other", L"", number, 0, nullptr);
    return kShape::DispatchAttrib(marker, {marker.Qry_Id()}, event, machine);
  }
};

// Each case takes the sides {1, 40, 10, -5} and pushes one of them outside the 16-bit range, so a
// side stored too narrow would be caught. The top case is the smallest 32-bit value, spelled as a
// subtraction because 2147483648 does not fit an int literal.
TEST_F(CustomListMarkerTest, EachSideOfTheRectangleLoadsAndStoresBackByteForByte) {
  const struct {
    const char* name;
    LRect rect;  // left, top, right, bottom
  } cases[] = {
      {"left", {-70000, 40, 10, -5}},
      {"right", {1, 40, 2147483647, -5}},
      {"top", {1, -2147483647 - 1, 10, -5}},
      {"bottom", {1, 40, 10, -123456}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarkerBytes b;
    b.Marker("@3:Label", c.rect.left, c.rect.right, c.rect.top, c.rect.bottom, -9);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(b.bytes);
    auto* marker = dynamic_cast<kCustomListMarker*>(shape.get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->MarkedRect(), c.rect);
    EXPECT_EQ(marker->MarkerText(), L"@3:Label");
    EXPECT_EQ(marker->MarkerValue(), -9);
    EXPECT_TRUE(marker->Links().empty());
    EXPECT_EQ(marker->GetId(), 3);
    // Comparing the whole record also covers the fields not looked at above, such as the callout's
    // angle and arrow.
    EXPECT_EQ(test::WriteObjectRecord(*marker), b.bytes);
  }
}

TEST_F(CustomListMarkerTest, AMarkerWithoutLeftOrRightDrawsNothing) {
  for (const LRect rect : {LRect{0, 40, 10, 0}, LRect{5, 40, 0, 0}}) {
    kCustomListMarker* marker = AddMarker(rect);
    // The leader stands in for the drawing's result: a marker that draws moves its leader, so
    // unchanged points mean that Rira stopped early. A zero in either left or right is enough for
    // that.
    marker->SetLeader(SPoint(3, 4), SPoint(50, 60));
    marker->Rira(*sdc_);
    EXPECT_EQ(marker->Leader().Qry_StartPoint(), SPoint(3, 4));
    EXPECT_EQ(marker->Leader().Qry_EndPoint(), SPoint(50, 60));
  }
}

TEST_F(CustomListMarkerTest, DrawingPutsTheBoxBesideTheTopRightCornerWithNoLeader) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20});
  marker->SetProperty(17, L"Note");
  // The arrow gets a real size first, so the 0 found after drawing must come from the drawing
  // itself.
  marker->SetArrow(lnTerm::kArrow, 40);
  marker->Rira(*sdc_);
  const LRect box = marker->NoteBox().Qry_BoundRect();
  // A tenth of the box's own height; the box stands two of these to the right of the rectangle. A
  // box 50 high gives e = 5 and a left edge near 60 + 2 * 5 = 70, while its bottom sits on the
  // rectangle's top, 100.
  const std::int32_t e = (box.top - box.bottom) / 10;
  EXPECT_GT(box.top, box.bottom);
  EXPECT_NEAR(box.left, 60 + 2 * e, 1);
  EXPECT_NEAR(box.bottom, 100, 1);
  EXPECT_EQ(marker->Leader().Qry_StartPoint(), marker->Leader().Qry_EndPoint());
  // A leader without length leaves no room for the arrow.
  EXPECT_EQ(marker->Arrow().size, 0);
}

TEST_F(CustomListMarkerTest, ANoLineColourIsDrawnAndKeptAsBlack) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20});
  marker->GetStyle().SetLineColorRgb(viColor::kNone, 0);
  marker->Rira(*sdc_);
  viColor color;
  // Read from the style after drawing, so the change to black is a lasting one and not just for
  // the paint.
  ASSERT_TRUE(marker->GetStyle().Qry_LineColor(color));
  EXPECT_EQ(color.Color, 0);
}

TEST_F(CustomListMarkerTest, SetTextChangesNothingAndAddsNoCommand) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20});
  const std::wstring before = marker->Qry_Text();
  auto machine = Machine();
  EXPECT_EQ(Attrib(*marker, *machine, L"SETTEXT"), 0);
  EXPECT_EQ(marker->Qry_Text(), before);
  // Rules out a marker whose text was "Other" from the start, for which the comparison above would
  // prove nothing.
  EXPECT_NE(marker->Qry_Text(), L"Other");
  EXPECT_TRUE(machine->Commands().empty());
}

TEST_F(CustomListMarkerTest, StyleAndArrowCommandsStepAndQueueOneAction) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20});
  // The marker keeps its style from one pass to the next, so the order counts: 1, then 3, then
  // back to 0, with 2 passed over.
  for (const std::uint16_t want : {1, 3, 0}) {
    auto machine = Machine();
    Attrib(*marker, *machine, L"STYLENEXT");
    EXPECT_EQ(marker->NoteStyle(), want);
    EXPECT_EQ(machine->Commands().size(), 1U);
  }
  const struct {
    std::uint8_t from;
    std::uint8_t to;
  } steps[] = {{1, 3}, {3, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.from));
    // Sets the starting kind anew for each step, so the second step does not lean on the result of
    // the first.
    marker->SetArrow(s.from, 30);
    auto machine = Machine();
    Attrib(*marker, *machine, L"AR_STN");
    EXPECT_EQ(marker->Arrow().kind, s.to);
    EXPECT_EQ(machine->Commands().size(), 1U);
  }
}

TEST_F(CustomListMarkerTest, ArrowWidthZeroTakesTwiceTheLineWidth) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20}, 5);
  // The arrow needs a leader with length; on one without, its size falls to 0, as the drawing test
  // shows.
  marker->SetLeader(SPoint(0, 0), SPoint(1000, 0));
  marker->SetArrow(lnTerm::kNone, 0);
  auto machine = Machine();
  // A width of 0 asks for the default: with a line weight of 5 that is 2 * 5 = 10. The same
  // command turns the kind from kNone into kArrow.
  Attrib(*marker, *machine, L"AR_WIDTH", 0);
  EXPECT_EQ(marker->Arrow().size, 10);
  EXPECT_EQ(marker->Arrow().kind, lnTerm::kArrow);
}

TEST_F(CustomListMarkerTest, TheMarkerIsFixedAndItsCopySharesItsFields) {
  kCustomListMarker* marker = AddMarker({10, 100, 60, 20});
  marker->SetLeader(SPoint(5, 5), SPoint(5, 5));
  marker->DragOffset(SPoint(40, 40));
  EXPECT_EQ(marker->Leader().Qry_StartPoint(), SPoint(5, 5));
  EXPECT_FALSE(marker->Qry_CmdEnabled(33351, nullptr));
  auto machine = Machine();
  event_mouse doubleClick(&context_, 3, 0, SPoint(5, 5), SPoint(5, 5));
  EXPECT_EQ(marker->Ntfy_mouseClick(doubleClick, *machine), 0);
  event_mouse rightUp(&context_, event_mouse::kRightUp, 0, SPoint(5, 5), SPoint(5, 5));
  EXPECT_EQ(marker->Ntfy_mouseClick(rightUp, *machine), 0);
  // Both clicks were answered with 0, and the popup id is still 0, so the right button opened no
  // menu.
  EXPECT_EQ(context_.popupMenu, 0U);

  const std::unique_ptr<kShape> clone = marker->Clone(nullptr);
  auto* copy = dynamic_cast<kCustomListMarker*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->MarkedRect(), marker->MarkedRect());
}

// Runs the same refresh twice, first without and then with a shape naming the marker, so the new
// rectangle can be put down to that link alone.
TEST_F(CustomListMarkerTest, TheRefreshGivesAMarkerTheBoundsOfTheShapeNamingIt) {
  kCustomListMarker* marker = AddMarker({1, 2, 3, 0});
  auto note = std::make_unique<kCallout>(olLn(SPoint(100, 200), SPoint(300, 400)));
  kCallout* plain = note.get();
  layer_->AddShape(std::move(note), 0);
  drawing_->SetActiveLayerId(layer_->Qry_Id());
  event_cmd refresh(&context_, kDrawing::kCmdRefresh);
  // No shape names the marker: it keeps its rectangle.
  drawing_->Exec_EditorCommand(refresh);
  EXPECT_EQ(marker->MarkedRect(), (LRect{1, 2, 3, 0}));
  // The callout names the marker by carrying the marker's shape id as its home layer id. The
  // refresh then gives the marker the callout's bounds.
  plain->SetHomeLayerId(marker->Qry_Id());
  drawing_->Exec_EditorCommand(refresh);
  EXPECT_EQ(marker->MarkedRect(), plain->Qry_BoundRect());
}

}  // namespace
}  // namespace shapes_symbols_custom_list_marker_test
