// The case wizard's New Case page over fixture formsets written to a temporary Forms folder:
// the formset step, the default contents, the form counts and buttons, the order priorities and
// the result entries.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "app/ProgramFormsets.h"
#include "forms/FormsInstall.h"
#include "fw/core/PosixPath.h"
#include "support/LogFile.h"
#include "support/FixtureFormset.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "editor/DrawingWnd.h"
#include "frame/CaseWizardNewPage.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/ui/Resources.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/SettingKeysFormsets.h"

namespace frame_case_wizard_new_page_test {
namespace {

using FormDef = test::FixtureForm;
using FormsetDef = test::FixtureFormset;

// Gives the texts in row order, with the tab and count that a forms line may have. A null widget
// or one that is no list counts as empty, because the cast then answers null.
std::vector<std::wstring> Lines(const QWidget* widget) {
  std::vector<std::wstring> lines;
  const auto* list = qobject_cast<const QListWidget*>(widget);
  for (int row = 0; list != nullptr && row < list->count(); ++row)
    lines.push_back(list->item(row)->text().toStdWString());
  return lines;
}

// Where the drawn text of the line starts again after its widest gap, in the list's viewport;
// -1 when the line shows no gap. Dark pixels on a light background count as text.
int ColumnAfterGap(QListWidget* list, int row) {
  // Lets pending layout and paint events run first, so that the grabbed picture shows the list as
  // it now stands.
  QApplication::processEvents();
  const QRect line = list->visualItemRect(list->item(row));
  const QImage image = list->viewport()->grab().toImage();
  int last = -1;
  int widest = 0;
  int column = -1;
  // The line's rectangle can reach beyond the viewport, so both loops are held within the picture;
  // reading a pixel outside it would not be valid.
  for (int x = std::max(line.left(), 0); x <= line.right() && x < image.width(); ++x) {
    bool ink = false;
    for (int y = std::max(line.top(), 0); y <= line.bottom() && y < image.height() && !ink; ++y)
      ink = qGray(image.pixel(x, y)) < 128;
    if (!ink) continue;
    // The margin before the first dark column is not counted, since last is still -1 there. With
    // ink at columns 4, 5 and 90 the widest step is 85 and the answer is 90. Of two equally wide
    // gaps the first one stays.
    if (last >= 0 && x - last > widest) {
      widest = x - last;
      column = x;
    }
    last = x;
  }
  return column;
}

// The icon resource as the page draws it, 16 by 16 pixels.
QImage IconImage(unsigned id) {
  const auto bytes = fw::ui::Resources::Find(L"icons", id);
  // A missing resource gives a null image, which the caller can tell apart with isNull.
  if (!bytes) return {};
  QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<qsizetype>(bytes->size()));
  // The buffer reads from data without a copy of its own, so data has to live until the reader is
  // done.
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // Has to be set before read, as the reader scales while it decodes.
  reader.setScaledSize(QSize(16, 16));
  // QImage counts the pixel format in a comparison, so the images on both sides are brought to the
  // same one.
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

class CaseWizardNewPageTest : public test::EnglishLibraryTest {
 protected:
  // Leaves the forms folder empty: a test installs the formsets it needs and only then opens the
  // page.
  void SetUp() override {
    EnglishLibraryTest::SetUp();
    RegisterModelClasses();
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    InstallFormsetServices(globals_);
  }
  void TearDown() override {
    // The page goes first, while the formset services and the result fields it points to still
    // exist. Left to the destructor it would go last, since page_ is declared before those fields.
    page_.reset();
    globals_.SetFormsetServices(nullptr);
    EnglishLibraryTest::TearDown();
  }

  // Writes the formset with the program's own writer; answers its path.
  std::wstring Install(const FormsetDef& def) {
    // A failed write is reported with its reason but does not stop the test, because this method
    // has to return a path.
    std::wstring error;
    EXPECT_TRUE(test::WriteFixtureFormset(def, globals_.formsFolder, error))
        << fw::WideToUtf8(error);
    const std::wstring path = globals_.formsFolder + L"/" + def.file;
    // Drops the formsets loaded so far, so that the next page reads the folder with the new file
    // in it.
    globals_.Formsets().ClearFormsets();
    return path;
  }

