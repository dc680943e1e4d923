// The progress window on Qt's offscreen platform: the title and message from the language file,
// right-to-left mirroring and the fill of the bar; the message box over the same hooks.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/TempTree.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/GeneratorRun.h"
#include "vexslide/run/MsgBoxUnicode.h"
#include "vexslide/run/ProgressBar.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/ui/WindowHalf.h"

namespace vexslide_ui_progress_window_test {
namespace {

// Drives the progress bar and the message box and then inspects the real Qt widgets they put up.
// One QApplication serves the whole suite, while each test gets its own language file and its own
// installed window half. The tests find the window by object name among the visible top-level
// widgets, so they see what a user would see and need no access to the bar's internals.
class ProgressWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the QApplication is made, since Qt picks its platform plugin at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    // Being static, it is also made only once, as a process may hold just one.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }

  // Hidden windows are passed over, so null means that no progress window is showing, whether it
  // was closed or never made.
  static QWidget* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("frmProgressBar") && widget->isVisible()) {
        return widget;
      }
    }
    return nullptr;
  }

  test::TempTree tree;
  // Uses tree, so it has to be declared after it.
  std::wstring lang = tree.Path("strings.ini");
  vex::ErrorClass log;
  std::unique_ptr<vex::ui::WindowHalf> half = vex::ui::WindowHalf::InstallOverRunningApplication();
};

TEST_F(ProgressWindowTest, TitleCaptionMirroringAndHalfFill) {
  test::JobWriter(lang)
      .Set(L"TvpPptString", L"304", L"\u0625\u0646\u0634\u0627\u0621")
      .Set(L"TvpPptString", L"211", L"\u0628\u062F\u0621");
  const struct {
    const wchar_t* rtl;
    bool mirrored;
  } cases[] = {{L"1", true}, {L"0", false}};
  for (const auto& c : cases) {
    vex::frmProgressBar bar(log);
    bar.SetAutomationCaption(vex::RunString(lang, L"304"));
    bar.SetCaption(vex::RunString(lang, L"211"));
    bar.SetRTLLayout(c.rtl);
    bar.Show();
    // 3 of 6 gives the half that is measured below.
    bar.UpdatePB(3, 0, 6, 10);

    QWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromWCharArray(L"\u0625\u0646\u0634\u0627\u0621"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblCurrentMsg"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromWCharArray(L"\u0628\u062F\u0621"));
    EXPECT_EQ(window->layoutDirection() == Qt::RightToLeft, c.mirrored);
    auto* frame = window->findChild<QWidget*>(QStringLiteral("picProgressBar"));
    auto* fill = window->findChild<QWidget*>(QStringLiteral("imgFill"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->isVisible());
    // Half of the bar is covered, from the reading side.
    const QRect covered = fill->geometry().intersected(QRect(QPoint(0, 0), frame->size()));
    // An odd frame width has no exact half, so one pixel either way is allowed.
    EXPECT_NEAR(covered.width(), frame->width() / 2, 1);
    // Read left to right the covered part starts at x = 0; mirrored it starts near the middle, at
    // about 100 in a frame 200 wide.
    EXPECT_EQ(covered.left() > 0, c.mirrored);
    bar.ClosePB();
    // The next pass looks its window up by the same name, so this one must be gone first.
    EXPECT_EQ(Window(), nullptr);
  }
}

TEST_F(ProgressWindowTest, WithoutTheWindowHalfNoWindowIsMade) {
  half.reset();
  vex::frmProgressBar bar(log);
  bar.Show();
  bar.UpdatePB(1, 0, 2, 10);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(ProgressWindowTest, MessageBoxShowsTextIconAndProgramTitle) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Queued before the call below, because the box blocks until it is closed. The timer fires
  // inside the box's own event loop, notes what is shown and accepts it; without that the call
  // would not return. The captured locals are still alive then.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
      }
    }
  });
  // 16 has to give the critical icon, and the empty caption the program's name as title.
  EXPECT_EQ(vex::MsgBoxUnicode(L"Could not \u0645", 16, L""), 1);
  EXPECT_EQ(title, QStringLiteral("vexslide"));
  EXPECT_EQ(text, QString::fromWCharArray(L"Could not \u0645"));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace vexslide_ui_progress_window_test
