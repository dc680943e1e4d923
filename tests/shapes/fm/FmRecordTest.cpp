// The field-measurement records from hand-written bytes: measured points of schemas 1 and 2, a
// reference point, a station line with two stations, a triangulation marker and a network load
// and store back byte for byte; a station line's print flags follow the setting on load and a
// style without a line colour is repaired; clones keep every field and the shape's attributes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "model/shape/ShapeRecordBytes.h"
#include "model/style/ViColor.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/FMPt.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_fm_record_test {
namespace {

using test::Bytes;

// The base takes this struct as its template argument, so its field writers return FmBytes and
// LinedShape can stand in the middle of a chain of calls.
struct FmBytes : shape_test::ShapeRecordFields<FmBytes> {
  // A shape record of schema 5 with the flag word and a style head carrying a line node.
  FmBytes& LinedShape(std::int32_t id, std::uint32_t flags, std::int32_t lineColour) {
    U8(5).I32(id);
    // The flag word is optional: a byte 1 announces the 32-bit word, and a byte 0 stands alone
    // when no flag is set. Writing a zero word here would not match what the store produces.
    if (flags != 0) {
      U8(1).U32(flags);
    } else {
      U8(0);
    }
    U16(0);
    U8(2).U16(0).U8(2).U8(1).U8(0).Text16(u"");
    // Introducing a class inside the style uses up two archive numbers, one for the class and one
    // for its object. Class references written later in the same record have to count them.
    NewClass("ksLn").U8(2).U8(1).I32(lineColour).I16(0).U8(0).U16(0).U16(0).U16(0);
    return U8(2).U8(1).U8(0).Text16(u"").NoObject();
  }
};

class FmRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // Each test starts from an empty settings file, and the path is set before the settings object
    // is created.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
  }
  // Declared before the settings so that it is destroyed after them; the folder outlives the
  // object that was set up on its file.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(FmRecordTest, MeasuredPointsOfBothSchemasLoadAndStoreBack) {
  // Schema 2: a diagonal cross in a square at (300, -40).
  FmBytes two;
  // After the shape record come the mark kind 3, the outline kind 2 and the position in its short
  // form.
  two.NewClass("kFMPt", 1).U8(2).Shape(4).U8(3).U8(2).Point16(300, -40);
  auto point = test::ReadObjectRecord<kShape>(two.bytes);
  auto* fm = dynamic_cast<kFMPt*>(point.get());
  ASSERT_NE(fm, nullptr);
  EXPECT_EQ(fm->Position(), SPoint(300, -40));
  EXPECT_EQ(fm->MarkKind(), 3);
  EXPECT_EQ(fm->OutlineKind(), 2);
  EXPECT_EQ(fm->GetId(), 4);
  EXPECT_EQ(test::WriteObjectRecord(*fm), two.bytes);

  // Schema 1 has no kinds: an upright cross without an outline, stored back as schema 2.
  FmBytes one;
  // 70000 does not fit a signed 16-bit coordinate, so the position takes the wide form: a byte 0,
  // then two 32-bit values.
  one.NewClass("kFMPt", 1).U8(1).Shape(0).U8(0).I32(70000).I32(-5);
  // The assignment destroys the first point, so fm dangles until the next line sets it again.
  point = test::ReadObjectRecord<kShape>(one.bytes);
  fm = dynamic_cast<kFMPt*>(point.get());
  ASSERT_NE(fm, nullptr);
  EXPECT_EQ(fm->Position(), SPoint(70000, -5));
  EXPECT_EQ(fm->MarkKind(), 2);
  EXPECT_EQ(fm->OutlineKind(), 0);
  FmBytes stored;
  // The 2 after the shape record is the mark kind filled in on load, the first 0 is the missing
  // outline, and the second 0 opens the wide position.
  stored.NewClass("kFMPt", 1).U8(2).Shape(0).U8(2).U8(0).U8(0).I32(70000).I32(-5);
  EXPECT_EQ(test::WriteObjectRecord(*fm), stored.bytes);
  // A new point is an upright cross in a circle.
  const kFMPt fresh(SPoint(1, 2));
  EXPECT_EQ(fresh.MarkKind(), 2);
  EXPECT_EQ(fresh.OutlineKind(), 1);
}