  // The page writes its result through pointers to the fixture's fields, so these can be checked
  // after ApplyResult. OnSetActive is called by hand because no wizard is there to do it. A
  // further call replaces the page but leaves the fields as they are.
  CPgCaseNew& Open() {
    page_ = std::make_unique<CPgCaseNew>(
        CPgCaseNew::ResultFields{&activePage_, &action_, &entries_, &diagramOption_});
    page_->SetEnableWizardOk([this](bool enable) { okCalls_.push_back(enable); });
    EXPECT_TRUE(page_->Create(nullptr));
    page_->OnSetActive();
    return *page_;
  }

  QListWidget* List(unsigned id) { return qobject_cast<QListWidget*>(page_->Item(id)); }
  bool Enabled(unsigned id) { return page_->Item(id) != nullptr && page_->Item(id)->isEnabled(); }
  // Reads the group names from the records behind the lines instead of the shown texts, as a
  // form's label can differ from its group name.
  std::vector<std::wstring> Groups() {
    std::vector<std::wstring> groups;
    for (int row = 0; row < List(CPgCaseNew::kIdContentsList)->count(); ++row)
      groups.push_back(page_->ContentsRecord(row)->group.groupName);
    return groups;
  }
  // Selects the forms line of the group's label.
  void SelectForm(const std::wstring& label) {
    // The label only has to start the line, because a tab and the count may follow it. If no line
    // fits, the test fails here and the selection stays.
    QListWidget* forms = List(CPgCaseNew::kIdFormList);
    for (int row = 0; row < forms->count(); ++row) {
      if (forms->item(row)->text().toStdWString().rfind(label, 0) == 0) {
        forms->setCurrentRow(row);
        return;
      }
    }
    ADD_FAILURE() << "no form " << fw::WideToUtf8(label);
  }

  std::unique_ptr<CPgCaseNew> page_;
  // The starting values of these fields differ from what the page writes, so a write can be seen:
  // 0 becomes 2434, "none" becomes "NewCase" and 7 becomes 0.
  int activePage_ = 0;
  std::wstring action_ = L"none";
  std::vector<std::wstring> entries_;
  int diagramOption_ = 7;
  std::vector<bool> okCalls_;
};

// With a single formset there is nothing to choose, so the page skips the formset step and also
// hides the buttons that lead back to it. The minimum of 1 gives the one Vehicle line.
TEST_F(CaseWizardNewPageTest, OneFormsetOpensOnTheFormsStep) {
  Install({L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 1}}});
  CPgCaseNew& page = Open();
  EXPECT_NE(page.SelectedFormset(), nullptr);
  EXPECT_FALSE(page.IsItemVisible(CPgCaseNew::kIdFormsetLibrary));
  EXPECT_FALSE(page.IsItemVisible(CPgCaseNew::kIdChangeFormset));
  EXPECT_FALSE(page.IsItemVisible(CPgCaseNew::kIdFormsetList));
  EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormList));
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdStepLabel), L"Active Formset: Crash  Version 3");
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdContentsList)), std::vector<std::wstring>{L"Vehicle"});
  EXPECT_TRUE(page.IsWizardOkEnabled());
  EXPECT_EQ(activePage_, 2434);
  EXPECT_EQ(diagramOption_, 0);
}

TEST_F(CaseWizardNewPageTest, NoFormsetKeepsNextAndOkDisabled) {
  CPgCaseNew& page = Open();
  EXPECT_TRUE(Lines(page.Item(CPgCaseNew::kIdFormsetList)).empty());
  EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormsetList));
  EXPECT_FALSE(Enabled(CPgCaseNew::kIdNext));
  EXPECT_FALSE(page.IsWizardOkEnabled());
  // The page must report its OK state through the callback even when that state is disabled.
  EXPECT_FALSE(okCalls_.empty());
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdStepLabel),
            L"To begin a new dravelin, select a formset and click Next.");
  // Called directly, past the disabled button: the method itself must cope with no formset being
  // selected.
  page.OnNext();
  EXPECT_EQ(page.SelectedFormset(), nullptr);
  // A refused result must not touch the fields, so action_ keeps its starting value.
  EXPECT_FALSE(page.ApplyResult());
  EXPECT_EQ(action_, L"none");
}

