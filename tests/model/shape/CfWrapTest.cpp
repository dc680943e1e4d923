// The figure wrapper's model: its record around every figure kind, the state snapshot with the
// fill, the figure forwarders, the flag word and the property bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "ShapeRecordBytes.h"

namespace model_shape_cf_wrap_test {
namespace {

using test::Bytes;

// The base takes this struct as its template argument so that its calls chain back to RecordBytes;
// that is how RectPart can follow NewClass in one expression.
struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {
  // The rectangle part of the rectangle family: schema, centre, size, rotation.
  RecordBytes& RectPart(std::int16_t x, std::int16_t y, std::int32_t w, std::int32_t h, double r) {
    // The centre goes out as two 16-bit numbers, while the size takes 32 bits each. A centre
    // beyond 32767 cannot be written this way, which is why the ellipse case below spells out its
    // fields itself.
    return U8(1).Point16(x, y).I32(w).I32(h).F64(r);
  }
};

// One figure to be wrapped. The class name serves twice: as the runtime class expected after
// loading, and to pick out the crosswalk, whose flags change on loading.
struct FigureCase {
  const char* name;
  Bytes figure;  // the figure's object record
  std::string className;
};

// Builds the figure records that WrapperRecord splices in behind the wrapper's own fields. The
// rectangle must stay first, because the refusal test takes front() as its plain valid figure.
std::vector<FigureCase> FigureCases() {
  std::vector<FigureCase> cases;
  const auto add = [&cases](const char* name, const RecordBytes& b, const char* cls) {
    cases.push_back({name, b.bytes, cls});
  };
  {
    RecordBytes b;
    b.NewClass("cfRect").RectPart(100, 200, 400, 300, 0.5);
    add("rectangle", b, "cfRect");
  }
  {
    RecordBytes b;
    // The square's own schema byte comes before the one RectPart writes, so two ones stand in a
    // row.
    b.NewClass("cfSq").U8(1).RectPart(10, -10, 500, 500, 0.0);
    add("square", b, "cfSq");
  }
  {
    RecordBytes b;
    // The circle holds a whole square object, class name included, and not just the rectangle
    // fields.
    b.NewClass("cfCirc").U8(1).NewClass("cfSq").U8(1).RectPart(0, 0, 200, 200, 0.0);
    add("circle", b, "cfCirc");
  }
  {
    RecordBytes b;
    // The centre is stored in 32 bits here: 70000 would not fit the 16-bit points of the rectangle
    // part, so a narrowing on load or save would show up in the byte comparison.
    b.NewClass("cfEllip").U8(1).U8(1).U8(0).I32(70000).I32(-8).I32(300).I32(200).F64(0.5);
    b.F64(cfEllip::kCoarseStep);
    add("ellipse", b, "cfEllip");
  }
  {
    RecordBytes b;
    b.NewClass("cfRndRect").U8(1).RectPart(-50, 60, 1000, 500, 0.25).I32(75);
    add("rounded rectangle", b, "cfRndRect");
  }
  {
    RecordBytes b;
    // Inside the wrapper record the arc class is the archive's fifth entry (wrapper class and
    // object, polygon class and object, arc class).
    b.NewClass("cfPolyg").U8(3).U16(3);
    // The first arc introduces its class by name. Each arc begins where the one before ends, (0,0)
    // to (1000,0) to (0,1000) and back, so the outline is closed.
    b.NewClass("olArc").U8(2).Point16(0, 0).Point16(1000, 0).U8(0);
    // The high bit marks a class already met in the archive and the low bits give its index, 5.
    // The first arc object takes entry 6 and the second 7, so the class is still 5 for the third.
    // Read without the wrapper in front, the class would be entry 3 and these references would be
    // wrong.
    b.U16(0x8005).U8(2).Point16(1000, 0).Point16(0, 1000).U8(0);
    b.U16(0x8005).U8(2).Point16(0, 1000).Point16(0, 0).U8(0);
    // The rectangle part agrees with the arcs: they span 0 to 1000 both ways, which gives the
    // centre (500,500) and the size 1000.
    b.RectPart(500, 500, 1000, 1000, 0.0);
    add("polygon", b, "cfPolyg");
  }
  {
    RecordBytes b;
    b.NewClass("cfCrossWalk").U8(3).U8(1).Point16(0, 0).Point16(1000, 0);
    b.I32(0).I32(200).I32(500).I32(500).I32(500).I32(500).I32(1).I16(0).I16(0).I16(0).I16(0);
    add("crosswalk", b, "cfCrossWalk");
  }
  return cases;
}

// The wrapper record: class, schema, flags (schema 2 on), the shape part, the figure.
Bytes WrapperRecord(int schema, std::uint32_t flags, const Bytes& figure) {
  RecordBytes b;
  b.NewClass("kCfWrap").U8(static_cast<std::uint32_t>(schema));
  // A schema 1 record has no flag word at all, so the flags argument is dropped for it and the
  // loaded word has to come from the reader.
  if (schema >= 2) b.U32(flags);
  b.Shape(7);
  // The figure follows directly, with no length or separator. The reader finds its end from the
  // figure's own fields, so one field too many or too few in a case shifts everything after it.
  b.bytes.insert(b.bytes.end(), figure.begin(), figure.end());
  return b.bytes;
}

std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

// ---- Records ----

TEST(CfWrapRecord, EveryFigureKindInEverySchema) {
  // The records name their classes by text, so the classes are registered before anything is read.
  // Each test that reads records does this itself and does not lean on another test having run.
  RegisterModelClasses();
  for (const FigureCase& c : FigureCases()) {
    const bool crosswalk = c.className == "cfCrossWalk";
    struct Schema {
      int schema;
      // Ignored for schema 1, where WrapperRecord writes no flags.
      std::uint32_t stored;
      std::uint32_t loaded;
    };
    // Below schema 3 a crosswalk comes back snapped to its street.
    const Schema schemas[] = {
        {1, 0, crosswalk ? 16u : 0u}, {2, 4, crosswalk ? 20u : 4u}, {3, 5, 5}};
    // For the crosswalk, schema 2 with stored flags 4 loads as 4 + 16 = 20, while schema 3 with 5
    // stays 5: the snap bit is added to old records and never to current ones.
    for (const Schema& s : schemas) {
      const Bytes record = WrapperRecord(s.schema, s.stored, c.figure);
      const auto shape = ReadShape(record);
      auto* wrap = dynamic_cast<kCfWrap*>(shape.get());
      ASSERT_NE(wrap, nullptr) << c.name << " " << s.schema;
      ASSERT_NE(wrap->Figure(), nullptr) << c.name << " " << s.schema;
      EXPECT_EQ(wrap->Figure()->GetRuntimeClass()->name, c.className) << c.name;
      EXPECT_EQ(wrap->GetId(), 7) << c.name;
      EXPECT_EQ(wrap->WrapFlags(), s.loaded) << c.name << " " << s.schema;
      // With every mask bit set, the query hands back the whole flag word, so it must agree with
      // WrapFlags.
      EXPECT_EQ(wrap->Qry_Flag(kCfWrap::kFlagWord, 0xFFFFFFFFu), s.loaded) << c.name;
      // Saving writes schema 3 whatever was read, with the flags as they stand after loading. A
      // crosswalk read from schema 1 is therefore saved with a flag word of 16 that its source did
      // not have.
      EXPECT_EQ(WriteShape(*wrap), WrapperRecord(3, s.loaded, c.figure))
          << c.name << " " << s.schema;
    }
  }
}

TEST(CfWrapRecord, NewerSchemasAndOpenFiguresAreRefused) {
  RegisterModelClasses();
  const Bytes rect = FigureCases().front().figure;
  // Schema 4 is one above the schema the wrapper writes; the figure is valid, so the version alone
  // causes the refusal.
  EXPECT_THROW(ReadShape(WrapperRecord(4, 0, rect)), fw::ArchiveException);
  RecordBytes line;
  // A line is an open figure. The wrapper around it has the current schema, which leaves the
  // figure's kind as the reason to refuse.
  line.NewClass("olLn").U8(1).Point16(0, 0).Point16(10, 0);
  EXPECT_THROW(ReadShape(WrapperRecord(3, 0, line.bytes)), fw::ArchiveException);
}

TEST(CfWrapState, SnapshotRestoresTheFigureAndTheFill) {
  RegisterModelClasses();
  kCfWrap wrap(SPoint(100, 100), 200, 100);
  wrap.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  ASSERT_NE(wrap.GetStyle().Qry_Fill(), nullptr);
  // The snapshot is taken before the move and the recolouring, so both must be undone by the
  // restore.
  const auto snapshot = kShape::CaptureState(wrap);
  ASSERT_NE(snapshot, nullptr);
  wrap.Offset(50, -20);
  wrap.GetStyle().SetFillRgb(0x00FF00, 1, 0);
  // The restore gets a plain pointer and the snapshot stays owned by this test. The centre goes
  // from (150,80) back to (100,100).
  wrap.RestoreState(snapshot.get());
  EXPECT_EQ(wrap.Figure()->Qry_CenterPoint(), SPoint(100, 100));
  viColor colour;
  ASSERT_TRUE(wrap.GetStyle().Qry_FillColor(colour));
  EXPECT_EQ(colour.Color, 0x0000FF);
  // A shape without a fill node stores an empty fill text and restores only its figure.
  kCfWrap bare(SPoint(0, 0), 10, 10);
  const auto bareSnapshot = kShape::CaptureState(bare);
  bare.Offset(5, 5);
  bare.RestoreState(bareSnapshot.get());
  EXPECT_EQ(bare.Figure()->Qry_CenterPoint(), SPoint(0, 0));
  // Restoring the empty fill text must not create a fill node that the shape did not have.
  EXPECT_EQ(bare.GetStyle().Qry_Fill(), nullptr);
}

// ---- Construction and forwarders ----

TEST(CfWrapModel, ClosedFiguresMakeTheirWrapper) {
  const cfEllip ellipse(kRect(SPoint(10, 20), 300, 100, 0.0));
  const std::unique_ptr<kShape> shape = ellipse.NewShapeWrapper();
  auto* wrap = dynamic_cast<kCfWrap*>(shape.get());
  ASSERT_NE(wrap, nullptr);
  ASSERT_NE(dynamic_cast<const cfEllip*>(wrap->Figure()), nullptr);
  // The wrapper holds its own copy. The ellipse here is a local object, so a wrapper that owned it
  // would delete something that was never allocated on its own.
  EXPECT_NE(wrap->Figure(), &ellipse);
  EXPECT_EQ(wrap->WrapFlags(), 0u);
  EXPECT_EQ(wrap->RotateAnchor(), nullptr);
}

TEST(CfWrapModel, BoxGrowsByHalfTheVisibleLine) {
  kCfWrap wrap(SPoint(0, 0), 200, 100);
  // The box is given as left, top, right, bottom with y pointing up, so top is the larger. Half
  // the width is 100 and half the height 50, and one unit of margin is added on each side.
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{-101, 51, 101, -51}));
  wrap.GetStyle().SetLineWeight(20);
  // A weight of 20 adds its half: 100 + 10 + 1 = 111 across and 50 + 10 + 1 = 61 up.
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{-111, 61, 111, -61}));
  EXPECT_EQ(wrap.Qry_EffectiveLineWeight(), 20);
  // No line: the weight no longer counts.
  wrap.GetStyle().FlagBits |= kStyle::kFlagNoLine;
  // The weight stays stored in the style, but the effective weight is 0 under the no-line flag.
  // The one-unit margin remains, so the box returns to 101 by 51.
  EXPECT_EQ(wrap.Qry_EffectiveLineWeight(), 0);
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{-101, 51, 101, -51}));
}

