// The chain of offset arcs: its stored record with none, one and two transitions, the outline
// built from the base chain, the end drags that make transitions, the grab that resets one,
// the reports, edits, texts and handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/ModelClasses.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_figure_polyoffsetarc_test {
namespace {

using test::Bytes;

constexpr double kRatio = olOffsetArc::kDefaultRatio;

struct ChainBytes : test::ByteFields<ChainBytes> {
  ChainBytes& Point(std::int32_t x, std::int32_t y) {
    return U8(1).I16(static_cast<std::int16_t>(x)).I16(static_cast<std::int16_t>(y));
  }
  // A straight arc's own record.
  ChainBytes& Straight(SPoint s, SPoint e) { return U8(2).Point(s.x, s.y).Point(e.x, e.y).U8(0); }
  // An offset arc's record over a straight base.
  ChainBytes& Transition(SPoint s, SPoint e, double offset, double ratio, double position) {
    return U8(1).Straight(s, e).F64(offset).F64(ratio).F64(position);
  }
  // The base chain's record: straight segments through the points; the first arc names its
  // class, the others refer to it.
  ChainBytes& Chain(const std::vector<SPoint>& points, std::uint16_t arcClassIndex) {
    U8(1).Count(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (i == 0) {
        NewClass("olArc");
      } else {
        U16(0x8000u | arcClassIndex);
      }
      Straight(points[i], points[i + 1]);
    }
    return *this;
  }
};

std::unique_ptr<outlineFigure> ReadFigure(const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  auto figure = archive.ReadObjectAs<outlineFigure>();
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  return figure;
}

Bytes WriteFigure(const outlineFigure& figure) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&figure);
    archive.Close();
  }
  return stream.TakeData();
}

// The class indexes of the records below: the figure's class 1 (object 2), the offset arc's
// class 3 when a transition is present.
Bytes NoTransitions() {
  ChainBytes b;
  b.NewClass("olPolyOffsetArc").U8(1).NoObject().NoObject();
  b.Chain({{0, 0}, {1000, 0}, {1000, 1000}}, 3);
  return b.bytes;
}

// A start transition of offset 100 dragged from the start: its base lies 100 to the right of
// the first segment, so the path ends on the segment's end.
Bytes StartTransition() {
  ChainBytes b;
  b.NewClass("olPolyOffsetArc").U8(1);
  b.NewClass("olOffsetArc").Transition({0, -100}, {3000, -100}, 100.0, kRatio, 0.66);
  b.NoObject().F64(-100.0);
  b.Chain({{0, 0}, {3000, 0}, {3000, 2000}}, 5);
  return b.bytes;
}

// Both transitions on a chain of three: the start one of offset -80 (its base 80 to the left),
// the end one of offset 150 dragged from the end (its base 150 to the left of the last segment,
// which runs toward -x).
Bytes TwoTransitions() {
  ChainBytes b;
  b.NewClass("olPolyOffsetArc").U8(1);
  b.NewClass("olOffsetArc").Transition({0, 80}, {3000, 80}, -80.0, 2.0, 0.66);
  b.U16(0x8003).Transition({3000, 1850}, {0, 1850}, 150.0, kRatio, 0.5);
  b.F64(80.0).F64(150.0);
  b.Chain({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}, 6);
  return b.bytes;
}

std::unique_ptr<olPolyOffsetArc> Load(const Bytes& bytes) {
  auto figure = ReadFigure(bytes);
  auto* chain = dynamic_cast<olPolyOffsetArc*>(figure.get());
  if (chain == nullptr) return nullptr;
  static_cast<void>(figure.release());
  return std::unique_ptr<olPolyOffsetArc>(chain);
}

// Straight segments through the points.
olPolyArc PolyArc(const std::vector<SPoint>& points) {
  SPointArray array;
  for (const SPoint& p : points) array.Add(p);
  return olPolyArc(array);
}

// A chain of straight segments through the points, no transitions.
olPolyOffsetArc ChainThrough(const std::vector<SPoint>& points) {
  olPolyOffsetArc figure;
  figure.AssignFrom(PolyArc(points));
  return figure;
}

