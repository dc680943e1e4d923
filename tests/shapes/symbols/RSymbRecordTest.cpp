// The placed symbol's record: schema 3 records and a nested symbol load and store back byte for
// byte; schemas 0 and 1 read text position 0 and store as schema 3; nesting stops at 64 levels
// with an archive error, as do members under a matrix that is not 3 x 3; the state snapshot
// restores the members, matrix and text position.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/ObjectRecord.h"

#include "SymbolRecordBytes.h"

namespace shapes_symbols_rsymb_record_test {
namespace {

using symbol_test::SymbolBytes;
using test::Bytes;

// Two upright rectangles: 400 x 200 at (0, 0) and 200 x 200 at (1000, 0). A wrapper's bounds
// reach one unit beyond its figure, so the frame is 1302 x 202.
void TwoRects(SymbolBytes& b) { b.RectMember(1, 0, 0, 400, 200).RectMember(2, 1000, 0, 200, 200); }

// The record of a symbol with id 5, two members and last member id 2, the numbers the load test
// checks again. The shift goes into the symbol's matrix, so the members' own bytes stay the same
// whatever dx and dy are.
Bytes TwoRectSymbol(std::uint8_t schema, std::uint8_t textPosition, double dx = 0.0,
                    double dy = 0.0) {
  SymbolBytes b;
  b.Symbol(true, schema, 5, 2, TwoRects, 2, dx, dy, textPosition);
  return b.bytes;
}

// Symbols nested to the depth (1: one symbol), the innermost holding one rectangle.
Bytes Nested(int depth) {
  SymbolBytes b;
  // A std::function because a lambda cannot call itself by name. The inner lambda captures it by
  // reference, which holds as long as the outermost call below is still running.
  std::function<void(SymbolBytes&, int)> level = [&](SymbolBytes& out, int at) {
    const bool inner = at == depth;
    // Only the outermost level passes true, as the nested symbol in the two-matrix test also
    // passes false: the class is introduced once per record. Each level's id is its depth.
    out.Symbol(
        at == 1, 3, at, 1,
        [&](SymbolBytes& m) {
          if (inner) {
            m.RectMember(1, 0, 0, 400, 200);
          } else {
            level(m, at + 1);
          }
        },
        1, 0.0, 0.0, 0);
  };
  level(b, 1);
  return b.bytes;
}

// Null when the record holds a shape of another class, which is then freed here. The cast comes
// before the release so that the object has one owner on either path. Archive errors pass through
// to the caller.
std::unique_ptr<kRSymb> Load(const Bytes& bytes) {
  std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* symbol = dynamic_cast<kRSymb*>(shape.get());
  if (symbol == nullptr) return nullptr;
  (void)shape.release();
  return std::unique_ptr<kRSymb>(symbol);
}

class RSymbRecord : public ::testing::Test {
 protected:
  // The records carry class names, so the classes are registered before anything is loaded.
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(RSymbRecord, SchemaThreeRecordsLoadAndStoreBackByteForByte) {
  struct Case {
    const char* name;
    std::uint8_t textPosition;
    double dx;
    double dy;
    // The members span x from -201 to 1101, so the middle is 450, and the matrix shift is added:
    // 450 + 100 = 550.
    SPoint centre;
  } cases[] = {
      {"label above", 0, 0.0, 0.0, SPoint(450, 0)},
      {"label right", 1, 0.0, 0.0, SPoint(450, 0)},
      {"label left, moved", 3, 100.0, -300.0, SPoint(550, -300)},
      {"vehicle label place", 4, 0.0, 0.0, SPoint(450, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = TwoRectSymbol(3, c.textPosition, c.dx, c.dy);
    const std::unique_ptr<kRSymb> symbol = Load(bytes);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetId(), 5);
    EXPECT_EQ(symbol->TextPosition(), c.textPosition);
    EXPECT_EQ(symbol->Members().GetCount(), 2u);
    EXPECT_EQ(symbol->Members().Qry_LastId(), 2u);
    // The display copies and the frame are there straight after the load, with no RecalcFrame call
    // here.
    ASSERT_EQ(symbol->DisplayShapes().GetCount(), 2u);
    EXPECT_EQ(symbol->DisplayShapes().Members()[1]->GetId(), 2);
    EXPECT_EQ(symbol->Frame().Rect().width, 1302);
    EXPECT_EQ(symbol->Frame().Rect().height, 202);
    EXPECT_EQ(symbol->Frame().Rect().centre, c.centre);
    EXPECT_EQ(test::WriteObjectRecord(*symbol), bytes);
  }
}

TEST_F(RSymbRecord, OlderSchemasReadTextPositionZeroAndStoreAsSchemaThree) {
  // Schema 2 already keeps the text position: the same 2 passed for each schema comes back as 2
  // there and as 0 for schemas 0 and 1.
  for (const std::uint8_t schema : {0, 1, 2}) {
    SCOPED_TRACE(static_cast<int>(schema));
    const std::unique_ptr<kRSymb> symbol = Load(TwoRectSymbol(schema, 2));
    ASSERT_NE(symbol, nullptr);
    const std::uint8_t expected = schema == 2 ? 2 : 0;
    EXPECT_EQ(symbol->TextPosition(), expected);
    EXPECT_EQ(symbol->Frame().Rect().width, 1302);
    EXPECT_EQ(test::WriteObjectRecord(*symbol), TwoRectSymbol(3, expected));
  }
}

TEST_F(RSymbRecord, ANewerSchemaIsRefused) {
  try {
    (void)Load(TwoRectSymbol(4, 0));
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test too.
    FAIL() << "schema 4 loaded";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kBadSchema);
  }
}

TEST_F(RSymbRecord, MembersUnderAMatrixThatIsNotThreeByThreeAreAnArchiveError) {
  SymbolBytes b;
  // Written out field by field, because the Symbol helper takes a shift and not a matrix of
  // another size.
  b.NewClass("kRSymb").U8(3).Shape(5).U8(1).Count(1).RectMember(1, 0, 0, 400, 200).U32(1);
  b.U8(1).U16(1).U16(1).U16(1).F64(0.0).U8(0);
  try {
    (void)Load(b.bytes);
    FAIL() << "a 1 x 1 matrix loaded with members";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kGeneric);
  }
  // Without members a default symbol's 1 x 1 matrix loads and stores back.
  SymbolBytes empty;
  // The same bytes with no member and last id 0, so the members alone decide whether this matrix
  // is refused.
  empty.NewClass("kRSymb").U8(3).Shape(5).U8(1).Count(0).U32(0);
  empty.U8(1).U16(1).U16(1).U16(1).F64(0.0).U8(0);
  const std::unique_ptr<kRSymb> symbol = Load(empty.bytes);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*symbol), empty.bytes);
}