TEST(CfWrapModel, FigureQueriesAnswerThroughTheWrapper) {
  kCfWrap wrap(std::make_unique<cfSq>(SPoint(5, 5), 100, 0.0));
  wrap.GetStyle().SetLineWeight(10);
  EXPECT_EQ(wrap.Qry_TypeTag(), L"sq");
  EXPECT_EQ(wrap.Qry_NameId(), ids::strings::kSquareName);
  EXPECT_EQ(wrap.Qry_ToolMessage(), ids::strings::kSquareToolMessage);
  EXPECT_EQ(wrap.Qry_ShapeCursor(), static_cast<std::uint32_t>(cfSq::kCursorId));
  EXPECT_EQ(wrap.Qry_Center(), SPoint(5, 5));
  // The dimension text carries the visible line weight on the size.
  EXPECT_NE(wrap.Qry_DimensionText().find(L"_width_=110"), std::wstring::npos)
      << wrap.Qry_DimensionText();
  EXPECT_TRUE(wrap.Qry_IsRectangular());
  EXPECT_FALSE(
      kCfWrap(std::make_unique<cfEllip>(kRect(SPoint(), 10, 10, 0.0))).Qry_IsRectangular());
}

TEST(CfWrapModel, SizeTextFollowsTheTracker) {
  kCfWrap wrap(SPoint(0, 0), 762, 381);
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 762);
  std::wostringstream plain;
  wrap.WriteSizeText(plain, &scale, 0);
  std::wostringstream expected;
  // The expected text comes from the figure itself, so the test does not fix the number format.
  // The check that it is not empty keeps two blank texts from passing as equal.
  wrap.Figure()->WriteSizeText(expected, scale);
  EXPECT_EQ(plain.str(), expected.str());
  EXPECT_FALSE(plain.str().empty());
  // Without a scale nothing is written.
  std::wostringstream none;
  wrap.WriteSizeText(none, nullptr, 0);
  EXPECT_TRUE(none.str().empty());
}

