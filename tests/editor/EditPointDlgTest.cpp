// Tests of the point position dialog: the point shown in its two edits, the typed values read
// back after OK, Cancel leaving the point, and the dialog as the installed point editor.
#include "editor/EditPointDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "foundation/SPoint.h"
#include "model/shape/PointEditor.h"
#include "support/EnglishLibrary.h"

namespace editor_edit_point_dlg_test {
namespace {

class EditPointDlgTest : public test::EnglishLibraryTest {
 protected:
  void TearDown() override {
    PointEditor::SetHandler(nullptr);
    test::EnglishLibraryTest::TearDown();
  }
};

TEST_F(EditPointDlgTest, OkStoresTheTypedPositionAndCancelLeavesThePoint) {
  kEditPointDlg::Install();
  ASSERT_TRUE(PointEditor::HasHandler());
  struct Case {
    const char* name;
    int button;
    SPoint expected;
  };
  for (const Case& c : {Case{"ok", fw::ui::Dialog::kIdOk, SPoint(-70000, 25)},
                        Case{"cancel", fw::ui::Dialog::kIdCancel, SPoint(3, -4)}}) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(0, [&] {
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      auto* x = window->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditXId));
      auto* y = window->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditYId));
      ASSERT_NE(x, nullptr);
      ASSERT_NE(y, nullptr);
      EXPECT_EQ(x->text().toStdWString(), L"3");
      EXPECT_EQ(y->text().toStdWString(), L"-4");
      x->setText(QStringLiteral("-70000"));
      y->setText(QStringLiteral("25"));
      window->findChild<QPushButton*>(QString::number(c.button))->click();
    });
    SPoint point(3, -4);
    EXPECT_EQ(point.EditDialog(), c.button == fw::ui::Dialog::kIdOk);
    EXPECT_EQ(point.x, c.expected.x);
    EXPECT_EQ(point.y, c.expected.y);
  }
}

}  // namespace
}  // namespace editor_edit_point_dlg_test
