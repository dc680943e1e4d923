// The lasso: its record, its copy and its refusal to turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/Lasso.h"
#include "model/style/ViColor.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

#include "ShapeRecordBytes.h"

namespace model_shape_lasso_test {
namespace {

using test::Bytes;

struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {};

Bytes LassoRecord(int schema, std::uint32_t flags, std::int16_t x, std::int16_t y, std::int32_t w,
                  std::int32_t h, double turn) {
  RecordBytes b;
  b.NewClass("kLasso").U8(static_cast<std::uint32_t>(schema)).U8(3).U32(flags).Shape(4);
  b.NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(turn);
  return b.bytes;
}

TEST(LassoRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int16_t x, y;
    std::int32_t w, h;
    double turn;
  } cases[] = {
      {"upright", 0, 100, 200, 400, 150, 0.0},
      {"negative corner, fitted text", kCfWrap::kFlagFitText, -50, -30, 80, 20, 0.0},
      {"turned as stored", 0, 0, 0, 1000, 500, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes record = LassoRecord(1, c.flags, c.x, c.y, c.w, c.h, c.turn);
    const auto shape = test::ReadObjectRecord<kShape>(record);
    auto* lasso = dynamic_cast<kLasso*>(shape.get());
    ASSERT_NE(lasso, nullptr);
    EXPECT_EQ(lasso->WrapFlags(), c.flags);
    const auto* rect = dynamic_cast<const cfRect*>(lasso->Figure());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Rect().width, c.w);
    EXPECT_EQ(rect->Rect().height, c.h);
    EXPECT_EQ(test::WriteObjectRecord(*shape), record);
  }
}

TEST(LassoRecord, NewerSchemaThrows) {
  RegisterModelClasses();
  EXPECT_ANY_THROW(test::ReadObjectRecord<kShape>(LassoRecord(2, 0, 0, 0, 10, 10, 0.0)));
}

TEST(LassoModel, CopyIsALassoWithFigureAndAttributes) {
  kLasso lasso(std::make_unique<cfRect>(kRect(SPoint(100, 100), 200, 80, 0.0)));
  lasso.SetProperty(kShape::kPropName, L"area");
  lasso.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  const auto clone = lasso.Clone(nullptr);
  auto* copy = dynamic_cast<kLasso*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Figure(), nullptr);
  EXPECT_NE(copy->Figure(), lasso.Figure());
  EXPECT_EQ(copy->Figure()->Qry_BoundRect(), lasso.Figure()->Qry_BoundRect());
  EXPECT_EQ(copy->Qry_Property(kShape::kPropName), L"area");
  viColor colour;
  ASSERT_TRUE(copy->GetStyle().Qry_FillColor(colour));
  EXPECT_EQ(colour.Color, 0x0000FF);
}

TEST(LassoModel, CannotTurn) {
  kLasso lasso(std::make_unique<cfRect>(kRect(SPoint(100, 100), 200, 80, 0.0)));
  EXPECT_EQ(lasso.Qry_CanRotate(), 0);
  EXPECT_FALSE(lasso.Qry_HasRotationHandle());
  const LRect box = lasso.Figure()->Qry_BoundRect();
  lasso.Rotate(0.5);
  lasso.RotateAbout(1.0, SPoint(0, 0));
  EXPECT_EQ(lasso.Figure()->Qry_BoundRect(), box);
}

}  // namespace
}  // namespace model_shape_lasso_test