TEST_F(FmRecordTest, AReferencePointLoadsWithItsTextsAndStoresBack) {
  FmBytes b;
  b.NewClass("kRefPt", 1)
      .U8(1)
      .Shape(2)
      .U8(2)
      .U8(1)
      .Text16(u"B")
      .Text16(u"hydrant")
      .Point16(-120, 450);
  auto shape = test::ReadObjectRecord<kShape>(b.bytes);
  auto* ref = dynamic_cast<kRefPt*>(shape.get());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->Name(), L"B");
  EXPECT_EQ(ref->Description(), L"hydrant");
  EXPECT_EQ(ref->Position(), SPoint(-120, 450));
  // No rectangle is among the record's fields, and a freshly loaded point reports an empty one.
  EXPECT_EQ(ref->MarkRect(), LRect{});
  EXPECT_EQ(test::WriteObjectRecord(*ref), b.bytes);
}

// A station line of schema 1 with letters E W N S, two stations and the given flags.
Bytes StationLineRecord(std::uint32_t shapeFlags, std::int32_t lineColour, std::uint8_t print) {
  FmBytes b;
  b.NewClass("kStationLn", 1).U8(1).LinedShape(7, shapeFlags, lineColour);
  // The order is letters, print byte, origin, the two angles, then the positive length before the
  // negative one.
  b.Raw("EWNS").U8(print).Point16(100, 200).F64(0.5).F64(0.25).I32(5500).I32(500).U16(100);
  b.Count(2);
  b.NewClass("kStationPt", 1).U8(1).I32(1200).I32(-300).Text16(u"1").Text16(u"tyre mark");
  // A second object of a known class names it by number with the high bit set. The line takes 1
  // and 2, its style's ksLn 3 and 4, so kStationPt is class 5 and the first station object 6.
  // Adding a class earlier in the record would shift this number.
  b.U16(0x8000 | 5).U8(1).I32(2400).I32(150).Text16(u"").Text16(u"glass");
  return b.bytes;
}

TEST_F(FmRecordTest, AStationLineWithTwoStationsLoadsAndStoresBack) {
  // Print bits set, as the setting 1 gives them.
  ASSERT_TRUE(setting::kInclFmMarkers.Set(1));
  const Bytes bytes = StationLineRecord(0, 0x00FF00, 0x06);
  auto shape = test::ReadObjectRecord<kShape>(bytes);
  auto* line = dynamic_cast<kStationLn*>(shape.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Origin(), SPoint(100, 200));
  EXPECT_EQ(line->Angle(), 0.5);
  EXPECT_EQ(line->Angle2(), 0.25);
  EXPECT_EQ(line->PositiveLength(), 5500);
  EXPECT_EQ(line->NegativeLength(), 500);
  EXPECT_EQ(line->Letters()[0], 'E');
  EXPECT_EQ(line->Letters()[3], 'S');
  ASSERT_EQ(line->Stations().size(), 2u);
  EXPECT_EQ(line->Stations()[0]->Station(), 1200);
  EXPECT_EQ(line->Stations()[0]->DisplayLabel(), L"1 - tyre mark");
  // With an empty label the description stands alone, without the dash.
  EXPECT_EQ(line->Stations()[1]->DisplayLabel(), L"glass");
  EXPECT_EQ(test::WriteObjectRecord(*line), bytes);
}

TEST_F(FmRecordTest, LoadingAStationLineTakesThePrintFlagsFromTheSettingAndRepairsItsStyle) {
  struct Case {
    const char* name;
    int setting;
    std::uint8_t stored;
    std::uint8_t loaded;
    bool hidden;
  };
  // Only the bits 0x06 follow the setting. In the last case 0x07 loses them and keeps 0x01, which
  // shows that the rest of the byte is left as stored.
  const Case cases[] = {
      {"setting 0 clears stored bits", 0, 0x06, 0x00, true},
      {"setting 1 sets both bits", 1, 0x00, 0x06, false},
      {"other bits stay", 0, 0x07, 0x01, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kInclFmMarkers.Set(c.setting));
    auto shape = test::ReadObjectRecord<kShape>(StationLineRecord(0, 0x00FF00, c.stored));
    auto* line = dynamic_cast<kStationLn*>(shape.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PrintFlags(), c.loaded);
    // The record is built with shape flags 0, so a suppress-print flag found here was set by
    // loading and not read from the bytes.
    EXPECT_EQ(line->Qry_Flag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint) != 0, c.hidden);
  }
  // A bare style (no line colour) becomes blue lines of width 0 on white.
  FmBytes bare;
  // Shape writes a plain shape record where LinedShape would add the line node, which leaves the
  // style without a line colour.
  bare.NewClass("kStationLn", 1).U8(1).Shape(3).Raw("NSWE").U8(0).Point16(0, 0).F64(0).F64(0);
  bare.I32(100).I32(100).U16(100).Count(0);
  auto shape = test::ReadObjectRecord<kShape>(bare.bytes);
  ASSERT_NE(shape, nullptr);
  viColor colour;
  ASSERT_TRUE(shape->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0xFF0000);
  EXPECT_EQ(shape->GetStyle().Qry_LineWeight(), 0);
  viColor fill;
  ASSERT_TRUE(shape->GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0xFFFFFF);
}

