// Structures as SVG: the structure and core groups with their attributes and metadata, the
// rotation as the core group's transform, walls before openings in the member pass, the extents,
// the label above the frame (turned with it, never upside down, with its background), and the
// broadcasts a conversion passes on to the members.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StructureWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "plotvane/TextWriter.h"
#include "shapes/structures/Struct.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/HearingShape.h"
#include "support/LogFonts.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_structure_writer_test {
namespace {

using Tree = test::SvgTree;

using plotvane::scStructureWriter;

constexpr std::int32_t kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr std::int32_t kYellow = 0x00FFFF;
// Half of this, 20, returns in many expected numbers: the corner joins of the walls, the frame
// height of 1000 + 40, and the gap between frame and label.
constexpr std::uint16_t kWeight = 40;

// An opening that writes a group of its own, so that the member pass can be watched; it notes
// the chain it was written with.
class kTestOpening : public seWallElement {
  // Gives the class a runtime class of its own, which is the key its writer is registered under in
  // the member pass test.
  FW_DECLARE_DYNAMIC(kTestOpening)

 public:
  kTestOpening() = default;
  // Places the opening at the middle of the line, 100 wide. On a wall of length 1000 that is 500
  // plus and minus 50, a gap from 450 to 550.
  kTestOpening(std::int32_t lineId, const olLn& line) : seWallElement(lineId, line, 0.5, 100) {}
  mutable std::vector<kShape*> chain;
};
FW_IMPLEMENT_DYNAMIC(kTestOpening, seWallElement)

class TestOpeningWriter : public plotvane::kShapeWriter {
 public:
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& /*extents*/) const override {
    // The cast holds because this writer is registered for kTestOpening. The chain is copied
    // during the call, since the structure's pass takes the member off again before it returns.
    static_cast<kTestOpening&>(shape).chain = parents.parents;
    plotvane::SvgAddElement(context, L"g", L"opening", {});
  }
};

// A structure over a rectangle of walls (0, 0) to (2000, 1000), weight 40, in blue, under a
// layer of a drawing, with the library's record current.
struct Plan {
  explicit Plan(double angle = 0.0, bool withWalls = true) {
    plotvane::PrepareLibraryOnce();
    std::vector<std::unique_ptr<kShape>> walls;
    if (withWalls) {
      const SPoint corners[] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
      // The modulo closes the ring: the fourth wall runs from (0, 1000) back to (0, 0).
      for (int i = 0; i < 4; ++i) {
        walls.push_back(std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]));
      }
    }
    structure = std::make_unique<scStructure>(walls);
    structure->GetStyle().SetLineWeight(kWeight);
    structure->GetStyle().SetLineColorRgb(kBlue, 0);
    structure->SetAngle(angle);
    // Comes after the weight and the angle because the frame depends on both; the weight of 40
    // makes it 1040 high instead of 1000.
    structure->Recalc();
  }

  // The index counts all members, not just walls, and the member there must be a seWall, since the
  // result of the cast is dereferenced. Look walls up before anything is added at the head, which
  // shifts the indices.
  seWall& Wall(int index) const {
    return *dynamic_cast<seWall*>(structure->Qry_Walls().Members()[index].get());
  }
  void AddLabel(const std::wstring& text) {
    ksText* node = structure->GetStyle().GetOrAddText(test::ArialFont(200), 1, 1);
    node->SetText(text);
    node->SetFont(test::ArialFont(200));
  }

  kParentResources Parents() {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    // The shape being written is the last entry of its own chain, so a caller that renders another
    // shape has to replace this entry.
    parents.parents.push_back(structure.get());
    return parents;
  }
  // The structure (and its label) as written under a layer group.
  std::wstring Write(LRect* grown = nullptr) {
    test::LayerWriter writer;
    kParentResources parents = Parents();
    LRect extents;
    plotvane::RenderSvg(*structure, writer.context, parents, extents);
    // Members are pushed onto the chain while they are written, and each push must be undone, or
    // later shapes would see a wrong parent.
    EXPECT_EQ(parents.parents, kParentResources::ParentChain{structure.get()});
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }

  // Declared first, so it is in force before the drawing, the layer and the structure are built
  // and ends only after they are destroyed.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Plan", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  kLayer layer{L"Walls"};
  std::unique_ptr<scStructure> structure;
};

