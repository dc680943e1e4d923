// A settings change of a drawing tells the windows that the editor settings changed, once, also
// when there is no window context to run the change in.
#include <gtest/gtest.h>

#include <memory>

#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "support/EditorRecorders.h"

namespace model_drawing_drawing_settings_notice_test {
namespace {

class SettingsNoticeRecorder : public test::RecordingEditorServices {
 public:
  void EditorSettingsChanged() override { ++settingsNotices; }
  int settingsNotices = 0;
};

TEST(DrawingSettingsNoticeTest, SettingsChangeTellsTheWindowsOnce) {
  const auto recorder = std::make_shared<SettingsNoticeRecorder>();
  const std::shared_ptr<EditorServices> previous = EditorServices::Install(recorder);
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100)};
  event_settingsChange event(nullptr, std::make_shared<event_settingsChange::SettingsRecord>());
  drawing.ExecSettingsChange(event);
  EXPECT_EQ(recorder->settingsNotices, 1);
  EXPECT_EQ(drawing.History().Qry_Count(), 0u) << "nothing runs without a context";
  EditorServices::Install(previous);
}

}  // namespace
}  // namespace model_drawing_drawing_settings_notice_test