void Drag(olPolyOffsetArc& figure, const SPoint& point, int kind, int index = 0) {
  std::int32_t e1 = 0;
  std::int32_t e2 = 0;
  figure.MoveHandle(point, kind, index, 0.0, e1, e2);
}

class PolyOffsetArcRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

// ---- Stored record ----

struct RecordCase {
  const char* name;
  Bytes (*bytes)();
  bool start;
  bool end;
  int outlineSegments;
  SPoint outlineStart;
  SPoint outlineEnd;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class PolyOffsetArcRecords : public ::testing::TestWithParam<RecordCase> {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_P(PolyOffsetArcRecords, LoadsRebuildsAndStoresBackByteForByte) {
  const RecordCase& c = GetParam();
  const Bytes bytes = c.bytes();
  const auto figure = Load(bytes);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Qry_StartTransition() != nullptr, c.start);
  EXPECT_EQ(figure->Qry_EndTransition() != nullptr, c.end);
  EXPECT_EQ(figure->Qry_Outline().Qry_SegmentCount(), c.outlineSegments);
  EXPECT_EQ(figure->Qry_StartPoint(), c.outlineStart);
  EXPECT_EQ(figure->Qry_EndPoint(), c.outlineEnd);
  EXPECT_EQ(WriteFigure(*figure), bytes);
  // A copy and a clone store the same record.
  const olPolyOffsetArc copy(*figure);
  EXPECT_EQ(WriteFigure(copy), bytes);
  const auto clone = figure->Clone();
  EXPECT_EQ(WriteFigure(dynamic_cast<const olPolyOffsetArc&>(*clone)), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolyOffsetArcRecords,
    ::testing::Values(RecordCase{"None", NoTransitions, false, false, 2, {0, 0}, {1000, 1000}},
                      // The start transition's four pieces, then the second segment.
                      RecordCase{"Start", StartTransition, true, false, 5, {0, -200}, {3000, 2000}},
                      // Four pieces, the middle segment, four pieces.
                      RecordCase{"Both", TwoTransitions, true, true, 9, {0, 160}, {0, 1700}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolyOffsetArcRecord, TheStartPathEndsWhereTheNextSegmentStarts) {
  const auto figure = Load(StartTransition());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Qry_Outline().Qry_Vertex(4), SPoint(3000, 0));
  EXPECT_DOUBLE_EQ(figure->Qry_StartOffset(), -100.0);
}

TEST_F(PolyOffsetArcRecord, SchemaByteIsNotExaminedAndLoadingReplacesTheTransitions) {
  Bytes bytes = StartTransition();
  // The schema byte follows the class name.
  const std::size_t schemaAt = 6 + std::string("olPolyOffsetArc").size();
  ASSERT_EQ(bytes[schemaAt], 1u);
  bytes[schemaAt] = 9;
  const auto figure = Load(bytes);
  ASSERT_NE(figure, nullptr);
  EXPECT_NE(figure->Qry_StartTransition(), nullptr);
  EXPECT_EQ(WriteFigure(*figure), StartTransition());

  // Reading the record without transitions into it drops them.
  ChainBytes none;
  none.U8(1).NoObject().NoObject().Chain({{0, 0}, {1000, 0}, {1000, 1000}}, 1);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(none.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  figure->Serialize(archive);
  EXPECT_EQ(figure->Qry_StartTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure->Qry_StartOffset(), 0.0);
  EXPECT_EQ(figure->Qry_Outline().Qry_SegmentCount(), 2);
}

TEST_F(PolyOffsetArcRecord, TruncatedRecordThrows) {
  const Bytes bytes = TwoTransitions();
  for (const std::size_t cut :
       {std::size_t{21}, std::size_t{22}, std::size_t{40}, std::size_t{100}, bytes.size() - 1}) {
    const Bytes head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(head)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(static_cast<void>(archive.ReadObjectAs<outlineFigure>()), fw::ArchiveException)
        << cut;
  }
}

// A transition that the segment clears is stored over the segment itself, with no side
// offset: a second load changes nothing.
TEST_F(PolyOffsetArcRecord, ATransitionClearedByItsSegmentStoresBackStable) {
  ChainBytes b;
  b.NewClass("olPolyOffsetArc").U8(1);
  // Offset 20 with ratio 1000 needs a chord of 80000: reduced under 10 on the 3000 segment.
  b.NewClass("olOffsetArc").Transition({0, 500}, {3000, 500}, 20.0, 1000.0, 0.5);
  b.NoObject().F64(-20.0);
  b.Chain({{0, 0}, {3000, 0}, {3000, 2000}}, 5);
  const auto first = Load(b.bytes);
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->Qry_StartOffset(), 0.0);
  const Bytes stored = WriteFigure(*first);
  const auto second = Load(stored);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WriteFigure(*second), stored);
}

Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// A record the fuzz target found: the end transition is laid over its last segment (an undrawn
// arc of huge radius) moved by a side offset past the int range; the curved base it gets is
// measured with a T over half its length before it is straightened. The crossing's position
// used to flip to 1 - position at every read.
TEST_F(PolyOffsetArcRecord, FoundTransitionOverAHugeUndrawnArcStoresBackStable) {
  const Bytes found = FromHex(
      "ffff01000f006f6c506f6c794f666673657441726301ffff01000b006f6c4f66"
      "6673657441726301020100009cff01b8ed9cff0000000000000059404de17a14"
      "ae47f53f1f85eb51b81ee53f0380010201b80b7e070100003a07000000000000"
      "c0624048e17a14ae47f53f000000000000e03f00000000000001000006000000"
      "c06266660300ffff010005006f6c41726302010000000001b80b000000068002"
      "01380b000001b8d0070b01010000e803580c000006800201b80bd00701ffff01"
      "000b006f6c4f666673657441726301");
  const auto first = Load(found);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Qry_EndTransition(), nullptr);
  EXPECT_DOUBLE_EQ(first->Qry_EndTransition()->Qry_Position(), 0.5);
  const Bytes stored = WriteFigure(*first);
  const auto second = Load(stored);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WriteFigure(*second), stored);
}