const std::wstring kStructure = L"/g/g[@trv-agent='structure']";
// Built from kStructure, which therefore has to be defined above it. The leading /g in both paths
// is the layer group.
const std::wstring kCore = kStructure + L"/g[@trv-role='core']";

// ---- The groups ----

TEST(StructureGroups, TheCoreCarriesStrokeAndRotation) {
  Plan plan;
  Tree tree(plan.Write());
  EXPECT_EQ(tree.Children(L"/g"), (std::vector<std::wstring>{L"g:structure"}));
  // "(none)" is the answer for an absent attribute. Having no role, this group is listed by its
  // agent, while the core group, which has both, is listed by its role.
  EXPECT_EQ(tree.At(kStructure, L"trv-role"), L"(none)");
  EXPECT_EQ(tree.Children(kStructure), (std::vector<std::wstring>{L"metadata", L"g:core"}));
  EXPECT_EQ(tree.At(kStructure + L"/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(kCore, L"trv-agent"), L"structureCore");
  EXPECT_EQ(tree.At(kCore, L"stroke"), L"#0000FF");
  EXPECT_EQ(tree.At(kCore, L"stroke-width"), L"40");
  EXPECT_EQ(tree.At(kCore, L"stroke-linecap"), L"butt");
  EXPECT_EQ(tree.At(kCore, L"fill"), L"none");
  EXPECT_EQ(tree.At(kCore, L"transform"), L"translate(0,0)");
  EXPECT_EQ(tree.Children(kCore),
            (std::vector<std::wstring>{L"metadata", L"g:wall", L"g:wall", L"g:wall", L"g:wall"}));
  const std::uint32_t last = plan.structure->Qry_Walls().Qry_LastId();
  // The next key is one above the last id given out, so a structure without walls writes 1.
  EXPECT_EQ(tree.At(kCore + L"/metadata", L"nnextKey"), std::to_wstring(last + 1));
  EXPECT_EQ(tree.At(kCore + L"/metadata", L"nversion"), L"1");
  // The walls take the structure's weight as their thickness.
  EXPECT_EQ(tree.At(kCore + L"/g[1]/path[@trv-role='render']", L"d"), L"M0,0 L2000,0");
  // Each end gets a triangle that fills the outer corner, reaching half the weight beyond the
  // wall: to (-20,-20) at the left end and to (2020,-20) at the right.
  EXPECT_EQ(tree.At(kCore + L"/g[1]/path[@trv-role='join']", L"d"),
            L"M0,-20 L-20,-20 L0,20 Z M2000,-20 L2020,-20 L2000,20 Z");
}

TEST(StructureGroups, NoLineWritesAZeroStrokeWidth) {
  Plan plan;
  // The weight stays 40; the missing colour alone brings the written width down to 0.
  plan.structure->GetStyle().SetLineColorRgb(viColor::kNone, 0);
  Tree tree(plan.Write());
  EXPECT_EQ(tree.At(kCore, L"stroke-width"), L"0");
}

TEST(StructureGroups, AStructureWithoutWallsWritesBothGroups) {
  Plan plan(0.0, false);
  LRect extents;
  Tree tree(plan.Write(&extents));
  EXPECT_EQ(tree.Children(kStructure), (std::vector<std::wstring>{L"metadata", L"g:core"}));
  EXPECT_EQ(tree.Children(kCore), (std::vector<std::wstring>{L"metadata"}));
  EXPECT_EQ(tree.At(kCore + L"/metadata", L"nnextKey"), L"1");
  EXPECT_EQ(extents, LRect{});
}

// Only an angle of 0 gives the short form. A full turn still writes the rotation about the centre,
// with its degrees reduced to 0. Three radians are 3 * 180 / pi = 171.887339 degrees.
TEST(StructureGroups, TheRotationIsTheCoresTransformAboutTheFrameCentre) {
  const struct {
    const char* name;
    double angle;
    const wchar_t* transform;
  } cases[] = {
      {"unrotated", 0.0, L"translate(0,0)"},
      {"a quarter turn", std::numbers::pi / 2,
       L"translate(1000,500), rotate(90.000000), translate(-1000,-500)"},
      {"3 radians", 3.0, L"translate(1000,500), rotate(171.887339), translate(-1000,-500)"},
      {"exactly 360 degrees: 0", 2 * std::numbers::pi,
       L"translate(1000,500), rotate(0.000000), translate(-1000,-500)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan(c.angle);
    EXPECT_EQ(scStructureWriter::TransformText(*plan.structure), c.transform);
    Tree tree(plan.Write());
    EXPECT_EQ(tree.At(kCore, L"transform"), c.transform);
    // The walls stay in the unrotated frame.
    EXPECT_EQ(tree.At(kCore + L"/g[2]/metadata", L"sprofile"), L"M2000,0 L2000,1000 ");
  }
}

// Without a label the extents are just the box round the frame. The turned case checks that the
// box of the rotated frame is used, although the walls themselves are written unrotated.
TEST(StructureGroups, TheExtentsGrowByTheFramesBox) {
  const struct {
    const char* name;
    double angle;
  } cases[] = {{"unrotated", 0.0}, {"turned", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan(c.angle);
    LRect extents;
    plan.Write(&extents);
    EXPECT_EQ(extents, plan.structure->Qry_Frame().Qry_BoundRect());
    EXPECT_EQ(extents, plan.structure->Qry_BoundRect());
  }
}

TEST(StructureGroups, TheOlderStructureRecordWritesNothing) {
  Plan plan;
  scStruct old;
  // The wall makes sure that the empty output comes from the kind of structure and not from a lack
  // of members.
  old.Qry_Walls().AddTail(std::make_unique<seWall>(SPoint{0, 0}, SPoint{100, 0}));
  test::LayerWriter writer;
  kParentResources parents = plan.Parents();
  // Keeps the rule that the chain ends with the shape being rendered; the drawing and layer still
  // come from the plan.
  parents.parents.back() = &old;
  LRect extents;
  plotvane::RenderSvg(old, writer.context, parents, extents);
  EXPECT_EQ(Tree(writer.Finish()).Children(L"/g"), std::vector<std::wstring>{});
  EXPECT_EQ(extents, LRect{});
}

// ---- The member pass ----

TEST(StructureMembers, WallsAreWrittenBeforeEveryOpening) {
  // The writer table is shared by the whole process, so a static initialiser registers the writer
  // once even when the test is repeated.
  static const bool registered = [] {
    plotvane::PrepareLibraryOnce();
    plotvane::kSvgWriterTable::Library().Register(kTestOpening::StaticClass(),
                                                  std::make_unique<TestOpeningWriter>());
    return true;
  }();
  ASSERT_TRUE(registered);
  Plan plan;
  scShapeColl& members = plan.structure->Qry_Walls();
  auto opening =
      std::make_unique<kTestOpening>(plan.Wall(1).Qry_Id(), plan.Wall(1).Qry_WorkingLine());
  // Taken before the move. The object stays where it is when its owner changes, so the reference
  // is still good after the members have taken it over.
  kTestOpening& written = *opening;
  // Put in front of the walls on purpose: in list order the opening would be written first, so
  // finding it last shows that the walls have a pass of their own. The kCfWrap added next leaves
  // no group in the core.
  members.AddHead(std::move(opening));
  members.AddHead(std::make_unique<kCfWrap>(SPoint{0, 0}, 40, 20));
  Tree tree(plan.Write());
  EXPECT_EQ(tree.Children(kCore), (std::vector<std::wstring>{L"metadata", L"g:wall", L"g:wall",
                                                             L"g:wall", L"g:wall", L"g:opening"}));
  EXPECT_EQ(written.chain, (kParentResources::ParentChain{plan.structure.get(), &written}));
  // The opening cuts its wall.
  EXPECT_EQ(tree.At(kCore + L"/g[2]/path[@trv-role='render']", L"d"),
            L"M2000,0 L2000,450 M2000,550 L2000,1000");
}

// ---- The label ----

TEST(StructureLabel, OnlyAStructureWithTextHasALabel) {
  Plan plan;
  EXPECT_EQ(Tree(plan.Write()).Children(L"/g"), (std::vector<std::wstring>{L"g:structure"}));
  plan.AddLabel(L"Garage");
  Tree tree(plan.Write());
  // The label's text box is the structure group's next sibling.
  EXPECT_EQ(tree.Children(L"/g"), (std::vector<std::wstring>{L"g:structure", L"g:cluster"}));
  EXPECT_EQ(tree.At(L"/g/g[@trv-agent='cluster']/g[@trv-role='text']/metadata", L"stext"),
            L"Garage");
  EXPECT_EQ(tree.At(L"/g/g[@trv-agent='cluster']/rect", L"trv-agent"), L"textBox");
  EXPECT_EQ(tree.At(L"/g/g[@trv-agent='cluster']", L"fill"), L"transparent");
}

TEST(StructureLabel, SitsAboveTheFramesTopEdgeInTheFramesOwnTurn) {
  // Default font 240, padding 36, margin 3: m = (240 + 74 + 1) / 2; half the weight 20.
  constexpr std::int32_t kAbove = 20 + 157;
  // Here y grows upwards, so the unturned anchor is at y = 500 + 177 + 520 = 1197. A quarter turn
  // takes it to the left, to x = 1000 - 177 - 520 = 303.
  const struct {
    const char* name;
    double angle;
    SPoint anchor;  // about the frame centre (1000, 500), height 1000 + 40 = 1040 unturned
    double rotation;
  } cases[] = {
      {"unrotated: above the top edge", 0.0, {1000, 500 + kAbove + 520}, 0.0},
      {"a quarter turn: to the left, turned with the frame",
       std::numbers::pi / 2,
       {1000 - kAbove - 520, 500},
       std::numbers::pi / 2},
      {"3 radians: turned by 3 - pi, never upside down", 3.0, {0, 0}, 3.0 - std::numbers::pi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan(c.angle);
    const kRect& frame = plan.structure->Qry_Frame().Rect();
    // The expected anchors are built from this centre and height, so a different frame stops the
    // test here and not in a puzzling rectangle.
    ASSERT_EQ(frame.centre, SPoint(1000, 500));
    ASSERT_EQ(frame.height, 1040);
    SPoint anchor = c.anchor;
    if (c.angle == 3.0) {
      // The row's own anchor is only a filler. The unturned anchor is turned with the frame by the
      // full 3 radians, even though the text itself is turned by 3 - pi.
      anchor = SPoint(1000, 500 + kAbove + 520);
      anchor.RotateAbout(frame.rotation, frame.centre);
    }
    ksText style;
    style.SetText(L"Garage");
    LRect rect;
    // None of the rows expects -1, so a call that leaves the rotation unset is caught.
    double rotation = -1.0;
    ASSERT_TRUE(scStructureWriter::Qry_LabelRect(*plan.structure, style, rect, rotation));
    EXPECT_DOUBLE_EQ(rotation, c.rotation);
    EXPECT_EQ(rect, plotvane::ksTextWriter::Qry_LabelRect(style, anchor, nullptr));
  }
}

TEST(StructureLabel, TheFontAndTheMarginSetTheGap) {
  // The division drops the half: 315 gives 157, 241 gives 120 and 523 gives 261, so the gaps are
  // 177, 140 and 281. The font is set with height -400 but counts as 400.
  const struct {
    const char* name;
    bool font;
    std::int16_t margin;
    std::int32_t above;  // half the weight + m
  } cases[] = {
      {"the default font, a margin", false, 3, 20 + (240 + 74 + 1) / 2},
      {"the default font, no margin", false, 0, 20 + (240 + 1) / 2},
      {"its own font of 400", true, 1, 20 + (400 + 122 + 1) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    ksText style;
    style.SetText(L"Shed");
    if (c.font) style.SetFont(test::ArialFont(-400));
    style.MarginPts = c.margin;
    LRect rect;
    double rotation = 0.0;
    ASSERT_TRUE(scStructureWriter::Qry_LabelRect(*plan.structure, style, rect, rotation));
    EXPECT_EQ(rect,
              plotvane::ksTextWriter::Qry_LabelRect(style, {1000, 500 + c.above + 520}, nullptr));
  }
  Plan plan;
  ksText empty;
  LRect rect;
  double rotation = 0.0;
  // Without text there is no label, and the call reports that through its result.
  EXPECT_FALSE(scStructureWriter::Qry_LabelRect(*plan.structure, empty, rect, rotation));
}

TEST(StructureLabel, TheExtentHoldsTheLabel) {
  Plan plan(std::numbers::pi / 2);
  const LRect frame = plan.structure->Qry_BoundRect();
  {
    kParentResources parents = plan.Parents();
    EXPECT_EQ(plotvane::Qry_ExtentRect(*plan.structure, parents), frame) << "no label";
  }
  plan.AddLabel(L"Garage");
  // Fetched again after the label is added. The label's own style is then resolved through the
  // same parents, so that the rectangle computed below is the one that went into the extent.
  kParentResources parents = plan.Parents();
  const LRect extent = plotvane::Qry_ExtentRect(*plan.structure, parents);
  // Turned by a quarter, the label stands left of the frame: as far out as the label box is
  // high, and no higher than the frame as long as it is not as wide as the frame is high.
  ksText text;
  ksFill fill;
  kBaseStyle line;
  plotvane::GetEffectiveStyle(parents, line, fill, text);
  LRect label;
  double rotation = 0.0;
  ASSERT_TRUE(scStructureWriter::Qry_LabelRect(*plan.structure, text, label, rotation));
  const std::int32_t centre = label.left + (label.right - label.left) / 2;
  // A quarter turn about the centre swaps width and height, so the box reaches half its height to
  // the left. The tolerance of 1 allows for halving whole numbers.
  EXPECT_NEAR(extent.left, centre - (label.top - label.bottom) / 2, 1);
  EXPECT_LT(extent.left, frame.left);
  EXPECT_EQ(extent.right, frame.right);
  EXPECT_EQ(extent.top, frame.top);
  EXPECT_EQ(extent.bottom, frame.bottom);
}

TEST(StructureLabel, TheRotationNeverStandsUpsideDown) {
  // Angles between a quarter and three quarters of a turn lose pi, so 4.5 changes but 5.0 and
  // exactly pi / 2 do not. Values within 0.004 of a full turn become 0. Angles outside one turn
  // are shifted by whole turns, three at most: -20 is still about -1.15 after three, so it gives
  // 0.
  const struct {
    double in;
    double out;
  } cases[] = {
      {0.0, 0.0},
      {0.004, 0.0},
      {2 * std::numbers::pi - 0.004, 0.0},
      {1.0, 1.0},
      {std::numbers::pi / 2, std::numbers::pi / 2},
      {3.0, 3.0 - std::numbers::pi},
      {4.5, 4.5 - std::numbers::pi},
      {5.0, 5.0},
      {-1.0, -1.0 + 6.28318531},
      {7.0, 7.0 - 6.28318531},
      {-20.0, 0.0},  // needs a fourth turn
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // The tolerance is finer than the gap between 6.28318531 and 2 * pi, about 3e-9, so the
    // shifted rows must be written with the rounded constant.
    EXPECT_NEAR(scStructureWriter::LabelRotation(c.in), c.out, 1e-12);
  }
}

TEST(StructureLabel, ABackgroundColourFillsTheBox) {
  Plan plan;
  plan.AddLabel(L"Garage");
  // Needs AddLabel first, which creates the text node. The yellow is 0x00FFFF with red in the low
  // byte, hence #FFFF00 in the output.
  plan.structure->GetStyle().Qry_Text()->SetTextBkColor(viColor(kYellow, 0));
  Tree tree(plan.Write());
  const std::wstring box = L"/g/g[@trv-agent='cluster']";
  EXPECT_EQ(tree.At(box, L"fill"), L"#FFFF00");
  // The text itself gets no background of its own.
  EXPECT_EQ(tree.Children(box + L"/g[@trv-role='text']"),
            (std::vector<std::wstring>{L"metadata", L"text"}));
}

// ---- Broadcasts ----

TEST(StructureBroadcasts, AConversionPassesThemToEveryMember) {
  const struct {
    const char* name;
    bool conversion;
    std::vector<std::wstring> heard;
  } cases[] = {
      {"in a conversion", true, {L"SVG_PRECONVERT_PREPARE"}},
      {"in the program: ignored", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the plan because the hearing shape inside it keeps a pointer to this list.
    std::vector<std::wstring> heard;
    Plan plan;
    plan.structure->Qry_Walls().AddTail(std::make_unique<test::HearingShape>(&heard));
    const kConversionContext program;
    // Overrides the scope that the plan opened for itself. The default context stands for the
    // running program, in which the structure must not pass the broadcast on.
    const kConversionContext::Scope scope(c.conversion ? plotvane::CAppGlobals::Get().conversion
                                                       : program);
    kBroadcastResources payload(nullptr, nullptr);
    plan.structure->Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
}  // namespace plotvane_structure_writer_test
