// Tests of the file dialog wrapper: the accept step (extension, overwrite question, refusals that
// keep the dialog open), folder, selection and type events, the side panel's control events, the
// SVG template save prompt, and the window font as a drawing font.
#include "fw/ui/FileCommonDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/SvgTemplateSavePrompt.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowFont.h"
#include "fw/ui/WindowHandles.h"
#include "support/TempTree.h"

namespace fw_ui_file_common_dlg_test {
namespace {

using fw::ui::IFileCommonDlg::FileDialog;

// Records the events and answers the way a test sets.
class Recorder final : public FileDialog {
 public:
  using FileDialog::FileDialog;
  // Entries hold a word plus a leaf name or number, such as "changing locked" or "item 13 100", so
  // tests can compare them without knowing the temporary path. They stand in order of arrival.
  std::vector<std::wstring> events;
  bool fileOk = true;
  // kResponseDefault leaves the question to the dialog, which asks through the message box; the
  // other two responses settle it without asking.
  int overwrite = kResponseDefault;
  // Compared with the folder's last name only. Empty refuses no folder.
  std::wstring refusedFolder;
  // Starts at a value that is neither null nor a real window, so a null here means an event came
  // before the window was known. The start value itself passes a check against null, so tests also
  // compare it with Handle().
  fw::WindowHandle handleAtFirstEvent = reinterpret_cast<fw::WindowHandle>(1);

 protected:
  bool OnFileOk() override {
    Note(L"ok");
    return fileOk;
  }
  // Notes the folder before answering, so a refused one leaves a "changing" entry with no "folder"
  // entry after it.
  bool OnFolderChanging(const std::wstring& folder) override {
    Note(L"changing " + Leaf(folder));
    return refusedFolder.empty() || Leaf(folder) != refusedFolder;
  }
  void OnFolderChange(const std::wstring& folder) override { Note(L"folder " + Leaf(folder)); }
  void OnSelectionChange() override { Note(L"selection"); }
  void OnTypeChange(unsigned index) override { Note(L"type " + std::to_wstring(index)); }
  int OnOverwrite(const std::wstring& path) override {
    Note(L"overwrite " + Leaf(path));
    return overwrite;
  }
  void OnItemSelected(unsigned control, unsigned item) override {
    Note(L"item " + std::to_wstring(control) + L" " + std::to_wstring(item));
  }
  void OnButtonClicked(unsigned control) override { Note(L"button " + std::to_wstring(control)); }
  void OnCheckButtonToggled(unsigned control, bool checked) override {
    Note(L"check " + std::to_wstring(control) + (checked ? L" on" : L" off"));
  }
  void OnControlActivating(unsigned control) override {
    Note(L"activating " + std::to_wstring(control));
  }

 private:
  // Gives "plan.svg" for a path ending in cases/plan.svg. A path that ends in a separator would
  // give an empty name.
  static std::wstring Leaf(const std::wstring& path) {
    return std::filesystem::path(path).filename().wstring();
  }
  void Note(std::wstring event) {
    // Sampled only while the list is empty, so a test that clears the events makes the next one
    // sample the handle again.
    if (events.empty()) handleAtFirstEvent = Handle();
    events.push_back(std::move(event));
  }
};

// Gives each test its own folder "cases" with two subfolders and the file plan.svg. The names
// matter: tests save over plan.svg to raise the overwrite question and use the subfolders as a
// refused and an accepted folder.
class FileCommonDlgTest : public ::testing::Test {
 protected:
  FileCommonDlgTest() {
    std::filesystem::create_directories(tree_.Root() / "cases" / "locked");
    std::filesystem::create_directories(tree_.Root() / "cases" / "open");
    std::ofstream(tree_.Root() / "cases" / "plan.svg") << "<svg/>";
  }
  // The handler is set on the class and not on an object, so it would outlive the test, and some
  // tests install lambdas that refer to their own locals.
  ~FileCommonDlgTest() override { fw::MessageBox::SetHandler(nullptr); }

