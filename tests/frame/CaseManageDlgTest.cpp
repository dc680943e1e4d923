// The case manager over a fixture formset written to a temporary Forms folder: the contents
// lines of the case's form groups, adding, deleting and moving them, what OK hands back, Cancel,
// and forms whose group the formset does not offer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "frame/CaseManageDlg.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "support/EnglishLibrary.h"
#include "support/FixtureFormset.h"

namespace frame_case_manage_dlg_test {
namespace {

// The part of kActiveFormGroup that these tests compare: number, name and path. The defaulted
// comparison lets whole vectors be checked in one EXPECT_EQ, order included.
struct Group {
  int id;
  std::wstring name;
  std::wstring path;  // the formset file of an added group
  bool operator==(const Group&) const = default;
  // googletest finds this by argument-dependent lookup and prints the three fields when a
  // comparison fails, instead of the raw bytes.
  friend void PrintTo(const Group& group, std::ostream* out) {
    *out << group.id << " " << fw::WideToUtf8(group.name) << " " << fw::WideToUtf8(group.path);
  }
};

// Takes over extra as the path, so an added group can be told from a kept one by its number 0 and
// its file.
std::vector<Group> Of(const std::vector<kActiveFormGroup>& groups) {
  std::vector<Group> out;
  for (const kActiveFormGroup& group : groups)
    out.push_back({group.id, group.groupName, group.extra});
  return out;
}

// The path is not passed on: the groups made here are those already in the case, and a path
// belongs to added ones, which only the dialog makes in these tests.
std::vector<kActiveFormGroup> Make(const std::vector<Group>& groups) {
  std::vector<kActiveFormGroup> out;
  for (const Group& group : groups) {
    kActiveFormGroup active;
    active.id = group.id;
    active.groupName = group.name;
    out.push_back(std::move(active));
  }
  return out;
}

// A null widget, or one that is no list, gives an empty vector, since qobject_cast answers null
// for both and the loop then never runs.
std::vector<std::wstring> Lines(const QWidget* widget) {
  std::vector<std::wstring> lines;
  const auto* list = qobject_cast<const QListWidget*>(widget);
  for (int row = 0; list != nullptr && row < list->count(); ++row)
    lines.push_back(list->item(row)->text().toStdWString());
  return lines;
}

class CaseManageDlgTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    EnglishLibraryTest::SetUp();
    RegisterModelClasses();
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    InstallFormsetServices(globals_);
    std::wstring error;
    // The numbers of a form are its minimum, default, maximum and order priority, with 0 as no
    // limit for the maximum. So Incident must occur exactly once, and Vehicle at most three times.
    // The trailing false keeps Hidden out of the offered forms.
    const test::FixtureFormset def{L"Crash.tvfs",
                                   L"Crash",
                                   L"",
                                   {{L"Incident", 1, 1, 1, 0},
                                    {L"Vehicle", 0, 0, 3, 0},
                                    {L"Witness"},
                                    {L"Hidden", 0, 0, 0, 0, false}}};
    ASSERT_TRUE(test::WriteFixtureFormset(def, globals_.formsFolder, error))
        << fw::WideToUtf8(error);
    formsetPath_ = globals_.formsFolder + L"/Crash.tvfs";
    globals_.Formsets().ClearFormsets();
    // The case names its formset by file name alone; the folder comes from globals_.formsFolder. A
    // test that wants another master must change this before Open.
    case_.SetProperty(docprop::kFsMasterFile, L"Crash.tvfs");
  }
  void TearDown() override {
    // The dialog goes first, while the formset services are still installed.
    dlg_.reset();
    globals_.SetFormsetServices(nullptr);
    EnglishLibraryTest::TearDown();
  }

 public:
  // The dialog works on groups_ itself and writes its result there on OK, so groups_ must be
  // filled before this call. A second call replaces the dialog of the first.
  kCaseManageDlg& Open() {
    dlg_ = std::make_unique<kCaseManageDlg>(groups_, case_);
    EXPECT_TRUE(dlg_->Create(nullptr));
    return *dlg_;
  }
  QListWidget* List(unsigned id) { return qobject_cast<QListWidget*>(dlg_->Item(id)); }
  bool Enabled(unsigned id) { return dlg_->Item(id) != nullptr && dlg_->Item(id)->isEnabled(); }
  // QAbstractButton::click does nothing on a disabled button, so a step the dialog forbids leaves
  // the contents as they were, just as for a user.
  void Click(unsigned id) {
    auto* button = qobject_cast<QAbstractButton*>(dlg_->Item(id));
    ASSERT_NE(button, nullptr);
    button->click();
  }
  // Compares only the start of the line, because a count may follow the label: Vehicle finds
  // "Vehicle\t(2)". The first line that fits is selected.
  void SelectForm(const std::wstring& label) {
    QListWidget* forms = List(kCaseManageDlg::kIdFormList);
    for (int row = 0; row < forms->count(); ++row) {
      if (forms->item(row)->text().toStdWString().rfind(label, 0) == 0) {
        forms->setCurrentRow(row);
        return;
      }
    }
    ADD_FAILURE() << "no form " << fw::WideToUtf8(label);
  }