TEST(CfWrapModel, ScaleTakesTheStyleAlong) {
  kCfWrap wrap(SPoint(100, 100), 200, 100);
  wrap.GetStyle().SetLineWeight(10);
  // Scaling works from the origin and not from the shape's centre: (100,100) moves to (200,200)
  // while the width goes from 200 to 400 and the line weight from 10 to 20.
  wrap.Scale(2.0);
  EXPECT_EQ(wrap.GetStyle().LineWeightLu, 20);
  EXPECT_EQ(wrap.Figure()->Qry_CenterPoint(), SPoint(200, 200));
  EXPECT_EQ(wrap.Figure()->Qry_Width(), 400);
}

TEST(CfWrapModel, OffsetMovesTheCachedTextCorners) {
  kCfWrap wrap(SPoint(0, 0), 200, 100);
  ksText& text = *wrap.GetStyle().GetOrAddText(fw::LogFont{}, 0, 0);
  // The layout cache is filled by hand, so no drawing context is needed to lay the text out.
  text.LayoutCache = std::make_unique<ksText::TextLayoutCache>();
  text.LayoutCache->corners = {SPoint(0, 0), SPoint(0, -10), SPoint(10, -10), SPoint(10, 0)};
  wrap.Offset(5, 7);
  EXPECT_EQ(wrap.Figure()->Qry_CenterPoint(), SPoint(5, 7));
  // The cache is shifted along with the shape and not thrown away: (10,-10) plus (5,7) gives
  // (15,-3). If it kept the old corners, they would no longer match the moved figure.
  EXPECT_EQ(text.LayoutCache->corners[2], SPoint(15, -3));
}