TEST_F(FmRecordTest, AMarkerStoresItsFlagWordBeforeTheShapeRecord) {
  for (const std::uint32_t flags : {0u, 1u}) {
    SCOPED_TRACE(flags);
    FmBytes b;
    b.NewClass("kMarkerTrPt", 1).U8(1);
    // The marker's own flag word follows the same optional form as the shape's, but stands ahead
    // of the shape record. Both forms are tried, since a misplaced word would shift every field
    // after it.
    if (flags != 0) {
      b.U8(1).U32(flags);
    } else {
      b.U8(0);
    }
    b.Shape(1).I32(1).I32(2).F64(2.7).F64(3.25).Text16(u"1").Text16(u"shoe");
    auto shape = test::ReadObjectRecord<kShape>(b.bytes);
    auto* marker = dynamic_cast<kMarkerTrPt*>(shape.get());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->MarkerFlags(), flags);
    // The query returns the masked bits, not a truth value. It can be compared with the whole word
    // because the left-side flag is bit 0, the only one used here.
    EXPECT_EQ(marker->Qry_Flag(kMarkerTrPt::kFlagWord, kMarkerTrPt::kFlagLeftSide), flags);
    // Exact comparison is sound: the distance is stored as a full 64-bit double, so 2.7 comes back
    // unchanged.
    EXPECT_EQ(marker->Distance1(), 2.7);
    EXPECT_EQ(marker->Description(), L"shoe");
    EXPECT_EQ(test::WriteObjectRecord(*marker), b.bytes);
  }
}

// A network of two reference points and a marker between them, 100 units per metre.
Bytes NetworkRecord() {
  FmBytes b;
  // The byte 1 announces the network's flag word, here 3, and the scale of 100 units per metre
  // follows.
  b.NewClass("kTriangNet", 1).U8(1).Shape(9).U8(1).U32(3).I32(100);
  // Reference points: class 3, objects 4 and 5.
  b.U8(1).Count(2);
  b.NewClass("kRefPt", 1).U8(1).Shape(1).U8(2).U8(1).Text16(u"A").Text16(u"").Point16(0, 0);
  // 0x8003 is the high bit plus class 3, so the second point reuses the class that the first one
  // introduced instead of naming it again.
  b.U16(0x8003).U8(1).Shape(2).U8(2).U8(1).Text16(u"B").Text16(u"pole").Point16(1000, 0);
  b.U32(2);
  // Markers: class 6, object 7.
  b.U8(1).Count(1);
  // The byte 0 means no flag word, so the marker is not on the left side. The integers 1 and 2 are
  // the ids of the reference points that the distances 6.0 and 8.0 are measured from.
  b.NewClass("kMarkerTrPt", 1).U8(1).U8(0).Shape(1).I32(1).I32(2).F64(6.0).F64(8.0);
  b.Text16(u"1").Text16(u"").U32(1);
  return b.bytes;
}