  CDravelinDoc case_;
  std::vector<kActiveFormGroup> groups_;
  std::wstring formsetPath_;
  // Declared after case_ and groups_, so it is destroyed before them even without the reset in
  // TearDown.
  std::unique_ptr<kCaseManageDlg> dlg_;
};

TEST_F(CaseManageDlgTest, OkHandsBackTheContentsInTheirOrder) {
  using Step = std::function<void(CaseManageDlgTest&)>;
  // These helpers return steps that take the fixture as an argument. The case table can thus be
  // built before a dialog exists, and a step looks up its widgets only when it runs.
  const auto select = [](int row) {
    return [row](CaseManageDlgTest& t) {
      t.List(kCaseManageDlg::kIdContentsList)->setCurrentRow(row);
    };
  };
  const auto click = [](unsigned id) { return [id](CaseManageDlgTest& t) { t.Click(id); }; };
  const auto add = [](const wchar_t* label) {
    return [label](CaseManageDlgTest& t) {
      t.SelectForm(label);
      t.Click(kCaseManageDlg::kIdAdd);
    };
  };
  struct Case {
    const char* name;
    std::vector<Group> before;
    std::vector<Step> steps;
    std::vector<Group> after;
  };
  // An added group must carry the full path of the file, not just the name that the case stores.
  const std::wstring path = globals_.formsFolder + L"/Crash.tvfs";
  // Rows count from 0: in the first move select(2) picks Witness, number 3, and one step up gives
  // 1, 3, 2. For the required line, Incident stands at its minimum of 1, so Delete is disabled and
  // the click changes nothing.
  const Case cases[] = {
      {"unchanged", {{1, L"Incident"}, {2, L"Vehicle"}}, {}, {{1, L"Incident"}, {2, L"Vehicle"}}},
      {"moved up with its number",
       {{1, L"Incident"}, {2, L"Vehicle"}, {3, L"Witness"}},
       {select(2), click(kCaseManageDlg::kIdMoveUp)},
       {{1, L"Incident"}, {3, L"Witness"}, {2, L"Vehicle"}}},
      {"two occurrences keep their numbers",
       {{1, L"Incident"}, {2, L"Vehicle"}, {5, L"Vehicle"}},
       {select(2), click(kCaseManageDlg::kIdMoveUp)},
       {{1, L"Incident"}, {5, L"Vehicle"}, {2, L"Vehicle"}}},
      {"added carries its formset file",
       {{1, L"Incident"}},
       {add(L"Vehicle")},
       {{1, L"Incident"}, {0, L"Vehicle", path}}},
      {"deleted",
       {{1, L"Incident"}, {2, L"Vehicle"}, {3, L"Witness"}},
       {select(1), click(kCaseManageDlg::kIdDelete)},
       {{1, L"Incident"}, {3, L"Witness"}}},
      {"the only required line is not deleted",
       {{1, L"Incident"}, {2, L"Vehicle"}},
       {select(0), click(kCaseManageDlg::kIdDelete)},
       {{1, L"Incident"}, {2, L"Vehicle"}}},
      {"a group the formset does not offer is kept",
       {{1, L"Incident"}, {4, L"Gone"}, {2, L"Vehicle"}},
       {select(2), click(kCaseManageDlg::kIdMoveUp)},
       {{1, L"Incident"}, {2, L"Vehicle"}, {4, L"Gone"}}},
      {"a group the formset does not offer goes with its line",
       {{1, L"Incident"}, {4, L"Gone"}},
       {select(1), click(kCaseManageDlg::kIdDelete)},
       {{1, L"Incident"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // groups_ is both input and result, so it is filled anew here; otherwise a case would start
    // from the groups the case before it left.
    groups_ = Make(c.before);
    Open();
    for (const Step& step : c.steps) step(*this);
    Click(kCaseManageDlg::kIdOk);
    EXPECT_EQ(Of(groups_), c.after);
  }
}

TEST_F(CaseManageDlgTest, LinesCountsAndButtons) {
  groups_ = Make({{1, L"Incident"}, {2, L"Vehicle"}, {7, L"Vehicle"}, {4, L"Gone"}});
  kCaseManageDlg& dlg = Open();
  // The hidden number rides after the tab; a group the formset lacks shows its own name.
  EXPECT_EQ(Lines(dlg.Item(kCaseManageDlg::kIdContentsList)),
            (std::vector<std::wstring>{L"Incident\t1", L"Vehicle\t2", L"Vehicle\t7", L"Gone\t4"}));
  // Offered forms only, with their counts.
  EXPECT_EQ(Lines(dlg.Item(kCaseManageDlg::kIdFormList)),
            (std::vector<std::wstring>{L"Incident\t(1)", L"Vehicle\t(2)", L"Witness"}));
  EXPECT_EQ(dlg.GetItemText(kCaseManageDlg::kIdActiveFormset), L"Active Formset: Crash  Version 3");
  EXPECT_TRUE(Enabled(kCaseManageDlg::kIdOk));

  // Incident is at its minimum of 1 and on the first row, so neither Delete nor Move Up is
  // possible.
  List(kCaseManageDlg::kIdContentsList)->setCurrentRow(0);
  EXPECT_FALSE(Enabled(kCaseManageDlg::kIdDelete));
  EXPECT_FALSE(Enabled(kCaseManageDlg::kIdMoveUp));
  EXPECT_TRUE(Enabled(kCaseManageDlg::kIdMoveDown));
  // Gone is not among the offered forms and so has no minimum that would hold it back; as the last
  // row it cannot move down.
  List(kCaseManageDlg::kIdContentsList)->setCurrentRow(3);
  EXPECT_TRUE(Enabled(kCaseManageDlg::kIdDelete));
  EXPECT_FALSE(Enabled(kCaseManageDlg::kIdMoveDown));

  // Vehicle may occur three times: the third is added, a fourth is not.
  SelectForm(L"Vehicle");
  EXPECT_TRUE(Enabled(kCaseManageDlg::kIdAdd));
  Click(kCaseManageDlg::kIdAdd);
  // Index 1 is Vehicle, the second offered form. Its count goes from 2 to 3, which is the maximum,
  // and Add is disabled at once without a new selection.
  EXPECT_EQ(Lines(dlg.Item(kCaseManageDlg::kIdFormList))[1], L"Vehicle\t(3)");
  EXPECT_FALSE(Enabled(kCaseManageDlg::kIdAdd));
  // The added line has no tab and no number, because its group still has the number 0.
  EXPECT_EQ(Lines(dlg.Item(kCaseManageDlg::kIdContentsList)).back(), L"Vehicle");
}

TEST_F(CaseManageDlgTest, TheSelectedFormIsPreviewedFromACopyOfTheMastersPage) {
  groups_ = Make({{1, L"Incident"}});
  kCaseManageDlg& dlg = Open();
  SelectForm(L"Vehicle");
  const kDrawing* preview = dlg.PreviewDrawing();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(dlg.GetItemText(kCaseManageDlg::kIdPreviewGroup), L"Vehicle");
  // The master keeps its own page.
  std::shared_ptr<CDravelinDoc> master =
      CDravelinDoc::From(globals_.Formsets().Qry_FormsetMaster(case_, false));
  ASSERT_TRUE(master && master->Workbook() != nullptr);
  // Looked up by the preview's name: the master must still have a page of that name, but as
  // another object, which shows that the preview is a copy.
  const kDrawing* own = master->Workbook()->FindSceneByName(preview->GetName());
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, preview);
  // The new selection replaces the preview drawing, so the pointer taken above is not used after
  // this line. The master's own page lives on through the shared pointer.
  SelectForm(L"Witness");
  ASSERT_NE(dlg.PreviewDrawing(), nullptr);
  EXPECT_NE(dlg.PreviewDrawing()->GetName(), own->GetName());
}

TEST_F(CaseManageDlgTest, CancelLeavesTheGroupsAlone) {
  // Kept apart from groups_, since the dialog is given groups_ itself and a change made too early
  // would show up there.
  const std::vector<Group> before{{1, L"Incident"}, {2, L"Vehicle"}, {4, L"Gone"}};
  groups_ = Make(before);
  Open();
  // One step of each kind follows: Gone is deleted, Vehicle is moved up, Witness is added. None of
  // them may reach groups_ before OK.
  List(kCaseManageDlg::kIdContentsList)->setCurrentRow(2);
  Click(kCaseManageDlg::kIdDelete);
  List(kCaseManageDlg::kIdContentsList)->setCurrentRow(1);
  Click(kCaseManageDlg::kIdMoveUp);
  SelectForm(L"Witness");
  Click(kCaseManageDlg::kIdAdd);
  Click(kCaseManageDlg::kIdCancel);
  EXPECT_EQ(Of(groups_), before);
}

TEST_F(CaseManageDlgTest, WithoutAFormsetMasterNothingIsOfferedAndTheCaseIsKept) {
  // Must come before Open, because SetUp has already given the case a formset that exists.
  case_.SetProperty(docprop::kFsMasterFile, L"Missing.tvfs");
  const std::vector<Group> before{{1, L"Incident"}, {2, L"Vehicle"}};
  groups_ = Make(before);
  kCaseManageDlg& dlg = Open();
  EXPECT_TRUE(Lines(dlg.Item(kCaseManageDlg::kIdFormList)).empty());
  EXPECT_EQ(dlg.GetItemText(kCaseManageDlg::kIdActiveFormset), L"Active Formset:");
  // OK stays usable without a master as long as there are contents, and hands the same groups back
  // in the same order.
  Click(kCaseManageDlg::kIdOk);
  EXPECT_EQ(Of(groups_), before);

  // With no groups and nothing on offer the contents are empty, and an empty case cannot be
  // confirmed.
  groups_.clear();
  Open();
  EXPECT_FALSE(Enabled(kCaseManageDlg::kIdOk));
}

}  // namespace
}  // namespace frame_case_manage_dlg_test
