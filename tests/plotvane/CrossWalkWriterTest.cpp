// The crosswalk writer: the whole tree of a bar-style and of a turned line-style crosswalk, the
// core rectangle's inset and the row of bars against the drawing's scale, the bands with square
// and slanted ends, the metadata, the marking colour, a rotation that is not a number, a write
// that leaves the figure as it was, and the band corners of an edge line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "foundation/SPoint.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriters.h"
#include "SvgWriterFixture.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace plotvane_cross_walk_writer_test {
namespace {

using Angles = std::array<std::int16_t, 4>;
using Extents = std::array<std::int32_t, 4>;

// The crosswalk's record: schema 3, the axis, street 0, width, extents, style and end angles.
struct WalkRecord : test::ByteFields<WalkRecord> {
  // A point is stored as a zero byte, then x and y as 32-bit words. Returning the record lets the
  // chain in Walk go on.
  WalkRecord& Point(const SPoint& p) { return U8(0).I32(p.x).I32(p.y); }
};

// Builds the crosswalk by writing its stored form field by field and letting the library read it
// back. The fields after the class name carry no labels, so their order and widths here must match
// what the reader takes; a change to one shifts all that follow it.
std::unique_ptr<cfCrossWalk> Walk(const SPoint& start, const SPoint& end, std::int32_t width,
                                  std::int32_t style, const Angles& angles = {},
                                  const Extents& extents = {50, 50, 50, 50}) {
  // The record names its class by text, so the model classes are registered before it is read.
  RegisterModelClasses();
  WalkRecord record;
  record.NewClass("cfCrossWalk").U8(3).U8(1).Point(start).Point(end).I32(0).I32(width);
  for (const std::int32_t extent : extents) record.I32(extent);
  record.I32(style);
  for (const std::int16_t angle : angles) record.I16(angle);
  return test::ReadObjectRecord<cfCrossWalk>(record.bytes);
}

// A crosswalk whose rotation is not a number.
class UnturnableWalk : public cfCrossWalk {
 public:
  explicit UnturnableWalk(const cfCrossWalk& walk) : cfCrossWalk(walk) {}
  double Qry_Rotation() const override { return std::numeric_limits<double>::quiet_NaN(); }
};

// The owner's crosswalk group inside "svg", a drawing of the scale and the shape being written
// (line colour red unless a case says otherwise).
struct CrossWalkDocument {
  // The parent context points at this object's own drawing and shape, so a document must stay
  // where it was built; a copy would still point into the first one. The group is opened here
  // because the writer adds its children to the element the markup stands on.
  explicit CrossWalkDocument(const kScale& scale = kScale(kScale::kPaperInch, kScale::kRealFoot,
                                                          20.0, 12))
      : drawing(L"Scene", scale) {
    w.Element(L"g");
    w.markup.SetAttrib(L"trv-agent", L"crosswalk");
    // The colour word holds red in its low byte: 0x0000FF comes out as the fill "#FF0000".
    shape.GetStyle().SetLineColor(viColor(0x0000FF, 0));
    parents.drawing = &drawing;
    parents.parents.push_back(&shape);
  }

  // Renders into the open group, then checks that the writer left the markup standing on that same
  // group, since Stripes and the later searches for children start from there.
  std::wstring Write(const cfCrossWalk& walk, std::uint16_t lineWeight, bool snap = false) {
    plotvane::cfCrossWalkWriter::RenderSvg(walk, w.context, lineWeight, snap, parents);
    EXPECT_EQ(w.markup.GetTagName(), L"g");
    EXPECT_EQ(w.markup.GetAttrib(L"trv-agent"), L"crosswalk");
    return w.Current();
  }

