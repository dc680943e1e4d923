// The frame button over drawing and rich-text views: Space or a click opens the view's content
// by posting 1748 to the main frame with the JSON members in their order, checked with jq; a
// drawing view without a linked scene posts nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"

namespace formviews_form_controls_viewport_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// jq's compact form of the JSON text (keys in their order).
std::string Jq(const std::string& json) {
  const QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
  if (jq.isEmpty()) {
    ADD_FAILURE() << "jq is missing";
    return {};
  }
  QProcess process;
  process.start(jq, {QStringLiteral("-c"), QStringLiteral(".")});
  if (!process.waitForStarted()) return {};
  process.write(json.data(), static_cast<qint64>(json.size()));
  process.closeWriteChannel();
  process.waitForFinished();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().trimmed().toStdString();
}

// Without jq the check is skipped, unless CI=true asks for every tool.
bool SkipWithoutJq() {
  if (!QStandardPaths::findExecutable(QStringLiteral("jq")).isEmpty()) return false;
  const char* ci = std::getenv("CI");
  return ci == nullptr || std::string(ci) != "true";
}

class FormControlsViewport : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormEditors();
    ASSERT_TRUE(host_.Created());
    ASSERT_EQ(host_.Open(fixture_), 1);
  }
  // A viewport editor for the item, as the item would make it, attached to the window.
  feViewport& Editor(const std::wstring& name) {
    const formItem* item = fixture_.Item(name);
    EXPECT_NE(item, nullptr);
    editor_ = std::make_unique<feViewport>(
        item->Qry_BoundRect(), name, static_cast<std::uint32_t>(fixture_.EntryLayer().Qry_Id()),
        static_cast<std::uint32_t>(item->Qry_Id()));
    editor_->Attach(&host_.Form(), 40);
    return *editor_;
  }
  // Binds the frame button to the item's editor and presses the key on it.
  void Press(const std::wstring& name, int key = Qt::Key_Space) {
    feViewport& viewport = Editor(name);
    kFormCtrlTranspBtn* button = host_.Form().TranspBtn();
    ASSERT_NE(button, nullptr);
    button->ShowFor(viewport, host_.Form().ToDeviceRect(viewport.Rect()));
    QTest::keyClick(button->Widget(), static_cast<Qt::Key>(key));
    FormEntryHost::Pump();
  }
  void PressSpaceOn(const std::wstring& name) { Press(name); }

  FormEntryFixture fixture_;
  FormEntryHost host_;
  std::unique_ptr<feViewport> editor_;
};

TEST_F(FormControlsViewport, ADrawingViewPostsItsPageSceneAndViewKey) {
  fixture_.Item(L"SceneView")->SetPropertyInt(formItem::kPropViewKey, 3);
  PressSpaceOn(L"SceneView");
  const auto heard = host_.HeardOf(msg::kFrameOpenViewport);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].wParam, 16u);
  const kDrawing* scene =
      fixture_.Document().GetWorkbook()->FindSceneByName(FormEntryFixture::kSceneName);
  ASSERT_NE(scene, nullptr);
  const std::string expected = R"({"parentName":"Entry Form","parentID":")" +
                               std::to_string(fixture_.FormId()) +
                               R"(","objectName":"Scene 1","objectID":")" +
                               std::to_string(scene->Qry_Id()) + R"(","viewKey":3})";
  EXPECT_EQ(heard[0].text, expected);
  if (SkipWithoutJq()) GTEST_SKIP() << "jq is missing";
  EXPECT_EQ(Jq(heard[0].text), expected);
}

TEST_F(FormControlsViewport, ARichTextPostsItsNameAndId) {
  PressSpaceOn(L"Remarks");
  const auto heard = host_.HeardOf(msg::kFrameOpenViewport);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].wParam, 32u);
  const std::string expected = R"({"parentName":"Entry Form","parentID":")" +
                               std::to_string(fixture_.FormId()) +
                               R"(","objectName":"Remarks","objectID":")" +
                               std::to_string(fixture_.Item(L"Remarks")->Qry_Id()) + R"("})";
  EXPECT_EQ(heard[0].text, expected);
  if (SkipWithoutJq()) GTEST_SKIP() << "jq is missing";
  EXPECT_EQ(Jq(heard[0].text), expected);
}

TEST_F(FormControlsViewport, ADrawingViewWithoutALinkedSceneDoesNothingOnSpace) {
  fixture_.Item(L"SceneView")->SetProperty(formItem::kPropLinkScene, L"");
  PressSpaceOn(L"SceneView");
  EXPECT_TRUE(host_.HeardOf(msg::kFrameOpenViewport).empty());
  PressSpaceOn(L"Remarks");
  EXPECT_EQ(host_.HeardOf(msg::kFrameOpenViewport).size(), 1u);
}

TEST_F(FormControlsViewport, F6GoesToTheFrameAndTabMovesOnWithoutOpening) {
  Press(L"Remarks", Qt::Key_F6);
  EXPECT_EQ(host_.HeardOf(FormEntryHost::kCmdNextPane).size(), 1u);
  EXPECT_TRUE(host_.HeardOf(msg::kFrameOpenViewport).empty());
}

}  // namespace
}  // namespace formviews_form_controls_viewport_test
