// Selecting a folder in a folder-browser dialog through its window handle: the dialog's own
// handle or a widget inside it, stored paths with backslashes, and handles that name no dialog.
#include "fw/ui/FolderSelector.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <memory>

#include "UiTestApp.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowHandles.h"
#include "support/TempTree.h"

namespace fw_ui_folder_selector_test {
namespace {

using fw::ui::FolderSelector;
using fw::ui::WindowHandles;

// Holds a folder dialog that is never shown: the selection is set and read back without a modal
// loop.
class FolderSelectorTest : public ::testing::Test {
 protected:
  FolderSelectorTest() {
    std::filesystem::create_directories(tree_.Root() / "exports" / "pdf");
    // Keeps Qt's own widgets, so a test can find a line edit inside the dialog and use its handle.
    dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setDirectory(QString::fromStdString(tree_.Root().string()));
  }
  QStringList Selected() const { return dialog_->selectedFiles(); }
  QString Folder(const char* relative) const {
    return QString::fromStdString((tree_.Root() / relative).string());
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  test::TempTree tree_;
  // Declared last, so it is destroyed before the folder it looks at and before the application.
  std::unique_ptr<QFileDialog> dialog_ = std::make_unique<QFileDialog>();
};

TEST_F(FolderSelectorTest, SelectsThePathInTheDialogBehindTheHandle) {
  const std::wstring path = fw::Utf8ToWide((tree_.Root() / "exports" / "pdf").string());
  ASSERT_TRUE(FolderSelector::Select(WindowHandles::Of(dialog_.get()), path));
  EXPECT_EQ(Selected(), QStringList{Folder("exports/pdf")});
}

TEST_F(FolderSelectorTest, AWidgetInsideTheDialogAndBackslashesWork) {
  auto* edit = dialog_->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  std::wstring path = fw::Utf8ToWide((tree_.Root() / "exports").string());
  // Turns a path such as /tmp/a/exports into \tmp\a\exports, the stored form. The result must
  // still name the folder with forward slashes.
  for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
  ASSERT_TRUE(FolderSelector::Select(WindowHandles::Of(edit), path));
  EXPECT_EQ(Selected(), QStringList{Folder("exports")});
}

TEST_F(FolderSelectorTest, HandlesThatNameNoDialogLeaveItAsItWas) {
  const QStringList before = Selected();
  QWidget plain;
  auto gone = std::make_unique<QWidget>();
  // Taken while the widget lives and used after it is gone, so the handle is not null but no
  // longer names a window.
  const fw::WindowHandle stale = WindowHandles::Of(gone.get());
  gone.reset();
  int local = 0;
  // Four ways to name no dialog: null, a living widget outside any dialog, a destroyed widget, and
  // an address that never was a widget. The last two cannot be told by a null check.
  const fw::WindowHandle handles[] = {nullptr, WindowHandles::Of(&plain), stale, &local};
  for (const fw::WindowHandle handle : handles) {
    EXPECT_FALSE(FolderSelector::Select(handle, fw::Utf8ToWide(tree_.Root().string())));
  }
  EXPECT_EQ(Selected(), before);
}

}  // namespace
}  // namespace fw_ui_folder_selector_test
