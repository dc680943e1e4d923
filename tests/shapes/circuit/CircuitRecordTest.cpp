// The records of circuit members: wires with equal and different segments and with their flag
// word and junction properties, elements of both schemas, inline elements with and without a
// symbol, read from hand-written bytes and stored back byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Archive.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/formlayout/FormLayoutRecordBytes.h"
#include "shapes/linear/LnSymb.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_circuit_record_test {
namespace {

using form_layout_test::LayoutBytes;
using test::Bytes;

// The records here start with a class name, and the shape classes are registered before each test
// so that reading can turn that name into an object. The tests then check the fields of the object
// and write it again, since equal bytes show that nothing was lost, added or reordered.
class CircuitRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(CircuitRecordTest, WiresLoadAndStoreBack) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    bool same;
    SPoint m0, m1, d0, d1;
  };
  const Case cases[] = {
      {"equal segments, no flag word", 0, true, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}},
      {"equal segments, start on a wire", 0x4, true, {0, 0}, {0, 90000}, {0, 0}, {0, 90000}},
      {"different segments, no flag word", 0, false, {0, 0}, {1000, 0}, {500, -500}, {500, 500}},
      {"different segments, both ends", 0xC, false, {-5, 9}, {40000, 9}, {1, 2}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutBytes b;
    // The class name comes first, then the schema byte, the flag word and the common shape head.
    // The segments close the record.
    b.NewClass("ceWire").U8(1).FlagWord(c.flags);
    if (c.flags != 0) {
      // Both properties are written even where the flags mark just the start, so a stored property
      // must survive without its flag.
      b.ShapeHead(12, 40, 0, {{101, u"3"}, {102, u"4"}});
    } else {
      b.ShapeHead(12, 40);
    }
    // The byte says whether drawn and model segments are equal. With 1 a single line follows and
    // serves as both; with 0 the drawn line comes second.
    b.U8(c.same ? 1 : 0).Line(c.m0.x, c.m0.y, c.m1.x, c.m1.y);
    if (!c.same) b.Line(c.d0.x, c.d0.y, c.d1.x, c.d1.y);
    const std::unique_ptr<ceWire> wire = test::ReadObjectRecord<ceWire>(b.bytes);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->Qry_WireFlags(), c.flags);
    // With a full mask the general flag query must give the same word as the wire's own accessor.
    EXPECT_EQ(wire->Qry_Flag(ceWire::kFlagWord, 0xFFFFFFFFu), c.flags);
    EXPECT_EQ(wire->Qry_Model().Qry_StartPoint(), c.m0);
    EXPECT_EQ(wire->Qry_Model().Qry_EndPoint(), c.m1);
    EXPECT_EQ(wire->Qry_Drawn().Qry_StartPoint(), c.same ? c.m0 : c.d0);
    EXPECT_EQ(wire->Qry_Drawn().Qry_EndPoint(), c.same ? c.m1 : c.d1);
    EXPECT_EQ(wire->Qry_Width(), 40);
    EXPECT_EQ(wire->Qry_HalfWidth(), 20);
    EXPECT_EQ(test::WriteObjectRecord(*wire), b.bytes);
  }
}

// The captured state holds the equality byte and the two segments, without class name, schema,
// flag word or style. The flag is set before the capture to show that it stays out of the bytes.
TEST_F(CircuitRecordTest, WireStateIsTheSegmentPart) {
  ceWire wire(SPoint(0, 0), SPoint(500, 0));
  wire.SetDrawn(olLn(SPoint(250, -250), SPoint(250, 250)));
  wire.SetFlag(ceWire::kFlagWord, ceWire::kFlagEndOnWire, true);
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(wire);
  LayoutBytes expected;
  expected.U8(0).Line(0, 0, 500, 0).Line(250, -250, 250, 250);
  EXPECT_EQ(*state, expected.bytes);
  // Changing the model gives the restore something to undo.
  wire.SetModel(olLn(SPoint(1, 1), SPoint(2, 2)));
  wire.RestoreState(state.get());
  EXPECT_EQ(wire.Qry_Model().Qry_EndPoint(), SPoint(500, 0));
  EXPECT_EQ(wire.Qry_Drawn().Qry_StartPoint(), SPoint(250, -250));
  // The flag was never part of the state, so the restore must leave it as it stands.
  EXPECT_EQ(wire.Qry_WireFlags(), ceWire::kFlagEndOnWire);
}