TEST_F(RSymbRecord, ANestedSymbolIsShownThroughBothMatricesAndStoresBack) {
  SymbolBytes b;
  b.Symbol(
      true, 3, 5, 2,
      [](SymbolBytes& m) {
        m.RectMember(1, 0, 0, 400, 200);
        // The inner shift (0, 500) and the outer (1000, 0) add up to the (1000, 500) expected of
        // the display copy.
        m.Symbol(
            false, 3, 2, 1, [](SymbolBytes& n) { n.RectMember(1, 0, 0, 200, 100); }, 1, 0.0, 500.0,
            1);
      },
      2, 1000.0, 0.0, 0);
  const std::unique_ptr<kRSymb> symbol = Load(b.bytes);
  ASSERT_NE(symbol, nullptr);
  // Borrowed from the outer symbol, which keeps owning its members.
  const auto* nested = dynamic_cast<const kRSymb*>(symbol->Members().Members()[1].get());
  ASSERT_NE(nested, nullptr);
  // Not recalculated on load.
  EXPECT_TRUE(nested->DisplayShapes().IsEmpty());
  EXPECT_EQ(nested->Frame().Rect().width, 0);
  EXPECT_EQ(nested->TextPosition(), 1);
  // The outer copy shows it at (1000, 500).
  ASSERT_EQ(symbol->DisplayShapes().GetCount(), 2u);
  const kShape& shown = *symbol->DisplayShapes().Members()[1];
  EXPECT_EQ(shown.Qry_Center(), SPoint(1000, 500));
  EXPECT_EQ(shown.GetId(), 2);
  // Union of (799..1201, -101..101) and (899..1101, 449..551).
  EXPECT_EQ(symbol->Frame().Rect().width, 402);
  // From -101 up to 551: 652.
  EXPECT_EQ(symbol->Frame().Rect().height, 652);
  EXPECT_EQ(test::WriteObjectRecord(*symbol), b.bytes);
}

TEST_F(RSymbRecord, NestingStopsAtSixtyFourLevelsWithAnArchiveError) {
  const std::unique_ptr<kRSymb> deepest = Load(Nested(kRSymb::kMaxNesting));
  ASSERT_NE(deepest, nullptr);
  // The 400 wide rectangle plus one unit on each side. The 64 levels do not each add their own
  // margin.
  EXPECT_EQ(deepest->Frame().Rect().width, 402);
  EXPECT_EQ(test::WriteObjectRecord(*deepest), Nested(kRSymb::kMaxNesting));
  try {
    (void)Load(Nested(kRSymb::kMaxNesting + 1));
    FAIL() << "65 levels loaded";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kGeneric);
  }
}

TEST_F(RSymbRecord, TheStateSnapshotRestoresMembersMatrixAndTextPosition) {
  const std::unique_ptr<kRSymb> symbol = Load(TwoRectSymbol(3, 1));
  ASSERT_NE(symbol, nullptr);
  // The snapshot stays owned by the test; RestoreState gets a plain pointer.
  const std::unique_ptr<GlobalBlock> before = kShape::CaptureState(*symbol);
  symbol->Offset(500, 500);
  symbol->SetTextPosition(3);
  (void)symbol->Members().Remove(2);
  // Brings the frame in line with the moved, reduced symbol, so the old centre found below must
  // come from the restore. No recalculation follows RestoreState.
  symbol->RecalcFrame();
  symbol->RestoreState(before.get());
  EXPECT_EQ(symbol->TextPosition(), 1);
  EXPECT_EQ(symbol->Members().GetCount(), 2u);
  EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(450, 0));
  // The whole record is compared as well, which covers stored fields not checked one by one, such
  // as the last member id.
  EXPECT_EQ(test::WriteObjectRecord(*symbol), TwoRectSymbol(3, 1));
}

}  // namespace
}  // namespace shapes_symbols_rsymb_record_test
