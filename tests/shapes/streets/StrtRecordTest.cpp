// The street's record byte for byte over each profile kind, the properties loading fills in, and
// the profile-only state snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/Strt.h"
#include "support/ObjectRecord.h"

#include "StreetRecordBytes.h"

namespace shapes_streets_strt_record_test {
namespace {

using street_record_test::StreetBytes;
using street_record_test::StreetHead;
using test::Bytes;

// Writes street records by hand as bytes, loads them into a kStrt and compares what the street
// stores with the same bytes. Cases supplies one record for each of four profile kinds, and Body
// appends the parts that follow the record's head. The line record comes first in that list, and
// the tests on filled-in properties and on the state snapshot take it with front(), so its place
// and its head's arguments matter to them too. A further test spells out a fuller street with a
// shifted stripe, a name and a crossing.
class StrtRecord : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Stripe, lane, stripe after the head; each part writes its figure's object record.
void Body(StreetBytes& b, const std::function<void(StreetBytes&)>& profile,
          const std::function<void(StreetBytes&)>& left,
          const std::function<void(StreetBytes&)>& middle,
          const std::function<void(StreetBytes&)>& right, SPoint leftStart, SPoint rightStart,
          SPoint leftEnd, SPoint rightEnd) {
  // Body only appends, so the caller must already have put the head into b. The profile comes
  // before the collection of parts.
  profile(b);
  // The count here and the one at CollectionEnd must both match the three parts written between
  // them, whose ids run 1, 2, 3.
  b.CollectionHead(3);
  b.StripeHead(1);
  left(b);
  b.StripeTail();
  b.LaneHead(2);
  middle(b);
  b.LaneTail(100);
  b.StripeHead(3);
  right(b);
  b.StripeTail();
  b.CollectionEnd(3);
  auto point = [&](SPoint p) {
    // Coordinates are narrowed to 16 bits, so a point beyond -32768 to 32767 would not keep its
    // value.
    b.Point16(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
  };
  // The two ends of the street follow the parts, each as a flag byte and the left and right edge
  // points. For the line street the first is (0, 50) to (0, -50).
  b.U8(1);
  point(leftStart);
  point(rightStart);
  b.U8(1);
  point(leftEnd);
  point(rightEnd);
  b.I32(100);
}

// The name labels a failure, and profileClass is the runtime class name expected of the loaded
// profile.
struct Case {
  const char* name;
  const char* profileClass;
  Bytes bytes;
};

std::vector<Case> Cases() {
  std::vector<Case> out;
  {
    StreetBytes b = StreetHead(7, u"10");
    // The lane is 100 wide and centred on the profile, so the edge stripes lie 50 to either side,
    // at y = 50 and y = -50. The profile is an olLn, yet the parts are stored as straight olArc
    // figures.
    Body(
        b, [](StreetBytes& s) { s.Object("olLn").Segment(0, 0, 1000, 0); },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, 50, 1000, 50); },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, 0, 1000, 0); },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, -50, 1000, -50); }, SPoint(0, 50),
        SPoint(0, -50), SPoint(1000, 50), SPoint(1000, -50));
    out.push_back({"line", "olLn", b.bytes});
  }
  {
    // Clockwise over the top about (1000, -750): radii 1300, 1250 and 1200.
    StreetBytes b = StreetHead(8, u"20");
    // The end points follow from the radii: the start lies from the centre in direction (-0.8,
    // 0.6), so 1250 gives (0, 0), 1300 gives (-40, 30) and 1200 gives (40, -30).
    Body(
        b, [](StreetBytes& s) { s.Object("olArc").Curved(0, 0, 2000, 0, 1, 1000, -750, 1250); },
        [](StreetBytes& s) { s.Object("olArc").Curved(-40, 30, 2040, 30, 1, 1000, -750, 1300); },
        [](StreetBytes& s) { s.Object("olArc").Curved(0, 0, 2000, 0, 1, 1000, -750, 1250); },
        [](StreetBytes& s) { s.Object("olArc").Curved(40, -30, 1960, -30, 1, 1000, -750, 1200); },
        SPoint(-40, 30), SPoint(40, -30), SPoint(2040, 30), SPoint(1960, -30));
    out.push_back({"arc", "olArc", b.bytes});
  }
  {
    StreetBytes b = StreetHead(9, u"30");
    // The profile has an offset of 45, but the parts are plain straight arcs over the whole 2000
    // and must come back exactly as stored.
    Body(
        b,
        [](StreetBytes& s) {
          s.Object("olOffsetArc").U8(1).Straight(0, 0, 2000, 0).F64(45.0).F64(1.33).F64(0.5);
        },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, 50, 2000, 50); },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, 0, 2000, 0); },
        [](StreetBytes& s) { s.Object("olArc").Straight(0, -50, 2000, -50); }, SPoint(0, 50),
        SPoint(0, -50), SPoint(2000, 50), SPoint(2000, -50));
    out.push_back({"offset arc", "olOffsetArc", b.bytes});
  }
  {
    auto chain = [](std::int16_t dy) {
      // dy is captured by value because the returned function runs after this call has ended. The
      // shift is purely vertical, also on the sloping second segment: dy = 50 ends it at (2000,
      // 550), the left end point passed to Body.
      return [dy](StreetBytes& s) {
        s.Object("olPolyArc").U8(1).Count(2);
        s.Object("olArc").Straight(0, dy, 1000, dy);
        s.Object("olArc").Straight(1000, dy, 2000, static_cast<std::int16_t>(500 + dy));
      };
    };
    StreetBytes b = StreetHead(10, u"10");
    Body(b, chain(0), chain(50), chain(0), chain(-50), SPoint(0, 50), SPoint(0, -50),
         SPoint(2000, 550), SPoint(2000, 450));
    out.push_back({"chain", "olPolyArc", b.bytes});
  }
  return out;
}

