// Tests of the point dialog hook behind SPoint::EditDialog.
#include "model/shape/PointEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "foundation/Log.h"
#include "foundation/SPoint.h"
#include "support/LogFile.h"
#include "support/SPointPrint.h"

namespace model_shape_point_editor_test {
namespace {

// EditDialog hands the point's coordinates to the handler set through PointEditor and returns that
// handler's answer, or false when none is set. The handler outlives a single call, so each test
// sets the state it needs before using the point.
TEST(PointEditor, WithoutWindowLayerTheDialogAnswersFalseQuietly) {
  PointEditor::SetHandler(nullptr);
  EXPECT_FALSE(PointEditor::HasHandler());
  test::LogCapture log;
  SPoint point(3, 4);
  EXPECT_FALSE(point.EditDialog());
  EXPECT_EQ(point, SPoint(3, 4));
  EXPECT_EQ(log.Count(Log::kWrn, "SPoint::EditDialog", "not available"), 0);
}

TEST(PointEditor, OkStoresTheValuesCancelLeavesThePoint) {
  const struct {
    bool ok;
    SPoint expected;
  } cases[] = {{true, {-70000, 25}}, {false, {3, 4}}};
  for (const auto& c : cases) {
    std::int32_t shownX = 0;
    std::int32_t shownY = 0;
    // Both values are overwritten even when the answer is false, so the cancel case proves that
    // such writes do not reach the point.
    PointEditor::SetHandler([&](std::int32_t& x, std::int32_t& y) {
      shownX = x;
      shownY = y;
      x = -70000;
      y = 25;
      return c.ok;
    });
    ASSERT_TRUE(PointEditor::HasHandler());
    SPoint point(3, 4);
    EXPECT_EQ(point.EditDialog(), c.ok);
    EXPECT_EQ(point, c.expected);
    EXPECT_EQ(shownX, 3);
    EXPECT_EQ(shownY, 4);
  }
  // The handler refers to locals of the loop, so it must not stay set.
  PointEditor::SetHandler(nullptr);
}

}  // namespace
}  // namespace model_shape_point_editor_test
