// The records of form layouts: lines with equal and different segments and with and without
// their flag word, elements of the three schemas (the obsolete mask becoming "FormRowAutoAdd"),
// tags with and without a symbol and their old row types, and the layout with its reserved bytes
// and flag byte, read from hand-written bytes and stored back byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Archive.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/linear/LnSymb.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "FormLayoutRecordBytes.h"

namespace shapes_formlayout_record_test {
namespace {

using form_layout_test::LayoutBytes;
using test::Bytes;

constexpr std::uint32_t kOldRowMark = 0x4000000;

class FormLayoutRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(FormLayoutRecordTest, LinesLoadAndStoreBack) {
  struct Case {
    const char* name;
    std::uint32_t flags;
    bool same;
    SPoint d0, d1, e0, e1;
  };
  const Case cases[] = {
      {"equal segments, no flag word", 0, true, {0, 0}, {1000, 0}, {0, 0}, {1000, 0}},
      {"equal segments, start on a line", 1, true, {0, 0}, {0, 90000}, {0, 0}, {0, 90000}},
      {"different segments, no flag word", 0, false, {0, 0}, {1000, 0}, {10, 0}, {990, 0}},
      {"different segments, both ends", 3, false, {-5, 9}, {40000, 9}, {1, 2}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutBytes b;
    b.NewClass("flLine").U8(1).FlagWord(c.flags).ShapeHead(12, 40);
    b.U8(c.same ? 1 : 0).Line(c.d0.x, c.d0.y, c.d1.x, c.d1.y);
    if (!c.same) b.Line(c.e0.x, c.e0.y, c.e1.x, c.e1.y);
    const std::unique_ptr<flLine> line = test::ReadObjectRecord<flLine>(b.bytes);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Qry_LineFlags(), c.flags);
    EXPECT_EQ(line->Qry_Defined().Qry_StartPoint(), c.d0);
    EXPECT_EQ(line->Qry_Defined().Qry_EndPoint(), c.d1);
    EXPECT_EQ(line->Qry_Effective().Qry_StartPoint(), c.same ? c.d0 : c.e0);
    EXPECT_EQ(line->Qry_Effective().Qry_EndPoint(), c.same ? c.d1 : c.e1);
    EXPECT_EQ(line->Qry_Width(), 40);
    EXPECT_EQ(test::WriteObjectRecord(*line), b.bytes);
  }
}

TEST_F(FormLayoutRecordTest, LineStateIsTheSegmentPart) {
  flLine line(SPoint(0, 0), SPoint(500, 0));
  line.SetLineFlags(3);
  line.SetEffective(olLn(SPoint(5, 0), SPoint(495, 0)));
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(line);
  LayoutBytes expected;
  expected.U8(0).Line(0, 0, 500, 0).Line(5, 0, 495, 0);
  EXPECT_EQ(*state, expected.bytes);
  line.SetDefined(olLn(SPoint(1, 1), SPoint(2, 2)));
  line.RestoreState(state.get());
  EXPECT_EQ(line.Qry_Effective().Qry_StartPoint(), SPoint(5, 0));
  EXPECT_EQ(line.Qry_Defined().Qry_EndPoint(), SPoint(500, 0));
  EXPECT_EQ(line.Qry_LineFlags(), 3u);
}

// An element's record of the schema with the flag word (from schema 2), flag word 1 and
// properties in the shape head.
Bytes ElementRecord(int schema, std::uint32_t flags, std::uint32_t headFlags,
                    std::initializer_list<form_layout_test::Property> properties) {
  LayoutBytes b;
  b.NewClass("flElement").U8(static_cast<std::uint32_t>(schema));
  if (schema >= 2) b.FlagWord(flags);
  b.ShapeHead(4, 0, headFlags, properties);
  b.ElementPart(2, 0, 0, 0, 3000, 0.25, 300.0);
  return b.bytes;
}

TEST_F(FormLayoutRecordTest, ElementSchemasAndTheObsoleteMask) {
  struct Case {
    const char* name;
    int schema;
    std::uint32_t flags;
    std::uint32_t headFlags;
    std::uint32_t wantFlags;
    std::uint32_t wantHeadFlags;
    const wchar_t* wantAutoAdd;
  };
  const Case cases[] = {
      {"schema 3 keeps its words", 3, 0x5, kOldRowMark, 0x5, kOldRowMark, L""},
      {"schema 3, no flag word", 3, 0, 0, 0, 0, L""},
      {"schema 2, obsolete mask", 2, 0x2 | 0x8, kOldRowMark | 0x10, 0x8, 0x10, L"20"},
      {"schema 2, no obsolete mask", 2, 0x1, kOldRowMark, 0x1, 0, L""},
      {"schema 1, no flag word", 1, 0, kOldRowMark, 0, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<flElement> element =
        test::ReadObjectRecord<flElement>(ElementRecord(c.schema, c.flags, c.headFlags, {}));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Qry_ElementFlags(), c.wantFlags);
    EXPECT_EQ(element->Qry_Flag(kShape::kFlagWordMain, 0xFFFFFFFFu), c.wantHeadFlags);
    EXPECT_EQ(std::wstring(element->Qry_StoredProperty(flElement::kPropFormRowAutoAdd)),
              c.wantAutoAdd);
    EXPECT_EQ(element->Qry_LineId(), 2);
    EXPECT_EQ(element->Qry_Position(), 0.25);
    EXPECT_EQ(element->Qry_Length(), 300.0);
    EXPECT_EQ(element->Qry_SegmentCopy().Qry_EndPoint(), SPoint(0, 3000));
    // Stored as schema 3 with what the load made of it.
    const Bytes stored = c.wantAutoAdd[0] != 0
                             ? ElementRecord(3, c.wantFlags, c.wantHeadFlags, {{1912, u"20"}})
                             : ElementRecord(3, c.wantFlags, c.wantHeadFlags, {});
    EXPECT_EQ(test::WriteObjectRecord(*element), stored);
  }
}

// A tag's record without a symbol, with the properties.
Bytes TagRecord(std::initializer_list<form_layout_test::Property> properties) {
  LayoutBytes b;
  b.NewClass("flInline").U8(1).U8(3).FlagWord(0).ShapeHead(6, 20, 0, properties);
  b.ElementPart(1, 0, 0, 0, 2000, 0.5, 200.0).NoObject();
  return b.bytes;
}

TEST_F(FormLayoutRecordTest, TagWithoutSymbolStoresBack) {
  const Bytes bytes = TagRecord({{17, u"PERSON"}, {1901, u"10"}, {1908, u"0"}});
  const std::unique_ptr<flInline> tag = test::ReadObjectRecord<flInline>(bytes);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->Qry_Symbol(), nullptr);
  EXPECT_EQ(tag->Qry_LabelText(), L"PERSON []");
  EXPECT_EQ(test::WriteObjectRecord(*tag), bytes);
}

TEST_F(FormLayoutRecordTest, OldRowTypesBecomeTypeAndAffinity) {
  struct Case {
    const char16_t* old;
    const wchar_t* type;
    const wchar_t* affinity;
  };
  const Case cases[] = {
      {u"10", L"0", L"10"}, {u"11", L"0", L"20"}, {u"12", L"0", L"30"}, {u"13", L"20", L"20"},
      {u"20", L"10", L"0"}, {u"30", L"0", L"40"}, {u"31", L"0", L"50"}, {u"0", L"0", L"0"},
      {u"99", L"0", L"0"},  {u"", L"0", L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string(c.old).size());
    const std::unique_ptr<flInline> tag = test::ReadObjectRecord<flInline>(
        std::u16string_view(c.old).empty() ? TagRecord({}) : TagRecord({{1901, c.old}}));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(std::wstring(tag->Qry_StoredProperty(flElement::kPropFormRowType)), c.type);
    EXPECT_EQ(std::wstring(tag->Qry_StoredProperty(flElement::kPropFormRowAffinity)), c.affinity);
  }
  // A tag with an affinity keeps its type.
  const std::unique_ptr<flInline> kept =
      test::ReadObjectRecord<flInline>(TagRecord({{1901, u"13"}, {1908, u"30"}}));
  EXPECT_EQ(std::wstring(kept->Qry_StoredProperty(flElement::kPropFormRowType)), L"13");
}

TEST_F(FormLayoutRecordTest, TagWithSymbolStoresBack) {
  auto tag = std::make_unique<flInline>();
  tag->Place(3, olLn(SPoint(0, 0), SPoint(0, 4000)), 0.5, 600.0);
  tag->SetProperty(flElement::kPropName, L"VEHICLE");
  tag->SetProperty(flElement::kPropFormRowAffinity, L"0");
  tag->SetSymbol(std::make_unique<kLnSymb>());
  const Bytes first = test::WriteObjectRecord(*tag);
  const std::unique_ptr<flInline> loaded = test::ReadObjectRecord<flInline>(first);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Qry_Symbol(), nullptr);
  EXPECT_EQ(loaded->Qry_Symbol()->Outline().Qry_StartPoint(), SPoint(0, 1700));
  EXPECT_EQ(loaded->Qry_Symbol()->Outline().Qry_EndPoint(), SPoint(0, 2300));
  EXPECT_EQ(test::WriteObjectRecord(*loaded), first);
  // The head of the record is the tag's own, the symbol a new class after the element part.
  LayoutBytes head;
  head.NewClass("flInline").U8(1).U8(3).FlagWord(0);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(head.bytes.size())),
            head.bytes);
}