  std::wstring Folder() const { return fw::Utf8ToWide((tree_.Root() / "cases").string()); }
  std::wstring InFolder(const char* name) const {
    return fw::Utf8ToWide((tree_.Root() / "cases" / name).string());
  }
  // Runs the steps against the modal dialog once it shows; the last step should end it.
  static void WhileShown(std::function<void(QFileDialog&)> steps) {
    // A zero timer fires once an event loop runs, here the modal loop that Show() starts. Call
    // this before Show(), and keep all that the steps refer to alive until Show() returns.
    QTimer::singleShot(0, [steps = std::move(steps)] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Leaves only this lambda when it fails; the test body itself goes on.
      ASSERT_NE(dialog, nullptr);
      steps(*dialog);
      // Ends the modal loop when the steps left the dialog open, for instance after a refused
      // accept. Without it Show() would not return. A test therefore sees such a run as cancelled.
      if (dialog->isVisible()) dialog->reject();
    });
  }
  // Types the name with nothing picked in the list and confirms it: what the user does.
  static void TypeAndAccept(QFileDialog& dialog, const QString& name) {
    // These are the object names Qt gives the widgets of its own file dialog. A native dialog has
    // no such children, and the checks below would stop the steps.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    // Cleared before the text is set, so the typed name is the last thing to change before the
    // accept.
    list->clearSelection();
    edit->setText(name);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object. The
    // direct connection runs it before this returns, and the caller can look at isVisible() right
    // after.
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
  }

  // Declared first so that it is made before, and destroyed after, everything in the fixture.
  // Dialogs are locals of the test bodies and are gone by then, as Qt widgets need a living
  // application.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  test::TempTree tree_;
};

// One save dialog per case. Typing "sketch" gives sketch.svg, which does not exist, so only the
// final say is asked. Typing "plan" gives plan.svg, which does, so the overwrite step comes first
// and the final say follows only if that step agrees. The extension is thus added before the file
// is looked for.
TEST_F(FileCommonDlgTest, SavingAppendsTheExtensionAsksBeforeReplacingAndMayStayOpen) {
  struct Case {
    const char* name;
    QString typed;
    int overwrite;          // the wrapper's answer
    int userAnswer;         // the question's answer when the wrapper leaves it to the dialog
    bool fileOk;            // the final say
    const wchar_t* result;  // nullptr: still open after the accept, then cancelled
    std::vector<std::wstring> events;
  };
  // Where the wrapper settles the overwrite itself, the user's answer is set to the opposite:
  // accepted goes with kIdNo, refused with kIdYes. A question asked by mistake would then turn the
  // result around.
  const std::vector<Case> cases = {
      {"new name gets the extension",
       "sketch",
       FileDialog::kResponseDefault,
       fw::kIdNo,
       true,
       L"sketch.svg",
       {L"ok"}},
      {"a foreign extension gets it too",
       "sketch.txt",
       FileDialog::kResponseDefault,
       fw::kIdNo,
       true,
       L"sketch.txt.svg",
       {L"ok"}},
      {"refused by the final say",
       "sketch",
       FileDialog::kResponseDefault,
       fw::kIdNo,
       false,
       nullptr,
       {L"ok"}},
      {"existing, accepted by the wrapper",
       "plan",
       FileDialog::kResponseAccept,
       fw::kIdNo,
       true,
       L"plan.svg",
       {L"overwrite plan.svg", L"ok"}},
      {"existing, refused by the wrapper",
       "plan.svg",
       FileDialog::kResponseRefuse,
       fw::kIdYes,
       true,
       nullptr,
       {L"overwrite plan.svg"}},
      {"existing, the user says yes",
       "plan",
       FileDialog::kResponseDefault,
       fw::kIdYes,
       true,
       L"plan.svg",
       {L"overwrite plan.svg", L"ok"}},
      {"existing, the user says no",
       "plan",
       FileDialog::kResponseDefault,
       fw::kIdNo,
       true,
       nullptr,
       {L"overwrite plan.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::wstring> asked;
    // Refers to this pass's case and list. The next pass installs its own handler before its
    // dialog shows, and the fixture's destructor removes the last one.
    fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned) {
      asked.push_back(text);
      return c.userAnswer;
    });
    Recorder dialog(FileDialog::Kind::kSave);
    ASSERT_TRUE(dialog.CreateDialogObject());
    dialog.SetFileTypes({{L"Template", L"*.svg"}});
    dialog.SetDefaultExtension(L".svg");
    dialog.SetStrictFileTypes(true);
    dialog.SetFolder(Folder());
    dialog.overwrite = c.overwrite;
    dialog.fileOk = c.fileOk;
    bool openAfterAccept = false;
    WhileShown([&](QFileDialog& shown) {
      // Drops what opening the dialog and setting its folder may have reported, so the record
      // starts with the accept.
      dialog.events.clear();
      TypeAndAccept(shown, c.typed);
      // Must be read here: after the steps the helper rejects a dialog that is still open, and it
      // would then look closed in every case.
      openAfterAccept = shown.isVisible();
    });
    const bool chosen = dialog.Show();
    std::vector<std::wstring> events;
    // Typing and confirming can report other things, such as selection changes; only the accept
    // step's own events are compared.
    for (const std::wstring& event : dialog.events)
      if (event == L"ok" || event.starts_with(L"overwrite")) events.push_back(event);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(chosen, c.result != nullptr);
    EXPECT_EQ(openAfterAccept, c.result == nullptr);
    if (c.result != nullptr) {
      EXPECT_EQ(dialog.Result(), InFolder(fw::WideToUtf8(c.result).c_str()));
    }
    // Every case lists at least one event, so front() is valid. An existing file with
    // kResponseDefault expects one question; the same file with kResponseAccept expects none.
    const bool questioned =
        c.overwrite == FileDialog::kResponseDefault && c.events.front().starts_with(L"overwrite");
    // Stops the test on a mismatch, because front() below needs an entry.
    ASSERT_EQ(asked.size(), questioned ? 1u : 0u);
    if (questioned) {
      EXPECT_EQ(asked.front(), L"plan.svg already exists.\nDo you want to replace it?");
    }
  }
}

// Both accepts happen in one modal run: the first is turned down and leaves the dialog open, the
// second closes it with the same name.
TEST_F(FileCommonDlgTest, OpeningConfirmsOnlyExistingFilesAndARefusalStaysOpen) {
  Recorder dialog(FileDialog::Kind::kOpen);
  ASSERT_TRUE(dialog.CreateDialogObject());
  dialog.SetFolder(Folder());
  dialog.fileOk = false;
  std::vector<bool> open;
  WhileShown([&](QFileDialog& shown) {
    TypeAndAccept(shown, QStringLiteral("plan.svg"));  // refused by OnFileOk
    open.push_back(shown.isVisible());
    // Changed while the dialog is showing; the override reads the flag at each call, so the next
    // accept gets the new answer.
    dialog.fileOk = true;
    TypeAndAccept(shown, QStringLiteral("plan.svg"));
    open.push_back(shown.isVisible());
  });
  ASSERT_TRUE(dialog.Show());
  EXPECT_EQ(open, (std::vector<bool>{true, false}));
  EXPECT_EQ(dialog.Result(), InFolder("plan.svg"));
  // The events are not cleared between the accepts, so two entries show that the final say was
  // asked each time and the refusal was not remembered.
  EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), L"ok"), 2);
}

