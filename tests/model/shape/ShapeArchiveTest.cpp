// The shape record: hand-written records of every schema with their legacy attribute text, the
// refusal of unknown schemas, the flags presence byte, the shape path record and the memory forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/shape/RowKey.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePath.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_shape_shape_archive_test {
namespace {

using test::Bytes;

// Shape and style records on top of the archive's fields.
struct ByteWriter : test::ByteFields<ByteWriter> {
  // A base style record of schema 2 (bits, empty profile) with no node behind it.
  ByteWriter& BaseRecordEnd() { return U8(2).U8(0).U8(0).Text16(u"").NoObject(); }
  // The style head: schema 2, line weight, then the head's base record up to its Next.
  ByteWriter& HeadStart(std::uint16_t weight) {
    return U8(2).U16(weight).U8(2).U8(0).U8(0).Text16(u"");
  }
  // The annotation node as the head's Next, ending the chain.
  ByteWriter& AnnotNode(std::u16string_view text) {
    return NewClass("ksAnnot").U8(1).Text16(text).BaseRecordEnd();
  }
};

using test::LoadRecord;
using test::StoreRecord;

struct SchemaCase {
  const char* name;
  Bytes record;
  std::int32_t id;
  std::uint32_t flags;
  std::vector<std::pair<std::uint16_t, std::wstring>> properties;
  std::uint16_t lineWeight;
  std::uint8_t styleFlagBits;
};

void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }

std::vector<SchemaCase> SchemaCases() {
  std::vector<SchemaCase> cases;
  // Schema 0: id, then the chain whose annotation node holds the attribute text (8-bit form,
  // an old base record of schema 1 without a profile).
  {
    ByteWriter w;
    w.U8(0).U32(7).HeadStart(15).NewClass("ksAnnot").U8(1).Text8("Name=Pump 1;Rotate=false;;IPFC");
    w.U8(1).U8(0).U8(0).NoObject();
    cases.push_back({"Schema0LegacyText", w.bytes, 7, 0x00080010, {{17, L"Pump 1"}}, 15, 0});
  }
  // Schema 1: one 32-bit word between the id and the chain is read and dropped.
  {
    ByteWriter w;
    w.U8(1)
        .U32(8)
        .U32(0xDEADBEEF)
        .HeadStart(0)
        .AnnotNode(u"Class=Valve;IPFC=1;align ToStreet=true");
    cases.push_back({"Schema1DroppedWord", w.bytes, 8, 0x00080001, {{21, L"Valve"}}, 0, 0});
  }
  // Schema 2: no flags, no properties; CR LF separates pairs like a semicolon.
  {
    ByteWriter w;
    w.U8(2).U32(9).HeadStart(0).AnnotNode(u"Label=A\r\nsubclass = B \r\nHasFront=TRUE");
    cases.push_back({"Schema2CrLfPairs", w.bytes, 9, 0x00080008, {{18, L"A"}, {22, L"B"}}, 0, 0});
  }
  // Schema 2 with an empty annotation text: the node goes, nothing else changes.
  {
    ByteWriter w;
    w.U8(2).U32(10).HeadStart(0).AnnotNode(u"");
    cases.push_back({"Schema2EmptyAnnot", w.bytes, 10, 0x00080000, {}, 0, 0});
  }
  // Schema 3: the old "no row-key queries" bit gains its new form.
  {
    ByteWriter w;
    w.U8(3).U32(11).U8(1).U32(0x00800000).U16(1).U16(17).Text16(u"Tank");
    w.HeadStart(0).NoObject();
    cases.push_back({"Schema3OldFlag", w.bytes, 11, 0x00882000, {{17, L"Tank"}}, 0, 0});
  }
  // Schema 4: flags present with IPFC, which marks the head's fill as following the parent.
  {
    ByteWriter w;
    w.U8(4).U32(12).U8(1).U32(0x00000001).U16(1).U16(508).Text16(u"1.2");
    w.HeadStart(30).NoObject();
    cases.push_back({"Schema4Ipfc",
                     w.bytes,
                     12,
                     0x00080001,
                     {{508, L"1.2"}},
                     30,
                     kStyle::kFlagFillFollowsParent});
  }
  // Schema 5: flags kept as stored.
  {
    ByteWriter w;
    w.U8(5).U32(13).U8(1).U32(0x00800000).U16(2).U16(17).Text16(u"Pump").U16(60).Text16(u"{G}");
    w.HeadStart(0).NoObject();
    cases.push_back(
        {"Schema5Current", w.bytes, 13, 0x00800000, {{17, L"Pump"}, {60, L"{G}"}}, 0, 0});
  }
  return cases;
}