TEST_F(CaseWizardNewPageTest, FormsetListedOncePerGroupItIsNotHiddenIn) {
  struct Case {
    const char* name;
    std::wstring hidden;
    int lines;
  };
  // The formset's group text is " A | B ", so it is listed once under A and once under B. Its keys
  // are |AGroups.tvfs| and |BGroups.tvfs|, made from the trimmed names; hiding the second leaves
  // one line, and the key with blanks hides nothing.
  const Case cases[] = {
      {"hidden in the second group", L"|BGroups.tvfs|", 1},
      {"hidden in neither", L"", 2},
      {"hidden in both", L"|AGroups.tvfs||BGroups.tvfs|", 0},
      {"key with the blanks is not the key", L"| B Groups.tvfs|", 2},
  };
  Install({L"Groups.tvfs", L"Grouped", L" A | B ", {{L"Vehicle"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setting is changed before Open, because the page fills its list when it opens.
    ASSERT_TRUE(setting::kHideFormsetFileNames.Set(c.hidden));
    CPgCaseNew& page = Open();
    const std::vector<std::wstring> lines = Lines(page.Item(CPgCaseNew::kIdFormsetList));
    // The expected value is the description repeated c.lines times, since the lines for both
    // groups look the same.
    EXPECT_EQ(lines, std::vector<std::wstring>(c.lines, L"Grouped"));
  }
}

TEST_F(CaseWizardNewPageTest, FormsetWithoutDescriptionGoesByItsFileName) {
  // An empty description is replaced by the file name without its extension, and this name then
  // has to appear in the list, the contents heading and the step label alike.
  Install({L"Blank Form.tvfs", L"", L"", {{L"Vehicle"}}});
  Install({L"Named.tvfs", L"Named", L"", {{L"Vehicle"}}});
  CPgCaseNew& page = Open();
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetList)),
            (std::vector<std::wstring>{L"Blank Form", L"Named"}));
  List(CPgCaseNew::kIdFormsetList)->setCurrentRow(0);
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdFormsetContentsGroup), L"Contents of Blank Form");
  // Two formsets are installed, so the page starts on the formset step and needs Next to reach the
  // forms.
  page.OnNext();
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdStepLabel), L"Active Formset: Blank Form  Version 3");
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormList)), std::vector<std::wstring>{L"Vehicle"});
}

// The program folder's formsets as make_formsets writes them.
TEST_F(CaseWizardNewPageTest, ShippedFormsetsAreListed) {
  InstallFormItems();
  std::wstring error;
  ASSERT_TRUE(app::WriteProgramFormsets(globals_.formsFolder, error)) << fw::WideToUtf8(error);
  // These files were not written through Install, so the loaded formsets have to be dropped here.
  globals_.Formsets().ClearFormsets();
  CPgCaseNew& page = Open();
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetList)),
            (std::vector<std::wstring>{L"Basic Diagram", L"Scene Report"}));
  EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormsetLibrary));
  List(CPgCaseNew::kIdFormsetList)->setCurrentRow(1);
  // This list shows the form's label, Incident Report, while the contents record and the result
  // entry further down use the group name, Incident.
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetContents)),
            std::vector<std::wstring>{L"Incident Report"});
  page.OnNext();
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdStepLabel),
            L"Active Formset: Scene Report  Version 1.0");
  EXPECT_EQ(Groups(), std::vector<std::wstring>{L"Incident"});
  ASSERT_TRUE(page_->ApplyResult());
  EXPECT_EQ(entries_,
            std::vector<std::wstring>{globals_.formsFolder + L"/Scene Report.tvfs|Incident"});
}