// ---- Drags ----

TEST(PolyOffsetArcDrag, EndOfAOneSegmentChainMakesAStartTransition) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}});
  Drag(figure, {3000, 300}, olPolyOffsetArc::kEndHandle);
  ASSERT_NE(figure.Qry_StartTransition(), nullptr);
  EXPECT_EQ(figure.Qry_EndTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_StartTransition()->Qry_Position(), 0.33);
  EXPECT_DOUBLE_EQ(figure.Qry_StartTransition()->Qry_Offset(), 150.0);
  EXPECT_DOUBLE_EQ(figure.Qry_StartOffset(), 150.0);
  EXPECT_EQ(figure.Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(figure.Qry_EndPoint(), SPoint(3000, 300));
  // Lying at the end of the one segment, the transition is reported as the end pair.
  double so = -1, sp = -1, eo = -1, ep = -1;
  EXPECT_TRUE(figure.Qry_OffsetTransitions(so, sp, eo, ep));
  EXPECT_DOUBLE_EQ(so, 0.0);
  EXPECT_DOUBLE_EQ(sp, 0.0);
  EXPECT_DOUBLE_EQ(eo, 150.0);
  EXPECT_DOUBLE_EQ(ep, 3000 * 0.33);
}

TEST(PolyOffsetArcDrag, EndsOfALongerChain) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}, {3000, 3000}});
  // The start dragged 200 to the right: the path keeps the first segment's end.
  Drag(figure, {0, -200}, olPolyOffsetArc::kStartHandle);
  ASSERT_NE(figure.Qry_StartTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_StartTransition()->Qry_Position(), 0.66);
  EXPECT_DOUBLE_EQ(figure.Qry_StartTransition()->Qry_Offset(), 100.0);
  EXPECT_DOUBLE_EQ(figure.Qry_StartOffset(), -100.0);
  EXPECT_EQ(figure.Qry_StartPoint(), SPoint(0, -200));
  EXPECT_EQ(figure.Qry_Outline().Qry_Vertex(4), SPoint(3000, 0));
  // The end dragged 200 to the left of the last segment (toward -x).
  Drag(figure, {2800, 3000}, olPolyOffsetArc::kEndHandle);
  ASSERT_NE(figure.Qry_EndTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_EndTransition()->Qry_Position(), 0.5);
  EXPECT_DOUBLE_EQ(figure.Qry_EndOffset(), 100.0);
  EXPECT_EQ(figure.Qry_EndPoint(), SPoint(2800, 3000));
  double so = 0, sp = 0, eo = 0, ep = 0;
  EXPECT_TRUE(figure.Qry_OffsetTransitions(so, sp, eo, ep));
  EXPECT_DOUBLE_EQ(so, 100.0);
  EXPECT_DOUBLE_EQ(sp, 3000 * 0.66);
  EXPECT_DOUBLE_EQ(eo, 100.0);
  EXPECT_DOUBLE_EQ(ep, 6000 - 3000 * 0.5);
  // The crossings move their transitions along their segments.
  const SPoint crossing = figure.Qry_StartTransition()->Qry_CrossingPoint();
  int kind = 0;
  int index = 0;
  ASSERT_TRUE(figure.Qry_HandleRole2(crossing, kind, index));
  EXPECT_EQ(kind, olPolyOffsetArc::kCrossingHandle);
  EXPECT_EQ(index, olPolyOffsetArc::kStartTransitionIndex);
  Drag(figure, {1500, 0}, kind, index);
  EXPECT_NEAR(figure.Qry_StartTransition()->Qry_Position(), 0.5, 0.01);
}

