// The records of the street regions and of the component collection: each kind read from
// hand-written bytes and stored back byte for byte, the loading factories' defaults, the undo
// snapshot (outline only) and the component flag word, which is not stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/RuntimeClass.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "StreetCompBytes.h"

namespace shapes_streets_st_comp_record_test {
namespace {

using street_comp_test::CompBytes;
using test::Bytes;

class StCompRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// The extra field of a lane or divider; -1 for none.
int ExtraField(const kSCRgn& region) {
  if (const auto* lane = dynamic_cast<const kSCLane*>(&region)) return lane->Qry_IsBikeLane();
  if (const auto* divider = dynamic_cast<const kSCDiv*>(&region)) return divider->Qry_DividerKind();
  return -1;
}

TEST_F(StCompRecord, EveryRegionKindLoadsAndStoresBackByteForByte) {
  const struct Case {
    const char* name;
    const char* className;
    int extra;  // -1: the kind has no extra field
    bool arc;
  } cases[] = {
      {"base region", "kSCRgn", -1, false},      {"travel lane", "kSCLane", 0, false},
      {"bike lane", "kSCLane", 1, false},        {"lane on an arc", "kSCLane", 0, true},
      {"shoulder", "kSCShldr", -1, false},       {"raised divider", "kSCDiv", 1, false},
      {"two-way left-turn", "kSCDiv", 2, false}, {"painted divider", "kSCDiv", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.className;
    CompBytes b;
    b.NewClass(name);
    // The kinds write their own schema byte before the region's.
    if (name != "kSCRgn") b.U8(1);
    b.RegionHead(9);
    if (c.arc) {
      b.ArcOutline(0, 60, 1000, 60);
    } else {
      b.LineOutline(0, 60, 1000, 60);
    }
    b.I32(120);
    if (c.extra >= 0) b.U8(static_cast<std::uint32_t>(c.extra));

    const std::unique_ptr<kSCRgn> region = test::ReadObjectRecord<kSCRgn>(b.bytes);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetRuntimeClass()->name, name);
    EXPECT_EQ(region->GetId(), 9);
    EXPECT_EQ(region->Qry_Width(), 120);
    EXPECT_EQ(ExtraField(*region), c.extra);
    const outlineFigure& figure = region->Qry_Outline().Qry_Figure();
    EXPECT_EQ(dynamic_cast<const olArc*>(&figure) != nullptr, c.arc);
    EXPECT_EQ(figure.Qry_StartPoint(), SPoint(0, 60));
    EXPECT_EQ(figure.Qry_EndPoint(), SPoint(1000, 60));
    EXPECT_EQ(test::WriteObjectRecord(*region), b.bytes);
  }
}

TEST_F(StCompRecord, TheFactoriesBuildWidthZeroOnTheDefaultSegment) {
  for (const char* name : {"kStComp", "kSCRgn", "kSCLane", "kSCShldr", "kSCDiv"}) {
    SCOPED_TRACE(name);
    const fw::RuntimeClass* cls = fw::FindRuntimeClass(name);
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->create, nullptr);
    std::unique_ptr<fw::Serializable> object(cls->create());
    EXPECT_EQ(object->GetRuntimeClass(), cls);
    EXPECT_EQ(cls->schema, 1);
    auto* region = dynamic_cast<kSCRgn*>(object.get());
    if (region == nullptr) continue;
    EXPECT_EQ(region->Qry_Width(), 0);
    EXPECT_EQ(ExtraField(*region) > 0, false);
    EXPECT_EQ(region->Qry_Outline().Qry_StartPoint(), SPoint(0, 0));
    EXPECT_EQ(region->Qry_Outline().Qry_EndPoint(), SPoint(100, 100));
  }
}

TEST_F(StCompRecord, TheComponentIsTheShapeRecordAndItsFlagWordIsNotStored) {
  kStComp component;
  component.SetId(4);
  component.SetFlag(kStComp::kFlagWordComponent, 3, true);
  EXPECT_EQ(test::StoreRecord(component), CompBytes().Shape(4).bytes);
  kStComp loaded;
  test::LoadRecord(loaded, CompBytes().Shape(4).bytes);
  EXPECT_EQ(loaded.Qry_Flag(kStComp::kFlagWordComponent, 0xFFFFFFFF), 0u);
}

TEST_F(StCompRecord, TheUndoSnapshotIsTheOutlineOnly) {
  kSCDiv divider(200, kSCDiv::kPainted);
  divider.Qry_Outline().SetFigure(std::make_unique<olLn>(SPoint(0, 10), SPoint(500, 10)));
  fw::MemoryArchiveStream out;
  {
    fw::Archive store(out, fw::Archive::Mode::kStore);
    divider.SerializeState(store);
    store.Close();
  }
  const Bytes snapshot = out.TakeData();
  EXPECT_EQ(snapshot, CompBytes().LineOutline(0, 10, 500, 10).bytes);

  kSCDiv restored(50, kSCDiv::kTwoWayLeftTurn);
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(snapshot)};
  fw::Archive load(in, fw::Archive::Mode::kLoad);
  restored.SerializeState(load);
  EXPECT_EQ(restored.Qry_Outline().Qry_EndPoint(), SPoint(500, 10));
  // Width and kind are not part of it.
  EXPECT_EQ(restored.Qry_Width(), 50);
  EXPECT_EQ(restored.Qry_DividerKind(), kSCDiv::kTwoWayLeftTurn);
}

TEST_F(StCompRecord, TheCollectionLoadsAndStoresBackByteForByte) {
  // A shoulder, a lane and a divider with ids 1, 2 and 5; the last id is 6. Entries: the
  // shoulder class 1 and object 2, the segment class 3 and object 4.
  CompBytes b;
  b.CollectionHead(3);
  b.NewClass("kSCShldr").U8(1).RegionHead(1).LineOutline(0, 100, 1000, 100).I32(40);
  b.NewClass("kSCLane").U8(1).RegionHead(2).U16(0x8003).U8(1).Point16(0, 0).Point16(1000, 0);
  b.I32(120).U8(0);
  b.NewClass("kSCDiv").U8(1).RegionHead(5).U16(0x8003).U8(1).Point16(0, -90).Point16(1000, -90);
  b.I32(60).U8(3);
  b.CollectionEnd(6);

  kStCompColl coll;
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive load(in, fw::Archive::Mode::kLoad);
  coll.SerializeMembers(load);
  ASSERT_EQ(coll.GetCount(), 3u);
  EXPECT_EQ(coll.Qry_LastId(), 6u);
  EXPECT_EQ(coll.Qry_TotalWidth(), 220);
  EXPECT_NE(dynamic_cast<kSCDiv*>(coll.FindComponent(5)), nullptr);

  fw::MemoryArchiveStream out;
  {
    fw::Archive store(out, fw::Archive::Mode::kStore);
    coll.SerializeMembers(store);
    store.Close();
  }
  EXPECT_EQ(out.TakeData(), b.bytes);
}

}  // namespace
}  // namespace shapes_streets_st_comp_record_test