// The drawn segment is made unlike the model, so a clone that derived it from the model would be
// noticed. The stored wire id is copied as it is, since this wire is cloned on its own and not
// with a circuit.
TEST_F(CircuitRecordTest, WireCloneCopiesSegmentsAndAttributes) {
  ceWire wire(SPoint(0, 0), SPoint(500, 0));
  wire.SetDrawn(olLn(SPoint(1, 2), SPoint(3, 4)));
  wire.GetStyle().SetLineWeight(30);
  wire.SetProperty(ceWire::kPropStartWire, L"7");
  const std::unique_ptr<kShape> copy = wire.Clone(nullptr);
  auto* cloned = dynamic_cast<ceWire*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Qry_Model().Qry_EndPoint(), SPoint(500, 0));
  EXPECT_EQ(cloned->Qry_Drawn().Qry_EndPoint(), SPoint(3, 4));
  EXPECT_EQ(cloned->Qry_Width(), 30);
  EXPECT_EQ(std::wstring(cloned->Qry_StoredProperty(ceWire::kPropStartWire)), L"7");
}

// An element's record of the schema (the flag word from schema 2).
Bytes ElementRecord(int schema, std::uint32_t flags) {
  LayoutBytes b;
  b.NewClass("ceElement").U8(static_cast<std::uint32_t>(schema));
  if (schema >= 2) b.FlagWord(flags);
  b.ShapeHead(4, 0);
  // Wire id, segment copy from (0, 0) to (0, 3000), position and length, in this order.
  b.ElementPart(2, 0, 0, 0, 3000, 0.25, 300.0);
  return b.bytes;
}

// Old records are read but not written: a schema 1 record loads with flags 0 and is stored as
// schema 2, so the bytes are compared with a schema 2 record and not with the input.
TEST_F(CircuitRecordTest, ElementSchemas) {
  struct Case {
    const char* name;
    int schema;
    std::uint32_t flags;
    std::uint32_t wantFlags;
  };
  const Case cases[] = {
      {"schema 2 with flag word", 2, 0x1, 0x1},
      {"schema 2 without flag word", 2, 0, 0},
      {"schema 1 reads no flag word", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ceElement> element =
        test::ReadObjectRecord<ceElement>(ElementRecord(c.schema, c.flags));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Qry_ElementFlags(), c.wantFlags);
    EXPECT_EQ(element->Qry_Flag(ceElement::kFlagWord, 0xFFFFFFFFu), c.wantFlags);
    EXPECT_EQ(element->Qry_WireId(), 2);
    // Position and length are stored as doubles, so exact comparison is right here.
    EXPECT_EQ(element->Qry_Position(), 0.25);
    EXPECT_EQ(element->Qry_Length(), 300.0);
    EXPECT_EQ(element->Qry_SegmentCopy().Qry_EndPoint(), SPoint(0, 3000));
    EXPECT_EQ(test::WriteObjectRecord(*element), ElementRecord(2, c.wantFlags));
  }
}

TEST_F(CircuitRecordTest, InlineWithoutSymbolStoresBack) {
  for (const std::uint32_t flags : {0u, 1u}) {
    SCOPED_TRACE(flags);
    LayoutBytes b;
    // Two schema bytes in a row: the first belongs to the inline element, the second to the
    // element part, whose 2 is what brings the flag word.
    b.NewClass("ceInline").U8(1).U8(2).FlagWord(flags).ShapeHead(6, 20);
    // The symbol's place is never left out; an element without one stores an empty object there,
    // which loads as a null pointer.
    b.ElementPart(1, 0, 0, 2000, 0, 0.5, 200.0).NoObject();
    const std::unique_ptr<ceInline> element = test::ReadObjectRecord<ceInline>(b.bytes);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Qry_Symbol(), nullptr);
    EXPECT_EQ(element->Qry_ElementFlags(), flags);
    EXPECT_EQ(test::WriteObjectRecord(*element), b.bytes);
  }
}

// The symbol's bytes are not spelled out, so the first record is produced by storing, and the test
// asks that loading and storing again repeat it exactly. The element covers 0.5 * 4000 plus and
// minus 300, so the loaded symbol must run from 1700 to 2300.
TEST_F(CircuitRecordTest, InlineWithSymbolStoresBack) {
  auto element = std::make_unique<ceInline>();
  element->Place(3, olLn(SPoint(0, 0), SPoint(4000, 0)), 0.5, 600.0);
  element->SetSymbol(std::make_unique<kLnSymb>());
  const Bytes first = test::WriteObjectRecord(*element);
  const std::unique_ptr<ceInline> loaded = test::ReadObjectRecord<ceInline>(first);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Qry_Symbol(), nullptr);
  EXPECT_EQ(loaded->Qry_Symbol()->Outline().Qry_StartPoint(), SPoint(1700, 0));
  EXPECT_EQ(loaded->Qry_Symbol()->Outline().Qry_EndPoint(), SPoint(2300, 0));
  EXPECT_EQ(test::WriteObjectRecord(*loaded), first);
  // Both schema bytes head the record.
  LayoutBytes head;
  head.NewClass("ceInline").U8(1).U8(2).FlagWord(0);
  // Compares just the beginning of the record, as long as the expected head.
  EXPECT_EQ(Bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(head.bytes.size())),
            head.bytes);
}

}  // namespace
}  // namespace shapes_circuit_record_test