// A layout of a vertical line, a horizontal line that does not reach it and a tag on the
// vertical line, with the flag byte.
Bytes LayoutRecord(std::uint8_t flags) {
  LayoutBytes b;
  b.U8(1).ShapeHead(9, 40).CollectionHead(3);
  b.SameLine(0, 1, 40, 0, 0, 0, 2000);
  b.SameLine(1, 2, 40, 100, 1000, 900, 1000);
  b.ClassOf("flInline", 0).U8(1).U8(3).FlagWord(0).ShapeHead(3, 40, 0, {{1908, u"0"}});
  b.ElementPart(1, 0, 0, 0, 2000, 0.5, 200.0).NoObject();
  return b.CollectionEnd(3).Tail(flags).bytes;
}

TEST_F(FormLayoutRecordTest, LayoutLoadsRefreshesAndStoresBack) {
  for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{0xA5}}) {
    SCOPED_TRACE(flags);
    const Bytes bytes = LayoutRecord(flags);
    kFormLayout layout;
    test::LoadRecord(layout, bytes);
    EXPECT_EQ(layout.Qry_FlagByte(), flags);
    ASSERT_EQ(layout.Members().GetCount(), 3u);
    // The rectangle and the segment copies come from the lines.
    EXPECT_EQ(layout.Qry_Rect().Qry_BoundRect(), (LRect{-20, 2020, 920, -20}));
    ASSERT_EQ(layout.Qry_SegmentCopies().size(), 2u);
    EXPECT_EQ(layout.Qry_SegmentCopies()[1].Qry_StartPoint(), SPoint(100, 1000));
    EXPECT_EQ(test::StoreRecord(layout), bytes);
  }
}

TEST_F(FormLayoutRecordTest, LayoutReservedBytesAreWrittenAsZero) {
  Bytes bytes = LayoutRecord(7);
  // Reserved bytes read as anything are skipped and written as zero.
  const std::size_t tail = bytes.size() - 9;
  for (std::size_t i = tail; i < tail + 8; ++i) bytes[i] = 0xEE;
  kFormLayout layout;
  test::LoadRecord(layout, bytes);
  EXPECT_EQ(test::StoreRecord(layout), LayoutRecord(7));
}

TEST_F(FormLayoutRecordTest, LayoutStateRoundTrips) {
  kFormLayout layout;
  test::LoadRecord(layout, LayoutRecord(3));
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(layout);
  const Bytes before = test::StoreRecord(layout);
  layout.Offset(500, 500);
  layout.SetFlagByte(0);
  layout.RestoreState(state.get());
  EXPECT_EQ(test::StoreRecord(layout), before);
}

}  // namespace
}  // namespace shapes_formlayout_record_test