TEST(PolyOffsetArcDrag, NothingMovesOnAnEmptyChain) {
  olPolyOffsetArc figure;
  Drag(figure, {100, 100}, olPolyOffsetArc::kStartHandle);
  EXPECT_EQ(figure.Qry_StartTransition(), nullptr);
  EXPECT_EQ(figure.Qry_Outline().Qry_SegmentCount(), 0);
  EXPECT_EQ(figure.Qry_Base(), &figure);
  double so = 0, sp = 0, eo = 0, ep = 0;
  EXPECT_FALSE(figure.Qry_OffsetTransitions(so, sp, eo, ep));
}

TEST(PolyOffsetArcDrag, DragEndDropsTransitionsWithoutOffset) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}, {3000, 3000}});
  // Grabbed and let go on the chain: a transition of offset 0.
  Drag(figure, {10, 0}, olPolyOffsetArc::kStartHandle);
  ASSERT_NE(figure.Qry_StartTransition(), nullptr);
  EXPECT_TRUE(figure.Qry_HasOffset());
  figure.Ntfy_dragEnd();
  EXPECT_EQ(figure.Qry_StartTransition(), nullptr);
  EXPECT_FALSE(figure.Qry_HasOffset());
  EXPECT_EQ(figure.Qry_Outline().Qry_SegmentCount(), 2);
}

TEST(PolyOffsetArcDrag, GrabbingTheStartResetsATransitionMadeAtTheEnd) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}});
  Drag(figure, {3000, 300}, olPolyOffsetArc::kEndHandle);
  int kind = 0;
  int index = 0;
  ASSERT_TRUE(figure.Qry_HandleRole2(SPoint(0, 0), kind, index));
  EXPECT_EQ(kind, olPolyOffsetArc::kStartHandle);
  ASSERT_NE(figure.Qry_StartTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_StartTransition()->Qry_Offset(), 0.0);
  EXPECT_EQ(figure.Qry_StartTransition()->Qry_BaseArc().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(figure.Qry_StartTransition()->Qry_BaseArc().Qry_EndPoint(), SPoint(3000, 0));
}

// ---- Edits ----

TEST_F(PolyOffsetArcRecord, ScalingByTwoDoublesBothSideOffsets) {
  const auto figure = Load(TwoTransitions());
  ASSERT_NE(figure, nullptr);
  figure->Scale(2.0);
  EXPECT_DOUBLE_EQ(figure->Qry_StartOffset(), 160.0);
  EXPECT_DOUBLE_EQ(figure->Qry_EndOffset(), 300.0);
  EXPECT_EQ(figure->Qry_Chain().Qry_EndPoint(), SPoint(0, 4000));
  EXPECT_EQ(figure->Qry_StartPoint(), SPoint(0, 320));
}

