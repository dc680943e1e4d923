// The start-up branch of the frame's first idle refresh: the formset choice offered until it was
// confirmed once, the case wizard for an empty new case, and what a cancelled or finished wizard
// leaves. The dialogs are replaced by recorders; the formsets are fixtures in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "document/Formsets.h"
#include "frame/CaseWizard.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "settings/FormsetServices.h"
#include "settings/SettingKeys.h"

namespace {

namespace kind = editor_kind;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

class FrameStartupTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    RegisterModelClasses();
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    InstallFormsetServices(globals_);
    CFrameCommon::SetStartupDialogs({
        [this](CFrameCommon&) {
          ++selections_;
          return selectionAnswer_;
        },
        [this](CFrameCommon&, CaseWizardResult& result) {
          ++wizards_;
          result = wizardResult_;
          return wizardAnswer_;
        },
    });
  }
  void TearDown() override {
    CFrameCommon::SetStartupDialogs({});
    globals_.SetFormsetServices(nullptr);
    test::FrameTest::TearDown();
  }

  // Installed formsets in the Forms folder, written by the document's own writer.
  void WriteFormsets(int count) {
    for (int i = 0; i < count; ++i) {
      CDravelinDoc doc;
      const std::wstring name = L"Formset" + std::to_wstring(i) + L".tvfs";
      doc.SetProperty(docprop::kFsMasterFile, name);
      doc.SetProperty(docprop::kFsDescription, L"Formset " + std::to_wstring(i));
      std::unique_ptr<fw::Storage> root;
      ASSERT_EQ(fw::Storage::Create(tree_.Path("Forms/" + fw::WideToUtf8(name)), kCreate, root),
                fw::kStgOk);
      std::wstring error;
      ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error));
      ASSERT_EQ(root->Commit(), fw::kStgOk);
    }
    // Writing lists the formsets; the next count lists the folder again.
    globals_.Formsets().ClearFormsets();
  }

  // A frame over a new, empty case, as the program starts.
  test::TestFrame& StartOnNewCase() {
    CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
    return MakeFrame(&doc);
  }

  int selections_ = 0;
  bool selectionAnswer_ = false;
  int wizards_ = 0;
  bool wizardAnswer_ = false;
  CaseWizardResult wizardResult_;
};

// The formset choice shows only with more than one formset, at every start until OK confirmed
// it once.
TEST_F(FrameStartupTest, FormsetChoiceIsOfferedUntilConfirmed) {
  const struct {
    const char* what;
    int formsets;
    bool answer;
    std::vector<int> offeredPerStart;
    int stored;
  } kCases[] = {
      {"one formset", 1, true, {0, 0}, 0},
      {"two formsets, cancelled", 2, false, {1, 1}, 0},
      {"two formsets, confirmed", 2, true, {1, 0}, 1},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(setting::kHideStartupFormsetSelectionWnd.Set(0));
    globals_.Formsets().ClearFormsets();
    for (const auto& entry : std::filesystem::directory_iterator(tree_.Root() / "Forms"))
      std::filesystem::remove(entry.path());
    WriteFormsets(c.formsets);
    selectionAnswer_ = c.answer;
    std::vector<int> offered;
    for (std::size_t start = 0; start < c.offeredPerStart.size(); ++start) {
      selections_ = 0;
      StartOnNewCase().OnIdleRefresh();
      offered.push_back(selections_);
    }
    EXPECT_EQ(offered, c.offeredPerStart) << c.what;
    EXPECT_EQ(setting::kHideStartupFormsetSelectionWnd.Get(), c.stored) << c.what;
  }
}

TEST_F(FrameStartupTest, CancelledWizardLeavesTheCaseEmptyAndDoesNotReturn) {
  wizardAnswer_ = false;
  test::TestFrame& frame = StartOnNewCase();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  doc.SetModifiedFlag(true);
  frame.OnIdleRefresh();
  EXPECT_EQ(wizards_, 1);
  EXPECT_TRUE(frame.StartupWizardCancelled());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(frame.FirstActivationDone());
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kNone);
  frame.OnIdleRefresh();
  EXPECT_EQ(wizards_, 1);
  // One case: the frame stays.
  QApplication::processEvents();
  EXPECT_TRUE(closed_.empty());
  EXPECT_EQ(exits_, 0);
}

TEST_F(FrameStartupTest, CancelledWizardWithTwoCasesClosesTheFrame) {
  wizardAnswer_ = false;
  MakeCase({{L"Other", 3}});
  test::TestFrame& frame = StartOnNewCase();
  frame.OnIdleRefresh();
  QApplication::processEvents();
  EXPECT_EQ(closed_, std::vector<CDravelinDoc*>{frame.GetActiveCaseDocument()});
}

TEST_F(FrameStartupTest, OpenedCaseStartsOnItsFirstSceneWithoutTheWizard) {
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Scene", 3}});
  doc.SetPathName(tree_.Path() + L"/case.qtv", false);
  test::TestFrame& frame = MakeFrame(&doc);
  frame.OnIdleRefresh();
  EXPECT_EQ(wizards_, 0);
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kFormEntry);
  EXPECT_EQ(frame.ActiveObjectName(), L"Form 1");
}

// A wizard finished without a choice the frame knows keeps the case it has, opened and changed.
TEST_F(FrameStartupTest, FinishedWizardWithoutAChoiceOpensTheFirstScene) {
  wizardAnswer_ = true;
  test::TestFrame& frame = StartOnNewCase();
  frame.OnIdleRefresh();
  EXPECT_EQ(wizards_, 1);
  EXPECT_FALSE(frame.StartupWizardCancelled());
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kSvg);
  EXPECT_EQ(frame.ActiveObjectName(), L"Scene");
  EXPECT_TRUE(frame.GetActiveCaseDocument()->IsModified());
  EXPECT_GE(NavigatorOf(frame).rebuilds, 1);
  ASSERT_FALSE(NavigatorOf(frame).syncs.empty());
  EXPECT_FALSE(NavigatorOf(frame).syncs.back());
}

}  // namespace
