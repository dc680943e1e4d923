// The text box: its record (the own byte before the wrapper, older and newer schemas), the
// new-box style of each constructor, the text and turn of the label constructor and the copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "ShapeRecordBytes.h"

namespace model_shape_cf_txt_test {
namespace {

using test::Bytes;

struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {
  // The wrapper part around a rectangle: wrapper schema 3, the flag word, the shape, the figure.
  RecordBytes& WrapRect(std::uint32_t flags, std::int16_t x, std::int16_t y, std::int32_t w,
                        std::int32_t h) {
    U8(3).U32(flags).Shape(12);
    return NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(0.0);
  }
};

std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

// A new box shows only its text: hollow fill, no line colour, no line weight.
void ExpectNewBoxStyle(const kCfTxt& box) {
  EXPECT_TRUE(box.Qry_HollowFill());
  viColor line;
  ASSERT_TRUE(box.GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, viColor::kNone);
  EXPECT_EQ(box.Qry_EffectiveLineWeight(), 0);
  EXPECT_EQ(box.AutoSize(), 0);
  EXPECT_TRUE(box.LastText().empty());
}

TEST(CfTxtRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    std::uint8_t autoSize;
    std::uint32_t flags;
  } cases[] = {
      {"fixed size", 0, 0},
      {"auto-size with fitted text", 1, kCfWrap::kFlagFitText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBytes b;
    b.NewClass("kCfTxt").U8(2).U8(c.autoSize).WrapRect(c.flags, 100, -50, 800, 300);
    const auto shape = ReadShape(b.bytes);
    const auto* box = dynamic_cast<const kCfTxt*>(shape.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AutoSize(), c.autoSize);
    EXPECT_EQ(box->WrapFlags(), c.flags);
    const auto* rect = dynamic_cast<const cfRect*>(box->Figure());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Rect().centre, SPoint(100, -50));
    EXPECT_EQ(rect->Rect().width, 800);
    EXPECT_EQ(WriteShape(*shape), b.bytes);
  }
}

TEST(CfTxtRecord, SchemaOneHasNoOwnByteAndSavesAsSchemaTwo) {
  RegisterModelClasses();
  RecordBytes old;
  old.NewClass("kCfTxt").U8(1).WrapRect(0, 10, 20, 400, 200);
  const auto shape = ReadShape(old.bytes);
  const auto* box = dynamic_cast<const kCfTxt*>(shape.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->AutoSize(), 0);
  ASSERT_NE(box->Figure(), nullptr);
  RecordBytes now;
  now.NewClass("kCfTxt").U8(2).U8(0).WrapRect(0, 10, 20, 400, 200);
  EXPECT_EQ(WriteShape(*shape), now.bytes);
}

TEST(CfTxtRecord, LoadingResetsAutoSizeOfAnOlderRecord) {
  RegisterModelClasses();
  RecordBytes sized;
  sized.U8(2).U8(1).WrapRect(0, 0, 0, 10, 10);
  RecordBytes old;
  old.U8(1).WrapRect(0, 0, 0, 10, 10);
  kCfTxt box;
  test::LoadRecord(box, sized.bytes);
  EXPECT_EQ(box.AutoSize(), 1);
  test::LoadRecord(box, old.bytes);
  EXPECT_EQ(box.AutoSize(), 0);
}

TEST(CfTxtRecord, NewerSchemaIsRefused) {
  RegisterModelClasses();
  RecordBytes b;
  b.NewClass("kCfTxt").U8(3).U8(0).WrapRect(0, 0, 0, 10, 10);
  EXPECT_ANY_THROW(ReadShape(b.bytes));
}

TEST(CfTxtModel, EveryConstructorMakesTheNewBoxStyle) {
  const kRect rect(SPoint(500, 200), 1000, 400, 0.0);
  ksText label;
  label.SetText(L"North");
  const kCfTxt factory;
  const kCfTxt plain(rect);
  const kCfTxt labelled(label, rect, 0.0);
  for (const kCfTxt* box : {&factory, &plain, &labelled}) ExpectNewBoxStyle(*box);
  EXPECT_EQ(factory.Figure(), nullptr);
  const auto* figure = dynamic_cast<const cfRect*>(plain.Figure());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Rect().width, 1000);
  EXPECT_EQ(plain.Qry_Text(), L"");
  EXPECT_EQ(labelled.Qry_Text(), L"North");
  EXPECT_EQ(plain.Qry_NameId(), 5611u);
}

TEST(CfTxtModel, LabelConstructorCopiesTheTextAndTurnsAboutTheCentre) {
  const kRect rect(SPoint(500, 200), 1000, 400, 0.0);
  ksText label;
  label.SetText(L"Exit");
  const double quarter = std::numbers::pi / 2;
  const kCfTxt turned(label, rect, quarter);
  const auto* figure = dynamic_cast<const cfRect*>(turned.Figure());
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(figure->Qry_Rotation(), quarter, 1e-9);
  EXPECT_EQ(figure->Qry_CenterPoint(), SPoint(500, 200));
  // Turned a quarter, the box stands 400 wide and 1000 high.
  const LRect bound = figure->Qry_BoundRect();
  EXPECT_EQ(bound.right - bound.left, 400);
  EXPECT_EQ(bound.top - bound.bottom, 1000);

  // The box holds its own copy of the node.
  label.SetText(L"Changed");
  EXPECT_EQ(turned.Qry_Text(), L"Exit");
}

TEST(CfTxtModel, CloneIsATextBoxWithTheSameSizingAndStyle) {
  RegisterModelClasses();
  RecordBytes b;
  b.NewClass("kCfTxt").U8(2).U8(1).WrapRect(kCfWrap::kFlagFitText, 30, 40, 600, 200);
  const auto shape = ReadShape(b.bytes);
  ASSERT_NE(shape, nullptr);
  shape->GetStyle().SetLineColorRgb(0x00FF00, 0);
  const std::unique_ptr<kShape> clone = shape->Clone(nullptr);
  const auto* box = dynamic_cast<const kCfTxt*>(clone.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->AutoSize(), 1);
  EXPECT_EQ(box->WrapFlags(), kCfWrap::kFlagFitText);
  EXPECT_TRUE(box->LastText().empty());
  viColor line;
  ASSERT_TRUE(box->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0x00FF00);
  ASSERT_NE(box->Figure(), nullptr);
  EXPECT_NE(box->Figure(), dynamic_cast<const kCfWrap&>(*shape).Figure());
  // With the original's id the records agree: nothing else differs.
  clone->SetId(shape->Qry_Id());
  EXPECT_EQ(WriteShape(*clone), WriteShape(*shape));
}

}  // namespace
}  // namespace model_shape_cf_txt_test
