// Tests of the attachment picker: its set-up (title, types, multiple selection, start folder and
// places) and the ribbon command that runs it: chosen files become attachments, a cancel is no
// failure, a dialog that cannot be shown is logged.
#include "frame/AttachmentsAddDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "model/drawing/WrkBk.h"
#include "resources/CommandIds.h"
#include "settings/SettingKeysFiles.h"
#include "support/LogFile.h"

namespace frame_attachments_add_dlg_test {
namespace {

// A real file picker is run modally, and the tests check what it shows and what the ribbon command
// makes of its outcome. Showing the picker blocks, so the steps that act on it are queued
// beforehand on a zero timer and run inside the picker's own event loop. The fixture supplies a
// Documents folder with sample files, an evidence folder, and a message box handler that answers
// in place of a user. The two strings here pick out the error record that the command writes when
// the picker cannot be shown.
constexpr char kScope[] = "CFrameCommon::OnRibbonAddAttachment";
constexpr char kFailure[] = "Unable to display Add Attachments dialog.";

class AttachmentsAddDlgTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    const char* before = std::getenv("XDG_DOCUMENTS_DIR");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (before != nullptr) documentsBefore_ = before;
    documents_ = tree_.Root() / "Documents";
    std::filesystem::create_directories(documents_);
    ::setenv("XDG_DOCUMENTS_DIR", documents_.c_str(), 1);
    evidence_ = tree_.Root() / "Evidence";
    std::filesystem::create_directories(evidence_);
    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // With no format given, QImage picks one from the file suffix, so these are a real JPEG and a
    // real PNG.
    ASSERT_TRUE(photo.save(QString::fromStdString((documents_ / "front.jpg").string())));
    ASSERT_TRUE(photo.save(QString::fromStdString((documents_ / "side.png").string())));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(documents_ / "notes.txt") << "Witness notes\n";
    // Opening the stream is enough to create the file with zero bytes; it serves as the file the
    // document refuses.
    std::ofstream(documents_ / "empty.txt");
    fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdOk; });
  }
  void TearDown() override {
    // The handler is set through a static call and would otherwise outlive this test.
    fw::MessageBox::SetHandler(nullptr);
    if (documentsBefore_)
      ::setenv("XDG_DOCUMENTS_DIR", documentsBefore_->c_str(), 1);
    else
      ::unsetenv("XDG_DOCUMENTS_DIR");
    test::FrameTest::TearDown();
  }

  // Runs the steps against the picker once it shows; a picker still open after them is
  // cancelled.
  static void WhileShown(std::function<void(QFileDialog&)> steps) {
    // The timer fires only once an event loop runs, so this must be called before the call that
    // shows the picker. The steps are moved into the closure because this function returns before
    // they run.
    QTimer::singleShot(0, [steps = std::move(steps)] {
      // QPointer becomes null when the steps delete the dialog, so the check after them does not
      // touch a destroyed object.
      QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      steps(*dialog);
      // An accepted picker is already hidden and is left alone. One still visible would keep its
      // modal loop, and with it the test, waiting.
      if (dialog && dialog->isVisible()) dialog->reject();
    });
  }
  // Types the names, each in quotes, and confirms them: what the user does.
  static void ChooseAndOpen(QFileDialog& dialog, const std::vector<QString>& names) {
    // This is the object name Qt gives the edit in its own widget dialog; a native dialog has no
    // such child.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QString typed;
    // The names front.jpg and notes.txt become "front.jpg" "notes.txt", the form in which the
    // dialog accepts several files.
    for (const QString& name : names) typed += u'"' + name + QStringLiteral("\" ");
    edit->setText(typed.trimmed());
    // QFileDialog declares accept as protected, so it is reached through the meta-object. The
    // direct connection finishes it before returning, so WhileShown then sees whether the picker
    // closed.
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
  }

  std::filesystem::path documents_;
  std::filesystem::path evidence_;
  // Stays empty when the variable was not set, so that TearDown can tell unset, which it removes
  // again, from set to an empty text, which it restores.
  std::optional<std::string> documentsBefore_;
};

// What the picker showed when it opened.
struct Shown {
  QString title;
  QString folder;
  QList<QUrl> places;
  QStringList types;
  QString selectedType;
  // Starts at a mode the test does not expect, so steps that never ran cannot pass the check for
  // ExistingFiles.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
};