class ShapeSchemaTest : public testing::TestWithParam<SchemaCase> {};

TEST_P(ShapeSchemaTest, LoadsIntoTheExpectedShape) {
  const SchemaCase& c = GetParam();
  kShape shape;
  LoadRecord(shape, c.record);
  EXPECT_EQ(shape.Qry_Id(), c.id);
  EXPECT_EQ(shape.GetFlags(), c.flags);
  kShape::PropertyMap expected(c.properties.begin(), c.properties.end());
  EXPECT_EQ(shape.GetProperties(), expected);
  EXPECT_EQ(shape.GetStyle().LineWeightLu, c.lineWeight);
  EXPECT_EQ(shape.GetStyle().FlagBits, c.styleFlagBits);
  // The annotation node of old records is consumed by the conversion.
  EXPECT_EQ(shape.GetStyle().Qry_Annot(), nullptr);
  // Every load leaves a row key that reflects property 508 (empty without it).
  const auto key = shape.GetRowKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ToString(), shape.Qry_Property(kShape::kPropRowKey));
}

INSTANTIATE_TEST_SUITE_P(Records, ShapeSchemaTest, testing::ValuesIn(SchemaCases()),
                         [](const testing::TestParamInfo<SchemaCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ShapeArchive, CurrentRecordSavesBackByteIdentical) {
  const SchemaCase current = SchemaCases().back();
  kShape shape;
  LoadRecord(shape, current.record);
  EXPECT_EQ(StoreRecord(shape), current.record);
}

TEST(ShapeArchive, OlderRecordsAreStoredAsSchemaFive) {
  kShape shape;
  LoadRecord(shape, SchemaCases()[2].record);  // schema 2
  ByteWriter w;
  w.U8(5).U32(9).U8(1).U32(0x00080008).U16(2).U16(18).Text16(u"A").U16(22).Text16(u"B");
  w.HeadStart(0).NoObject();
  EXPECT_EQ(StoreRecord(shape), w.bytes);
}

TEST(ShapeArchive, FlagsPresenceByte) {
  kShape shape;
  shape.SetId(1);
  ByteWriter none;
  none.U8(5).U32(1).U8(0).U16(0).HeadStart(0).NoObject();
  EXPECT_EQ(StoreRecord(shape), none.bytes);

  shape.SetFlags(kShape::kFlagPositionLocked);
  ByteWriter locked;
  locked.U8(5).U32(1).U8(1).U32(0x00004000).U16(0).HeadStart(0).NoObject();
  EXPECT_EQ(StoreRecord(shape), locked.bytes);
}

TEST(ShapeArchive, NewerSchemaIsRefusedNotReadAsCurrent) {
  ByteWriter w;
  w.U8(9).U32(13).U8(0).U16(0).HeadStart(0).NoObject();
  kShape shape;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(w.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    shape.Serialize(archive);
    FAIL() << "schema 9 was read";
  } catch (const fw::ArchiveException& error) {
    EXPECT_EQ(error.GetCause(), fw::ArchiveException::kBadSchema);
    const std::wstring message = error.ErrorMessage();
    EXPECT_NE(message.find(L"kShape"), std::wstring::npos);
    EXPECT_NE(message.find(L"9"), std::wstring::npos);
  }
  EXPECT_EQ(shape.Qry_Id(), 0);
}

TEST(ShapeArchive, TruncatedRecordRaisesTheArchiveError) {
  const Bytes full = SchemaCases().back().record;
  for (std::size_t size : {std::size_t{1}, std::size_t{6}, std::size_t{12}, full.size() - 1}) {
    const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    kShape shape;
    EXPECT_THROW(LoadRecord(shape, part), fw::ArchiveException) << size;
  }
}

TEST(ShapeArchive, PropertyCountBeyondTheDataIsRefused) {
  ByteWriter w;
  w.U8(5).U32(1).U8(0).U16(0xFFFF).U32(0x10000000).U16(17).Text16(u"x");
  kShape shape;
  EXPECT_THROW(LoadRecord(shape, w.bytes), fw::ArchiveException);
}

TEST(ShapePathArchive, RecordAndNewerSchema) {
  ByteWriter w;
  w.U8(1).U32(3).U32(4).U32(5).U32(0);
  kShapePath path;
  {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(w.bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    path.Serialize(archive);
  }
  EXPECT_EQ(path, kShapePath(3, 4, 5, 0));
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    path.Serialize(archive);
    archive.Close();
  }
  EXPECT_EQ(out.Data(), w.bytes);

  w.bytes[0] = 2;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(w.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  kShapePath newer;
  EXPECT_THROW(newer.Serialize(archive), fw::ArchiveException);
}

// A family with a state record of its own, to see the state forms carry it.
class kStatefulShape : public kShape {
  FW_DECLARE_SERIAL(kStatefulShape)

 public:
  void SerializeState(fw::Archive& archive) override {
    if (archive.IsStoring()) {
      archive << state;
    } else {
      archive >> state;
    }
  }
  void Serialize(fw::Archive& archive) override {
    kShape::Serialize(archive);
    SerializeState(archive);
  }
  std::int32_t state = 0;
};

FW_IMPLEMENT_SERIAL(kStatefulShape, kShape, 1)

void Decorate(kShape& shape) {
  shape.SetId(42);
  shape.SetFlags(0x01004000);
  shape.SetProperty(17, L"Pump 1");
  shape.SetProperty(508, L"2.1");
  shape.SetProperty(1905, L"-3");
  shape.GetStyle().SetLineWeight(20);
  shape.GetStyle().SetLineColorRgb(0x0000FF, 0);
  shape.GetStyle().SetFillRgb(0x00FF00, 1, 10);
}

TEST(ShapeMemory, ObjectRoundTripGivesNewObjectsOfTheSameClass) {
  fw::RegisterRuntimeClass(kStatefulShape::StaticClass());
  kStatefulShape shape;
  Decorate(shape);
  shape.state = 77;

  const std::unique_ptr<GlobalBlock> block = kShape::ObjectToMemory(shape);
  ASSERT_NE(block, nullptr);
  const std::unique_ptr<kShape> first = kShape::ObjectFromMemory(block.get());
  const std::unique_ptr<kShape> second = kShape::ObjectFromMemory(block.get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetRuntimeClass(), &kStatefulShape::StaticClass());
  EXPECT_EQ(static_cast<kStatefulShape&>(*first).state, 77);
  EXPECT_EQ(*kShape::SerializeToMemory(*first), *kShape::SerializeToMemory(shape));
  EXPECT_EQ(first->GetProperties(), shape.GetProperties());
  EXPECT_EQ(first->GetStyle().Qry_LineWeight(), 20);
  EXPECT_NE(first->GetStyle().Qry_Line(), nullptr);
  EXPECT_NE(first->GetStyle().Qry_Fill(), nullptr);
  EXPECT_EQ(first->GetRowKey()->ToString(), L"2.1");
}

TEST(ShapeMemory, ObjectFromMemoryRefusesAnObjectThatIsNoShape) {
  kShapePath path(1, 2, 3, 4);
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&path);
    archive.Close();
  }
  const GlobalBlock block = stream.TakeData();
  EXPECT_THROW(static_cast<void>(kShape::ObjectFromMemory(&block)), fw::ArchiveException);
}

TEST(ShapeMemory, RecordAndStateForms) {
  kStatefulShape source;
  Decorate(source);
  source.state = 5;
  const std::unique_ptr<GlobalBlock> record = kShape::SerializeToMemory(source);
  kStatefulShape target;
  target.SerializeFromMemory(record.get());
  EXPECT_EQ(target.Qry_Id(), 42);
  EXPECT_EQ(target.GetFlags(), 0x01004000u);
  EXPECT_EQ(target.state, 5);

  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(source);
  source.state = 6;
  source.RestoreState(snapshot.get());
  EXPECT_EQ(source.state, 5);
  EXPECT_EQ(*snapshot, (Bytes{5, 0, 0, 0}));
}

TEST(ShapeMemory, NullHandlesDoNothing) {
  kStatefulShape shape;
  Decorate(shape);
  shape.state = 3;
  shape.RestoreState(nullptr);
  shape.SerializeFromMemory(nullptr);
  EXPECT_EQ(shape.state, 3);
  EXPECT_EQ(shape.Qry_Id(), 42);
  EXPECT_EQ(kShape::ObjectFromMemory(nullptr), nullptr);
}

}  // namespace
}  // namespace model_shape_shape_archive_test