TEST_F(PolyOffsetArcRecord, OffsetMovesEverythingWithoutARebuild) {
  const auto figure = Load(TwoTransitions());
  ASSERT_NE(figure, nullptr);
  figure->Offset(10, -20);
  EXPECT_EQ(figure->Qry_StartPoint(), SPoint(10, 140));
  EXPECT_EQ(figure->Qry_EndPoint(), SPoint(10, 1680));
  EXPECT_EQ(figure->Qry_StartTransition()->Qry_BaseArc().Qry_StartPoint(), SPoint(10, 60));
  const Bytes moved = WriteFigure(*figure);
  figure->Rebuild();
  EXPECT_EQ(WriteFigure(*figure), moved);
}

TEST_F(PolyOffsetArcRecord, ClearOffsetBelowDropsTheSmallerTransition) {
  const auto figure = Load(TwoTransitions());
  ASSERT_NE(figure, nullptr);
  figure->ClearOffsetBelow(100.0);
  EXPECT_EQ(figure->Qry_StartTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure->Qry_StartOffset(), 0.0);
  ASSERT_NE(figure->Qry_EndTransition(), nullptr);
  EXPECT_EQ(figure->Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(figure->Qry_Outline().Qry_SegmentCount(), 6);
}

TEST_F(PolyOffsetArcRecord, ALongerChainMovesALoneStartTransitionToTheEnd) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}});
  Drag(figure, {3000, 300}, olPolyOffsetArc::kEndHandle);
  ASSERT_EQ(figure.Qry_StartPoint(), figure.Qry_Chain().Qry_StartPoint());
  figure.AssignFrom(PolyArc({{0, 0}, {3000, 0}, {3000, 3000}}));
  EXPECT_EQ(figure.Qry_StartTransition(), nullptr);
  ASSERT_NE(figure.Qry_EndTransition(), nullptr);
  EXPECT_DOUBLE_EQ(figure.Qry_EndOffset(), 150.0);
  EXPECT_DOUBLE_EQ(figure.Qry_StartOffset(), 0.0);
  EXPECT_EQ(figure.Qry_Chain().Qry_SegmentCount(), 2);
  EXPECT_EQ(figure.Qry_StartPoint(), SPoint(0, 0));

  // A start transition dragged from the start stays where it is.
  olPolyOffsetArc shifted = ChainThrough({{0, 0}, {3000, 0}});
  Drag(shifted, {0, -200}, olPolyOffsetArc::kStartHandle);
  ASSERT_NE(shifted.Qry_StartPoint(), shifted.Qry_Chain().Qry_StartPoint());
  shifted.AssignFrom(PolyArc({{0, 0}, {3000, 0}, {3000, 3000}}));
  EXPECT_NE(shifted.Qry_StartTransition(), nullptr);
  EXPECT_EQ(shifted.Qry_EndTransition(), nullptr);
}

TEST(PolyOffsetArcEdit, OtherOutlinesGiveOneArcAndAOneSegmentChainNoEndTransition) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}, {3000, 3000}});
  Drag(figure, {2800, 3000}, olPolyOffsetArc::kEndHandle);
  ASSERT_NE(figure.Qry_EndTransition(), nullptr);
  figure.AssignFrom(olArc(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 250)));
  EXPECT_EQ(figure.Qry_EndTransition(), nullptr);
  ASSERT_EQ(figure.Qry_Chain().Qry_SegmentCount(), 1);
  EXPECT_EQ(figure.Qry_Chain().Qry_Segment(0).Qry_Radius(), 625);
  EXPECT_EQ(figure.Qry_Base(), &figure.Qry_Outline().Qry_Segment(0));
}

// ---- Texts, tags and handles ----

struct SizeTextCase {
  const char* name;
  Bytes (*bytes)();
  std::vector<int> values;
};

void PrintTo(const SizeTextCase& c, std::ostream* os) { *os << c.name; }