// Confirming a folder's name moves the dialog there instead of ending it, and the wrapper is asked
// first.
TEST_F(FileCommonDlgTest, ARefusedFolderIsNotEnteredAndAnEnteredOneIsReported) {
  Recorder dialog(FileDialog::Kind::kOpen);
  ASSERT_TRUE(dialog.CreateDialogObject());
  dialog.SetFolder(Folder());
  dialog.refusedFolder = L"locked";
  std::vector<std::wstring> shownFolders;
  WhileShown([&](QFileDialog& shown) {
    TypeAndAccept(shown, QStringLiteral("locked"));  // a folder name enters the folder
    shownFolders.push_back(dialog.GetFolder());
    // The name is relative to the folder shown. Since "locked" was refused, it leads to
    // cases/open; had that folder been entered, it would have been looked for in cases/locked.
    TypeAndAccept(shown, QStringLiteral("open"));
    shownFolders.push_back(dialog.GetFolder());
  });
  // No file was chosen, so the dialog is still open after the steps and the helper cancels it.
  EXPECT_FALSE(dialog.Show());
  EXPECT_EQ(shownFolders, (std::vector<std::wstring>{Folder(), InFolder("open")}));
  std::vector<std::wstring> folderEvents;
  for (const std::wstring& event : dialog.events)
    if (event.starts_with(L"changing") || event.starts_with(L"folder"))
      folderEvents.push_back(event);
  // SetFolder() before the show adds no entry for "cases", and the refused folder has no "folder"
  // entry.
  EXPECT_EQ(folderEvents,
            (std::vector<std::wstring>{L"changing locked", L"changing open", L"folder open"}));
  // The wrapper knew the dialog's window from the first event on.
  EXPECT_NE(dialog.handleAtFirstEvent, nullptr);
  // Fails if no event came at all, and also shows that the handle stays known after the dialog has
  // closed.
  EXPECT_EQ(dialog.Handle(), dialog.handleAtFirstEvent);
}