TEST_F(StrtRecord, StreetsOverEachProfileKindLoadAndStoreBackByteForByte) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    kStrt street;
    test::LoadRecord(street, c.bytes);
    EXPECT_EQ(test::StoreRecord(street), c.bytes);
    // Compares the characters of the class names, not their addresses.
    EXPECT_STREQ(street.Profile().Qry_Figure().GetRuntimeClass()->name, c.profileClass);
    EXPECT_EQ(street.Qry_LaneCount(), 1);
    EXPECT_EQ(street.Qry_LaneWidth(), 100);
    EXPECT_EQ(street.Components().GetCount(), 3u);
    EXPECT_EQ(street.Qry_StoredProperty(kShape::kPropClass), L"Street");
  }
}

TEST_F(StrtRecord, AStreetHoldingAShiftedStripeANameAndACrossingStoresBackByteForByte) {
  StreetBytes b = StreetHead(11, u"10");
  b.Object("olLn").Segment(0, 0, 3000, 0);
  b.CollectionHead(5);
  // A stripe shifted by 30 from 150 units along, its base line hidden after 0.025.
  b.Object("kSCStrp").U8(1).Shape(1).U8(2).Object("olPolyOffsetArc").U8(1);
  // The base line at y = 20 plus the offset of 30 gives y = 50, the usual place of the left edge
  // stripe. The position 0.05 of 3000 is the 150 units along.
  b.Object("olOffsetArc").U8(1).Straight(0, 20, 3000, 20).F64(30.0).F64(1.33).F64(0.05);
  b.NoObject().F64(-30.0);
  // This path goes on from (3000, 50) up to (3000, 2000), past the end of the profile.
  b.U8(1).Count(2).Object("olArc").Straight(0, 50, 3000, 50);
  b.Object("olArc").Straight(3000, 50, 3000, 2000);
  b.Count(1).Object("kStrpPtrn", 2).U8(2).F64(0.0).U16(1).U16(6);
  b.Count(0).U8(0).U8(1);
  b.U8(2).Object("olPolyArc").U8(1).Count(1).Object("olArc").Straight(0, 50, 3000, 50);
  b.Count(2).Object("kStrpPtrn", 2).U8(2).F64(0.0).U16(1).U16(6);
  b.Object("kStrpPtrn", 2).U8(2).F64(0.025).U16(0).U16(6);
  b.Count(0);
  b.LaneHead(2).Object("olArc").Straight(0, 0, 3000, 0).LaneTail(100);
  b.StripeHead(3).Object("olArc").Straight(0, -50, 3000, -50).StripeTail();
  // The name label beside the street and a crossing area across it.
  b.Object("kSCName").U8(1).Shape(4).U8(1).Point16(900, 400).I32(600).I32(120).F64(0.0);
  b.F64(0.3).F64(50.0);
  b.Object("kSCInt").U8(1).Shape(5).I32(1).I32(3).I32(7).I32(9).U8(3).U8(1);
  // Both sides of the crossing run from the left edge at y = 50 to the right edge at y = -50, 200
  // units apart.
  b.Segment(1400, 50, 1400, -50).Segment(1600, 50, 1600, -50);
  b.CollectionEnd(5);
  // The end edge starts at (3000, 2000), where the left stripe's longer path stops, while the
  // start edge keeps the usual 50 and -50.
  b.Segment(0, 50, 0, -50).Segment(3000, 2000, 3000, -50).I32(100);

  kStrt street;
  test::LoadRecord(street, b.bytes);
  EXPECT_EQ(test::StoreRecord(street), b.bytes);
  EXPECT_EQ(street.Components().GetCount(), 5u);
  EXPECT_NE(street.Components().Qry_Name(), nullptr);
}

TEST_F(StrtRecord, LoadingFillsAnEmptySurfaceKindAndSetsTheClass) {
  // The line street's record with no properties at all, then with a class of its own.
  const Bytes full = Cases().front().bytes;
  for (const auto& props :
       std::vector<std::vector<std::pair<std::uint16_t, std::u16string>>>{{}, {{21, u"Road"}}}) {
    StreetBytes b;
    // Stands in for StreetHead, with the same id 7 but the given property list.
    b.U8(1).ShapeWith(7, props);
    // Built only for its length, which tells where the head ends in the full record. Its arguments
    // must equal those of the line case, or the cut would fall in the wrong place.
    StreetBytes rest = StreetHead(7, u"10");
    Bytes bytes = b.bytes;
    bytes.insert(bytes.end(), full.begin() + static_cast<std::ptrdiff_t>(rest.bytes.size()),
                 full.end());
    kStrt street;
    test::LoadRecord(street, bytes);
    EXPECT_EQ(street.Qry_StoredProperty(kStrt::kPropSurfaceKind), L"10");
    EXPECT_EQ(street.Qry_StoredProperty(kShape::kPropClass), L"Street");
    // Both inputs store as the complete line record: the missing surface kind has become "10", and
    // "Road" has given way to "Street".
    EXPECT_EQ(test::StoreRecord(street), full);
  }
}

TEST_F(StrtRecord, TheStateSnapshotIsTheProfileAlone) {
  kStrt street;
  test::LoadRecord(street, Cases().front().bytes);
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    street.SerializeState(archive);
    // The archive is closed, and its scope left, before the bytes are taken from the stream.
    archive.Close();
  }
  StreetBytes expected;
  // Only the profile's object record is expected: no head, no parts, no end edges and no closing
  // width.
  expected.Object("olLn").Segment(0, 0, 1000, 0);
  EXPECT_EQ(out.TakeData(), expected.bytes);
}

}  // namespace
}  // namespace shapes_streets_strt_record_test