class PolyOffsetArcSizeText : public ::testing::TestWithParam<SizeTextCase> {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_P(PolyOffsetArcSizeText, TwiceTheSideOffsetsNumberedWhenBoth) {
  const SizeTextCase& c = GetParam();
  const auto figure = Load(c.bytes());
  ASSERT_NE(figure, nullptr);
  const kScale scale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);
  std::wostringstream text;
  figure->WriteSizeText(text, scale);
  std::wstring expected;
  if (c.values.size() == 1) expected = L"Offset: " + scale.FormatLuForUser(c.values[0]);
  if (c.values.size() == 2) {
    expected = L"Offset 1: " + scale.FormatLuForUser(c.values[0]) + L"  Offset 2: " +
               scale.FormatLuForUser(c.values[1]);
  }
  EXPECT_EQ(text.str(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolyOffsetArcSizeText,
                         ::testing::Values(SizeTextCase{"None", NoTransitions, {}},
                                           SizeTextCase{"One", StartTransition, {200}},
                                           SizeTextCase{"Both", TwoTransitions, {160, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolyOffsetArcTexts, TagsIdsAndNoEdits) {
  olPolyOffsetArc figure = ChainThrough({{0, 0}, {3000, 0}, {3000, 3000}});
  EXPECT_EQ(figure.Qry_ClassTag(), L"polyoffsetarc");
  EXPECT_EQ(figure.Qry_SegmentTag(), L"");
  EXPECT_EQ(figure.Qry_NameId(), 5422);
  EXPECT_EQ(figure.Qry_ToolMessageId(), 0);
  EXPECT_EQ(figure.Qry_Cursor(), 4287);
  EXPECT_EQ(figure.NewTrimmed(10.0, 10.0), nullptr);
  EXPECT_FALSE(figure.EditPointAt(SPoint(0, 0)));
  EXPECT_EQ(figure.Qry_Base(), &figure.Qry_Outline());
  EXPECT_DOUBLE_EQ(figure.Qry_Length(), 6000.0);
}

class PolyOffsetArcHandles : public test::SDCImageFixture {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(PolyOffsetArcHandles, EndArrowsEachFollowedByItsTransitionsHandles) {
  SDC& dc = MakeSdc(500, 500, 10);
  const auto figure = Load(TwoTransitions());
  ASSERT_NE(figure, nullptr);
  HandleList plain;
  figure->BuildHandles(dc, plain);
  EXPECT_TRUE(plain.empty());
  HandleList handles;
  figure->BuildHandles2(dc, handles);
  ASSERT_EQ(handles.size(), 8u);
  const auto* start = dynamic_cast<const CArrowHandlePoint*>(handles[0].get());
  const auto* end = dynamic_cast<const CArrowHandlePoint*>(handles[4].get());
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->position, SPoint(0, 160));
  EXPECT_NEAR(start->angle, std::numbers::pi / 2, 1e-7);
  EXPECT_EQ(start->cursorId, 4000u);
  EXPECT_EQ(start->roleFlags, 3u);
  EXPECT_EQ(handles[1]->position, figure->Qry_StartTransition()->Qry_CrossingPoint());
  EXPECT_EQ(end->position, SPoint(0, 1700));
  // The last segment runs toward -x: its perpendicular points down.
  EXPECT_NEAR(end->angle, 3 * std::numbers::pi / 2, 1e-7);
  EXPECT_EQ(handles[5]->position, figure->Qry_EndTransition()->Qry_CrossingPoint());

  struct RoleCase {
    SPoint point;
    bool found;
    int kind;
    int index;
  };
  const RoleCase roles[] = {
      {{0, 160}, true, 7, 0},
      {{0, 1700}, true, 8, 0},
      {figure->Qry_StartTransition()->Qry_CrossingPoint(), true, 9, 1},
      {figure->Qry_EndTransition()->Qry_CrossingPoint(), true, 9, 2},
      {{1234, 567}, false, 0, 0},
  };
  for (const RoleCase& c : roles) {
    int kind = 0;
    int index = 0;
    double angle = 0.0;
    EXPECT_EQ(figure->Qry_HandleRole(c.point, kind, index, angle), c.found) << c.point.x;
    if (!c.found) continue;
    EXPECT_EQ(kind, c.kind) << c.point.x;
    EXPECT_EQ(index, c.index) << c.point.x;
  }
}

}  // namespace
}  // namespace model_figure_polyoffsetarc_test