// Type positions count from one while the combo box counts from zero: choosing entry 1 of the
// combo is type 2.
TEST_F(FileCommonDlgTest, TypeAndSelectionChangesAreReportedWithTheTypePosition) {
  Recorder dialog(FileDialog::Kind::kOpen);
  ASSERT_TRUE(dialog.CreateDialogObject());
  dialog.SetFileTypes({{L"Template", L"*.svg"}, {L"All Files", L"*.*"}});
  dialog.SetFolder(Folder());
  EXPECT_EQ(dialog.GetFileTypeIndex(), 1u);
  WhileShown([&](QFileDialog& shown) {
    auto* types = shown.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);
    // Qt sends these two signals only for a user's choice and not for setCurrentIndex(), so the
    // test sends them itself. Sending both covers a listener on either one.
    emit types->activated(1);
    emit types->textActivated(types->itemText(1));
    // Sent by hand too: it stands for a file becoming current in the list, without any real
    // selection.
    emit shown.currentChanged(QString::fromStdWString(InFolder("plan.svg")));
  });
  EXPECT_FALSE(dialog.Show());
  // The chosen type can still be read after the dialog was cancelled.
  EXPECT_EQ(dialog.GetFileTypeIndex(), 2u);
  // Looked up rather than compared as a whole list, since other events may come in between.
  EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), L"type 2"), dialog.events.end());
  EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), L"selection"),
            dialog.events.end());
}

// Control ids and item ids are the caller's numbers: 11, 12 and 13 name controls, 100 and 200 name
// items of control 13. Events carry these ids and not positions.
TEST_F(FileCommonDlgTest, SidePanelControlsReportTheUsersActionsOnly) {
  Recorder dialog(FileDialog::Kind::kSave);
  ASSERT_TRUE(dialog.CreateDialogObject());
  dialog.AddCheckButton(11, L"Open after saving", false);
  dialog.AddPushButton(12, L"Preview");
  dialog.AddComboBox(13);
  dialog.AddControlItem(13, 100, L"A4");
  dialog.AddControlItem(13, 200, L"Letter");
  // Set from the program: no events, and the window is not known yet.
  dialog.SetCheckButtonState(11, true);
  dialog.SetSelectedControlItem(13, 200);
  EXPECT_TRUE(dialog.GetCheckButtonState(11));
  EXPECT_EQ(dialog.GetSelectedControlItem(13), 200u);
  // Control 12 is a push button and has no items, which is told apart from an item by an empty
  // optional.
  EXPECT_EQ(dialog.GetSelectedControlItem(12), std::nullopt);
  EXPECT_TRUE(dialog.events.empty());
  EXPECT_EQ(dialog.Handle(), nullptr);

  WhileShown([&](QFileDialog& shown) {
    // Searching inside the panel keeps the dialog's own buttons and combo boxes, such as the file
    // type list, from being found instead.
    auto* panel = shown.findChild<QWidget*>(QStringLiteral("customControls"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // The program had set the box to checked, so a click unchecks it and the event reads "check 11
    // off".
    panel->findChild<QCheckBox*>()->click();
    panel->findChild<QPushButton*>()->click();
    auto* combo = panel->findChild<QComboBox*>();
    // Opening the list is what reports "activating 13". It is closed again at once so that no
    // popup stays open over the dialog.
    combo->showPopup();
    combo->hidePopup();
    combo->setCurrentIndex(0);
    // Item 200 was selected, so this moves to position 0, whose id is 100. The signal stands for
    // the user's choice, as setCurrentIndex() alone does not send it.
    emit combo->activated(0);
  });
  EXPECT_FALSE(dialog.Show());
  const std::vector<std::wstring> expected = {L"check 11 off", L"button 12", L"activating 13",
                                              L"item 13 100"};
  std::vector<std::wstring> controlEvents;
  for (const std::wstring& event : dialog.events)
    if (!event.starts_with(L"selection") && !event.starts_with(L"folder") &&
        !event.starts_with(L"changing"))
      controlEvents.push_back(event);
  EXPECT_EQ(controlEvents, expected);
  EXPECT_EQ(dialog.handleAtFirstEvent, dialog.Handle());
  EXPECT_NE(dialog.Handle(), nullptr);
  // Closing the dialog left the handle in place; only this release drops both it and the dialog
  // object.
  dialog.ReleaseInterfaces();
  EXPECT_EQ(dialog.Handle(), nullptr);
  EXPECT_FALSE(dialog.HasDialogObject());
}

TEST_F(FileCommonDlgTest, SvgTemplatePromptSuggestsTheNameAndACancelKeepsThePath) {
  struct Case {
    const char* name;
    QString typed;  // empty: cancelled
    bool chosen;
    const char* result;  // in the folder; nullptr: the path stays
  };
  const std::vector<Case> cases = {
      {"cancelled", QString(), false, nullptr},
      {"the suggested name, replacing the file", QStringLiteral("plan.svg"), true, "plan.svg"},
      {"another name without extension", QStringLiteral("site"), true, "site.svg"},
  };
  // Says yes to the overwrite question, which the second case raises by choosing the existing
  // plan.svg.
  fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdYes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring path = L"C:\\Cases\\plan.svg";
    QString suggested;
    QStringList filters;
    WhileShown([&](QFileDialog& shown) {
      suggested = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      filters = shown.nameFilters();
      // The starting path names another folder, so the dialog is sent to the test's folder before
      // a name is typed, as a typed name is taken relative to the folder shown.
      shown.setDirectory(QString::fromStdWString(Folder()));
      if (!c.typed.isEmpty()) TypeAndAccept(shown, c.typed);
    });
    EXPECT_EQ(fw::ui::PromptSvgTemplateSavePath(path), c.chosen);
    EXPECT_EQ(suggested, QStringLiteral("plan.svg"));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters.front().endsWith(QStringLiteral("(*.svg)")))
        << filters.front().toStdString();
    // The path is rewritten only on success: typing "site" yields site.svg in the test's folder,
    // while a cancel leaves the string untouched.
    EXPECT_EQ(path, c.result != nullptr ? InFolder(c.result) : L"C:\\Cases\\plan.svg");
  }
}