// A formset file that does not load is not listed, and the log says which and why.
TEST_F(CaseWizardNewPageTest, FormsetThatCannotBeListedIsLoggedWithItsReason) {
  struct Case {
    const char* what;
    const char* file;
    std::function<void(const std::wstring&)> write;
    std::string reason;
  };
  // Plain text in place of a compound file, so loading already fails when the file is opened as a
  // document.
  const auto bytes = [](const std::wstring& path) {
    std::ofstream(fw::ToPosixPath(path), std::ios::binary) << "not a formset at all";
  };
  // A valid compound file with nothing in it: it opens, and loading fails only when the contents
  // stream is looked for. An ASSERT in this lambda leaves the lambda alone, not the test.
  const auto hollow = [](const std::wstring& path) {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(
                  path, fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite, root),
              fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  };
  const Case cases[] = {
      {"no document of the product", "Junk.tvfs", bytes, "This file is not compatible with"},
      {"a compound file without contents", "Hollow.tvfs", hollow,
       "Unable to open the workbook contents stream"},
  };
  // One good formset stays beside the bad file. As the bad one is not listed, the page has a
  // single formset and opens it at once, which the check of SelectedFormset relies on.
  Install({L"Named.tvfs", L"Named", L"", {{L"Vehicle"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path = globals_.formsFolder + L"/" + fw::Utf8ToWide(c.file);
    c.write(path);
    globals_.Formsets().ClearFormsets();
    // Has to exist before Open, since the formsets are loaded, and the failure logged, while the
    // page opens.
    test::LogCapture log;
    CPgCaseNew& page = Open();
    EXPECT_EQ(page.SelectedFormset()->GetProperty(docprop::kFsDescription), L"Named");
    const std::vector<std::string> lines =
        test::LogLinesContaining("Error loading " + fw::WideToUtf8(path) + ": ");
    // Exactly one line: the same failure must not be logged a second time while the page is being
    // set up.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines.front().find(c.reason), std::string::npos) << lines.front();
    // The next case must find only its own bad file in the folder.
    std::filesystem::remove(fw::ToPosixPath(path));
  }
}

TEST_F(CaseWizardNewPageTest, MinimumAndDefaultGiveTheStartingLines) {
  // Vehicle has the minimum 1 and the default 2 and starts with two lines; Witness has 0 for both
  // and starts with none, so its forms line shows no count.
  Install({L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 1, 2}, {L"Witness", 0, 0}}});
  Open();
  EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Vehicle", L"Vehicle"}));
  EXPECT_EQ(Lines(page_->Item(CPgCaseNew::kIdFormList)),
            (std::vector<std::wstring>{L"Vehicle\t(2)", L"Witness"}));
  // The count is drawn from the tab stop at 85 per cent of the list's width.
  QListWidget* forms = List(CPgCaseNew::kIdFormList);
  // Whole-number arithmetic, as in 200 * 85 / 100 = 170. The drawn text may begin up to 10 pixels
  // after the stop, because a glyph need not touch its left edge.
  const int stop = forms->contentsRect().width() * 85 / 100;
  const int column = ColumnAfterGap(forms, 0);
  EXPECT_GE(column, stop);
  EXPECT_LE(column, stop + 10);
  QListWidget* contents = List(CPgCaseNew::kIdContentsList);
  // Two lines against a minimum of 1: one may go. After that the count equals the minimum and
  // Delete is disabled, even though a line is selected.
  contents->setCurrentRow(1);
  EXPECT_TRUE(Enabled(CPgCaseNew::kIdDelete));
  page_->OnDeleteForm();
  EXPECT_EQ(Groups(), std::vector<std::wstring>{L"Vehicle"});
  contents->setCurrentRow(0);
  EXPECT_FALSE(Enabled(CPgCaseNew::kIdDelete));
  EXPECT_EQ(Lines(page_->Item(CPgCaseNew::kIdFormList)),
            (std::vector<std::wstring>{L"Vehicle\t(1)", L"Witness"}));
}

TEST_F(CaseWizardNewPageTest, MaximumReachedDisablesAdd) {
  // Minimum 0, default 1, maximum 2: the page starts with one line, and there is room for exactly
  // one more.
  Install({L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 0, 1, 2}}});
  Open();
  SelectForm(L"Vehicle");
  EXPECT_TRUE(Enabled(CPgCaseNew::kIdAdd));
  page_->OnAddForm();
  EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"Vehicle", L"Vehicle"}));
  EXPECT_FALSE(Enabled(CPgCaseNew::kIdAdd));
  EXPECT_EQ(Lines(page_->Item(CPgCaseNew::kIdFormList)),
            std::vector<std::wstring>{L"Vehicle\t(2)"});
  // Called directly, past the disabled button: the method must keep to the maximum by itself.
  page_->OnAddForm();
  EXPECT_EQ(Groups().size(), 2U);
}

