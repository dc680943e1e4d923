// The layer's shapes within a template for lines: a line is within when more than two of five
// points along it (its ends, quarters and middle) hit the template.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/LinearHooks.h"
#include "model/style/StyleFill.h"
#include "shapes/ShapeClasses.h"

namespace shapes_linear_lines_within_test {
namespace {

TEST(LinesWithin, MoreThanTwoOfFivePointsAlongTheLineMustHit) {
  RegisterShapeClasses();
  kLayer layer{L"Rows"};
  // The template: x 0 to 1000, y -50 to 50, filled so that its inside hits.
  auto made = std::make_unique<kCfWrap>(SPoint(500, 0), 1000, 100);
  made->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  kShape* row = made.get();
  layer.AddShape(std::move(made), 0);
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    bool within;
  };
  const std::vector<Case> cases = {
      {"all five inside", SPoint(100, 0), SPoint(900, 0), true},
      // 400, 650 and 900 inside; 1150 and 1400 outside.
      {"three inside", SPoint(400, 0), SPoint(1400, 0), true},
      // 700 and 900 inside; 1100, 1300 and 1500 outside.
      {"two inside", SPoint(700, 0), SPoint(1500, 0), false},
      {"crossing above", SPoint(100, 300), SPoint(900, 300), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kShape> line = LinearHooks::NewLine(c.start, c.end);
    ASSERT_NE(line, nullptr);
    kShape* added = line.get();
    layer.AddShape(std::move(line), 0);
    std::vector<kShape*> found;
    double tolerance = 0.0;
    layer.Qry_ShapesWithin(*row, tolerance, found);
    EXPECT_EQ(found, c.within ? std::vector<kShape*>{added} : std::vector<kShape*>{});
    layer.Manager().Remove(added->GetId());
  }
}

}  // namespace
}  // namespace shapes_linear_lines_within_test
