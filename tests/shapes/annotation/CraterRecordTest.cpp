// The crater's record from hand-written bytes: a crater with the default angles and no labels,
// and one with three labels and its own colours, load with their lines rebuilt and store back
// byte for byte; the state snapshot holds the ellipse, the angles and the depth only.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "model/shape/ShapeRecordBytes.h"
#include "shapes/ShapeClasses.h"
#include "shapes/annotation/Crater.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_annotation_crater_record_test {
namespace {

using test::Bytes;

struct CraterBytes : shape_test::ShapeRecordFields<CraterBytes> {
  // A shape record of schema 5 whose style head carries a line node of the colour.
  CraterBytes& ShapePart(std::int32_t id, std::uint16_t weight, std::int32_t lineColour) {
    U8(5).I32(id).U8(0).U16(0);
    U8(2).U16(weight).U8(2).U8(1).U8(0).Text16(u"");
    NewClass("ksLn").U8(2).U8(1).I32(lineColour).I16(0).U8(0).U16(0).U16(0).U16(0);
    return U8(2).U8(1).U8(0).Text16(u"").NoObject();
  }
  // The ellipse in place: its schema, the frame's record and the trace step.
  CraterBytes& Ellipse(std::int16_t x, std::int16_t y, std::int32_t w, std::int32_t h,
                       double rotation) {
    return U8(1).U8(1).Point16(x, y).I32(w).I32(h).F64(rotation).F64(cfEllip::kCoarseStep);
  }
};

struct Fields {
  std::int16_t x, y;
  std::int32_t w, h;
  double a1, a2, a3, depth;
  std::int32_t ellipseColour, dimColour, depthColour;
  std::u16string t0, t1, t2;
};

Bytes Record(const Fields& f) {
  CraterBytes b;
  b.NewClass("kCrater", 1).U8(1).ShapePart(0, 0, f.ellipseColour);
  b.Ellipse(f.x, f.y, f.w, f.h, 0.0).F64(f.a1).F64(f.a2).F64(f.a3).F64(f.depth);
  b.I32(f.dimColour).I32(f.depthColour).Text16(f.t0).Text16(f.t1).Text16(f.t2);
  return b.bytes;
}

class CraterRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(CraterRecordTest, RecordsLoadWithTheirLinesRebuiltAndStoreBackByteForByte) {
  const struct {
    const char* name;
    Fields fields;
  } cases[] = {
      {"default angles, no labels",
       {0, 0, 2000, 1000, kCrater::kDefaultDimAngle1, kCrater::kDefaultDimAngle2,
        kCrater::kDefaultDepthAngle, 750.0, 255, 0xFFFF, 0xFFFF, u"", u"", u""}},
      {"three labels, own colours",
       {100, -200, 1200, 1200, 0.0, 1.5707963267948966, 3.141592653589793, 400.0, 0x00FF00,
        0xFF0000, 0x000080, u"4.5 m", u"3 m", u"1.2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Record(c.fields);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* crater = dynamic_cast<kCrater*>(shape.get());
    ASSERT_NE(crater, nullptr);
    const Fields& f = c.fields;
    EXPECT_EQ(crater->Ellipse().Qry_CenterPoint(), SPoint(f.x, f.y));
    EXPECT_EQ(crater->Ellipse().Qry_Width(), f.w);
    EXPECT_EQ(crater->DimAngle1(), f.a1);
    EXPECT_EQ(crater->DepthAngle(), f.a3);
    EXPECT_EQ(crater->Depth(), f.depth);
    EXPECT_EQ(crater->Qry_KindColor(0), f.ellipseColour);
    EXPECT_EQ(crater->Qry_KindColor(1), f.dimColour);
    EXPECT_EQ(crater->Qry_KindColor(2), f.depthColour);
    EXPECT_EQ(crater->Qry_IdentString(0), std::wstring(f.t0.begin(), f.t0.end()));
    EXPECT_EQ(crater->Qry_IdentString(2), std::wstring(f.t2.begin(), f.t2.end()));
    // The lines follow from the stored angles and depth.
    ASSERT_NE(crater->DimLine1(), nullptr);
    ASSERT_NE(crater->DimLine2(), nullptr);
    ASSERT_NE(crater->DepthLine(), nullptr);
    EXPECT_EQ(crater->DimLine1()->Qry_StartPoint(), crater->Ellipse().PointAtAngle(f.a1));
    EXPECT_EQ(crater->DimLine2()->Qry_EndPoint(),
              crater->Ellipse().PointAtAngle(f.a2 + 3.141592653589793));
    EXPECT_EQ(crater->DepthLine()->Qry_EndPoint(), SPoint(f.x, f.y));
    EXPECT_NEAR(crater->DepthLine()->Qry_Length(), f.depth, 1.0);
    // Label boxes come with the first draw only.
    for (int k = 0; k < kCrater::kLabelCount; ++k) EXPECT_FALSE(crater->LabelBox(k).has_value());
    EXPECT_EQ(test::WriteObjectRecord(*crater), bytes);
  }
}

TEST_F(CraterRecordTest, TheDefaultAnglesAreTheStoredOnes) {
  EXPECT_EQ(kCrater::kDefaultDimAngle1, 2.8797932657906435);
  kCrater crater(0, 500, 1000, -500, 100.0);
  EXPECT_EQ(crater.DimAngle1(), kCrater::kDefaultDimAngle1);
  EXPECT_EQ(crater.DimAngle2(), kCrater::kDefaultDimAngle2);
  EXPECT_EQ(crater.DepthAngle(), kCrater::kDefaultDepthAngle);
}

TEST_F(CraterRecordTest, TheStateSnapshotHoldsTheEllipseAnglesAndDepthAndRebuilds) {
  kCrater crater(-1000, 500, 1000, -500, 300.0);
  crater.SetLabelText(0, L"5 m");
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(crater);
  ASSERT_NE(snapshot, nullptr);
  // Items 3 to 7: the ellipse (1 + 1 + 5 + 4 + 4 + 8 + 8 bytes) and four doubles.
  EXPECT_EQ(snapshot->size(), 31u + 4u * 8u);

  crater.SetAngles(0.0, 1.0, 2.0);
  crater.SetDepth(50.0);
  crater.Offset(300, 300);
  crater.SetLabelText(0, L"changed");
  crater.RestoreState(snapshot.get());
  EXPECT_EQ(crater.Ellipse().Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(crater.DimAngle1(), kCrater::kDefaultDimAngle1);
  EXPECT_EQ(crater.Depth(), 300.0);
  ASSERT_NE(crater.DepthLine(), nullptr);
  EXPECT_EQ(crater.DepthLine()->Qry_StartPoint(), SPoint(0, -300));
  // Labels are not part of the snapshot.
  EXPECT_EQ(crater.LabelText(0), L"changed");
}

TEST_F(CraterRecordTest, ACloneCopiesEveryFieldAndItsStyle) {
  kCrater crater(-1000, 500, 1000, -500, 300.0);
  crater.SetAngles(0.5, 1.5, 4.0);
  crater.SetLabelText(1, L"2 m");
  crater.SetLineColours(0x123456, -1);
  crater.GetStyle().SetLineWeight(30);
  const std::unique_ptr<kShape> clone = crater.Clone(nullptr);
  ASSERT_NE(dynamic_cast<kCrater*>(clone.get()), nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*clone), test::WriteObjectRecord(crater));
  EXPECT_NE(static_cast<kCrater*>(clone.get())->DimLine1(), nullptr);
}

}  // namespace
}  // namespace shapes_annotation_crater_record_test
