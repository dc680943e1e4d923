// Lines as SVG: the terminator's metadata and groups (kinds, ends, stroke widths, colours,
// dashes, diagrams), the outline wrapper's forwarding, the linear shape's two forms, its visible
// core, label placement and angle, the "Symbol" layer's font size, its metric keys, that
// writing leaves the shape's record and terminator as they were, and lines over offset arcs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Diagnostics.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/linear/OlWrap.h"
#include "support/LogFile.h"
#include "support/LogFonts.h"
#include "support/ObjectRecord.h"
#include "SvgWriterFixture.h"

namespace plotvane_linear_writer_test {
namespace {

using plotvane::kLnWrapWriter;
using test::SvgWriter;

constexpr std::int32_t kRed = 0x0000FF;  // 0x00BBGGRR
// Both bits belong to flag word 1 of the shape. They say which ends show a head and are
// independent of the terminator's kind and size.
constexpr std::uint32_t kStart = plotvane::kFlagStartTerminator;
constexpr std::uint32_t kStop = plotvane::kFlagStopTerminator;

// The written subtree, asked by element paths.
struct Tree {
  // The member text is filled before the body runs, so Utf8 can already print it when the parse
  // fails.
  explicit Tree(const std::wstring& text) : text(text) { EXPECT_TRUE(doc.SetDoc(text)) << Utf8(); }

  // The attribute of the first element at the path; "(none)" without it, "(no element)"
  // without the element.
  std::wstring At(std::wstring_view path, std::wstring_view attribute) {
    // The document remembers where the last search stopped. Without the reset an answer would
    // depend on the question asked before it.
    doc.ResetPos();
    if (!doc.FindElem(path)) return L"(no element)";
    return doc.FindAttrib(attribute).value_or(L"(none)");
  }
  bool Has(std::wstring_view path) {
    doc.ResetPos();
    return doc.FindElem(path);
  }
  // How often the text holds the piece.
  int Count(std::wstring_view piece) const {
    int count = 0;
    // Moves on by one character only, so overlapping matches count too. A piece such as "<path"
    // counts opening tags, because the closing tag has a slash after the bracket.
    for (auto at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1)) {
      ++count;
    }
    return count;
  }
  // Narrows character by character, which is exact for ASCII; the result is used only in failure
  // messages.
  std::string Utf8() const { return std::string(text.begin(), text.end()); }

  std::wstring text;
  fw::XmlDocument doc;
};

// A drawing in inches whose minimum stroke width is 7 and a layer, under the library's record.
struct Scene {
  // Runs after the members below are built, so the conversion scope is already open when the
  // library is prepared.
  Scene() { plotvane::PrepareLibraryOnce(); }

  // The chain runs from the outside in and ends with the shape itself. A chain of one means a
  // direct layer member; a container in front makes the shape nested, which changes the form it is
  // written in. The result only points at the drawing, layer and shapes, so it must not outlive
  // them.
  kParentResources Parents(kShape& shape, kShape* container = nullptr) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    if (container != nullptr) parents.parents.push_back(container);
    parents.parents.push_back(&shape);
    return parents;
  }

  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  // Not added to the drawing: the writers learn of it through the parents alone.
  kLayer layer{L"Layer"};
  kShape group;  // a plain container
};

// ---- The terminator ----

// A terminator on a horizontal line of 1000 from the origin, written inside a "g" that stands
// for the linear shape's element; the shape carries the line style.
struct TerminatorScene : Scene {
  // These values lie behind most numbers in this section: a weight of 30 gives a group stroke of
  // 30 / 5 = 6 and a bar stroke of 30 / 3 = 10, and a size of 60 gives a barred head that reaches
  // 30 along the line.
  TerminatorScene() {
    terminator.kind = lnTerm::kArrowBar;
    terminator.size = 60;
    shape.GetStyle().SetLineWeight(30);
  }

  std::wstring Write(bool start, bool stop) {
    SvgWriter writer;
    // The metadata and the groups go into the current element, so one has to be open before the
    // terminator is written.
    writer.Element(L"g");
    kParentResources parents = Parents(shape);
    plotvane::RenderSvg(terminator, writer.context, parents, shape, start, stop, line);
    // If the writer stayed inside its last group, whatever the shape wrote next, such as its
    // label, would end up in a terminator.
    EXPECT_EQ(writer.markup.GetTagName(), L"g");  // the shape's element is current again
    return writer.Current();
  }

  kShape shape;
  olLn line{SPoint(0, 0), SPoint(1000, 0)};
  lnTerm terminator;
};

TEST(TerminatorWriter, StartArrowWithABarOnARedDashedLine) {
  TerminatorScene scene;
  scene.shape.GetStyle().SetLineColorRgb(kRed, 0);
  scene.shape.GetStyle().SetLinePattern(2);
  // The triangle reaches half the size of 60 along the line and 30 to each side, with the bar
  // across its tip. The path's stroke of 0 keeps the filled head at its exact outline, and the
  // dash "none" keeps the head solid on a dashed line.
  EXPECT_EQ(scene.Write(true, false),
            L"<g>\r\n<metadata nversion=\"0\" sterminatorType=\"startOnly\" "
            L"sterminatorStyle=\"arrowTriangleLine\" nterminatorWidth=\"60\"/>\r\n"
            L"<g trv-agent=\"terminator\" trv-role=\"startTerminator\" stroke=\"#FF0000\" "
            L"fill=\"#FF0000\" stroke-width=\"6\" stroke-dasharray=\"none\">\r\n"
            L"<path d=\"M0,0 L30,30 L30,-30 L0,0 z\" stroke-width=\"0\"/>\r\n"
            L"<line x1=\"0px\" y1=\"30px\" x2=\"0px\" y2=\"-30px\" stroke-width=\"10\"/>\r\n"
            L"</g>\r\n</g>");
}

