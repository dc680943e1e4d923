// The confirm step of a save prompt's file dialog: a refused choice keeps the dialog open for
// another one, the chosen filter comes back, and a cancelled dialog asks nothing; a resource
// string's filters become the prompt's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QTimer>

#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/PosixPath.h"
#include "settings/ui/FilePrompt.h"
#include "settings/ui/FilePromptDialog.h"
#include "settings/ui/FilePromptRequest.h"
#include "support/TempTree.h"
#include "UiFixture.h"

namespace settings_ui_file_prompt_confirm_test {
namespace {

// Drives a save prompt's real file dialog from a zero-delay timer. Run blocks while the modal
// dialog is up, so each test queues its lambda first and the lambda fires inside the dialog's
// event loop. Request() supplies a confirm callback that logs to asked_, and the tests then
// compare asked_ with the fields Run left in the request. The filter parsing test at the end is a
// plain table check and needs no dialog.
class FilePromptConfirmTest : public test::UiFixture {
 protected:
  FilePromptRequest Request() {
    FilePromptRequest request;
    request.open = false;
    request.filters = {{L"JPEG Image (*.jpg)", L"*.jpg"}, {L"PNG Image (*.png)", L"*.png"}};
    request.selectedFilter = 0;
    request.initialFolder = tree_.Root().wstring();
    // The pair is stored before the answer is worked out: the first call sees a size of 1 and
    // refuses, the second sees 2 and accepts. The callback holds this, so the request must not
    // outlive the fixture.
    request.confirm = [this](const std::wstring& path, int filter) {
      asked_.emplace_back(path, filter);
      return asked_.size() > 1;
    };
    return request;
  }
  std::wstring In(const char* name) const { return (tree_.Root() / name).wstring(); }

  test::TempTree tree_;
  std::vector<std::pair<std::wstring, int>> asked_;
};

TEST_F(FilePromptConfirmTest, RefusedChoiceKeepsTheDialogOpen) {
  FilePromptRequest request = Request();
  FilePromptDialog prompt(request);
  bool openAfterRefusal = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Index 1 differs from the request's starting filter 0, so a 1 found later can only come from
    // this choice.
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    dialog->selectFile(QString::fromStdWString(In("first.png")));
    // accept is protected in QFileDialog, so it is called by name through the meta-object. The
    // direct connection runs it to its end before the next line reads whether the dialog is still
    // visible.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    openAfterRefusal = dialog->isVisible();
    dialog->selectFile(QString::fromStdWString(In("second.png")));
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  ASSERT_TRUE(prompt.Run(request));
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(asked_, (std::vector<std::pair<std::wstring, int>>{{In("first.png"), 1},
                                                               {In("second.png"), 1}}));
  EXPECT_EQ(request.fileName, In("second.png"));
  EXPECT_EQ(request.selectedFilter, 1);
  // The step writes nothing itself.
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "first.png"));
}

TEST_F(FilePromptConfirmTest, CancelledDialogAsksNothing) {
  FilePromptRequest request = Request();
  // Set before the dialog is built, so the last check can tell that cancelling leaves the caller's
  // proposed name alone.
  request.fileName = L"proposed.jpg";
  FilePromptDialog prompt(request);
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
  });
  EXPECT_FALSE(prompt.Run(request));
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(request.fileName, L"proposed.jpg");
}

// Display texts and patterns alternate between the bars. In the fourth case "Images" and "*.jpg"
// make a pair, the next display text is empty, and so "More" is dropped although a full pair
// follows.
TEST(FilePromptFilters, PairsUpToTheFirstEmptyDisplayText) {
  using Filters = std::vector<FilePromptRequest::Filter>;
  struct Case {
    const wchar_t* text;
    Filters filters;
  };
  const Case cases[] = {
      {L"Images|*.jpg;*.png|All Files (*.*)|*.*||",
       {{L"Images", L"*.jpg;*.png"}, {L"All Files (*.*)", L"*.*"}}},
      {L"Images|*.jpg", {{L"Images", L"*.jpg"}}},
      // A display text without its pattern is no filter.
      {L"Images|*.jpg|Odd", {{L"Images", L"*.jpg"}}},
      // The pairs end at the first empty display text.
      {L"Images|*.jpg||*.png|More|*.x", {{L"Images", L"*.jpg"}}},
      {L"", {}},
      {L"|", {}},
  };
  for (const Case& c : cases) {
    // Narrowing each wide character to char works here because the case texts are plain ASCII.
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    EXPECT_EQ(FilePrompt::ParseFilters(c.text), c.filters);
  }
}

}  // namespace
}  // namespace settings_ui_file_prompt_confirm_test