TEST_F(CaseWizardNewPageTest, AddedFormLandsAfterItsPriority) {
  // The last number is the order priority. The formset lists Nine, One, Five, but the contents
  // start sorted by priority as 1, 5, 9.
  Install({L"Crash.tvfs",
           L"Crash",
           L"",
           {{L"Nine", 0, 1, 0, 9},
            {L"One", 0, 1, 0, 1},
            {L"Five", 0, 1, 0, 5},
            {L"Extra", 0, 0, 0, 5},
            {L"Last", 0, 0, 0, 0}}});
  Open();
  EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"One", L"Five", L"Nine"}));
  SelectForm(L"Extra");
  // Extra has priority 5: it goes after Five, which has the same, and before Nine with 9. The new
  // line at index 2 becomes the selected one.
  page_->OnAddForm();
  EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"One", L"Five", L"Extra", L"Nine"}));
  EXPECT_EQ(List(CPgCaseNew::kIdContentsList)->currentRow(), 2);
  // Equal priorities swap; a smaller one above stops the move.
  EXPECT_TRUE(Enabled(CPgCaseNew::kIdMoveUp));
  // Below Extra stands Nine with the larger priority 9, and a move may not break the order.
  EXPECT_FALSE(Enabled(CPgCaseNew::kIdMoveDown));
  page_->OnMoveUp();
  EXPECT_EQ(Groups(), (std::vector<std::wstring>{L"One", L"Extra", L"Five", L"Nine"}));
  // Now One with priority 1 is above Extra, so it can go no higher.
  EXPECT_FALSE(Enabled(CPgCaseNew::kIdMoveUp));
  // A form without a priority (9999) goes last.
  SelectForm(L"Last");
  page_->OnAddForm();
  EXPECT_EQ(Groups().back(), L"Last");
}

TEST_F(CaseWizardNewPageTest, MoveButtonsShowTheirIconsAndDisabledIcons) {
  Install({L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 1}}});
  Open();
  struct Case {
    const char* name;
    unsigned button;
    unsigned normal;
    unsigned disabled;
  };
  const Case cases[] = {
      {"Move Up", CPgCaseNew::kIdMoveUp, 3039, 3063},
      {"Move Down", CPgCaseNew::kIdMoveDown, 3000, 3064},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = qobject_cast<QAbstractButton*>(page_->Item(c.button));
    ASSERT_NE(button, nullptr);
    // The same size as the images compared below; another size would mean scaling, and the pixels
    // would no longer agree.
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    const QImage normal = IconImage(c.normal);
    const QImage disabled = IconImage(c.disabled);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(disabled.isNull());
    // If both resources held the same picture, the checks below could not tell the two states
    // apart.
    EXPECT_NE(normal, disabled);
    const QIcon icon = button->icon();
    EXPECT_EQ(
        icon.pixmap(QSize(16, 16), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32),
        normal);
    // Qt makes a greyed picture of its own when an icon has none for the disabled state. Comparing
    // with the resource shows that the page has set one.
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Disabled)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32),
              disabled);
  }
}

TEST_F(CaseWizardNewPageTest, OkGivesEntriesInContentsOrder) {
  const std::wstring path =
      Install({L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 0, 2, 0, 2}, {L"Scene", 0, 1, 0, 1}}});
  Open();
  ASSERT_TRUE(page_->ApplyResult());
  EXPECT_EQ(action_, L"NewCase");
  EXPECT_EQ(entries_,
            (std::vector<std::wstring>{path + L"|Scene", path + L"|Vehicle", path + L"|Vehicle"}));
  // Another page active: the result stays.
  entries_.clear();
  activePage_ = 2435;
  EXPECT_FALSE(page_->ApplyResult());
  EXPECT_TRUE(entries_.empty());
}

