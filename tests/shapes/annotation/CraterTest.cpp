// The crater's geometry and labels: no lines on a flat ellipse, the lines from the angles and
// the depth, label boxes that appear with a draw and are pushed clear of their bands (giving up
// after 30 steps), the empty label measured as "A", the band half-width, the label length limit
// of a property-bar description, the resize cursor of an angle, bounds, hits and scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/shape/LabelText.h"
#include "model/shape/ShapeEditorFixture.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/annotation/Crater.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_annotation_crater_test {
namespace {

constexpr double kPi = std::numbers::pi;

// A crater of 2000 x 1200 at the origin with a text node, on a context of 4 units per pixel.
class CraterTest : public test::ShapeEditorTest<kCrater> {
 protected:
  CraterTest() : ShapeEditorTest(4, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
  }
  static std::unique_ptr<kCrater> Labelled(std::int32_t w, std::int32_t h) {
    auto crater = std::make_unique<kCrater>(-w / 2, h / 2, w / 2, -h / 2, 0.75 * h);
    EnsureLabelText(*crater, nullptr, ShapeIdPath{}, L"*");
    return crater;
  }
  // The band of label k's line as the push sees it: the tangent's long segment, widened.
  static Quad Band(const kCrater& crater, int k) {
    const double a = k == 0 ? crater.DimAngle1() : crater.DimAngle2();
    SPoint s = crater.Ellipse().PointAtAngle(a - 0.04363323129985824);
    SPoint e = crater.Ellipse().PointAtAngle(a + 0.04363323129985824);
    const double d = 10.0 * s.Distance(e);
    s.MoveToward(e, -d);
    e.MoveToward(s, -d);
    const double len = s.Distance(e);
    const double half = kCrater::BandHalfWidth(crater.Qry_LineWidth());
    const auto ox = static_cast<std::int32_t>(-(e.y - s.y) / len * half);
    const auto oy = static_cast<std::int32_t>((e.x - s.x) / len * half);
    Quad q{};
    InitCornerPoints(q, SPoint(s.x + ox, s.y + oy), SPoint(s.x - ox, s.y - oy),
                     SPoint(e.x - ox, e.y - oy), SPoint(e.x + ox, e.y + oy));
    return q;
  }
  static Quad QuadOf(const LRect& box) {
    Quad q{};
    InitCornerPointsFromRect(q, box);
    return q;
  }
};

TEST_F(CraterTest, AFlatEllipseHasNoLinesAndNoLabelBoxes) {
  for (const auto& [w, h] : {std::pair{0, 1000}, std::pair{1000, 0}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    auto crater = Labelled(w, h);
    for (int k = 0; k < kCrater::kLabelCount; ++k) crater->SetLabelText(k, L"12");
    EXPECT_EQ(crater->DimLine1(), nullptr);
    EXPECT_EQ(crater->DimLine2(), nullptr);
    EXPECT_EQ(crater->DepthLine(), nullptr);
    crater->Rira(*sdc_);
    for (int k = 0; k < kCrater::kLabelCount; ++k) {
      EXPECT_FALSE(crater->LabelBox(k).has_value()) << k;
    }
  }
}

TEST_F(CraterTest, TheLinesFollowTheAnglesAndTheDepth) {
  kCrater crater(-1000, 600, 1000, -600, 900.0);
  crater.SetAngles(0.0, kPi / 2, 3 * kPi / 2);
  ASSERT_NE(crater.DimLine1(), nullptr);
  EXPECT_EQ(crater.DimLine1()->Qry_StartPoint(), SPoint(1000, 0));
  EXPECT_EQ(crater.DimLine1()->Qry_EndPoint(), SPoint(-1000, 0));
  EXPECT_EQ(crater.DimLine2()->Qry_StartPoint(), SPoint(0, 600));
  EXPECT_EQ(crater.DimLine2()->Qry_EndPoint(), SPoint(0, -600));
  // The depth line runs from the depth along the angle to the centre; a negative depth points
  // the other way.
  EXPECT_EQ(crater.DepthLine()->Qry_StartPoint(), SPoint(0, -900));
  EXPECT_EQ(crater.DepthLine()->Qry_EndPoint(), SPoint(0, 0));
  crater.SetDepth(-200.0);
  EXPECT_EQ(crater.DepthLine()->Qry_StartPoint(), SPoint(0, 200));
  // The bound rect reaches the depth line's start beyond the ellipse, plus half the line + 1.
  crater.SetDepth(900.0);
  EXPECT_EQ(crater.Qry_BoundRect().bottom, -901);
  EXPECT_EQ(crater.Qry_BoundRect().right, 1001);
}

TEST_F(CraterTest, LabelBoxesAppearWithADrawOnlyForTextsAndClearOfTheirBands) {
  auto crater = Labelled(2000, 1200);
  crater->SetLabelText(0, L"4.5 m");
  crater->SetLabelText(2, L"1.2 m");
  for (int k = 0; k < kCrater::kLabelCount; ++k) EXPECT_FALSE(crater->LabelBox(k).has_value());
  crater->Rira(*sdc_);
  ASSERT_TRUE(crater->LabelBox(0).has_value());
  EXPECT_FALSE(crater->LabelBox(1).has_value());
  ASSERT_TRUE(crater->LabelBox(2).has_value());
  EXPECT_FALSE(QuadsOverlap(QuadOf(*crater->LabelBox(0)), Band(*crater, 0)));
  // The depth label stands off the depth line's start.
  const SPoint a = crater->DepthLine()->Qry_StartPoint();
  const LRect& depth = *crater->LabelBox(2);
  EXPECT_FALSE(a.x >= depth.left && a.x <= depth.right && a.y >= depth.bottom && a.y <= depth.top);
  // The text node ends with the last label drawn; the extent covers the boxes.
  EXPECT_EQ(crater->Qry_Text(), L"1.2 m");
  const LRect extent = crater->Qry_RiraRect(sdc_.get(), 0);
  EXPECT_LE(extent.left, crater->LabelBox(0)->left);
  EXPECT_GE(extent.top, crater->LabelBox(0)->top);
  // Any change drops the boxes until the next draw.
  crater->Offset(10, 0);
  EXPECT_FALSE(crater->LabelBox(0).has_value());
}

TEST_F(CraterTest, AnEmptyLabelIsMeasuredAsA) {
  auto crater = Labelled(2000, 1200);
  LRect empty;
  LRect a;
  {
    SDCStyleScope scope(*sdc_, crater->GetStyle());
    ASSERT_TRUE(crater->Qry_LabelBox(*sdc_, 0, empty));
  }
  crater->SetLabelText(0, L"A");
  {
    SDCStyleScope scope(*sdc_, crater->GetStyle());
    ASSERT_TRUE(crater->Qry_LabelBox(*sdc_, 0, a));
  }
  EXPECT_EQ(empty, a);
  // The fresh extent counts the empty label's place; the drawn one does not.
  crater->SetLabelText(0, L"");
  crater->Rira(*sdc_);
  EXPECT_FALSE(crater->LabelBox(0).has_value());
  const LRect fresh = crater->Qry_ExtentRect(sdc_.get(), 1);
  EXPECT_LE(fresh.left, a.left);
  EXPECT_GE(fresh.top, a.top);
  EXPECT_EQ(crater->Qry_ExtentRect(sdc_.get(), 0), crater->Qry_BoundRect());
}

TEST_F(CraterTest, WithoutATextNodeOrADepthLineALabelHasNoPlace) {
  kCrater bare(-1000, 600, 1000, -600, 900.0);
  LRect box;
  EXPECT_FALSE(bare.Qry_LabelBox(*sdc_, 0, box));
  auto flat = Labelled(2000, 0);
  EXPECT_FALSE(flat->Qry_LabelBox(*sdc_, 2, box));
  EXPECT_FALSE(flat->Qry_LabelBox(*sdc_, 3, box));
}

TEST_F(CraterTest, ThePushGivesUpAfterThirtySteps) {
  // A long label across the edge of a band far wider than thirty steps of three pixels: the
  // box still overlaps the band, and a wider band leaves it where the narrower one did.
  auto crater = Labelled(2000, 1200);
  crater->SetAngles(0.0, kPi / 2, 3 * kPi / 2);
  crater->SetLabelText(0, L"88888888888888888888");
  const auto boxFor = [&](std::int32_t lineWidth) {
    crater->GetStyle().SetLineWeight(lineWidth);
    crater->Rira(*sdc_);
    EXPECT_TRUE(crater->LabelBox(0).has_value());
    return crater->LabelBox(0).value_or(LRect{});
  };
  const LRect narrow = boxFor(0);
  const LRect wide = boxFor(1200);
  EXPECT_TRUE(QuadsOverlap(QuadOf(wide), Band(*crater, 0)));
  EXPECT_EQ(boxFor(1400), wide);
  // Thirty steps of 3 pixels (4 units each) to the right of where a thin band lets it stand.
  EXPECT_GT(wide.left, narrow.left + 30 * 12 - 3 * 12);
  EXPECT_LE(wide.left, narrow.left + 30 * 12);
  EXPECT_EQ(wide.top, narrow.top);
}

TEST_F(CraterTest, TheBandHalfWidthFollowsWideLinesOnly) {
  const struct {
    std::int32_t width;
    std::int32_t half;
  } cases[] = {{0, 10}, {19, 10}, {20, 10}, {21, 10}, {22, 11}, {30, 15}, {41, 20}};
  for (const auto& c : cases) EXPECT_EQ(kCrater::BandHalfWidth(c.width), c.half) << c.width;
}

TEST_F(CraterTest, TheLabelLimitComesFromTheCraterClassOfThePropertyBar) {
  const struct {
    const char* name;
    const wchar_t* xml;
    int limit;
  } cases[] = {
      {"no description", L"", 10},
      {"not XML", L"<propbar><class>", 10},
      {"no crater class",
       L"<propbar><class><label>kRSymb</label><item maxlength=\"4\"/></class>"
       L"</propbar>",
       10},
      {"first non-zero item",
       L"<propbar><class><label>Symbol</label><item maxlength=\"3\"/></class>"
       L"<class><label>KCrater</label><item maxlength=\"0\"/><item/><item maxlength=\"6\"/>"
       L"<item maxlength=\"8\"/></class></propbar>",
       6},
      {"only zeros",
       L"<propbar><class><label>kcrater</label><item maxlength=\"0\"/></class>"
       L"</propbar>",
       10},
  };
  for (const auto& c : cases) EXPECT_EQ(kCrater::MaxLabelLengthOf(c.xml), c.limit) << c.name;
  // No globals, no "ToolXml": the process's limit is 10.
  EXPECT_EQ(kCrater::MaxLabelLength(), 10);
}

TEST_F(CraterTest, TheCursorOfAnAngleIsOnePerFifteenDegrees) {
  const auto deg = [](double d) { return d * kPi / 180.0; };
  const struct {
    double angle;
    std::uint32_t cursor;
  } cases[] = {
      {0.0, 4701},      {deg(7), 4701},          {deg(8), 4702}, {deg(90), 4707},
      {deg(165), 4712}, {deg(173), 4701},        {kPi, 4701},    {deg(270), 4707},
      {deg(-90), 4707}, {2 * kPi - 0.005, 4701}, {100.0, 4701},  {deg(375), 4702},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kCrater::CursorForAngle(c.angle), c.cursor) << c.angle;
    EXPECT_EQ(kCrater::CursorForAngle(c.angle), kCrater::kFirstAngleCursor + (c.cursor - 4701));
  }
}

TEST_F(CraterTest, HitsOnTheOutlineTheLinesAndTheDrawnLabelBoxes) {
  auto crater = Labelled(2000, 1200);
  crater->SetAngles(0.0, kPi / 2, 3 * kPi / 2);
  crater->SetLabelText(1, L"888");
  EXPECT_TRUE(crater->Qry_HitOutline(SPoint(1002, 0), 4.0));
  EXPECT_TRUE(crater->Qry_HitOutline(SPoint(300, 2), 4.0));
  EXPECT_FALSE(crater->Qry_HitOutline(SPoint(300, 300), 4.0));
  crater->Rira(*sdc_);
  ASSERT_TRUE(crater->LabelBox(1).has_value());
  const SPoint inBox = QuadCenter(QuadOf(*crater->LabelBox(1)));
  EXPECT_TRUE(crater->Qry_HitOutline(inBox, 0.0));
  EXPECT_DOUBLE_EQ(crater->Qry_Distance(SPoint(0, 0)),
                   crater->Ellipse().Qry_Distance(SPoint(0, 0)));
}

TEST_F(CraterTest, ScalingByTwoDoublesTheDepthAndByOneChangesNothing) {
  auto crater = Labelled(2000, 1200);
  crater->GetStyle().SetLineWeight(20);
  const auto before = test::WriteObjectRecord(*crater);
  crater->Scale(1.0);
  EXPECT_EQ(test::WriteObjectRecord(*crater), before);
  crater->Scale(2.0);
  EXPECT_EQ(crater->Depth(), 1800.0);
  EXPECT_EQ(crater->Ellipse().Qry_Width(), 4000);
  EXPECT_EQ(crater->GetStyle().Qry_LineWeight(), 40);
  // The angles stay under every transform.
  crater->RotateAbout(0.5, SPoint(100, 100));
  EXPECT_EQ(crater->DimAngle1(), kCrater::kDefaultDimAngle1);
  EXPECT_EQ(crater->DepthLine()->Qry_EndPoint(), crater->Ellipse().Qry_CenterPoint());
}

TEST_F(CraterTest, AMirrorTakesTheDepthLineAlongAndKeepsItsLengthAsTheDepth) {
  kCrater crater(-1000, 600, 1000, -600, 900.0);
  crater.Transform(kMatrix::MirrorAboutAxis(SPoint(0, 300), SPoint(100, 300), false));
  EXPECT_EQ(crater.Ellipse().Qry_CenterPoint(), SPoint(0, 600));
  EXPECT_DOUBLE_EQ(crater.Depth(), 900.0);
  EXPECT_EQ(crater.DimAngle1(), kCrater::kDefaultDimAngle1);
  ASSERT_NE(crater.DepthLine(), nullptr);
  EXPECT_EQ(crater.DepthLine()->Qry_EndPoint(), SPoint(0, 600));
  // A flat crater has no depth line to carry: its depth stays.
  kCrater flat(-1000, 0, 1000, 0, 50.0);
  flat.Transform(kMatrix::MirrorAboutAxis(SPoint(0, 300), SPoint(100, 300), false));
  EXPECT_EQ(flat.Depth(), 50.0);
}

TEST_F(CraterTest, QueriesAnswerTheLabelsAndTheColoursOfTheirKinds) {
  kCrater crater(-1000, 600, 1000, -600, 900.0);
  crater.SetLabelText(2, L"1 m");
  crater.SetLabelText(3, L"lost");
  EXPECT_EQ(crater.Qry_IdentString(2), L"1 m");
  EXPECT_EQ(crater.Qry_IdentString(3), L"");
  EXPECT_EQ(crater.Qry_IdentString(-1), L"");
  // The settings' defaults: a red ellipse, yellow lines.
  EXPECT_EQ(crater.Qry_KindColor(0), 255);
  EXPECT_EQ(crater.Qry_KindColor(1), 0xFFFF);
  EXPECT_EQ(crater.Qry_KindColor(2), 0xFFFF);
  EXPECT_EQ(crater.Qry_KindColor(3), kShape::kColorUnset);
  EXPECT_EQ(crater.Qry_NameId(), 5097u);
  EXPECT_EQ(crater.Qry_ContextMenuId(), 2640u);
  EXPECT_EQ(crater.Qry_PropDlgId(), 1163u);
  EXPECT_EQ(crater.Qry_CanRotate(), 0);
  EXPECT_FALSE(crater.Qry_CmdEnabled(33350, nullptr));
  EXPECT_STREQ(crater.GetRuntimeClass()->name, "kCrater");
}

TEST_F(CraterTest, TheToolsCraterIsTheSquareOfSideThousandWithAStarInBold) {
  const std::unique_ptr<kShape> shape = kCrater::NewForTool(drawing_.get());
  auto* crater = dynamic_cast<kCrater*>(shape.get());
  ASSERT_NE(crater, nullptr);
  EXPECT_EQ(crater->Ellipse().Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(crater->Ellipse().Qry_Width(), 1000);
  EXPECT_EQ(crater->Ellipse().Qry_Height(), 1000);
  EXPECT_EQ(crater->Depth(), 2500.0);
  EXPECT_EQ(crater->Qry_Text(), L"*");
  const ksText* text = crater->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Font.weight, 700);
  EXPECT_EQ(text->Font.height, -400);
  EXPECT_EQ(text->TextColor.Color, 0xFFFF);
}

}  // namespace
}  // namespace shapes_annotation_crater_test

namespace shapes_annotation_crater_test {
namespace {

// The limit is read once per process: the run goes in a process of its own.
TEST(CraterLabelLimit, APropertyBarFileWhoseCraterClassSaysSixGivesSix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        test::TempTree tree;
        const std::wstring bar = tree.WriteFile(
            "bars/propbar.xml",
            "<propbar><class><label>Symbol</label><item maxlength=\"3\"/></class>"
            "<class><label>kCrater</label><item><id>Text</id></item><item maxlength=\"6\"/>"
            "</class></propbar>");
        fw::Profile::SetPath(
            tree.WriteFile("app.ini", "[ToolXml]\nPropBar=" + fw::WideToUtf8(bar) + "\n"));
        CKVSettings settings;
        kGlobals globals;
        globals.programFolder = tree.MakeDir("pgm");
        std::exit(kCrater::MaxLabelLength() == 6 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shapes_annotation_crater_test