TEST_F(FmRecordTest, ANetworkLoadsItsCollectionsAndStoresBack) {
  const Bytes bytes = NetworkRecord();
  auto shape = test::ReadObjectRecord<kShape>(bytes);
  auto* net = dynamic_cast<kTriangNet*>(shape.get());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->NetFlags(), 3u);
  EXPECT_EQ(net->UnitsPerMetre(), 100);
  ASSERT_EQ(net->RefPts().GetCount(), 2u);
  ASSERT_EQ(net->Markers().GetCount(), 1u);
  // The argument is a shape id, not an index: 2 is the id in the second point's shape record.
  ASSERT_NE(net->FindRefPt(2), nullptr);
  EXPECT_EQ(net->FindRefPt(2)->Description(), L"pole");
  EXPECT_EQ(test::WriteObjectRecord(*net), bytes);
  // The marker 6 m from A and 8 m from B (10 m apart) lies at (360, -480), right of A to B.
  std::vector<kMarkerTrPt*> markers;
  net->CollectMarkers(markers);
  SPoint at;
  // In units the radii are 600 and 800 and the points are 1000 apart. The crossing lies (600² -
  // 800² + 1000²) / 2000 = 360 along the line and √(600² - 360²) = 480 beside it; the clear
  // left-side flag makes that -480.
  ASSERT_TRUE(markers[0]->Locate(*net, at));
  EXPECT_EQ(at, SPoint(360, -480));
}

TEST_F(FmRecordTest, TruncatedRecordsFailAsArchiveErrors) {
  const Bytes records[] = {NetworkRecord(), StationLineRecord(0, 0x00FF00, 6)};
  for (const Bytes& full : records) {
    // Lengths 1, 8, 15 and so on, staying below the full size, so at least the last byte is
    // missing from every cut.
    for (std::size_t size = 1; size < full.size(); size += 7) {
      // The stream reads through a span over this copy, so the copy has to be declared first and
      // outlive both stream and archive.
      const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
      fw::SpanArchiveStream stream{std::span<const std::uint8_t>(cut)};
      fw::Archive archive(stream, fw::Archive::Mode::kLoad);
      EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException) << size;
    }
  }
}

TEST_F(FmRecordTest, ClonesKeepTheirFieldsAndTheShapeAttributes) {
  kFMPt point(SPoint(10, 20));
  // Both kinds differ from the 2 and 1 of a new point, so a clone that merely built a fresh point
  // at the same position would be caught.
  point.SetKinds(3, 2);
  point.GetStyle().SetLineColorRgb(0x0000FF, 0);
  point.SetFlag(kShape::kFlagWordMain, kShape::kFlagPositionLocked, true);
  point.SetProperty(kShape::kPropName, L"P1");
  auto copy = point.Clone(nullptr);
  auto* fm = dynamic_cast<kFMPt*>(copy.get());
  ASSERT_NE(fm, nullptr);
  EXPECT_EQ(fm->Position(), SPoint(10, 20));
  EXPECT_EQ(fm->MarkKind(), 3);
  EXPECT_EQ(fm->OutlineKind(), 2);
  viColor colour;
  ASSERT_TRUE(fm->GetStyle().Qry_LineColor(colour));
  EXPECT_EQ(colour.Color, 0x0000FF);
  EXPECT_NE(fm->Qry_Flag(kShape::kFlagWordMain, kShape::kFlagPositionLocked), 0u);
  EXPECT_EQ(fm->Qry_Property(kShape::kPropName), L"P1");

  kRefPt ref(SPoint(5, 5));
  ref.SetName(L"C");
  ref.SetDescription(L"tree");
  ref.SetProperty(kShape::kPropName, L"R");
  // Replacing the copy destroys the cloned measured point, so fm must not be used from here on.
  copy = ref.Clone(nullptr);
  auto* refCopy = dynamic_cast<kRefPt*>(copy.get());
  ASSERT_NE(refCopy, nullptr);
  EXPECT_EQ(refCopy->Name(), L"C");
  EXPECT_EQ(refCopy->Description(), L"tree");
  EXPECT_EQ(refCopy->Qry_Property(kShape::kPropName), L"R");

  auto net = kTriangNet::NewForTool(kScale(kScale::kPaperInch, kScale::kRealMetre, 100.0, 100));
  net->SetProperty(kShape::kPropName, L"N");
  copy = net->Clone(nullptr);
  auto* netCopy = dynamic_cast<kTriangNet*>(copy.get());
  ASSERT_NE(netCopy, nullptr);
  // Comparing the two stored records covers the stored fields in one step, without a getter for
  // each.
  EXPECT_EQ(test::WriteObjectRecord(*netCopy), test::WriteObjectRecord(*net));
}

}  // namespace
}  // namespace shapes_fm_record_test