  // The children of the stripes group: "rect x width [fill]" or "path d fill".
  std::vector<std::wstring> Stripes() {
    std::vector<std::wstring> out;
    // The search below moves the markup's position, so it is saved here and restored at the end; a
    // test can then go on from the owner's group. ResetChildPos makes the search begin at the
    // first child.
    w.markup.SavePos(L"test");
    w.markup.ResetChildPos();
    w.markup.IntoElem();
    while (w.markup.FindElem(L"g")) {
      if (w.markup.GetAttrib(L"trv-role") != L"crosswalkStripes") continue;
      w.markup.IntoElem();
      while (w.markup.FindElem()) {
        const std::wstring tag = w.markup.GetTagName();
        std::wstring item = tag;
        if (tag == L"rect") {
          item += L' ' + w.markup.GetAttrib(L"x") + L' ' + w.markup.GetAttrib(L"width");
        } else {
          item += L' ' + w.markup.GetAttrib(L"d");
        }
        // The core rectangle has no fill, so its item ends after the width: "rect 5px 90px",
        // against "rect 14px 12px #FF0000" for a bar.
        const std::wstring fill = w.markup.GetAttrib(L"fill");
        if (!fill.empty()) item += L' ' + fill;
        out.push_back(item);
      }
      break;
    }
    w.markup.RestorePos(L"test");
    return out;
  }

