// The start-up branch of the frame's first idle refresh: the formset choice offered until it was
// confirmed once, the case wizard for an empty new case, and what a cancelled or finished wizard
// leaves: a new case from a formset, a case file opened into the frame's case, or the case kept.
// The dialogs are replaced by recorders; the formsets and cases are fixtures in a temporary
// folder, written by the document's own writer.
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
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFormsets.h"
#include "support/TempTree.h"

namespace frame_frame_startup_test {
namespace {

namespace kind = editor_kind;
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint16_t kPropCaseServerName = 28;
constexpr std::uint16_t kPropCaseServerId = 29;
constexpr const char* kCustomSettings =
    R"(<settings><section name="Visual"><setting name="StrokeWidth">2 in</setting>)"
    R"(</section></settings>)";

// Something on a scene: its bounding rectangle.
class Mark : public kShape {
 public:
  LRect Qry_BoundRect() const override { return {0, 500, 500, 0}; }
};

// The frames the template reuses a case from: the active frame shows the given case.
struct ReusingFrames : CDravelinDocTemplate::Frames {
  CDravelinDoc* ActiveDocument() override { return active; }
  bool HasActiveFrame() override { return active != nullptr; }
  CDravelinDoc* active = nullptr;
};

// One scene of the formset below: a form page (kind 1) or a diagram.
struct FormsetScene {
  std::wstring name;
  int kind;
};

class FrameStartupTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    RegisterModelClasses();
    globals_.formsetExtension = L".tvfs";
    globals_.formsFolder = tree_.MakeDir("Forms");
    // New cases keep their pending file there.
    globals_.userDataFolder = tree_.MakeDir("Data");
    InstallFormsetServices(globals_);
    CFrameCommon::SetStartupDialogs({
        [this](CFrameCommon& frame) {
          ++selections_;
          if (closeDuringSelection_) frame.StopStartupDialogs();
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
    template_.SetFrames(nullptr);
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

  // The installed formset "Crash.tvfs" (version 3, with its own settings) of one form group,
  // "Incident". Answers its path.
  std::wstring WriteCrashFormset(const std::vector<FormsetScene>& scenes) {
    CDravelinDoc doc;
    for (const FormsetScene& def : scenes) {
      auto scene = std::make_unique<kDrawing>(
          def.name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      scene->SetPropertyInt(kDrawing::kPropSceneKind, def.kind);
      scene->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
      doc.GetWorkbook()->AppendScene(std::move(scene));
    }
    doc.SetProperty(docprop::kFsMasterFile, L"Crash.tvfs");
    doc.SetProperty(docprop::kFsDescription, L"Crash");
    doc.SetProperty(docprop::kFsVersion, L"3");
    doc.SetProperty(docprop::kFsCustSettings, fw::Utf8ToWide(kCustomSettings));
    const std::wstring path = tree_.Path("Forms/Crash.tvfs");
    WriteCompound(path, doc, false);
    globals_.Formsets().ClearFormsets();
    return path;
  }

  // A case of the Crash formset written as the program saves it.
  void WriteCrashCase(const std::wstring& path, const std::wstring& firstScene) {
    CDravelinDoc doc;
    auto scene = std::make_unique<kDrawing>(
        firstScene, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    doc.GetWorkbook()->AppendScene(std::move(scene));
    doc.SetProperty(docprop::kFsMasterFile, L"Crash.tvfs");
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    WriteCompound(path, doc, true);
  }

  static void WriteCompound(const std::wstring& path, CDravelinDoc& doc, bool withMaster) {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
    if (withMaster) {
      ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << fw::WideToUtf8(error);
    }
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }

  // A frame over a new, empty case, as the program starts.
  test::TestFrame& StartOnNewCase() {
    CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
    return MakeFrame(&doc);
  }

  int selections_ = 0;
  bool selectionAnswer_ = false;
  // The selection ends cancelled by a termination request.
  bool closeDuringSelection_ = false;
  int wizards_ = 0;
  bool wizardAnswer_ = false;
  CaseWizardResult wizardResult_;
  ReusingFrames reusing_;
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

TEST_F(FrameStartupTest, TerminationDuringTheFormsetChoiceRunsNoWizard) {
  ASSERT_TRUE(setting::kHideStartupFormsetSelectionWnd.Set(0));
  WriteFormsets(2);
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "terminated" : "answered");
    selections_ = 0;
    wizards_ = 0;
    closeDuringSelection_ = closed;
    StartOnNewCase().OnIdleRefresh();
    EXPECT_EQ(selections_, 1);
    EXPECT_EQ(wizards_, closed ? 0 : 1);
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

// The roads of a new case: one with content skips the wizard; a new case from the formset and a
// new diagram replace the empty workbook with the formset's settings, open the scene they name
// and mark the case changed.
TEST_F(FrameStartupTest, NewCaseOpensTheSceneItsRoadNames) {
  struct Case {
    const char* what;
    bool content;
    std::wstring action;
    int wizards;
    int kind;
    std::wstring scene;
    bool modified;
    std::wstring strokeWidth;  // "2 in": the formset's own settings
  };
  const Case cases[] = {
      {"first scene with content", true, L"", 0, kind::kSvg, L"Scene", false, L"1 in"},
      {"new case", false, L"NewCase", 1, kind::kFormEntry, L"Incident page", true, L"2 in"},
      {"new diagram", false, L"newdiagram", 1, kind::kSvg, L"Sketch", true, L"2 in"},
  };

  const std::wstring formset =
      WriteCrashFormset({{L"Incident page", kDrawing::kKindForm}, {L"Sketch", 2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wizards_ = 0;
    wizardAnswer_ = true;
    wizardResult_ = {};
    wizardResult_.action = c.action;
    wizardResult_.entries = {formset + L"|Incident"};
    test::TestFrame& frame = StartOnNewCase();
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    if (c.content) {
      kDrawing& first = *doc.GetWorkbook()->Qry_SceneAt(0);
      first.AddLayer(L"Main");
      first.AddShapeToLayer(std::make_unique<Mark>(), L"Main");
    }
    frame.OnIdleRefresh();
    EXPECT_EQ(wizards_, c.wizards);
    EXPECT_EQ(frame.ActiveEditorKind(), c.kind);
    EXPECT_EQ(frame.ActiveObjectName(), c.scene);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(doc.GetProperty(docprop::kFsMasterFile), c.content ? L"" : L"Crash.tvfs");
    EXPECT_EQ(setting::kStrokeWidth.Get(), c.strokeWidth);
  }
}

// An opened case with forms takes its formset's own settings; other documents do not.
TEST_F(FrameStartupTest, OpenedCaseOfFormsTakesItsFormsetSettings) {
  const struct {
    const char* what;
    int docType;
    std::wstring strokeWidth;
  } cases[] = {
      {"case with forms", CDravelinDoc::kTypeCase, L"2 in"},
      {"scene workbook", CDravelinDoc::kTypeSceneWorkbook, L"1 in"},
  };
  WriteCrashFormset({{L"Incident page", kDrawing::kKindForm}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setting::kStrokeWidth.Set(L"1 in"));
    ASSERT_TRUE(setting::kFormsetVersionApplied.Set(L"crash.tvfs", 0));
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}}, c.docType);
    doc.SetProperty(docprop::kFsMasterFile, L"Crash.tvfs");
    doc.SetPathName(tree_.Path() + L"/case.qtv", false);
    MakeFrame(&doc).OnIdleRefresh();
    EXPECT_EQ(setting::kStrokeWidth.Get(), c.strokeWidth);
  }
}

// Activating the frame of a case with forms applies its formset's own settings as well; other
// documents keep the profile's.
TEST_F(FrameStartupTest, ActivatedCaseOfFormsTakesItsFormsetSettings) {
  const struct {
    const char* what;
    int docType;
    std::wstring strokeWidth;
  } cases[] = {
      {"case with forms", CDravelinDoc::kTypeCase, L"2 in"},
      {"formset", CDravelinDoc::kTypeFormset, L"1 in"},
  };
  WriteCrashFormset({{L"Incident page", kDrawing::kKindForm}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setting::kStrokeWidth.Set(L"1 in"));
    ASSERT_TRUE(setting::kFormsetVersionApplied.Set(L"crash.tvfs", 0));
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}}, c.docType);
    doc.SetProperty(docprop::kFsMasterFile, L"Crash.tvfs");
    MakeFrame(&doc).ActivateFrame(test::TestFrame::kShowNormalCommand);
    EXPECT_EQ(setting::kStrokeWidth.Get(), c.strokeWidth);
  }
}

// The wizard's "open" that fails keeps the frame's case with its workbook, and no other case
// stays open.
TEST_F(FrameStartupTest, FailedOpenLeavesTheCaseAsItWas) {
  const struct {
    const char* what;
    std::string file;  // empty: none written
    std::string contents;
  } cases[] = {
      {"missing file", "", ""},
      {"diagram without its workbook formset", "scene.svg",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"3\">\n"
       "  <g><g data-dojo-attach-point=\"viewport\"/></g>\n"
       "</svg>\n"},
  };
  template_.SetFrames(&reusing_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path =
        c.file.empty() ? tree_.Path() + L"/gone.qtv" : tree_.WriteFile(c.file, c.contents);
    wizardAnswer_ = true;
    wizardResult_ = {};
    wizardResult_.action = L"open";
    wizardResult_.entries = {path};
    test::TestFrame& frame = StartOnNewCase();
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    reusing_.active = &doc;
    const int documents = template_.GetDocumentCount();
    kWrkBk* workbook = doc.GetWorkbook();
    kDrawing* first = workbook->Qry_SceneAt(0);
    frame.OnIdleRefresh();
    EXPECT_EQ(doc.GetWorkbook(), workbook);
    ASSERT_NE(doc.GetWorkbook(), nullptr);
    EXPECT_EQ(doc.GetWorkbook()->Qry_SceneAt(0), first);
    EXPECT_EQ(first->GetName(), L"Scene");
    EXPECT_EQ(doc.GetPathName(), L"");
    EXPECT_EQ(template_.GetDocumentCount(), documents);
    EXPECT_EQ(frame.ActiveEditorKind(), kind::kNone);
    EXPECT_TRUE(NavigatorOf(frame).syncs.empty());
  }
}

// A case file opens into the frame's empty case: its first scene shows, its formset's settings
// apply, and the case-server texts are kept only as a pair.
TEST_F(FrameStartupTest, OpenedFileTakesTheFramesCase) {
  const struct {
    const char* what;
    std::wstring server;
    std::wstring caseId;
    std::wstring keptServer;
    std::wstring keptId;
  } cases[] = {
      {"both case-server texts", L"Explorer East", L"42", L"Explorer East", L"42"},
      {"server name alone", L"Explorer East", L"", L"", L""},
  };
  WriteCrashFormset({{L"Incident page", kDrawing::kKindForm}});
  template_.SetFrames(&reusing_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setting::kStrokeWidth.Set(L"1 in"));
    ASSERT_TRUE(setting::kFormsetVersionApplied.Set(L"crash.tvfs", 0));
    const std::wstring path = tree_.Path() + L"/" + fw::Utf8ToWide(c.what) + L".qtv";
    WriteCrashCase(path, L"Report");
    wizardAnswer_ = true;
    wizardResult_ = {};
    wizardResult_.action = L"open";
    wizardResult_.entries = {path};
    wizardResult_.caseServerName = c.server;
    wizardResult_.caseServerCaseId = c.caseId;
    test::TestFrame& frame = StartOnNewCase();
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    reusing_.active = &doc;
    const int documents = template_.GetDocumentCount();
    frame.OnIdleRefresh();
    EXPECT_EQ(frame.GetActiveCaseDocument(), &doc);
    EXPECT_EQ(template_.GetDocumentCount(), documents);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetProperty(kPropCaseServerName), c.keptServer);
    EXPECT_EQ(doc.GetProperty(kPropCaseServerId), c.keptId);
    EXPECT_EQ(frame.ActiveEditorKind(), kind::kFormEntry);
    EXPECT_EQ(frame.ActiveObjectName(), L"Report");
    EXPECT_EQ(setting::kStrokeWidth.Get(), L"2 in");
    EXPECT_FALSE(NavigatorOf(frame).syncs.empty());
  }
}

}  // namespace
}  // namespace frame_frame_startup_test
