// The layer's selection rectangle and paths, the shapes within a template, the ids above a
// member, and the page borders fitted to the printed content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ModelClasses.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/MultShapePath.h"
#include "model/drawing/Layer.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"

namespace model_drawing_layer_queries_test {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty layer and no
// selection. The layer owns the boxes, and the pointers Box returns stay good while it keeps them.
class LayerQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }

  // A box of the size around the centre, added to the layer.
  kCfWrap* Box(SPoint centre, int width, int height) {
    auto box = std::make_unique<kCfWrap>(centre, width, height);
    kCfWrap* shape = box.get();
    layer_.AddShape(std::move(box), 0);
    return shape;
  }

  kLayer layer_{L"Rows"};
};

// With nothing selected the call returns false and must leave the caller's rectangle as it was.
// Otherwise it returns true and writes the union.
TEST_F(LayerQueriesTest, SelectionRectUnitesTheSelectedBoundsOrLeavesTheRect) {
  kCfWrap* a = Box(SPoint(25, 35), 30, 30);
  kCfWrap* b = Box(SPoint(200, -100), 20, 20);
  kCfWrap* zero = Box(SPoint(0, 0), 0, 0);

  LRect rect{1, 2, 3, 4};
  EXPECT_FALSE(layer_.Qry_SelectionRect(rect));
  EXPECT_EQ(rect, (LRect{1, 2, 3, 4}));

  struct Case {
    const char* name;
    std::vector<kShape*> selected;
    LRect expected;
  };
  // Expected values are built from the bounds the shapes report, not from the box sizes. Since b
  // lies to the right of a and below it, the union takes left and top from a, right and bottom
  // from b.
  const LRect ra = a->Qry_BoundRect();
  const LRect rb = b->Qry_BoundRect();
  const LRect rz = zero->Qry_BoundRect();
  const std::vector<Case> cases = {
      {"one shape", {a}, ra},
      {"two shapes", {a, b}, LRect{ra.left, ra.top, rb.right, rb.bottom}},
      // An all-zero first rect gives way to the next.
      {"zero first",
       {zero, b},
       rz == LRect{0, 0, 0, 0} ? rb : LRect{rz.left, rz.top, rb.right, rb.bottom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kEventContext context;
    layer_.Manager().DeselectAll(context);
    for (kShape* shape : c.selected) layer_.Manager().Select(*shape);
    // Filled with unrelated values before each call, so the comparison shows that the result
    // replaces them.
    rect = LRect{9, 9, 9, 9};
    EXPECT_TRUE(layer_.Qry_SelectionRect(rect));
    EXPECT_EQ(rect, c.expected);
  }
}

TEST_F(LayerQueriesTest, SelectionPathsStartAtTheLayerInSelectionOrder) {
  // The selection keeps the layer's order, whatever order the members were selected in.
  kCfWrap* a = Box(SPoint(0, 0), 10, 10);
  kCfWrap* b = Box(SPoint(50, 0), 10, 10);
  // An empty selection still yields an object, with no paths in it, so the result can be used
  // without a null check here.
  EXPECT_EQ(layer_.Qry_SelectionPaths()->GetCount(), 0u);
  layer_.Manager().Select(*b);
  layer_.Manager().Select(*a);
  const std::unique_ptr<kMultShapePath> paths = layer_.Qry_SelectionPaths();
  // Shape ids are signed while path elements are unsigned, hence the cast. Each path is the
  // layer's id followed by the member's.
  const auto id = [](const kShape& shape) { return static_cast<std::uint32_t>(shape.GetId()); };
  EXPECT_EQ(paths->Paths(),
            (std::vector<kMultShapePath::Path>{{id(layer_), id(*a)}, {id(layer_), id(*b)}}));
}

TEST_F(LayerQueriesTest, ShapesWithinTakeMembersWhoseCentreHitsTheTemplate) {
  // The template covers x from 0 to 1000 and y from -50 to 50. The centres (100, 10) and (990, 40)
  // fall inside; (100, 300) lies above it and (-200, 0) to its left.
  kCfWrap* row = Box(SPoint(500, 0), 1000, 100);
  row->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  kCfWrap* inside = Box(SPoint(100, 10), 40, 40);
  // Its centre lies inside, though most of it does not.
  kCfWrap* overhang = Box(SPoint(990, 40), 200, 300);
  Box(SPoint(100, 300), 40, 40);
  Box(SPoint(-200, 0), 40, 40);

  // The null entry already in the list has to survive, which shows that hits are appended. The
  // template is itself a member but is not reported.
  std::vector<kShape*> found{nullptr};
  double tolerance = 0.0;
  layer_.Qry_ShapesWithin(*row, tolerance, found);
  EXPECT_EQ(found, (std::vector<kShape*>{nullptr, inside, overhang}));
}

// Members added later lie above earlier ones. The ids are appended after the 7 already there, and
// a shape that is not in the layer adds none, even though it has the same place and size as the
// members.
TEST_F(LayerQueriesTest, IdsAboveFollowTheMember) {
  kCfWrap* a = Box(SPoint(0, 0), 10, 10);
  kCfWrap* b = Box(SPoint(0, 0), 10, 10);
  kCfWrap* c = Box(SPoint(0, 0), 10, 10);
  kCfWrap stranger(SPoint(0, 0), 10, 10);
  struct Case {
    const char* name;
    const kShape* shape;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"bottom", a, {7, b->GetId(), c->GetId()}},
      {"middle", b, {7, c->GetId()}},
      {"topmost", c, {7}},
      {"not a member", &stranger, {7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::int32_t> ids{7};
    layer_.Qry_IdsAbove(*k.shape, ids);
    EXPECT_EQ(ids, k.expected);
  }
}

// The printed boxes reach from about -75 down to -925, and the borders are stretched to that
// extent. A border that draws a line is drawn in by half its weight, 15 of 30 at each end, so that
// the stroke stays within the content.
TEST_F(LayerQueriesTest, PageBordersTakeThePrintedExtentInsideTheirLine) {
  kCfWrap* top = Box(SPoint(100, -100), 50, 50);
  kCfWrap* bottom = Box(SPoint(300, -900), 50, 50);
  kCfWrap* hidden = Box(SPoint(300, -3000), 50, 50);
  // Without this flag the box near -3000 would pull the bottom of the borders far down.
  hidden->SetFlag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint, true);
  // Both borders lie inside the content; one draws no line, one a line of weight 30.
  kCfWrap* plain = Box(SPoint(200, -500), 400, 100);
  plain->SetProperty(kShape::kPropClass, L"PageBorder");
  plain->GetStyle().FlagBits |= kStyle::kFlagNoLine;
  kCfWrap* lined = Box(SPoint(200, -500), 400, 100);
  // Written in lower case on purpose: the class name has to be recognised in any case.
  lined->SetProperty(kShape::kPropClass, L"pageborder");
  lined->GetStyle().SetLineWeight(30);
  kCfWrap* other = Box(SPoint(200, -500), 400, 100);

  // Only top and bottom are used; the zeros merely fill the other two sides.
  const LRect content{0, top->Qry_BoundRect().top, 0, bottom->Qry_BoundRect().bottom};
  layer_.FitPageBorders();

  struct Case {
    const char* name;
    const kCfWrap* border;
    std::int32_t top;
    std::int32_t bottom;
  };
  const std::vector<Case> cases = {
      {"no line", plain, content.top, content.bottom},
      {"weight 30", lined, content.top - 15, content.bottom + 15},
      {"not a border", other, -450, -550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The figure's own rectangle is compared, since that is what the fitting changes. The box
    // without the class keeps its -450 and -550, which is its centre at -500 plus and minus half
    // its height of 100.
    const LRect figure = c.border->Figure()->Qry_BoundRect();
    EXPECT_EQ(figure.top, c.top);
    EXPECT_EQ(figure.bottom, c.bottom);
    // Left and right stay.
    EXPECT_EQ(figure.left, 0);
    EXPECT_EQ(figure.right, 400);
  }
}

}  // namespace
}  // namespace model_drawing_layer_queries_test