TEST_F(CaseWizardNewPageTest, FormsetsSharingADescriptionResolveToThemselves) {
  const std::wstring first = Install({L"First.tvfs", L"Crash", L"", {{L"Alpha", 1}}});
  const std::wstring second = Install({L"Second.tvfs", L"Crash", L"", {{L"Beta", 1}}});
  // Both lines are tried, because two formsets with the same description do not tell which of them
  // is listed first.
  for (int line : {0, 1}) {
    SCOPED_TRACE(line);
    CPgCaseNew& page = Open();
    EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormsetLibrary));
    // The texts are equal, so the formset is found by its line. Its master file name then says
    // whether Alpha or Beta is expected.
    const CDravelinDoc* formset = page.FormsetOfLine(line);
    ASSERT_NE(formset, nullptr);
    const std::wstring group =
        formset->GetProperty(docprop::kFsMasterFile) == L"First.tvfs" ? L"Alpha" : L"Beta";
    // The other line first: the formset's contents follow the line now selected.
    List(CPgCaseNew::kIdFormsetList)->setCurrentRow(1 - line);
    List(CPgCaseNew::kIdFormsetList)->setCurrentRow(line);
    EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetContents)), std::vector<std::wstring>{group});
    EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdFormsetContentsGroup), L"Contents of Crash");
    EXPECT_TRUE(Enabled(CPgCaseNew::kIdNext));
    page.OnNext();
    // Compares the pointers: a formset with the same description is not enough.
    ASSERT_EQ(page.SelectedFormset(), formset);
    EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdChangeFormset));
    EXPECT_EQ(Groups(), std::vector<std::wstring>{group});
    ASSERT_TRUE(page.ApplyResult());
    EXPECT_EQ(entries_,
              std::vector<std::wstring>{(group == L"Alpha" ? first : second) + L"|" + group});
  }
}

TEST_F(CaseWizardNewPageTest, ChangeFormsetReturnsToTheFormsetStep) {
  // The lower-case "a" matters: by character codes "B" would come before it, so the order a, B
  // shows that case is ignored.
  Install({L"A.tvfs", L"a", L"", {{L"Alpha", 1}}});
  Install({L"B.tvfs", L"B", L"", {{L"Beta", 1}}});
  CPgCaseNew& page = Open();
  // The formset list is in order ignoring case.
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetList)), (std::vector<std::wstring>{L"a", L"B"}));
  List(CPgCaseNew::kIdFormsetList)->setCurrentRow(1);
  EXPECT_EQ(page.GetItemText(CPgCaseNew::kIdFormsetContentsGroup), L"Contents of B");
  EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetContents)), std::vector<std::wstring>{L"Beta"});
  page.OnNext();
  EXPECT_TRUE(page.IsWizardOkEnabled());
  // Going back drops the chosen contents together with the form groups, so OK is disabled until a
  // formset is opened again.
  page.ShowFormsetStep();
  EXPECT_TRUE(page.FormGroups().empty());
  EXPECT_TRUE(Lines(page.Item(CPgCaseNew::kIdContentsList)).empty());
  EXPECT_FALSE(page.IsWizardOkEnabled());
  EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormsetList));
  EXPECT_FALSE(page.IsItemVisible(CPgCaseNew::kIdFormList));
}

