// "Zoom to Fit" as an undoable step: what Do remembers and asks of the window, and what Undo
// puts back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cmd/CmdZoom.h"

#include "EditorFixture.h"

namespace model_cmd_cmd_zoom_test {
namespace {

class CmdZoomTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
};

TEST_F(CmdZoomTest, DoRemembersTheViewAndAsksTheWindowToFit) {
  dc_->zoom = 2.5;
  kCmdZoom zoom(&drawing_, ShapeIdPath{layer_->GetId()});
  EXPECT_EQ(zoom.Qry_Label(), L"#33422");
  ASSERT_EQ(zoom.Do(context_), 1);
  EXPECT_EQ(window_.commands, (std::vector<std::uint32_t>{33422}));
  EXPECT_EQ(zoom.Qry_SavedZoom(), 2.5);
  // The middle of the 800 x 600 client area; one pixel a unit, y up.
  EXPECT_EQ(zoom.Qry_SavedCentre(), SPoint(400, -300));
}

TEST_F(CmdZoomTest, UndoPutsTheZoomAndTheCentreBack) {
  struct Case {
    const char* name;
    double zoom;
    double restored;
  } cases[] = {
      {"ordinary zoom", 2.5, 2.5},
      {"the largest zoom", 1000000.0, 1000000.0},
      {"beyond the largest zoom", 1000001.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.centredOn.clear();
    window_.fullRepaints = 0;
    dc_->zoom = c.zoom;
    kCmdZoom zoom(&drawing_, ShapeIdPath{layer_->GetId()});
    ASSERT_EQ(zoom.Do(context_), 1);
    // The window fitted the drawing meanwhile.
    dc_->zoom = 0.125;
    zoom.Undo(context_);
    EXPECT_EQ(dc_->zoom, c.restored);
    EXPECT_EQ(window_.centredOn, (std::vector<SPoint>{SPoint(400, -300)}));
    EXPECT_EQ(window_.fullRepaints, 1);
  }
}

TEST_F(CmdZoomTest, RedoAsksForTheFitAgain) {
  ASSERT_EQ(Act(std::make_unique<kCmdZoom>(&drawing_, ShapeIdPath{layer_->GetId()})), 1);
  Undo();
  Redo();
  EXPECT_EQ(window_.commands, (std::vector<std::uint32_t>{33422, 33422}));
}

}  // namespace
}  // namespace model_cmd_cmd_zoom_test