// Several names are typed each in quotes with a space between, the form Qt's dialog uses, and the
// results must keep the typed order.
TEST_F(FileCommonDlgTest, SeveralFilesComeBackInOrderAndACancelIsToldFromAFailure) {
  std::ofstream(tree_.Root() / "cases" / "photo.jpg") << "jpg";
  struct Case {
    const char* name;
    bool multiple;
    QString typed;  // empty: cancelled
    std::vector<std::wstring> results;
    bool cancelled;
  };
  const std::vector<Case> cases = {
      {"two files",
       true,
       "\"plan.svg\" \"photo.jpg\"",
       {InFolder("plan.svg"), InFolder("photo.jpg")},
       false},
      {"one file", true, "photo.jpg", {InFolder("photo.jpg")}, false},
      {"cancelled", true, "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A save wrapper: the open dialog is made whatever the kind.
    Recorder dialog(FileDialog::Kind::kSave);
    ASSERT_TRUE(dialog.CreateOpenDialog());
    dialog.SetMultiSelect(c.multiple);
    dialog.SetFolder(Folder());
    // Starts at the opposite of the expected mode, so the check below fails if the steps never
    // ran.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    WhileShown([&](QFileDialog& shown) {
      mode = shown.acceptMode();
      if (!c.typed.isEmpty()) TypeAndAccept(shown, c.typed);
    });
    EXPECT_EQ(dialog.Show(), !c.results.empty());
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.Results(), c.results);
    EXPECT_EQ(dialog.Cancelled(), c.cancelled);
  }
  // Nothing was created here, so Show() also gives false, but Cancelled() stays false. That is how
  // a caller tells a failure from a user's cancel.
  FileDialog none(FileDialog::Kind::kOpen);
  EXPECT_FALSE(none.Show());
  EXPECT_FALSE(none.Cancelled());
}

