// The curb return's record byte for byte: records that load and store back unchanged (an apex on
// the chord among them), a reversed record whose ends the orientation rule swaps once, the
// record through the class registry, the geometry-only state snapshot and truncated records.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "StreetRecordBytes.h"

namespace shapes_streets_crb_ret_record_test {
namespace {

using street_record_test::StreetBytes;
using test::Bytes;

struct Side {
  SPoint tangent;
  double corner;
  double tangentLength;
  double setback;
  std::int32_t street;
  std::int32_t border;
};

void Point(StreetBytes& b, const SPoint& p) {
  const bool small = p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
  if (small) {
    b.Point16(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
  } else {
    b.U8(0).I32(p.x).I32(p.y);
  }
}

// Schema 1, the shape record (id 9, the surface kind), the geometry block and the ids.
Bytes Record(const SPoint& apex, const Side& a, const Side& b) {
  StreetBytes bytes;
  bytes.U8(1).ShapeWith(9, {{5901, u"10"}});
  Point(bytes, apex);
  Point(bytes, a.tangent);
  Point(bytes, b.tangent);
  bytes.F64(a.corner).F64(b.corner).F64(a.tangentLength).F64(b.tangentLength);
  bytes.F64(a.setback).F64(b.setback);
  bytes.I32(a.street).I32(a.border).I32(b.street).I32(b.border);
  return bytes.bytes;
}

class CrbRetRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

const Side kHorizontal{SPoint(100, 0), 1000.0, 1100.0, 100.0, 3, 31};
const Side kVertical{SPoint(0, 100), 2000.0, 2100.0, 100.0, 4, 42};

TEST_F(CrbRetRecord, RecordsThatKeepTheirOrderStoreBackByteForByte) {
  const struct Case {
    const char* name;
    SPoint apex;
    Side a;
    Side b;
  } cases[] = {
      {"apex left of the chord", SPoint(0, 0), kHorizontal, kVertical},
      // An apex on the chord keeps its order: the record does not change with every save.
      {"apex on the chord", SPoint(50, 50), kHorizontal, kVertical},
      {"apex on the chord, ends given the other way", SPoint(50, 50), kVertical, kHorizontal},
      {"points of 32 bits", SPoint(-100000, 40000),
       Side{SPoint(-99000, 40000), -5.5, 994.5, 1000.0, 1, 12},
       Side{SPoint(-100000, 41000), 1.0e9, 1.0e9 + 1000.0, 1000.0, 2, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes record = Record(c.apex, c.a, c.b);
    kCrbRet corner;
    test::LoadRecord(corner, record);
    EXPECT_EQ(corner.GetId(), 9);
    EXPECT_EQ(corner.Qry_Apex(), c.apex);
    EXPECT_EQ(corner.Qry_End(kCrbRet::kSideA).tangent, c.a.tangent);
    EXPECT_EQ(corner.Qry_End(kCrbRet::kSideA).cornerLength, c.a.corner);
    EXPECT_EQ(corner.Qry_End(kCrbRet::kSideB).tangentLength, c.b.tangentLength);
    EXPECT_EQ(corner.Qry_End(kCrbRet::kSideB).border, c.b.border);
    // Not stored: the centre waits for the borders, the trace for drawing.
    EXPECT_EQ(corner.Qry_Centre(), c.apex);
    EXPECT_FALSE(corner.Qry_IsArc());
    EXPECT_EQ(corner.Qry_Trace().stale, 1);
    EXPECT_EQ(test::StoreRecord(corner), record);
    // And once more, as every later save does.
    kCrbRet again;
    test::LoadRecord(again, test::StoreRecord(corner));
    EXPECT_EQ(test::StoreRecord(again), record);
  }
}

TEST_F(CrbRetRecord, AReversedRecordIsSwappedOnceWhenLoaded) {
  // The apex lies right of the chord from the vertical border's tangent to the horizontal one's.
  const Bytes reversed = Record(SPoint(0, 0), kVertical, kHorizontal);
  const Bytes oriented = Record(SPoint(0, 0), kHorizontal, kVertical);
  kCrbRet corner;
  test::LoadRecord(corner, reversed);
  EXPECT_EQ(corner.Qry_End(kCrbRet::kSideA).street, kHorizontal.street);
  EXPECT_EQ(test::StoreRecord(corner), oriented);
  kCrbRet again;
  test::LoadRecord(again, oriented);
  EXPECT_EQ(test::StoreRecord(again), oriented);
}

TEST_F(CrbRetRecord, TheClassRegistryMakesCurbReturns) {
  StreetBytes head;
  head.NewClass("kCrbRet");
  Bytes record = head.bytes;
  const Bytes body = Record(SPoint(0, 0), kHorizontal, kVertical);
  record.insert(record.end(), body.begin(), body.end());
  const std::unique_ptr<kShape> loaded = test::ReadObjectRecord<kShape>(record);
  auto* corner = dynamic_cast<kCrbRet*>(loaded.get());
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->Qry_Property(kCrbRet::kPropSurfaceKind), L"10");
  EXPECT_EQ(test::WriteObjectRecord(*corner), record);
}

TEST_F(CrbRetRecord, TheStateSnapshotIsTheGeometryAlone) {
  kCrbRet corner;
  test::LoadRecord(corner, Record(SPoint(0, 0), kHorizontal, kVertical));
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(corner);
  ASSERT_NE(state, nullptr);
  // Apex, two tangent points of five bytes each and six doubles.
  EXPECT_EQ(state->size(), 3u * 5u + 6u * 8u);
  const Bytes before = test::StoreRecord(corner);
  corner.Offset(70, -30);
  corner.Scale(3.0);
  corner.RestoreState(state.get());
  EXPECT_EQ(test::StoreRecord(corner), before);
}

TEST_F(CrbRetRecord, TruncatedRecordsThrow) {
  const Bytes record = Record(SPoint(0, 0), kHorizontal, kVertical);
  for (std::size_t cut : {1u, 4u, 20u}) {
    SCOPED_TRACE(cut);
    Bytes shorter(record.begin(), record.end() - static_cast<std::ptrdiff_t>(cut));
    kCrbRet corner;
    EXPECT_THROW(test::LoadRecord(corner, shorter), fw::ArchiveException);
  }
}

}  // namespace
}  // namespace shapes_streets_crb_ret_record_test