TEST_F(AttachmentsAddDlgTest, ThePickerOpensWithItsTypesTitleAndStartFolder) {
  const QString documents = QString::fromStdString(documents_.string());
  const QString evidence = QString::fromStdString(evidence_.string());
  const QUrl evidencePlace = QUrl::fromLocalFile(evidence);
  struct Case {
    const char* name;
    std::wstring evidencePath;
    QString folder;
    bool evidenceFirstPlace;
  };
  const Case cases[] = {
      {"no evidence folder set", L"", documents, false},
      {"an evidence folder", fw::FromPosixPath(evidence_), evidence, true},
      {"an evidence folder that does not exist", fw::FromPosixPath(tree_.Root() / "gone"),
       documents, false},
      {"an evidence path naming a file", fw::FromPosixPath(documents_ / "notes.txt"), documents,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before the dialog is built, since the start folder and the first place follow from
    // it.
    ASSERT_TRUE(setting::kOldCasesFolder.Set(c.evidencePath));
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
    kAttachmentsAddDlg dialog(doc);
    ASSERT_TRUE(dialog.CreateOpenDialog());
    dialog.ApplySettings();
    Shown shown;
    WhileShown([&shown](QFileDialog& picker) {
      shown = {picker.windowTitle(), picker.directory().absolutePath(), picker.sidebarUrls(),
               picker.nameFilters(), picker.selectedNameFilter(),       picker.fileMode()};
    });
    // The steps above only read the picker, so WhileShown rejects it, and Show reports that as
    // false with Cancelled true.
    EXPECT_FALSE(dialog.Show());
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(shown.title, QStringLiteral("Add Attachments"));
    EXPECT_EQ(shown.folder, c.folder);
    EXPECT_EQ(shown.mode, QFileDialog::ExistingFiles);
    ASSERT_FALSE(shown.places.isEmpty());
    EXPECT_EQ(shown.places.front() == evidencePlace, c.evidenceFirstPlace);
    // The count catches a place listed twice, which the look at the front entry alone would miss.
    EXPECT_EQ(shown.places.count(evidencePlace), c.evidenceFirstPlace ? 1 : 0);
    QStringList names;
    // Cuts the patterns off: a type such as "PDF Files (*.pdf)" leaves "PDF Files".
    for (const QString& type : shown.types) names.append(type.section(QStringLiteral(" ("), 0, 0));
    EXPECT_EQ(names, (QStringList{"All Files", "Images Files", "PDF Files", "Audio Files",
                                  "Video Files"}));
    // Ends the test before the indexes up to 4 below could run past a shorter list.
    ASSERT_EQ(shown.types.size(), 5);
    EXPECT_EQ(shown.selectedType.section(QStringLiteral(" ("), 0, 0), QStringLiteral("All Files"));
    EXPECT_TRUE(shown.types[1].contains(QStringLiteral("*.jpg")));
    EXPECT_TRUE(shown.types[2].contains(QStringLiteral("*.pdf")));
    EXPECT_TRUE(shown.types[3].contains(QStringLiteral("*.mp3")));
    EXPECT_TRUE(shown.types[4].contains(QStringLiteral("*.mp4")));
  }
}

TEST_F(AttachmentsAddDlgTest, TheRibbonCommandAttachesTheChosenFiles) {
  enum class Act { kChoose, kCancel, kCloseOwner };
  struct Case {
    const char* name;
    Act act;
    std::vector<QString> names;
    std::vector<std::wstring> attached;  // the attachments' names, in order
    int refreshes;                       // of the navigator's attachments
    bool modified;
    int failures;  // error records of the command
  };
  // The refused file is the mixed case: nothing is attached and the navigator is not refreshed,
  // yet the document counts as modified and no error record is written.
  const Case cases[] = {
      {"three files of different kinds",
       Act::kChoose,
       {"front.jpg", "notes.txt", "side.png"},
       {L"front.jpg", L"notes.txt", L"side.png"},
       1,
       true,
       0},
      {"one photo", Act::kChoose, {"front.jpg"}, {L"front.jpg"}, 1, true, 0},
      {"a file the document refuses", Act::kChoose, {"empty.txt"}, {}, 0, true, 0},
      {"cancelled", Act::kCancel, {}, {}, 0, false, 0},
      {"the picker went with its owner", Act::kCloseOwner, {}, {}, 0, false, 1},
  };
  ASSERT_TRUE(setting::kOldCasesFolder.Set(L""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
    // Cleared after the case is made, so that a set flag later can only come from what follows.
    doc.SetModifiedFlag(false);
    test::TestFrame& frame = MakeFrame(&doc);
    test::RecordingNavigator& navigator = NavigatorOf(frame);
    test::LogCapture log;
    WhileShown([&c](QFileDialog& picker) {
      // A cancel needs no branch, because WhileShown rejects a picker that is still open. Closing
      // the owner is imitated by deleting the picker while its loop runs.
      if (c.act == Act::kChoose) ChooseAndOpen(picker, c.names);
      if (c.act == Act::kCloseOwner) delete &picker;
    });
    // True is expected after a cancel and a lost picker as well, so only the checks below tell the
    // outcomes apart.
    EXPECT_TRUE(frame.ExecuteCommand(ids::commands::kAddAttachment));
    std::vector<std::wstring> attached;
    for (int i = 0; i < doc.Attachments().Count(); ++i)
      attached.push_back(doc.Attachments().At(i)->Qry_Property(kWrkBk::kPropName));
    EXPECT_EQ(attached, c.attached);
    EXPECT_EQ(navigator.attachmentRefreshes, c.refreshes);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(log.Count(Log::kErr, kScope, kFailure), c.failures);
  }
}

TEST_F(AttachmentsAddDlgTest, NoCaseDocumentShowsNoPicker) {
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
  test::TestFrame& frame = MakeFrame(&doc);
  frame.SetActiveDocument(nullptr);
  bool shown = false;
  // WhileShown would not do here, as it asserts that a picker exists. Should one appear, it is
  // rejected so that the command can return.
  QTimer::singleShot(0, [&shown] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      dialog->reject();
    }
  });
  EXPECT_TRUE(frame.ExecuteCommand(ids::commands::kAddAttachment));
  // With no picker there is no modal loop to fire the timer, so it is run here, while the flag it
  // refers to still exists.
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(doc.Attachments().Count(), 0);
}

}  // namespace
}  // namespace frame_attachments_add_dlg_test