TEST(CfWrapModel, CirclesConvertToEllipsesUnlessTaggedOrShowingTheirRadius) {
  // Each call makes a fresh circle, so the property or flag set for one check cannot affect the
  // next.
  const auto circle = [] {
    return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(SPoint(0, 0), 50));
  };
  EXPECT_TRUE(circle()->Qry_ConvertsToEllipse());
  auto tagged = circle();
  tagged->SetProperty(kShape::kPropClass, L"TAG");
  EXPECT_FALSE(tagged->Qry_ConvertsToEllipse());
  auto radius = circle();
  radius->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagShowRadius, true);
  EXPECT_FALSE(radius->Qry_ConvertsToEllipse());
  // A plain rectangle answers yes as well, so the answer alone does not say that the figure is a
  // circle.
  EXPECT_TRUE(kCfWrap(SPoint(), 10, 10).Qry_ConvertsToEllipse());
}

TEST(CfWrapModel, WithoutTheTagRuleEveryTransformedCircleBecomesAnEllipse) {
  kConversionContext record;
  record.circleStaysCircleForTags = false;
  // The scope puts the changed record in force and has to live through the whole loop, because the
  // query, the clone and the transform all depend on the rule.
  const kConversionContext::Scope scope(record);
  kMatrix move;
  // Even a plain shift, which would leave a circle round, turns it into an ellipse here.
  move.SetTranslation(100, 0);
  struct Case {
    const char* name;
    const wchar_t* classProperty;
    bool showRadius;
  } cases[] = {{"tagged", L"tag", false}, {"showing its radius", L"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 50));
    shape.SetProperty(kShape::kPropClass, c.classProperty);
    shape.SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagShowRadius, c.showRadius);
    EXPECT_TRUE(shape.Qry_ConvertsToEllipse());
    // The clone is taken before the shape itself is transformed; afterwards the source would
    // already hold an ellipse and the clone would prove nothing about circles.
    const std::unique_ptr<kShape> copy = shape.CloneTransformed(nullptr, move);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<const cfEllip*>(copy->Qry_AsCfWrap()->Figure()), nullptr);
    shape.Transform(move);
    EXPECT_NE(dynamic_cast<const cfEllip*>(shape.Figure()), nullptr);
    EXPECT_EQ(shape.Figure()->Qry_CenterPoint(), SPoint(100, 0));
  }
}

