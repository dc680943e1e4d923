// The window of a wall: its record read from hand-written bytes whatever its schema byte and
// stored back byte for byte, its copies, its rectangle, bounds and hit tests, scaling, the width
// command through the drawing's input as one undoable action, and a plan with windows rendered
// into an image compared with a reviewed golden.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"
#include "support/GoldenImage.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

#include "WallRecordBytes.h"

namespace shapes_structures_wall_window_test {
namespace {

namespace fs = std::filesystem;
using structures_test::WallBytes;
using test::Bytes;

// ---- Record ----

Bytes WindowRecord(int schema, std::int32_t lineId, double position, double width) {
  // Builds the same record for the input and for the expected output, so only the schema byte can
  // differ between them. The 12 and 8 of the shape head come back as the window's id and line
  // weight. The line's end at 40000 lies above the signed 16-bit maximum of 32767, so a reader
  // that narrowed coordinates to that type would fail the end point check.
  WallBytes b;
  b.NewClass("seWin").U8(static_cast<std::uint32_t>(schema)).U8(1).ShapeHead(12, 8);
  b.I32(lineId).Line(-100, 0, 40000, 0).F64(position).F64(width);
  return b.bytes;
}

// Each case reads a record, checks every field, then stores the window again. The stored bytes
// must equal a record built with schema 1, whatever the input carried: 200 goes in and 1 comes
// out, with the line id, position and width unchanged.
TEST(WindowRecord, AnySchemaByteLoadsAndStoresBackAsOne) {
  RegisterShapeClasses();
  struct Case {
    const char* name;
    int schema;
    std::int32_t lineId;
    double position;
    double width;
  };
  // 0.1 + 0.2 and 1.0 / 3.0 have no exact binary value, and the checks below compare with
  // EXPECT_EQ. A detour through float or through rounded text on the way in or out would therefore
  // fail.
  const Case cases[] = {
      {"schema 1", 1, 3, 0.25, 900.0},
      {"schema 0", 0, 7, 0.5, 0.1 + 0.2},
      {"schema 200", 200, -1, 1.0 / 3.0, 36.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<seWin> window =
        test::ReadObjectRecord<seWin>(WindowRecord(c.schema, c.lineId, c.position, c.width));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetId(), 12);
    EXPECT_EQ(window->GetStyle().LineWeightLu, 8);
    EXPECT_EQ(window->Qry_LineId(), c.lineId);
    EXPECT_EQ(window->Qry_LineCopy().Qry_StartPoint(), SPoint(-100, 0));
    EXPECT_EQ(window->Qry_LineCopy().Qry_EndPoint(), SPoint(40000, 0));
    EXPECT_EQ(window->Qry_Position(), c.position);
    EXPECT_EQ(window->Qry_Width(), c.width);
    EXPECT_EQ(test::WriteObjectRecord(*window), WindowRecord(1, c.lineId, c.position, c.width));
  }
}

// ---- Copies ----

TEST(WindowCopy, HasNoWallNoReferencePointAndNoWallColourButTheSamePlaceAndStyle) {
  RegisterShapeClasses();
  seWall wall(SPoint(0, 0), SPoint(0, 3000));
  wall.GetStyle().SetLineColorRgb(0x0000C0, 0);
  // Line id 4, the taken wall, the reference point, the weight and the property are all set to
  // values a fresh window is not expected to have, so the checks on the copy can tell what was
  // carried over from what was dropped.
  seWin window(4, wall.Qry_WorkingLine(), 0.4, 600.0);
  window.TakeWall(wall);
  window.SetReferencePoint(SPoint(1500, 1500));
  window.GetStyle().SetLineWeight(30);
  window.SetProperty(23, L"north");
  // Proves that the source window does have a colour at this point. Without it the EXPECT_FALSE on
  // the copy's colour would also pass if the wall had never given one.
  ASSERT_TRUE(window.Qry_Color().IsColor());

  const std::unique_ptr<kShape> clone = window.Clone(nullptr);
  const auto* copy = dynamic_cast<const seWin*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The source held line id 4, so the 0 shows that the link to the wall is cleared, while the
  // copied line further down keeps the window's place.
  EXPECT_EQ(copy->Qry_LineId(), 0);
  EXPECT_EQ(copy->Qry_ReferencePoint(), SPoint(0, 0));
  EXPECT_FALSE(copy->Qry_Color().IsColor());
  EXPECT_EQ(copy->Qry_LineCopy().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(copy->Qry_LineCopy().Qry_EndPoint(), SPoint(0, 3000));
  EXPECT_EQ(copy->Qry_Position(), 0.4);
  EXPECT_EQ(copy->Qry_Width(), 600.0);
  EXPECT_EQ(copy->GetStyle().LineWeightLu, 30);
  EXPECT_EQ(copy->Qry_Property(23), L"north");
}

// ---- Geometry ----

TEST(WindowGeometry, TheRectangleLiesOnTheSegmentAsHighAsTheLineWeight) {
  // Since y points up, the expected bound has top above bottom: {400, 20, 600, -20} runs from y 20
  // down to y -20.
  struct Case {
    const char* name;
    SPoint a, b;
    double position, width;
    int weight;
    bool noLine;
    SPoint centre;
    int wantWidth, wantHeight;
    LRect bound;  // left, top, right, bottom (y up)
  };
  // The centre is the point at the position's fraction of the line, and half the width goes to
  // each side of it. In the vertical case 0.75 of 2000 gives y 1500, and 300 / 2 on each side
  // gives 1350 to 1650, while the weight of 20 becomes x -10 to 10. In the fractional case 99.5
  // becomes 100, so the bound is 200 to 300 around 250.
  const Case cases[] = {
      {"horizontal",
       {0, 0},
       {1000, 0},
       0.5,
       200.0,
       40,
       false,
       {500, 0},
       200,
       40,
       {400, 20, 600, -20}},
      {"a fractional width is rounded up",
       {0, 0},
       {1000, 0},
       0.25,
       99.5,
       10,
       false,
       {250, 0},
       100,
       10,
       {200, 5, 300, -5}},
      {"vertical, turned with the wall",
       {0, 0},
       {0, 2000},
       0.75,
       300.0,
       20,
       false,
       {0, 1500},
       300,
       20,
       {-10, 1650, 10, 1350}},
      {"no line colour: height 0",
       {0, 0},
       {1000, 0},
       0.5,
       200.0,
       40,
       true,
       {500, 0},
       200,
       0,
       {400, 0, 600, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seWin window(1, olLn(c.a, c.b), c.position, c.width);
    window.GetStyle().SetLineWeight(c.weight);
    // A colour of -1 means no line. The weight was set just before, so the expected height of 0
    // shows that the missing colour outweighs a weight of 40.
    if (c.noLine) window.GetStyle().SetLineColorRgb(-1, 0);
    const cfRect rect = window.Qry_Rect();
    EXPECT_EQ(rect.Rect().centre, c.centre);
    EXPECT_EQ(rect.Rect().width, c.wantWidth);
    EXPECT_EQ(rect.Rect().height, c.wantHeight);
    const LRect bound = window.Qry_BoundRect();
    EXPECT_EQ(bound.left, c.bound.left);
    EXPECT_EQ(bound.top, c.bound.top);
    EXPECT_EQ(bound.right, c.bound.right);
    EXPECT_EQ(bound.bottom, c.bound.bottom);
  }
}

// The padding is k pixels on each side, with the size of a pixel rounded up to whole logical units
// before it is multiplied.
TEST(WindowGeometry, ThePaddedRectangleGrowsByTwoKWholePixels) {
  fw::ImageBuffer image(10, 10);
  auto device = fw::DeviceContext::ForImage(image, 96);
  SDC dc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100), 1);
  // 2.5 logical units a pixel count as 3.
  device->SetMapMode(fw::kMmAnisotropic);
  // Five logical units across two device pixels give the 2.5 units per pixel checked below. The
  // negative y extent turns the axis so that y points up.
  device->SetWindowExt(5, 5);
  device->SetViewportExt(2, -2);
  // Has to follow the extent calls, because the luPerPixel asserted on the next line must reflect
  // the new mapping.
  dc.SaveMapping();
  ASSERT_DOUBLE_EQ(dc.luPerPixel, 2.5);
  for (const bool noLine : {false, true}) {
    SCOPED_TRACE(noLine);
    seWin window(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 200.0);
    window.GetStyle().SetLineWeight(40);
    if (noLine) window.GetStyle().SetLineColorRgb(-1, 0);
    for (const int k : {1, 2}) {
      const cfRect padded = window.Qry_PaddedRect(dc, k);
      // With a pixel counted as 3 units, k on both sides adds 2 * 3 * k: 206 for k = 1 and 212 for
      // k = 2. Using 2.5 unrounded would give 205 and 210.
      EXPECT_EQ(padded.Rect().width, 200 + 6 * k);
      // Without a line colour the unpadded height is 0, yet the padding is still added, which
      // leaves 6 or 12 units.
      EXPECT_EQ(padded.Rect().height, (noLine ? 0 : 40) + 6 * k);
    }
  }
}

TEST(WindowGeometry, AWidthPastTheCoordinateRangeGivesTheLargestRectangleOrNone) {
  const struct {
    const char* name;
    double width;
    std::int32_t want;
  } cases[] = {
      {"far too wide", 1e300, INT32_MAX},
      {"not a number", std::nan(""), 0},
      {"just fits", 2147483646.5, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seWin window(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, c.width);
    EXPECT_EQ(window.Qry_Rect().Rect().width, c.want);
  }
}

TEST(WindowGeometry, HitsInsideAndNearTheEdgeAndMeasuresZeroInside) {
  // Along a vertical wall: the rectangle spans x -20 ... 20, y 400 ... 600.
  seWin window(1, olLn(SPoint(0, 0), SPoint(0, 1000)), 0.5, 200.0);
  window.GetStyle().SetLineWeight(40);
  struct Case {
    const char* name;
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  };
  // Distances are measured to the rectangle's edge: x 25 is 5 beyond the side at 20, and y 610 is
  // 10 beyond the end at 600. That last case has a tolerance of 10, so a distance equal to the
  // tolerance still counts as a hit. The far point (300, 300) is nearest to the corner (20, 400),
  // hence the hypotenuse of 280 and 100.
  const Case cases[] = {
      {"the centre", {0, 500}, 0.0, true, 0.0},
      {"inside near a corner", {19, 401}, 0.0, true, 0.0},
      {"beside the long side within the tolerance", {25, 500}, 6.0, true, 5.0},
      {"beside the long side beyond the tolerance", {27, 500}, 6.0, false, 7.0},
      {"past the end along the wall", {0, 610}, 10.0, true, 10.0},
      {"far off", {300, 300}, 6.0, false, std::hypot(280.0, 100.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(window.Qry_HitOutline(c.point, c.tolerance), c.hit);
    EXPECT_NEAR(window.Qry_Distance(c.point), c.distance, 1e-9);
  }
}

TEST(WindowGeometry, ScalingScalesTheStyleTheWidthAndTheLine) {
  seWin window(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 200.0);
  window.GetStyle().SetLineWeight(40);
  // The position is a fraction of the line, so it stays 0.5 while the line's end, the width and
  // the line weight are all halved.
  window.Scale(0.5);
  EXPECT_EQ(window.GetStyle().LineWeightLu, 20);
  EXPECT_EQ(window.Qry_Width(), 100.0);
  EXPECT_EQ(window.Qry_LineCopy().Qry_EndPoint(), SPoint(500, 0));
  EXPECT_EQ(window.Qry_Position(), 0.5);
}

TEST(WindowGeometry, TheSizeTextIsTheSegmentsLength) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  seWin window(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 250.0);
  // The part of the wall the window covers: the middle at 500, with 250 / 2 = 125 to each side.
  // The wanted text is written by this line itself, so the test holds the two texts together
  // without fixing the number format.
  olLn segment(SPoint(375, 0), SPoint(625, 0));
  std::wostringstream want;
  segment.WriteSizeText(want, scale);
  std::wostringstream out;
  window.WriteSizeText(out, &scale, 0);
  // Guards the comparison below, which would also pass if both texts were empty.
  EXPECT_FALSE(out.str().empty());
  EXPECT_EQ(out.str(), want.str());
  std::wostringstream none;
  // With no scale to convert the length, nothing is written and the call must cope with the null
  // pointer.
  window.WriteSizeText(none, nullptr, 0);
  EXPECT_EQ(none.str(), L"");
}

// ---- The width command through the drawing's input ----

class WindowScriptTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  WindowScriptTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // A 4000-long wall (id 1) and a short one (id 2) in a structure on the layer.
    std::vector<std::unique_ptr<kShape>> walls;
    walls.push_back(std::make_unique<seWall>(SPoint(0, 0), SPoint(4000, 0)));
    walls.push_back(std::make_unique<seWall>(SPoint(0, 1000), SPoint(0, 3000)));
    for (auto& wall : walls) wall->GetStyle().SetLineWeight(40);
    auto structure = std::make_unique<scStructure>(walls);
    structureId_ = layer_->AddShape(std::move(structure), 0);
    kShape* shape = nullptr;
    // The structure was moved into the layer, so it is looked up again by its id. structure_ only
    // observes the object and does not own it.
    layer_->Manager().Lookup(structureId_, shape);
    structure_ = dynamic_cast<scStructure*>(shape);
  }

  // Adds a window to the structure directly, not by a command. The wall id must exist in the
  // structure, as the result of the cast is used without a check. The returned pointer does not
  // own the window; it is taken before the move, which empties the unique_ptr.
  seWin* AddWindow(std::int32_t wallId, double position, double width) {
    kShape* wall = nullptr;
    structure_->Qry_Walls().Lookup(wallId, wall);
    auto window = std::make_unique<seWin>(wallId, dynamic_cast<seWall*>(wall)->Qry_WorkingLine(),
                                          position, width);
    seWin* raw = window.get();
    structure_->Qry_Walls().AddTail(std::move(window));
    structure_->Recalculate();
    return raw;
  }
  // The attribute command sent to the window as the property bar sends it to a selection.
  int Send(const seWin& window, const std::wstring& word, std::int32_t value,
           const std::wstring& text = L"") {
    event_shapeAttrib event(&context_, word, L"", text, L"", value, 0, nullptr);
    // The path leads from the layer through the structure to the window, so the command reaches a
    // shape nested inside another one. The drawing's return value is passed on to the test.
    return drawing_->ExecShapeCommand(event,
                                      ShapeIdPath{layer_->Qry_Id(), structureId_, window.Qry_Id()});
  }
  // The state of the whole drawing, not just of the window, so comparing two captures also shows
  // side effects on the walls or the structure. Inside this class the name hides the Bytes type
  // brought in above.
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }
  void Command(int id) {
    event_cmd event(&context_, id);
    drawing_->Exec_EditorCommand(event);
  }

  std::int32_t structureId_ = 0;
  // Valid only while the layer keeps the structure alive.
  scStructure* structure_ = nullptr;
};

// The position stays fixed, so the width can grow only until it meets the nearer end of the wall:
// twice the smaller of position and 1 - position, times the length. At 0.25 and at 0.75 of 4000
// that is 2 * 1000 = 2000, and at the middle it is the full 4000.
TEST_F(WindowScriptTest, ElemSizeIsOneUndoableActionThatNeverPassesTheWallsEnds) {
  struct Case {
    const char* name;
    double position;
    std::int32_t value;
    double want;
  };
  const Case cases[] = {
      {"3000 at 0.25 of 4000 gives 2000", 0.25, 3000, 2000.0},
      {"3000 at 0.75 of 4000 gives 2000", 0.75, 3000, 2000.0},
      {"a size that fits is taken", 0.5, 1234, 1234.0},
      {"at the middle the whole wall", 0.5, 9000, 4000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all cases, so the windows of earlier cases remain on wall 1. The
    // bytes and the action count are therefore captured after this call and compared relative to
    // it.
    seWin* window = AddWindow(1, c.position, 400.0);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    EXPECT_EQ(Send(*window, L"ELEMSIZE", c.value), 1);
    EXPECT_EQ(Actions(), actions + 1);
    EXPECT_DOUBLE_EQ(window->Qry_Width(), c.want);
    EXPECT_EQ(window->Qry_Position(), c.position);
    const std::vector<std::uint8_t> after = Bytes();
    Command(layer_cmd::kUndo);
    EXPECT_EQ(Bytes(), before);
    // Read through the pointer from before the command, so undo has to restore this very object
    // and not put another in its place.
    EXPECT_DOUBLE_EQ(window->Qry_Width(), 400.0);
    Command(kDrawing::kCmdRedo);
    EXPECT_EQ(Bytes(), after);
  }
}

// 400 is the width the window already has, and 0 and -250 are no usable sizes. Wall 2 is 2000
// long, so the wall's ends play no part here. Both the action count and the bytes are compared,
// since an empty action would leave the bytes alone but still add an undo step.
TEST_F(WindowScriptTest, ElemSizeRecordsNothingForTheSameOrNoSize) {
  seWin* window = AddWindow(2, 0.5, 400.0);
  for (const std::int32_t value : {400, 0, -250}) {
    SCOPED_TRACE(value);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Send(*window, L"ELEMSIZE", value);
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(window->Qry_Width(), 400.0);
  }
}

TEST_F(WindowScriptTest, OtherWordsGoToTheShapesOwnHandling) {
  seWin* window = AddWindow(2, 0.5, 400.0);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  // Here the number is the property's key and the text its value, unlike ELEMSIZE, where the
  // number is the size.
  Send(*window, L"SETPROPERTY", 23, L"kitchen");
  EXPECT_EQ(Actions(), actions + 1);
  EXPECT_EQ(window->Qry_Property(23), L"kitchen");
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
}

// ---- Drawing ----

constexpr int kWidth = 420;
// The drawing below maps one unit to one pixel, so the plan's coordinates, up to 400 across and
// 260 high, fit in the 420 by 300 image.
constexpr int kHeight = 300;

fs::path GoldenPath() {
  // The source tree macro has to expand to a string literal, because it is joined to "/tests" by
  // the compiler.
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "windows.png";
}

TEST(WindowDraw, APlanWithWindowsMatchesTheReviewedGolden) {
  RegisterShapeClasses();
  test::TempTree tree;
  // A square room of black walls and a slanted blue one; windows in three of them.
  const SPoint corners[] = {{40, 40}, {280, 40}, {280, 260}, {40, 260}};
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < 4; ++i) {
    // The modulo joins the last corner back to the first, which closes the room.
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
    wall->GetStyle().SetLineColorRgb(0x000000, 0);
    wall->GetStyle().SetLineWeight(16);
    shapes.push_back(std::move(wall));
  }
  auto slanted = std::make_unique<seWall>(SPoint(310, 60), SPoint(400, 240));
  // Colours hold blue in the high byte and red in the low one, so 0xC00000 is blue.
  slanted->GetStyle().SetLineColorRgb(0xC00000, 0);
  slanted->GetStyle().SetLineWeight(24);
  shapes.push_back(std::move(slanted));
  auto plan = std::make_unique<scStructure>(shapes);
  const struct {
    std::int32_t wall;
    double position, width;
    int weight;
  } windows[] = {{1, 0.5, 100.0, 16}, {2, 0.3, 60.0, 16}, {5, 0.6, 70.0, 24}};
  // The walls are found by ids counted from 1 in the order they were added: 1 is the bottom wall,
  // 2 the right one and 5 the slanted one. Each window takes the line weight of its wall, so it is
  // as thick as the wall it sits in. On wall 1, 0.5 of 240 puts the centre at x 160 and the window
  // from 110 to 210.
  for (const auto& w : windows) {
    kShape* wall = nullptr;
    ASSERT_TRUE(plan->Qry_Walls().Lookup(w.wall, wall));
    auto window = std::make_unique<seWin>(w.wall, dynamic_cast<seWall*>(wall)->Qry_WorkingLine(),
                                          w.position, w.width);
    window->GetStyle().SetLineWeight(w.weight);
    plan->Qry_Walls().AddTail(std::move(window));
  }
  // Runs once all the windows are in the list and before anything is drawn.
  plan->Recalculate();

  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    // Puts the origin at the lower left corner. Together with the y extent of -1, a point at (40,
    // 40) lands on pixel (40, 260).
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    plan->Rira(sdc);
    // The image is compared after this block, so pending drawing has to reach it before the device
    // goes away.
    device->Flush();
  }
  // The last argument is a thousandth of the 126000 pixels, which is 126. The temporary tree must
  // live until this call is done, as the second path lies inside it.
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree.Root() / "windows.png",
                                       kWidth * kHeight / 1000));
}

}  // namespace
}  // namespace shapes_structures_wall_window_test