TEST_F(CaseWizardNewPageTest, FormsetLibraryReloadsTheFormsets) {
  Install({L"A.tvfs", L"A", L"", {{L"Alpha", 1}}});
  Install({L"B.tvfs", L"B", L"", {{L"Beta", 1}}});
  CPgCaseNew& page = Open();
  struct Case {
    const char* name;
    bool confirmed;
    std::wstring hidden;
    const wchar_t* opened;  // the formset the page opens, none: the formset step
  };
  // The key |AA.tvfs| hides the formset A, although its group text is empty. In the cancelled case
  // the setting changes too, but without a confirmation the page must keep its two lines.
  const Case cases[] = {
      {"cancelled", false, L"|AA.tvfs|", nullptr},
      {"one formset left", true, L"|AA.tvfs|", L"B"},
      {"both left", true, L"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One page serves the whole table, and the case with one formset left ends on the forms step,
    // so the formset step is restored first.
    page.ShowFormsetStep();
    // Takes the place of the library dialog: it changes the hidden formsets as the dialog would
    // and answers whether the user confirmed.
    page.SetFormsetLibrary([&] {
      EXPECT_TRUE(setting::kHideFormsetFileNames.Set(c.hidden));
      return c.confirmed;
    });
    page.OnFormsetLibrary();
    // A confirmed change that leaves a single formset opens it directly, as a new page does;
    // otherwise the page stays on the formset step with both lines.
    if (c.opened != nullptr) {
      ASSERT_NE(page.SelectedFormset(), nullptr);
      EXPECT_EQ(page.SelectedFormset()->GetProperty(docprop::kFsDescription), c.opened);
      EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormList));
      EXPECT_FALSE(page.IsItemVisible(CPgCaseNew::kIdFormsetLibrary));
    } else {
      EXPECT_TRUE(page.IsItemVisible(CPgCaseNew::kIdFormsetList));
      EXPECT_EQ(Lines(page.Item(CPgCaseNew::kIdFormsetList)).size(), 2U);
    }
  }
}

TEST_F(CaseWizardNewPageTest, PreviewTakesTheFormOfItsOwnFormset) {
  FormsetDef crash{L"Crash.tvfs", L"Crash", L"", {{L"Vehicle", 1}}};
  crash.rowsLayer = true;
  Install(crash);
  Open();
  SelectForm(L"Vehicle");
  ASSERT_NE(page_->PreviewDrawing(), nullptr);
  EXPECT_EQ(page_->PreviewDrawing()->GetName(), L"Vehicle page");
  // FindLayerByName is not a const method, hence the cast; the search is only meant to look.
  EXPECT_EQ(const_cast<kDrawing*>(page_->PreviewDrawing())->FindLayerByName(L"Form Rows"), nullptr)
      << "the rows were recalculated";
  // The page has no description: the label alone.
  EXPECT_EQ(page_->GetItemText(CPgCaseNew::kIdPreviewGroup), L"Vehicle");
  ASSERT_NE(page_->PreviewWindow(), nullptr);
  // The window has to show the page's preview drawing itself, which is why the pointers are
  // compared. The window does not own it and must let go before the page deletes it.
  EXPECT_EQ(page_->PreviewWindow()->drawing, page_->PreviewDrawing());
  EXPECT_TRUE(page_->PreviewWindow()->IsVisible());
  // Back on the formset step the window lets go of the drawing before it is deleted.
  page_->ShowFormsetStep();
  EXPECT_EQ(page_->PreviewWindow()->drawing, nullptr);
  EXPECT_EQ(page_->PreviewDrawing(), nullptr);
}

TEST(FormsetGroupTokensTest, SplitsAtBarsAndTrims) {
  struct Case {
    std::wstring text;
    std::vector<std::wstring> tokens;
  };
  // Empty pieces are dropped after trimming: "||A||" leaves only A, and two blanks leave nothing.
  // A text without a bar is a single token.
  const Case cases[] = {
      {L" A | B ", {L"A", L"B"}},
      {L"Crash", {L"Crash"}},
      {L"||A||", {L"A"}},
      {L"  ", {}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.text));
    EXPECT_EQ(FormsetGroupTokens(c.text), c.tokens);
  }
  // The key is a bar, the group, the file name and a bar, with nothing between group and file. The
  // bars let several keys stand one after another in the setting.
  EXPECT_EQ(FormsetHiddenKey(L"A", L"Groups.tvfs"), L"|AGroups.tvfs|");
}

}  // namespace
}  // namespace frame_case_wizard_new_page_test