TEST(CfWrapModel, PropertyBarOffersTheWrapperFlags) {
  // An option packs a word number into the upper 32 bits and a flag bit into the lower ones, so
  // kWord5 | 4 is 0x500000004.
  constexpr std::uint64_t kWord5 = std::uint64_t{5} << 32;
  constexpr std::uint64_t kWord1 = std::uint64_t{1} << 32;
  struct Case {
    const char* name;
    // The owning pointer makes a case movable but not copyable. That is why the cases are pushed
    // one by one: a braced list would have to copy them.
    std::unique_ptr<kCfWrap> wrap;
    std::vector<std::uint64_t> tail;
  };
  std::vector<Case> cases;
  cases.push_back({"rectangle",
                   std::make_unique<kCfWrap>(SPoint(), 10, 10),
                   {kWord5 | 4, kWord5 | 1, kWord5 | 2, kWord1 | 2}});
  cases.push_back({"circle",
                   std::make_unique<kCfWrap>(std::make_unique<cfCirc>(SPoint(), 5)),
                   {kWord5 | 4, kWord5 | 1, kWord5 | 2, kWord1 | 2, kWord5 | 8}});
  cases.push_back({"crosswalk",
                   std::make_unique<kCfWrap>(
                       std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(100, 0)), 20)),
                   {kWord5 | 4, kWord5 | 1, kWord5 | 2, kWord1 | 2, kWord5 | 16}});
  for (const Case& c : cases) {
    std::vector<std::uint16_t> ids;
    std::vector<std::uint64_t> options;
    c.wrap->Qry_PropBarIds(L"Default", ids, options);
    // This has to be an ASSERT, since the next step counts back from the end and would run past
    // the start of a shorter list.
    ASSERT_GE(options.size(), c.tail.size()) << c.name;
    // Just the end of the list is compared, in order, so options offered ahead of the wrapper's
    // own may change freely. The circle and the crosswalk each add one entry after the shared
    // four.
    EXPECT_EQ(std::vector<std::uint64_t>(options.end() - static_cast<std::ptrdiff_t>(c.tail.size()),
                                         options.end()),
              c.tail)
        << c.name;
  }
  // Dynamic row content adds its three ids.
  kCfWrap rows(SPoint(), 10, 10);
  rows.SetProperty(kShape::kPropName, L"dynRowContent");
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  rows.Qry_PropBarIds(L"Default", ids, options);
  EXPECT_EQ(std::vector<std::uint16_t>(ids.end() - 3, ids.end()),
            (std::vector<std::uint16_t>{11005, 11003, 11004}));
}

TEST(CfWrapModel, CopiesTakeTheFigureAttributesAndFlags) {
  kCfWrap source(SPoint(0, 0), 200, 100);
  source.SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  source.SetProperty(kShape::kPropName, L"Box");
  const std::unique_ptr<kShape> copy = source.Clone(nullptr);
  auto* wrap = dynamic_cast<kCfWrap*>(copy.get());
  ASSERT_NE(wrap, nullptr);
  // The copy has a figure of its own, so changing or deleting one shape leaves the other's figure
  // alone.
  EXPECT_NE(wrap->Figure(), source.Figure());
  EXPECT_EQ(wrap->Figure()->Qry_Width(), 200);
  // The word is compared as a whole: the fit-text flag is carried over and no other bit appears.
  EXPECT_EQ(wrap->WrapFlags(), kCfWrap::kFlagFitText);
  EXPECT_EQ(wrap->Qry_Property(kShape::kPropName), L"Box");
  // The text property id is offered only with text.
  std::vector<std::uint16_t> ids;
  wrap->Qry_TextPropertyIds(ids);
  EXPECT_TRUE(ids.empty());
}

TEST(CfWrapModel, ClosedShapeCommandNeedsAPolygon) {
  EXPECT_TRUE(kCfWrap(SPoint(), 10, 10).Qry_CmdEnabled(40097, nullptr));
  EXPECT_TRUE(kCfWrap(SPoint(), 10, 10).Qry_CmdEnabled(33356, nullptr));
}

}  // namespace
}  // namespace model_shape_cf_wrap_test