  test::SvgWriter w;
  kDrawing drawing;
  kShape shape;
  kParentResources parents;
};

TEST(CrossWalkWriter, BarStyleTree) {
  // Width 40 puts the edges at y 20 and -20. Weight 10 insets the core rectangle by 5 at each end,
  // so it runs 90 from x 5. At 12 units a foot a bar is 12 and a gap 18, a pitch of 30. Three
  // pitches fit in 100 with 10 left, so the first bar stands at (18 + 10) / 2 = 14 and the others
  // at 44 and 74.
  const auto walk = Walk(SPoint(0, 0), SPoint(100, 0), 40, 1);
  CrossWalkDocument doc;
  EXPECT_EQ(
      doc.Write(*walk, 10, true),
      L"<g trv-agent=\"crosswalk\">\r\n"
      L"<metadata nversion=\"0\" sstripeType=\"vertical\" bsnapToStreet=\"true\" "
      L"ntopLeftEndCapAngle=\"0\" ntopRightEndCapAngle=\"0\" nbottomLeftEndCapAngle=\"0\" "
      L"nbottomRightEndCapAngle=\"0\"/>\r\n"
      L"<line trv-role=\"core\" x1=\"0px\" y1=\"0px\" x2=\"100px\" y2=\"0px\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"<line trv-role=\"coreWidth\" x1=\"50px\" y1=\"20px\" x2=\"50px\" y2=\"-20px\" "
      L"stroke-width=\"0\" stroke-opacity=\"0\"/>\r\n"
      L"<line trv-role=\"coreTop\" x1=\"0px\" y1=\"20px\" x2=\"100px\" y2=\"20px\" "
      L"stroke-opacity=\"0\" stroke-dasharray=\"none\" class=\"trv-selection-line\" "
      L"stroke-linecap=\"butt\"/>\r\n"
      L"<line trv-role=\"coreBottom\" x1=\"0px\" y1=\"-20px\" x2=\"100px\" y2=\"-20px\" "
      L"stroke-opacity=\"0\" stroke-dasharray=\"none\" class=\"trv-selection-line\" "
      L"stroke-linecap=\"butt\"/>\r\n"
      L"<g trv-role=\"crosswalkStripes\">\r\n"
      L"<rect x=\"5px\" y=\"-20px\" width=\"90px\" height=\"40px\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"<rect x=\"14px\" y=\"-20px\" width=\"12px\" height=\"40px\" fill=\"#FF0000\"/>\r\n"
      L"<rect x=\"44px\" y=\"-20px\" width=\"12px\" height=\"40px\" fill=\"#FF0000\"/>\r\n"
      L"<rect x=\"74px\" y=\"-20px\" width=\"12px\" height=\"40px\" fill=\"#FF0000\"/>\r\n"
      L"</g>\r\n"
      L"</g>");
}

TEST(CrossWalkWriter, TurnedLineStyleTree) {
  // The axis runs up: a quarter turn about the centre (0, 50); the bands are built across the
  // unturned axis (-50, 50) -> (50, 50).
  const auto walk = Walk(SPoint(0, 0), SPoint(0, 100), 40, 0);
  // The core lines are written in turned coordinates, while the stripes group holds level shapes
  // and one rotate about the centre. The edges of the unturned core are y 70 and 30; a band of
  // weight 10 reaches 5 to each side, giving 75 to 65 and 35 to 25. The turn takes (-50, 70) to
  // (-20, 0), the start of coreTop.
  CrossWalkDocument doc;
  EXPECT_EQ(
      doc.Write(*walk, 10),
      L"<g trv-agent=\"crosswalk\">\r\n"
      L"<metadata nversion=\"0\" sstripeType=\"horizontal\" bsnapToStreet=\"false\" "
      L"ntopLeftEndCapAngle=\"0\" ntopRightEndCapAngle=\"0\" nbottomLeftEndCapAngle=\"0\" "
      L"nbottomRightEndCapAngle=\"0\"/>\r\n"
      L"<line trv-role=\"core\" x1=\"0px\" y1=\"0px\" x2=\"0px\" y2=\"100px\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"<line trv-role=\"coreWidth\" x1=\"-20px\" y1=\"50px\" x2=\"20px\" y2=\"50px\" "
      L"stroke-width=\"0\" stroke-opacity=\"0\"/>\r\n"
      L"<line trv-role=\"coreTop\" x1=\"-20px\" y1=\"0px\" x2=\"-20px\" y2=\"100px\" "
      L"stroke-opacity=\"0\" stroke-dasharray=\"none\" class=\"trv-selection-line\" "
      L"stroke-linecap=\"butt\"/>\r\n"
      L"<line trv-role=\"coreBottom\" x1=\"20px\" y1=\"0px\" x2=\"20px\" y2=\"100px\" "
      L"stroke-opacity=\"0\" stroke-dasharray=\"none\" class=\"trv-selection-line\" "
      L"stroke-linecap=\"butt\"/>\r\n"
      L"<g trv-role=\"crosswalkStripes\" transform=\"rotate(90.000000 0,50)\">\r\n"
      L"<rect x=\"-45px\" y=\"30px\" width=\"90px\" height=\"40px\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"<path d=\"M-50,75 L-50,65 L50,65 L50,75 z\" fill=\"#FF0000\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"<path d=\"M-50,35 L-50,25 L50,25 L50,35 z\" fill=\"#FF0000\" stroke-width=\"0\" "
      L"stroke-opacity=\"0\"/>\r\n"
      L"</g>\r\n"
      L"</g>");
}

TEST(CrossWalkWriter, CoreInsetAndBarsFollowTheScale) {
  // The last argument is the number of units in one real foot or metre. A bar is one foot wide,
  // rounded, and a gap one and a half: 12 and 18 for feet12. At one unit a metre the foot is
  // 0.3048 and rounds to 0. A foot of 0 or less gives no pitch to step by, so the core rectangle
  // is expected alone.
  const kScale feet12(kScale::kPaperInch, kScale::kRealFoot, 20.0, 12);
  const kScale metres100(kScale::kPaperInch, kScale::kRealMetre, 20.0, 100);
  const kScale metres1(kScale::kPaperInch, kScale::kRealMetre, 20.0, 1);
  const kScale feet0(kScale::kPaperInch, kScale::kRealFoot, 20.0, 0);
  const kScale feetNegative(kScale::kPaperInch, kScale::kRealFoot, 20.0, -12);
  struct Case {
    const char* name;
    std::int32_t length;  // axis (0, 0) -> (length, 0), centre x = length / 2
    // Half of the weight, rounded down, is the inset at the start, while the width loses the whole
    // of it: 7 gives x 3 and width 93. A weight that reaches the length leaves the rectangle
    // whole.
    std::uint16_t weight;
    // Style 0 draws two bands as thick as the line weight, so a weight of 0 leaves none. Styles 1,
    // 2 and 3 draw bars, which do not depend on the weight.
    std::int32_t style;
    const kScale* scale;  // null: no drawing
    std::vector<std::wstring> stripes;
  };
  const Case cases[] = {
      {"no line weight, no inset",
       100,
       0,
       1,
       &feet12,
       {L"rect 0px 100px", L"rect 14px 12px #FF0000", L"rect 44px 12px #FF0000",
        L"rect 74px 12px #FF0000"}},
      {"weight equal to the length",
       100,
       100,
       1,
       &feet12,
       {L"rect 0px 100px", L"rect 14px 12px #FF0000", L"rect 44px 12px #FF0000",
        L"rect 74px 12px #FF0000"}},
      {"weight over the length",
       100,
       150,
       2,
       &feet12,
       {L"rect 0px 100px", L"rect 14px 12px #FF0000", L"rect 44px 12px #FF0000",
        L"rect 74px 12px #FF0000"}},
      {"odd weight",
       100,
       7,
       1,
       &feet12,
       {L"rect 3px 93px", L"rect 14px 12px #FF0000", L"rect 44px 12px #FF0000",
        L"rect 74px 12px #FF0000"}},
      // One foot is 30.48 units: bars 30, gaps 45, first at (45 + 300 mod 75) / 2.
      {"metres",
       300,
       0,
       3,
       &metres100,
       {L"rect 0px 300px", L"rect 22px 30px #FF0000", L"rect 97px 30px #FF0000",
        L"rect 172px 30px #FF0000", L"rect 247px 30px #FF0000"}},
      {"a foot rounds to 0", 300, 0, 1, &metres1, {L"rect 0px 300px"}},
      {"divisor 0", 300, 0, 1, &feet0, {L"rect 0px 300px"}},
      {"negative divisor", 300, 0, 1, &feetNegative, {L"rect 0px 300px"}},
      {"no drawing", 300, 0, 1, nullptr, {L"rect 0px 300px"}},
      {"no length", 0, 5, 1, &feet12, {L"rect 0px 0px"}},
      {"line style, no weight: no bands", 100, 0, 0, &feet12, {L"rect 0px 100px"}},
  };
  for (const Case& c : cases) {
    const auto walk = Walk(SPoint(0, 0), SPoint(c.length, 0), 40, c.style);
    CrossWalkDocument doc(c.scale != nullptr ? *c.scale : feet12);
    // The constructor has set the drawing, so the case without one clears it afterwards; the scale
    // passed above then has no effect.
    if (c.scale == nullptr) doc.parents.drawing = nullptr;
    doc.Write(*walk, c.weight);
    EXPECT_EQ(doc.Stripes(), c.stripes) << c.name;
  }
}

TEST(CrossWalkWriter, BandEndsFollowTheEndAngles) {
  // Axis (-50, 50) -> (50, 50), width 40: the top edge y 70, the bottom edge y 30.
  struct Case {
    const char* name;
    // In the order top left, top right, bottom left, bottom right. The top pair shapes the band
    // along y 70, the bottom pair the one along y 30.
    Angles angles;
    std::uint16_t weight;
    std::vector<std::wstring> stripes;
  };
  // Each path begins at the upper corner of the start, goes to the lower one, across to the end's
  // lower corner and up. At weight 10 the half width is 5: an angle of 0 puts both start corners
  // at x -50, 45 moves the upper to -55 and the lower to -45, and 90 lays both on the edge itself,
  // 5 to either side.
  const Case cases[] = {
      {"square ends",
       {0, 0, 0, 0},
       10,
       {L"rect -45px 90px", L"path M-50,75 L-50,65 L50,65 L50,75 z #FF0000",
        L"path M-50,35 L-50,25 L50,25 L50,35 z #FF0000"}},
      {"top edge slanted at both ends",
       {45, 45, 0, 0},
       10,
       {L"rect -45px 90px", L"path M-55,75 L-45,65 L55,65 L45,75 z #FF0000",
        L"path M-50,35 L-50,25 L50,25 L50,35 z #FF0000"}},
      {"bottom edge slanted at its start",
       {0, 0, 45, 0},
       10,
       {L"rect -45px 90px", L"path M-50,75 L-50,65 L50,65 L50,75 z #FF0000",
        L"path M-55,35 L-45,25 L50,25 L50,35 z #FF0000"}},
      {"a right angle cuts square at the half width",
       {90, 0, 0, 0},
       10,
       {L"rect -45px 90px", L"path M-55,70 L-45,70 L50,65 L50,75 z #FF0000",
        L"path M-50,35 L-50,25 L50,25 L50,35 z #FF0000"}},
      {"no weight", {45, 45, 45, 45}, 0, {L"rect -50px 100px"}},
  };
  for (const Case& c : cases) {
    const auto walk = Walk(SPoint(-50, 50), SPoint(50, 50), 40, 0, c.angles);
    CrossWalkDocument doc;
    doc.Write(*walk, c.weight);
    EXPECT_EQ(doc.Stripes(), c.stripes) << c.name;
  }
}

TEST(CrossWalkWriter, MetadataTexts) {
  struct Case {
    std::int32_t style;
    bool snap;
    Angles angles;
    const wchar_t* metadata;
  };
  // Style 0 is written as horizontal, 2 and even -1 as vertical. The angles appear as stored, with
  // no reduction to a range: -30 stays negative and 359 stays 359.
  const Case cases[] = {
      {0,
       false,
       {-30, 60, 0, -1},
       L"<metadata nversion=\"0\" sstripeType=\"horizontal\" bsnapToStreet=\"false\" "
       L"ntopLeftEndCapAngle=\"-30\" ntopRightEndCapAngle=\"60\" nbottomLeftEndCapAngle=\"0\" "
       L"nbottomRightEndCapAngle=\"-1\"/>"},
      {2,
       true,
       {0, 0, 359, 0},
       L"<metadata nversion=\"0\" sstripeType=\"vertical\" bsnapToStreet=\"true\" "
       L"ntopLeftEndCapAngle=\"0\" ntopRightEndCapAngle=\"0\" nbottomLeftEndCapAngle=\"359\" "
       L"nbottomRightEndCapAngle=\"0\"/>"},
      {-1,
       false,
       {},
       L"<metadata nversion=\"0\" sstripeType=\"vertical\" bsnapToStreet=\"false\" "
       L"ntopLeftEndCapAngle=\"0\" ntopRightEndCapAngle=\"0\" nbottomLeftEndCapAngle=\"0\" "
       L"nbottomRightEndCapAngle=\"0\"/>"},
  };
  for (const Case& c : cases) {
    const auto walk = Walk(SPoint(0, 0), SPoint(100, 0), 40, c.style, c.angles);
    CrossWalkDocument doc;
    doc.Write(*walk, 10, c.snap);
    // Write leaves the markup on the owner's group, so the search starts at its first child. The
    // assertion ends the test if there is no metadata, since Current would then give the text of
    // another element.
    doc.w.markup.ResetChildPos();
    doc.w.markup.IntoElem();
    ASSERT_TRUE(doc.w.markup.FindElem(L"metadata"));
    EXPECT_EQ(doc.w.Current(), c.metadata) << c.style;
  }
}

TEST(CrossWalkWriter, NoLineColourMarksTransparent) {
  struct Case {
    std::int32_t style;
    std::vector<std::wstring> stripes;
  };
  // Without a line colour the marks are still written, filled with the word transparent. The bands
  // lie around the edges y 20 and -20, 5 to each side.
  const Case cases[] = {
      {1,
       {L"rect 5px 90px", L"rect 14px 12px transparent", L"rect 44px 12px transparent",
        L"rect 74px 12px transparent"}},
      {0,
       {L"rect 5px 90px", L"path M0,25 L0,15 L100,15 L100,25 z transparent",
        L"path M0,-15 L0,-25 L100,-25 L100,-15 z transparent"}},
  };
  for (const Case& c : cases) {
    const auto walk = Walk(SPoint(0, 0), SPoint(100, 0), 40, c.style);
    CrossWalkDocument doc;
    doc.shape.GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    doc.Write(*walk, 10);
    EXPECT_EQ(doc.Stripes(), c.stripes) << c.style;
  }
}

TEST(CrossWalkWriter, RotationThatIsNotANumberIsWrittenAsNone) {
  const auto walk = Walk(SPoint(0, 0), SPoint(100, 0), 40, 0);
  const UnturnableWalk unturnable(*walk);
  CrossWalkDocument doc;
  const std::wstring markup = doc.Write(unturnable, 10);
  // A level crosswalk gets no transform, as the bar-style tree shows. Here one is written about
  // the centre (50, 0), with the angle 0 in place of the unusable number, and the stripes are
  // those of a level crosswalk.
  EXPECT_NE(markup.find(L"transform=\"rotate(0.000000 50,0)\""), std::wstring::npos) << markup;
  EXPECT_EQ(markup.find(L"nan"), std::wstring::npos) << markup;
  EXPECT_EQ(doc.Stripes(), (std::vector<std::wstring>{
                               L"rect 5px 90px", L"path M0,25 L0,15 L100,15 L100,25 z #FF0000",
                               L"path M0,-15 L0,-25 L100,-25 L100,-15 z #FF0000"}));
}

TEST(CrossWalkWriter, WritingLeavesTheFigureAsStoredAndRepeats) {
  const auto walk =
      Walk(SPoint(3, 7), SPoint(1001, 583), 301, 0, {-30, 15, 0, 45}, {499, 501, 7, 3});
  // A turn and its way back moves the points of this crosswalk by rounding.
  cfCrossWalk turned(*walk);
  // This proves that the sample is sensitive: turning it level and back changes its stored bytes.
  // The comparison after Write can therefore detect a writer that turns the figure itself instead
  // of a copy.
  turned.Rotate(-walk->Qry_Rotation());
  turned.Rotate(walk->Qry_Rotation());
  ASSERT_NE(test::WriteObjectRecord(turned), test::WriteObjectRecord(*walk));

  const std::vector<std::uint8_t> before = test::WriteObjectRecord(*walk);
  CrossWalkDocument first;
  const std::wstring once = first.Write(*walk, 12);
  EXPECT_EQ(test::WriteObjectRecord(*walk), before);
  // A fresh document, so both texts start from the same empty group.
  CrossWalkDocument second;
  EXPECT_EQ(second.Write(*walk, 12), once);
}

// The general entry points for a figure, RenderSvg and AppendSvgPathData, give nothing for a
// crosswalk; the tests above get their markup from cfCrossWalkWriter.
TEST(CrossWalkWriter, FigureContractWritesNothing) {
  const auto walk = Walk(SPoint(0, 0), SPoint(100, 0), 40, 1);
  test::SvgWriter w;
  kParentResources parents;
  plotvane::RenderSvg(*walk, w.context, parents, L"core");
  std::wstring path;
  plotvane::AppendSvgPathData(*walk, path);
  EXPECT_TRUE(path.empty());
  w.markup.OutOfElem();
  EXPECT_EQ(w.Current(), L"<svg/>");
}

TEST(EndCapBand, ThicknessBelowOneLeavesThePoints) {
  const olLn edge(SPoint(0, 0), SPoint(100, 0));
  struct Case {
    std::int32_t thickness;
    std::vector<SPoint> points;
  };
  // The point (9, 9) stands in the array beforehand. With a thickness below 1 it stays; with 4 it
  // is replaced by the four corners, 2 above and 2 below the edge, in the same order as in a
  // band's path.
  const Case cases[] = {
      {0, {SPoint(9, 9)}},
      {-4, {SPoint(9, 9)}},
      {4, {SPoint(0, 2), SPoint(0, -2), SPoint(100, -2), SPoint(100, 2)}},
  };
  for (const Case& c : cases) {
    SPointArray points;
    points.Add(SPoint(9, 9));
    plotvane::olLnWriter::BuildEndCapBand(edge, c.thickness, 0, 0, points);
    std::vector<SPoint> got;
    for (int i = 0; i < points.GetSize(); ++i) got.push_back(points[i]);
    EXPECT_EQ(got, c.points) << c.thickness;
  }
}

}  // namespace
}  // namespace plotvane_cross_walk_writer_test