TEST(TerminatorWriter, EndsDecideTheTypeAndTheGroups) {
  struct Case {
    const char* name;
    bool start;
    bool stop;
    const wchar_t* type;
    std::vector<std::wstring> roles;
  } cases[] = {
      {"neither", false, false, L"none", {}},
      {"start", true, false, L"startOnly", {L"startTerminator"}},
      {"stop", false, true, L"stopOnly", {L"stopTerminator"}},
      {"both", true, true, L"both", {L"startTerminator", L"stopTerminator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminatorScene scene;
    // The barbed kind draws one path and no bar, so the number of paths equals the number of ends.
    scene.terminator.kind = lnTerm::kArrowBarbed;
    Tree tree(scene.Write(c.start, c.stop));
    EXPECT_EQ(tree.At(L"/g/metadata", L"sterminatorType"), c.type);
    // The agent is counted in the text as well, because the loop below would not notice a group
    // too many.
    EXPECT_EQ(tree.Count(L"trv-agent=\"terminator\""), static_cast<int>(c.roles.size()));
    for (std::size_t i = 0; i < c.roles.size(); ++i) {
      // In order: the start group before the stop group.
      EXPECT_EQ(tree.At(L"/g/g[" + std::to_wstring(i + 1) + L"]", L"trv-role"), c.roles[i]);
    }
    if (c.roles.empty()) {
      // Only the type: no style, no width, no group.
      EXPECT_EQ(tree.text, L"<g>\r\n<metadata nversion=\"0\" sterminatorType=\"none\"/>\r\n</g>");
    } else {
      EXPECT_EQ(tree.At(L"/g/metadata", L"sterminatorStyle"), L"arrowFancy");
      // Each barbed head is one path of four points: T, B+, N, B-.
      EXPECT_EQ(tree.Count(L"<path"), static_cast<int>(c.roles.size()));
      // The path moves to T, draws lines to B+, N and B-, and returns to T before it closes, so
      // four points give four "L" commands.
      EXPECT_EQ(tree.Count(L" L"), 4 * static_cast<int>(c.roles.size())) << tree.Utf8();
    }
  }
}

TEST(TerminatorWriter, KindsNameTheirStyleAndFigures) {
  // The unknown kind 9 is handled like kNone: style "none" and no figures. The width is still
  // written in both rows because an end is asked for, unlike the "neither" row of the test above,
  // where only the type remains.
  struct Case {
    std::uint8_t kind;
    const wchar_t* style;
    int paths;
    int lines;
  } cases[] = {
      {lnTerm::kNone, L"none", 0, 0},
      {lnTerm::kArrow, L"arrowSimple", 1, 0},
      {lnTerm::kArrowBar, L"arrowTriangleLine", 1, 1},
      {lnTerm::kArrowBarbed, L"arrowFancy", 1, 0},
      {9, L"none", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TerminatorScene scene;
    scene.terminator.kind = c.kind;
    Tree tree(scene.Write(false, true));
    EXPECT_EQ(tree.At(L"/g/metadata", L"sterminatorStyle"), c.style);
    EXPECT_EQ(tree.At(L"/g/metadata", L"nterminatorWidth"), L"60");
    EXPECT_EQ(tree.Count(L"<path"), c.paths);
    EXPECT_EQ(tree.Count(L"<line"), c.lines);
    // An end without figures writes no group and none of its attributes.
    EXPECT_EQ(tree.Has(L"/g/g"), c.paths > 0);
    // The figures lose their agents.
    EXPECT_EQ(tree.Count(L"closedPolyArc"), 0);
  }
}

TEST(TerminatorWriter, StrokeWidthsFollowTheEffectiveLineWidth) {
  // The group takes a fifth of the line width and the bar a third, both cut to whole numbers: 14
  // gives 2 and 4, 100 gives 20 and 33. In a diagram the group is at least one inch, which is 10
  // units here, either directly or as 120 / 12. So 20 / 5 = 4 is raised to 10, while the 20 from a
  // width of 100 stands. The bar is never raised.
  struct Case {
    const char* name;
    std::int32_t realUnit;
    std::int16_t divisor;
    bool diagram;
    std::int32_t lineWidth;
    const wchar_t* group;
    const wchar_t* bar;
  } cases[] = {
      {"width 14", kScale::kRealInch, 70, false, 14, L"2", L"4"},
      {"width 30", kScale::kRealInch, 70, false, 30, L"6", L"10"},
      {"diagram in inches raises to one inch", kScale::kRealInch, 10, true, 20, L"10", L"6"},
      {"diagram in feet raises to one inch", kScale::kRealFoot, 120, true, 20, L"10", L"6"},
      {"diagram whose inch is thinner", kScale::kRealInch, 10, true, 100, L"20", L"33"},
      {"not a diagram", kScale::kRealInch, 10, false, 20, L"4", L"6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminatorScene scene;
    scene.drawing.SetScale(kScale(kScale::kPaperInch, c.realUnit, 1.0, c.divisor));
    // The property is set only in the diagram rows. The last row has the same scale without it and
    // keeps 4.
    if (c.diagram) scene.drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    scene.shape.GetStyle().SetLineWeight(c.lineWidth);
    Tree tree(scene.Write(true, false));
    EXPECT_EQ(tree.At(L"/g/g", L"stroke-width"), c.group);
    EXPECT_EQ(tree.At(L"/g/g/path", L"stroke-width"), L"0");
    EXPECT_EQ(tree.At(L"/g/g/line", L"stroke-width"), c.bar);
  }
}

TEST(TerminatorWriter, ColourAndDashOfTheGroups) {
  // A transparent line leaves both colour attributes out instead of writing "none". The dash works
  // the other way round: it is "none" when the line has a pattern and absent when the line is
  // solid.
  struct Case {
    const char* name;
    std::function<void(kStyle&)> style;
    const wchar_t* stroke;
    const wchar_t* dash;
  } cases[] = {
      {"default black", [](kStyle&) {}, L"#000000", L"(none)"},
      {"red", [](kStyle& s) { s.SetLineColorRgb(kRed, 0); }, L"#FF0000", L"(none)"},
      {"transparent", [](kStyle& s) { s.SetLineColorRgb(viColor::kNone, 0); }, L"(none)",
       L"(none)"},
      {"dashed", [](kStyle& s) { s.SetLinePattern(2); }, L"#000000", L"none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminatorScene scene;
    c.style(scene.shape.GetStyle());
    Tree tree(scene.Write(true, true));
    for (const wchar_t* path : {L"/g/g[1]", L"/g/g[2]"}) {
      EXPECT_EQ(tree.At(path, L"stroke"), c.stroke);
      // The heads are filled with the colour of the line, so both attributes share one expected
      // value.
      EXPECT_EQ(tree.At(path, L"fill"), c.stroke);
      EXPECT_EQ(tree.At(path, L"stroke-dasharray"), c.dash);
    }
  }
}

TEST(TerminatorWriter, SizeZeroWritesFiveLineWidthsAndAPointHead) {
  TerminatorScene scene;
  scene.terminator.kind = lnTerm::kArrow;
  scene.terminator.size = 0;
  scene.shape.GetStyle().SetLineWeight(14);
  Tree tree(scene.Write(true, false));
  // A size of 0 is reported as five line widths, 5 x 14 = 70, although the head itself is drawn
  // with no size.
  EXPECT_EQ(tree.At(L"/g/metadata", L"nterminatorWidth"), L"70");
  // Every point of the head is the line's start.
  const std::wstring d = tree.At(L"/g/g/path", L"d");
  ASSERT_EQ(d.substr(0, 4), L"M0,0");
  // Looks at the piece after each blank: "M0,0 L0,0 L0,0 L0,0 z" gives three times "L0,0" and then
  // "z". substr stops at the end of the text, so the short last piece is fine.
  for (std::size_t at = d.find(L' '); at != std::wstring::npos; at = d.find(L' ', at + 1)) {
    const std::wstring_view piece = std::wstring_view(d).substr(at + 1, 4);
    EXPECT_TRUE(piece == L"L0,0" || piece == L"z") << std::string(d.begin(), d.end());
  }
}

TEST(TerminatorWriter, WritingLeavesTheTerminatorAsItWas) {
  TerminatorScene scene;
  scene.terminator.SetLength(900);  // longer than a quarter of the line: Rebuild would fit it
  const std::wstring first = scene.Write(true, true);
  EXPECT_EQ(scene.terminator.size, 900);
  // The figures needed for writing must not be left in the terminator. The size of 900 would
  // likewise have changed if writing had fitted it in place.
  EXPECT_TRUE(scene.terminator.Qry_Figures().empty());
  EXPECT_EQ(scene.Write(true, true), first);
  // A built terminator keeps its figures.
  scene.terminator.Rebuild(scene.shape, scene.line, true, false);
  // Built for the start only, while the next Write asks for both ends, so figures taken over from
  // writing would change this count.
  const std::size_t built = scene.terminator.Qry_Figures().size();
  // Read after Rebuild, which may fit the size to the line; the value set earlier would be the
  // wrong one to compare with.
  const std::int32_t size = scene.terminator.size;
  scene.Write(true, true);
  EXPECT_EQ(scene.terminator.Qry_Figures().size(), built);
  EXPECT_EQ(scene.terminator.size, size);
}

TEST(TerminatorWriter, ForShapeReadsTheEndsFromFlagWordOne) {
  struct Case {
    std::uint32_t flags;
    const wchar_t* type;
  } cases[] = {
      {0, L"none"}, {kStart, L"startOnly"}, {kStop, L"stopOnly"}, {kStart | kStop, L"both"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TerminatorScene scene;
    // Clears both bits first, so each case depends on its own flags and not on what a new shape
    // starts with.
    scene.shape.SetFlag(1, kStart | kStop, false);
    scene.shape.SetFlag(1, c.flags, true);
    SvgWriter writer;
    writer.Element(L"g");
    kParentResources parents = scene.Parents(scene.shape);
    // Takes no start and stop arguments, unlike RenderSvg in TerminatorScene::Write; the shape's
    // flags are its only source for the ends.
    plotvane::RenderSvgForShape(scene.terminator, writer.context, parents, scene.shape, scene.line);
    EXPECT_EQ(Tree(writer.Current()).At(L"/g/metadata", L"sterminatorType"), c.type);
  }
}

// ---- The outline wrapper ----

std::wstring RenderedFigure(const kFigure& figure, std::wstring_view role) {
  SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(figure, writer.context, parents, role);
  return writer.markup.GetDoc();
}

TEST(OutlineWrapperWriter, ForwardsToTheWrappedFigure) {
  struct Case {
    // A factory and not a figure, because the wrapper takes ownership of what it gets. Each case
    // calls it twice, for two equal but separate figures.
    const char* name;
    std::function<std::unique_ptr<outlineFigure>()> make;
  } cases[] = {
      {"line", [] { return std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 50)); }},
      {"arc",
       [] {
         return std::make_unique<olArc>(SPoint(0, 0), SPoint(200, 0), olArc::kCounterClockwise,
                                        SPoint(100, 0));
       }},
      {"chain",
       [] {
         auto chain = std::make_unique<olPolyArc>();
         chain->AppendSegment(
             std::make_unique<olArc>(SPoint(0, 0), SPoint(300, 0), olArc::kStraight, SPoint()));
         chain->AppendSegment(
             std::make_unique<olArc>(SPoint(300, 0), SPoint(300, 300), olArc::kStraight, SPoint()));
         return chain;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<outlineFigure> bare = c.make();
    const olWrap wrapper(c.make());
    EXPECT_EQ(RenderedFigure(wrapper, L"core"), RenderedFigure(*bare, L"core"));
    std::wstring wrapped;
    std::wstring own;
    plotvane::AppendSvgPathData(wrapper, wrapped);
    plotvane::AppendSvgPathData(*bare, own);
    EXPECT_EQ(wrapped, own);
    // The path functions append to the string they are given, so without the clearing the range
    // would be compared behind the full path.
    wrapped.clear();
    own.clear();
    plotvane::AppendSvgPathRange(wrapper, wrapped, 10.0, 90.0);
    plotvane::AppendSvgPathRange(*bare, own, 10.0, 90.0);
    EXPECT_EQ(wrapped, own);
    // The wrapper reports the tag of the figure inside it. MetricKeys shows the same for profile
    // keys, which end in "line" or "arc".
    EXPECT_EQ(plotvane::Qry_TypeTag(wrapper), plotvane::Qry_TypeTag(*bare));
  }
}

// ---- The linear shape ----

std::unique_ptr<kLnWrap> Line(const SPoint& start, const SPoint& end) {
  // The shape owns the outline it is given.
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
}

// The node belongs to the shape's own style, so editing it edits the shape. With the default
// height of 40, test text is 20 wide per character: "ABCDE" measures 100.
void SetText(kShape& shape, const std::wstring& text, std::int32_t height = 40,
             std::int16_t margin = 0) {
  ksText* node = shape.GetStyle().GetOrAddText(test::ArialFont(height), 1, 1);
  node->SetText(text);
  node->SetFont(test::ArialFont(height));
  node->MarginPts = margin;
}

// Sets kind and size even when no end is asked for, which gives a line that has a head kind but
// shows no head. Both bits are cleared before the wanted ones are set, so the helper can be called
// on a line that already has heads.
void SetHeads(kLnWrap& line, std::uint8_t kind, std::int32_t size, std::uint32_t ends) {
  lnTerm& terminator = line.Terminator();
  terminator.kind = kind;
  terminator.SetLength(size);
  line.SetFlag(1, kStart | kStop, false);
  line.SetFlag(1, ends, true);
}

// The shape written as a direct layer member (or inside the scene's plain group).
std::wstring Write(Scene& scene, kShape& shape, bool nested = false, LRect* grown = nullptr) {
  SvgWriter writer;
  kParentResources parents = scene.Parents(shape, nested ? &scene.group : nullptr);
  // Begins empty, so the rectangle handed back holds only what this one call added.
  LRect extents;
  plotvane::RenderSvg(shape, writer.context, parents, extents);
  if (grown != nullptr) *grown = extents;
  return writer.Current();
}

TEST(LinearShapeWriter, FormFollowsTextTerminatorsAndParentChain) {
  // The bare form needs three things at once: a parent group, no text and no head kind. Each of
  // the other rows breaks one of them and gets the "axial" group. The last row shows that the kind
  // counts even when no end displays a head.
  struct Case {
    const char* name;
    bool nested;
    std::function<void(kLnWrap&)> setup;
    bool axial;
  } cases[] = {
      {"inside a group, plain", true, [](kLnWrap&) {}, false},
      {"direct layer member", false, [](kLnWrap&) {}, true},
      {"inside a group with text", true, [](kLnWrap& s) { SetText(s, L"5 ft"); }, true},
      {"inside a group with a head kind but no end shown", true,
       [](kLnWrap& s) { SetHeads(s, lnTerm::kArrow, 40, 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto line = Line(SPoint(0, 0), SPoint(1000, 0));
    c.setup(*line);
    const std::wstring written = Write(scene, *line, c.nested);
    Tree tree(written);
    // The axial form has two lines: the core carries the selection class and no fill, and the
    // visible core is the one the heads shorten. Without heads it runs the full 1000.
    if (c.axial) {
      EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"axial");
      EXPECT_EQ(tree.At(L"/g", L"stroke-linecap"), L"butt");
      EXPECT_EQ(tree.At(L"/g/metadata", L"nversion"), L"2");
      EXPECT_EQ(tree.At(L"/g/metadata", L"bshowInterval"), L"false");
      EXPECT_EQ(tree.At(L"/g/line[@trv-role='core']", L"class"), L"trv-selection-line");
      EXPECT_EQ(tree.At(L"/g/line[@trv-role='core']", L"fill"), L"none");
      EXPECT_EQ(tree.At(L"/g/line[@trv-role='visibleCore']", L"x2"), L"1000px");
    } else {
      // The bare line with the shape style: no group, no version 2, no label.
      EXPECT_EQ(written,
                L"<line x1=\"0px\" y1=\"0px\" x2=\"1000px\" y2=\"0px\">\r\n"
                L"<metadata nversion=\"1\" sstrokePattern=\"solid\"/>\r\n</line>");
    }
  }
}

TEST(LinearShapeWriter, AxialGroupInOrder) {
  Scene scene;
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  SetText(*line, L"Skid");
  SetHeads(*line, lnTerm::kArrow, 100, kStart | kStop);
  line->SetTextPosition(2);
  line->SetShowsDimension(true);
  const std::wstring written = Write(scene, *line);
  fw::XmlDocument markup;
  ASSERT_TRUE(markup.SetDoc(written));
  ASSERT_TRUE(markup.FindElem(L"g"));
  // Makes the group's children the level that FindElem walks. Each call without a name then goes
  // to the next sibling, until none is left.
  markup.IntoElem();
  std::vector<std::wstring> children;
  while (markup.FindElem()) {
    const std::wstring role = markup.GetAttrib(L"trv-role");
    children.push_back(markup.GetTagName() + (role.empty() ? L"" : L":" + role));
  }
  // The order matters on screen, since later SVG elements are painted over earlier ones: the heads
  // cover the line and the label lies on top.
  EXPECT_EQ(children,
            (std::vector<std::wstring>{L"metadata", L"line:core", L"line:visibleCore",
                                       L"g:startTerminator", L"g:stopTerminator", L"g:text"}));
  Tree tree(written);
  EXPECT_EQ(tree.At(L"/g/metadata", L"sterminatorType"), L"both");
  EXPECT_EQ(tree.At(L"/g/metadata", L"ntxtPosition"), L"2");
  EXPECT_EQ(tree.At(L"/g/metadata", L"bshowLength"), L"true");
  // The scene's layer is not named "Symbol", so the label keeps its own font size and no rule is
  // noted.
  EXPECT_EQ(tree.At(L"/g/metadata", L"sfontSizeRule"), L"(none)");
  // Position 2 sets the label's alignment to the right.
  EXPECT_EQ(tree.At(L"/g/g[@trv-role='text']", L"text-anchor"), L"end");
}

TEST(LinearShapeWriter, TerminatorsTrimTheVisibleCore) {
  // Kinds 1 and 3 cut their whole size off the shown end and kind 2 half of it: 100 leaves 100 to
  // 1000 for one start arrow, but 50 to 950 for two barred ones. A head of size 0 cuts nothing,
  // even though the metadata reports five line widths for it. When nothing is left of the line,
  // the visible core is not written at all.
  struct Case {
    const char* name;
    std::uint8_t kind;
    std::int32_t size;
    std::uint32_t ends;
    const wchar_t* x1;  // of the visible core; "(no element)" when the trims swallow it
    const wchar_t* x2;
  } cases[] = {
      {"kind 1 trims its size", lnTerm::kArrow, 100, kStart, L"100px", L"1000px"},
      {"kind 3 trims its size", lnTerm::kArrowBarbed, 100, kStop, L"0px", L"900px"},
      {"kind 2 trims half its size", lnTerm::kArrowBar, 100, kStart | kStop, L"50px", L"950px"},
      {"a head of size 0 trims nothing", lnTerm::kArrow, 0, kStart, L"0px", L"1000px"},
      {"kind 0 trims nothing", lnTerm::kNone, 100, kStart, L"0px", L"1000px"},
      {"the trims swallow the line", lnTerm::kArrow, 1000, kStart, L"(no element)",
       L"(no element)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto line = Line(SPoint(0, 0), SPoint(1000, 0));
    SetHeads(*line, c.kind, c.size, c.ends);
    Tree tree(Write(scene, *line));
    // The core is there in every row, also when the visible core is gone.
    EXPECT_TRUE(tree.Has(L"/g/line[@trv-role='core']"));
    EXPECT_EQ(tree.At(L"/g/line[@trv-role='visibleCore']", L"x1"), c.x1);
    EXPECT_EQ(tree.At(L"/g/line[@trv-role='visibleCore']", L"x2"), c.x2);
  }
}

TEST(LinearShapeWriter, LabelBoxByPosition) {
  struct Case {
    const char* name;
    // 0, 1 and 2 are start, middle and end above the line; 3, 4 and 5 go back from end to start
    // below it.
    std::uint8_t position;
    std::int16_t margin;
    std::uint8_t kind;
    std::int32_t size;
    std::uint32_t ends;
    SPoint end;
    // Left, top, right, bottom. In the middle, 500 less and plus 50 gives 450 and 550; half the
    // weight of 10 puts the near edge at 5, and the height of 40 the far edge at 45. The short
    // line is centred on 160, and half of 80 moves the near edge from -5 to -45. In the last row,
    // half of 40 lifts it from 5 to 25, although the head is at the other end.
    LRect box;
  } cases[] = {
      // Five characters of height 40 are 100 wide; weight 10 lifts the label by 5 more.
      {"middle, first side", 1, 0, lnTerm::kNone, 0, 0, {1000, 0}, {450, 45, 550, 5}},
      {"middle, second side", 4, 0, lnTerm::kNone, 0, 0, {1000, 0}, {450, -5, 550, -45}},
      {"start, first side", 0, 0, lnTerm::kNone, 0, 0, {1000, 0}, {0, 45, 100, 5}},
      {"end, first side", 2, 0, lnTerm::kNone, 0, 0, {1000, 0}, {900, 45, 1000, 5}},
      {"end, second side", 3, 0, lnTerm::kNone, 0, 0, {1000, 0}, {900, -5, 1000, -45}},
      {"start, second side", 5, 0, lnTerm::kNone, 0, 0, {1000, 0}, {0, -5, 100, -45}},
      // Padding: 118 wide (2 x 8 + 2 more), 54 high (2 x 6 + 2 more), so 27 + 5 above the line.
      {"padded box", 1, 3, lnTerm::kNone, 0, 0, {1000, 0}, {441, 59, 559, 5}},
      // A long line keeps the middle label beside it, whatever the heads.
      {"middle of a long line with heads",
       4,
       0,
       lnTerm::kArrow,
       100,
       kStart,
       {1000, 0},
       {450, -5, 550, -45}},
      // 320 <= 2 x 150 + 100: pushed out by half the allowance (a quarter of 320 is 80).
      {"middle of a short line with heads",
       4,
       0,
       lnTerm::kArrow,
       100,
       kStart,
       {320, 0},
       {110, -45, 210, -85}},
      // At the start, the allowance counts whatever the length: the size 40 here.
      {"start with heads", 0, 0, lnTerm::kArrowBar, 40, kStop, {1000, 0}, {0, 65, 100, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = Line(SPoint(0, 0), c.end);
    line->GetStyle().SetLineWeight(10);
    line->SetTextPosition(c.position);
    SetHeads(*line, c.kind, c.size, c.ends);
    // A style of its own, not attached to the line: the placement measures the text it is handed
    // and takes only position, weight and heads from the line.
    ksText style;
    style.SetText(L"ABCDE");
    style.SetFont(test::ArialFont(40));
    style.MarginPts = c.margin;
    LRect box;
    // Starts away from zero, so the check below fails if the angle is never set.
    double angle = 1.0;
    ASSERT_TRUE(kLnWrapWriter::Qry_TextPlacement(*line, style, box, angle));
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(angle, 0.0);
  }
}

TEST(LinearShapeWriter, NoLabelWithoutText) {
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  ksText style;
  LRect box;
  double angle = 0.0;
  EXPECT_FALSE(kLnWrapWriter::Qry_TextPlacement(*line, style, box, angle));
  Scene scene;
  // Without heads a label would be the only group inside the shape's own, so no inner group means
  // no label.
  EXPECT_FALSE(Tree(Write(scene, *line)).Has(L"/g/g"));
}

TEST(LinearShapeWriter, LabelAngleNeverReadsUpsideDown) {
  // 3.2 and 4.0 would read upside down and lose half a turn, while 1.0 stays. Half a degree is
  // about 0.0087, so 0.005 snaps to zero, and so does 6.28, about 0.003 short of a full turn. Four
  // turns take about 25 off 100, which is still out of range and gives 0.
  struct Case {
    double angle;
    double written;
  } cases[] = {
      {3.2, 3.2 - std::numbers::pi},
      {0.005, 0.0},
      {6.28, 0.0},  // within half a degree of a full turn
      {1.0, 1.0},
      {4.0, 4.0 - std::numbers::pi},
      {-1.0, 6.28318531 - 1.0},  // one turn up
      {100.0, 0.0},              // still outside after four turns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // The tolerance is tighter than the gap of about 3e-9 between 6.28318531 and two pi, so the
    // expected value for -1.0 has to use the same rounded constant as the writer.
    EXPECT_NEAR(kLnWrapWriter::LabelAngle(c.angle), c.written, 1e-12);
  }
  // A line drawn right to left reads left to right (its turn of a stored half turn less pi).
  auto line = Line(SPoint(1000, 0), SPoint(0, 0));
  ksText style;
  style.SetText(L"ABCDE");
  style.SetFont(test::ArialFont(40));
  LRect box;
  double angle = 1.0;
  ASSERT_TRUE(kLnWrapWriter::Qry_TextPlacement(*line, style, box, angle));
  EXPECT_NEAR(angle, 0.0, 1e-8);
}

TEST(LinearShapeWriter, SymbolLayerTakesTheLabelFontSize) {
  // The size moves to the layer's group only for a direct member of a layer named exactly
  // "Symbol". The match heeds case here, while the hiding of the symbol layer does not.
  struct Case {
    const char* name;
    const wchar_t* layer;
    bool nested;
    bool moves;
  } cases[] = {
      {"Symbol", L"Symbol", false, true},
      {"symbol in another case", L"symbol", false, false},
      {"Symbol, nested", L"Symbol", true, false},
      {"another layer", L"Layer", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    kLayer layer(c.layer);
    auto line = Line(SPoint(0, 0), SPoint(1000, 0));
    SetText(*line, L"Arrow");
    // Set in every row, but it appears as "ssource", without its extension, only when the font
    // size moves.
    line->SetProperty(9, L"Arrow.sym");
    // Supplies the layer's own group around the shape. That group receives the font size, and it
    // is why the paths below are one level deeper than in the other tests.
    test::LayerWriter writer;
    kParentResources parents = scene.Parents(*line, c.nested ? &scene.group : nullptr);
    // Replaces the scene's layer, so the name under test is the one the writer sees.
    parents.layer = &layer;
    LRect extents;
    plotvane::RenderSvg(*line, writer.context, parents, extents);
    Tree tree(writer.Finish());
    const std::wstring label = L"/g/g/g[@trv-agent='text']";
    const std::wstring shape = L"/g/g[@trv-agent='axial']/metadata";
    if (c.moves) {
      EXPECT_EQ(tree.At(L"/g", L"font-size"), L"40");
      // The label drops its size so that it inherits the group's, and drops the fixed text length
      // with it.
      EXPECT_EQ(tree.At(label, L"font-size"), L"(none)");
      EXPECT_EQ(tree.At(label + L"/text", L"textLength"), L"(none)");
      EXPECT_EQ(tree.At(shape, L"sfontSizeRule"), L"inherit");
      EXPECT_EQ(tree.At(shape, L"ssource"), L"Arrow");
    } else {
      EXPECT_EQ(tree.At(L"/g", L"font-size"), L"(none)");
      EXPECT_EQ(tree.Count(L"sfontSizeRule"), 0);
      EXPECT_EQ(tree.Count(L"ssource"), 0);
      // Written exactly once, on the label itself.
      EXPECT_EQ(tree.Count(L"font-size=\"40\""), 1) << tree.Utf8();
    }
  }
}

TEST(LinearShapeWriter, ExtentsTakeTheBoundRectangleAndTheLabel) {
  Scene scene;
  auto line = Line(SPoint(0, 0), SPoint(1000, 0));
  LRect grown;
  Write(scene, *line, true, &grown);
  // Nested and without text, the line is written in its bare form, so nothing but the bound
  // rectangle can have grown the extents.
  EXPECT_EQ(grown, line->Qry_BoundRect());
  SetText(*line, L"ABCDE");
  LRect labelled;
  Write(scene, *line, false, &labelled);
  EXPECT_GT(labelled.top, grown.top);  // the label sits above the line
}

TEST(LinearShapeWriter, MetricKeys) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kLnWrap>()> make;
    bool dimension;
    const wchar_t* profile;
  } cases[] = {
      {"line", [] { return Line(SPoint(0, 0), SPoint(1000, 0)); }, false,
       L"/*/linearshape/profile/line"},
      {"dimension line over an arc",
       [] {
         return std::make_unique<kLnWrap>(std::make_unique<olArc>(
             SPoint(0, 0), SPoint(200, 0), olArc::kCounterClockwise, SPoint(100, 0)));
       },
       true, L"/*/linearshape/profile/arc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto line = c.make();
    // Set as a raw bit of flag word 4; the arc case needs it to get the dimensions key.
    if (c.dimension) line->SetFlag(4, 0x8, true);
    std::vector<std::wstring> keys;
    plotvane::Qry_MetricKeys(*line, keys);
    std::vector<std::wstring> base;
    plotvane::kShapeWriter().Qry_MetricKeys(*line, base);
    // Guards the front() below, which needs a filled vector.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys.front(), L"/*/linearshape");
    // The linear shape keeps the keys of the general writer but puts its own name in first place.
    // The profile follows them, and the dimensions key, when there is one, comes last.
    std::vector<std::wstring> expected = base;
    expected.front() = L"/*/linearshape";
    expected.push_back(c.profile);
    if (c.dimension) expected.push_back(L"/*/linearshape/dimensions");
    EXPECT_EQ(keys, expected);
  }
}

TEST(LinearShapeWriter, WritingTwiceGivesTheSameTextAndLeavesTheRecord) {
  Scene scene;
  auto line = Line(SPoint(0, 0), SPoint(600, 0));
  SetText(*line, L"12 ft");
  line->GetStyle().SetLineWeight(20);
  // 500 is more than a quarter of the 600 long line, so the Rebuild below has something to fit.
  SetHeads(*line, lnTerm::kArrowBar, 500, kStart | kStop);
  line->Rebuild();
  // Taken after Rebuild, which may change the stored size; taken before, it would differ for
  // reasons that have nothing to do with writing.
  const std::vector<std::uint8_t> record = test::WriteObjectRecord(*line);
  const std::int32_t size = line->Terminator().size;
  const std::size_t figures = line->Terminator().Qry_Figures().size();
  const std::wstring first = Write(scene, *line);
  // Equal text the second time shows that the first pass left nothing behind that the next one
  // picks up.
  EXPECT_EQ(Write(scene, *line), first);
  EXPECT_EQ(test::WriteObjectRecord(*line), record);
  EXPECT_EQ(line->Terminator().size, size);
  EXPECT_EQ(line->Terminator().Qry_Figures().size(), figures);
  // The groups use the stored (fitted) size.
  EXPECT_EQ(Tree(first).At(L"/g/metadata", L"nterminatorWidth"), std::to_wstring(size));
}

// ---- Offset arcs ----

// A lane shift over a straight base of 4000 with an offset of 300.
std::unique_ptr<olOffsetArc> LaneShift() {
  // Each call builds a new outline, so a test can give one to a wrapper and keep an equal one to
  // compare with.
  return std::make_unique<olOffsetArc>(
      olArc(SPoint(0, 0), SPoint(4000, 0), olArc::kStraight, SPoint()), 300.0,
      olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition);
}

// The "d" of the outline's own element.
std::wstring ChainPath(const outlineFigure& outline) {
  SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(outline, writer.context, parents, {});
  // Works because the outline's element is still the current one after it has been written.
  return writer.markup.GetAttrib(L"d");
}

TEST(OutlineWrapperWriter, AnOffsetArcWritesItsDrawnChain) {
  Scene scene;
  const auto shift = LaneShift();
  const olWrap wrapper(LaneShift());
  SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(wrapper, writer.context, parents, L"core");
  SvgWriter direct;
  // The offset arc is drawn through its chain of segments, so writing that chain directly must
  // give the same element as going through the wrapper.
  plotvane::RenderSvg(shift->Qry_Chain(), direct.context, parents, L"core");
  EXPECT_EQ(writer.Current(), direct.Current());
  std::wstring throughWrapper;
  std::wstring ofChain;
  plotvane::AppendSvgPathData(wrapper, throughWrapper);
  plotvane::AppendSvgPathData(shift->Qry_Chain(), ofChain);
  EXPECT_EQ(throughWrapper, ofChain);
  // Rules out that the two texts are equal only because both are empty.
  EXPECT_FALSE(ofChain.empty());
  // The tag still names the offset arc and not the chain that is drawn for it. The metric key in
  // OverAnOffsetArc ends in the same word.
  EXPECT_EQ(plotvane::Qry_TypeTag(wrapper), L"offsetarc");
}

TEST(LinearShapeWriter, OverAnOffsetArc) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    std::uint32_t ends;
    // With a size of 200 the arrow trims all of it and the barred head half, 100 at each end, by
    // the same rule as on straight lines.
    double startTrim;
    double stopTrim;
  } cases[] = {
      {"no heads", lnTerm::kNone, 0, 0.0, 0.0},
      {"a head at the start", lnTerm::kArrow, kStart, 200.0, 0.0},
      {"barred heads at both ends trim half", lnTerm::kArrowBar, kStart | kStop, 100.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    kLnWrap line(LaneShift());
    SetHeads(line, c.kind, 200, c.ends);
    SetText(line, L"Shift");
    // The base is 4000 long, so 200 is well under a quarter of it and the fitting leaves the size,
    // and with it the expected trims, as they are.
    line.Rebuild();
    // Starts after Rebuild, so only messages logged while writing can fail the check.
    const test::LogCapture log;
    const std::wstring text = Write(scene, line);
    EXPECT_TRUE(log.Empty());
    Tree tree(text);
    // The cast to a reference throws if the wrapper holds any other figure, which ends the test
    // instead of reading a wrong object.
    const olOffsetArc& shift = dynamic_cast<const olOffsetArc&>(line.Wrapper().Qry_Figure());
    EXPECT_EQ(tree.At(L"/g/path[@trv-role='core']", L"d"), ChainPath(shift.Qry_Chain()));
    std::wstring visible = ChainPath(shift.Qry_Chain());
    if (c.startTrim != 0.0 || c.stopTrim != 0.0) {
      // The expected path comes from trimming the chain itself, not from the writer. A null result
      // would mean that nothing is left of the line, so it is checked before use.
      const std::unique_ptr<outlineFigure> trimmed =
          shift.Qry_Chain().NewTrimmed(c.startTrim, c.stopTrim);
      ASSERT_NE(trimmed, nullptr);
      visible = ChainPath(*trimmed);
      // The trim must really change the path; otherwise a writer that ignored the heads would pass
      // as well.
      EXPECT_NE(visible, ChainPath(shift.Qry_Chain()));
    }
    EXPECT_EQ(tree.At(L"/g/path[@trv-role='visibleCore']", L"d"), visible);
    EXPECT_EQ(tree.At(L"/g/path[@trv-role='visibleCore']", L"trv-agent"), L"polyArc");
    EXPECT_EQ(tree.Count(L"trv-agent=\"terminator\""),
              (c.ends & kStart ? 1 : 0) + (c.ends & kStop ? 1 : 0));
    EXPECT_EQ(tree.Count(L"trv-agent=\"text\""), 1);
    std::vector<std::wstring> keys;
    plotvane::Qry_MetricKeys(line, keys);
    // The profile key is the last one because these lines have no dimension flag, which would add
    // another behind it.
    EXPECT_EQ(keys.back(), L"/*/linearshape/profile/offsetarc");
  }
}

}  // namespace
}  // namespace plotvane_linear_writer_test