// The places are the sidebar of Qt's dialog. The list is taken from an untouched dialog first and
// compared again after each case, so an entry that outlives its dialog is noticed.
TEST_F(FileCommonDlgTest, APlaceAddedAtTheTopGoesWithTheDialog) {
  const QUrl cases = QUrl::fromLocalFile(QString::fromStdWString(Folder()));
  QList<QUrl> before;
  {
    FileDialog dialog(FileDialog::Kind::kOpen);
    ASSERT_TRUE(dialog.CreateOpenDialog());
    WhileShown([&](QFileDialog& shown) { before = shown.sidebarUrls(); });
    EXPECT_FALSE(dialog.Show());
  }
  struct Case {
    const char* name;
    std::vector<std::wstring> folders;
    std::vector<bool> answers;
    bool casesFirst;
  };
  const std::vector<Case> table = {
      {"a folder, twice", {Folder(), Folder()}, {true, true}, true},
      {"a missing folder", {InFolder("gone")}, {false}, false},
      {"a file", {InFolder("plan.svg")}, {false}, false},
      {"nothing", {L""}, {false}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    FileDialog dialog(FileDialog::Kind::kOpen);
    ASSERT_TRUE(dialog.CreateOpenDialog());
    std::vector<bool> answers;
    // Adding the same folder a second time answers true as well but must not add a second entry,
    // which the count below checks.
    for (const std::wstring& folder : c.folders) answers.push_back(dialog.AddPlaceAtTop(folder));
    EXPECT_EQ(answers, c.answers);
    QList<QUrl> places;
    WhileShown([&](QFileDialog& shown) { places = shown.sidebarUrls(); });
    EXPECT_FALSE(dialog.Show());
    // front() below needs at least one place, also in the cases where nothing was added.
    ASSERT_FALSE(places.isEmpty());
    EXPECT_EQ(places.front() == cases, c.casesFirst);
    EXPECT_EQ(places.count(cases), c.casesFirst ? 1 : 0);
    // Released before the next dialog is made, so that one can only show what this one left
    // behind.
    dialog.ReleaseInterfaces();
    // The next dialog shows the places as they were.
    FileDialog next(FileDialog::Kind::kOpen);
    ASSERT_TRUE(next.CreateOpenDialog());
    QList<QUrl> after;
    WhileShown([&](QFileDialog& shown) { after = shown.sidebarUrls(); });
    EXPECT_FALSE(next.Show());
    EXPECT_EQ(after, before);
  }
}

TEST_F(FileCommonDlgTest, AnOwnerThatGoesWhileItShowsTakesTheDialogAlong) {
  auto owner = std::make_unique<fw::ui::Window>();
  owner->Show();
  Recorder dialog(FileDialog::Kind::kOpen);
  ASSERT_TRUE(dialog.CreateDialogObject());
  // Nothing here rejects the dialog: destroying the owner inside the modal loop is what makes
  // Show() return. The wrapper then drops its object and handle without a call to
  // ReleaseInterfaces().
  QTimer::singleShot(0, [&] { owner.reset(); });
  EXPECT_FALSE(dialog.Show(owner.get()));
  EXPECT_FALSE(dialog.HasDialogObject());
  EXPECT_EQ(dialog.Handle(), nullptr);
}

// Stands outside the fixture because that one makes an application with windows. Here both the
// prompt and the wrapper answer false at once, with no modal loop to end.
TEST(SvgTemplatePrompt, WithoutWindowsNothingShowsAndThePathStays) {
  auto batch = test::MakeTestApp(false);
  std::wstring path = L"C:\\Cases\\plan.svg";
  EXPECT_FALSE(fw::ui::PromptSvgTemplateSavePath(path));
  EXPECT_EQ(path, L"C:\\Cases\\plan.svg");
  FileDialog dialog(FileDialog::Kind::kSave);
  EXPECT_FALSE(dialog.CreateDialogObject());
  EXPECT_FALSE(dialog.Show());
}

TEST(WindowFontObject, TakesTheWindowsFontAndNothingWithoutAWindow) {
  auto app = test::MakeTestApp(true);
  QWidget widget;
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(13);
  font.setBold(true);
  font.setItalic(true);
  widget.setFont(font);
  const auto made = fw::ui::GetWindowFontObject(fw::ui::WindowHandles::Of(&widget));
  ASSERT_NE(made, nullptr);
  // A negative height means the character height in pixels in a Windows font description, so 13
  // pixels become -13. Bold is weight 700 there.
  EXPECT_EQ(made->Description().height, -13);
  EXPECT_EQ(made->Description().weight, 700);
  EXPECT_EQ(made->Description().italic, 1);
  // Made into a string so that the characters are compared and not the addresses.
  EXPECT_EQ(std::wstring(made->Description().faceName), L"Liberation Serif");
  EXPECT_EQ(fw::ui::GetWindowFontObject(nullptr), nullptr);
}

}  // namespace
}  // namespace fw_ui_file_common_dlg_test
