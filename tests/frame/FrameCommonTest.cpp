// Tests of the main frame's creation, caption, pane states, activation and closing across case
// frames; windows on Qt's offscreen platform.
#include "frame/FrameCommon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "app/DravelinApp.h"
#include "document/DocProperties.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "foundation/Log.h"
#include "frame/RibbonBar.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Layer.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFrame.h"
#include "support/HearingShape.h"
#include "support/LogFile.h"

namespace frame_frame_common_test {
namespace {

using Step = CFrameCommon::CreationStep;
namespace kind = editor_kind;

// Message boxes answered from a list, each question kept.
class Answers {
 public:
  explicit Answers(std::vector<int> answers) : answers_(std::move(answers)) {
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      questions.push_back(text);
      if (next_ >= answers_.size()) return static_cast<int>(fw::kIdCancel);
      return answers_[next_++];
    });
  }
  ~Answers() { fw::MessageBox::SetHandler(nullptr); }
  std::vector<std::wstring> questions;

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
};

std::vector<std::uint32_t> QuickAccessIds(const CFrameCommon& frame) {
  std::vector<std::uint32_t> ids;
  for (const fw::ui::RibbonControl* control : frame.RibbonBar()->QuickAccessControls())
    ids.push_back(control->Id());
  return ids;
}

bool Has(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class FrameCommonTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    globals_.formDesignerEnabled = [this] { return annotation_; };
  }
  void TearDown() override {
    globals_.formDesignerEnabled = nullptr;
    test::FrameTest::TearDown();
  }
  bool annotation_ = false;
};

TEST_F(FrameCommonTest, EachFailingCreationStepLogsOneErrorAndStopsCreation) {
  const struct {
    Step step;
    const char* line;  // null: the step fails without a line of its own
  } kSteps[] = {
      {Step::kFrameWindow, "Failure during invocation of parent OnCreate"},
      {Step::kStatusBar, "Failed to create status bar"},
      {Step::kCommandBarsObject, "Failed to create XTP command bars object"},
      {Step::kCommandBars, "Failed to initialize XTP command bars"},
      {Step::kMessageBar, nullptr},
      {Step::kPaintManager, "Failed to create XTP PaintManager"},
      {Step::kRibbon, "Failed to create ribbon bar"},
      {Step::kPaneManager, "Failed to create docking pane manager"},
      {Step::kSymbolBar, "Failed to create CSymbolBar!"},
      {Step::kNavigator, "Failed to create CNavigatorDialog!"},
      {Step::kPropertiesBar, "Error creating CPropertiesBar!"},
  };
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  for (const auto& c : kSteps) {
    test::LogCapture log;
    test::TestFrame& frame = MakeFrame(&doc, c.step);
    EXPECT_FALSE(frame.IsCreated()) << static_cast<int>(c.step);
    EXPECT_EQ(log.CountSeverity(Log::kErr), c.line != nullptr ? 1 : 0) << static_cast<int>(c.step);
    if (c.line != nullptr) {
      EXPECT_EQ(test::LogLinesContaining(c.line).empty(), false) << c.line;
    }
    EXPECT_FALSE(frame.IsVisible());
  }
}

TEST_F(FrameCommonTest, FailedViewsLeaveTheClientUncreated) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::LogCapture log;
  test::TestFrame& legacy = MakeFrame(&doc, Step::kLegacyView);
  EXPECT_FALSE(legacy.ClientCreated());
  EXPECT_EQ(log.Count(Log::kFtl, "CFrameCommon::CreateLegacyDrawingEditor",
                      "Failed to create CViewDgmEditor! Error: "),
            1);
  EXPECT_FALSE(MakeFrame(&doc, Step::kClientViews).ClientCreated());
}

TEST_F(FrameCommonTest, CreatedFrameHasItsPartsAndLogsItsAddress) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::LogCapture log;
  test::TestFrame& frame = MakeFrame(&doc);
  EXPECT_TRUE(frame.IsCreated());
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
  EXPECT_EQ(log.Count(Log::kInf, "CFrameCommon::OnCreate", "Frame created (hex address): "), 1);
  ASSERT_NE(frame.StatusBar(), nullptr);
  EXPECT_EQ(frame.StatusBar()->GetPaneCount(), 4);
  EXPECT_EQ(frame.StatusBar()->GetDlgCtrlId(), CFrameCommon::kStatusBarId);
  ASSERT_NE(frame.MessageBar(), nullptr);
  EXPECT_FALSE(frame.MessageBar()->IsVisible());
  ASSERT_NE(frame.RibbonBar(), nullptr);
  EXPECT_NE(frame.PaneManager().FindPane(FramePanes::kNavigatorPane), nullptr);
  EXPECT_NE(frame.PaneManager().FindPane(FramePanes::kSymbolsPane), nullptr);
  for (const int k : {kind::kFormEntry, kind::kLegacyDrawing, kind::kRichText, kind::kAttachment})
    EXPECT_FALSE(frame.View(k)->IsVisible()) << k;
  // The backstage has every page's tab and the exit command.
  const CBackstageView* backstage = frame.Ribbon()->Backstage();
  ASSERT_NE(backstage, nullptr);
  for (const unsigned id :
       {CBackstageView::kPageOpen, CBackstageView::kPageSaveAs, CBackstageView::kPageShare,
        CBackstageView::kPageImport, CBackstageView::kPageExport, CBackstageView::kPagePrint,
        CBackstageView::kPageHelp})
    EXPECT_NE(backstage->FindEntry(id), nullptr) << id;
  EXPECT_EQ(frame.BackstageExitCommand(), backstage->FindEntry(CBackstageView::kCmdExit));
  EXPECT_EQ(CFrameCommon::Frames(), std::vector<CFrameCommon*>{&frame});
}

TEST_F(FrameCommonTest, QuickAccessFollowsViewOnlyAndReaderMode) {
  const struct {
    const char* what;
    bool viewOnly;
    int readerMode;
    bool saveButtons;
    bool undoButtons;
  } kCases[] = {
      {"a writable case", false, 0, true, true},
      {"a view-only case", true, 0, false, true},
      {"reader mode", false, 1, false, false},
  };
  for (const auto& c : kCases) {
    globals_.readerMode = c.readerMode;
    CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
    if (c.viewOnly) doc.SetPathName(tree_.Path() + L"/ViewOnly/case.qtv", false);
    const std::vector<std::uint32_t> ids = QuickAccessIds(MakeFrame(&doc));
    EXPECT_TRUE(Has(ids, 57600) && Has(ids, 57601)) << c.what;
    EXPECT_EQ(Has(ids, 57603), c.saveButtons) << c.what;
    EXPECT_EQ(Has(ids, 40020), c.saveButtons) << c.what;
    EXPECT_EQ(Has(ids, 57643), c.undoButtons) << c.what;
    EXPECT_EQ(Has(ids, 57644), c.undoButtons) << c.what;
  }
  globals_.readerMode = 0;
}

TEST_F(FrameCommonTest, RightToLeftLocaleMirrorsTheFrame) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  EXPECT_EQ(MakeFrame(&doc).Widget()->layoutDirection(), Qt::LeftToRight);
  globals_.layoutRTL = 1;
  EXPECT_EQ(MakeFrame(&doc).Widget()->layoutDirection(), Qt::RightToLeft);
  globals_.layoutRTL = 0;
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(FrameCommonTest, CaptionIsTheTitleAndTheProduct) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  EXPECT_EQ(frame.GetText(), L"Case 1 - Pyrelta 8.0");
  doc.SetTitle(L"");
  frame.OnUpdateFrameTitle();
  EXPECT_EQ(frame.GetText(), L"Pyrelta 8.0");
  EXPECT_EQ(MakeFrame(nullptr).GetText(), L"Pyrelta 8.0");
}

TEST_F(FrameCommonTest, PaneStatesAreReadAtCreationAndWrittenOnDestroy) {
  ASSERT_TRUE(setting::kDockingPaneState.Set(L"59406", 0));
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  {
    test::TestFrame& frame = MakeFrame(&doc);
    // Missing: 1.
    EXPECT_EQ(frame.GetPaneState(FramePanes::kNavigatorPane), 1);
    EXPECT_EQ(frame.GetPaneState(FramePanes::kSymbolsPane), 0);
    frame.SetPaneState(FramePanes::kNavigatorPane, 0);
    frame.SetPaneState(FramePanes::kSymbolsPane, 1);
    frames_.clear();
  }
  EXPECT_EQ(setting::kDockingPaneState.Get(L"59405"), 0);
  EXPECT_EQ(setting::kDockingPaneState.Get(L"59406"), 1);
}

TEST_F(FrameCommonTest, ActivationOpensTheFirstSceneAndHonoursStartMaximized) {
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&doc);
  ASSERT_TRUE(setting::kStartMaximized.Set(0));
  frame.ActivateFrame(test::TestFrame::kShowNormalCommand);
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_FALSE(frame.Widget()->isMaximized());
  EXPECT_TRUE(frame.FirstActivationDone());
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kFormEntry);
  EXPECT_EQ(frame.ActiveObjectName(), L"Form 1");
  // A case whose first scene is a diagram opens it in the diagram editor.
  CDravelinDoc& diagrams = MakeCase({{L"Scene", 3}, {L"Form 1", 1}});
  test::TestFrame& third = MakeFrame(&diagrams);
  third.ActivateFrame(test::TestFrame::kShowNormalCommand);
  EXPECT_EQ(third.ActiveEditorKind(), kind::kSvg);
  EXPECT_EQ(third.ActiveObjectName(), L"Scene");
  // A diagram template is remembered as such.
  CDravelinDoc& svgTemplate = MakeCase({{L"Diagram", 3}}, CDravelinDoc::kTypeSvgTemplate);
  test::TestFrame& second = MakeFrame(&svgTemplate);
  second.ActivateFrame(test::TestFrame::kShowNormalCommand);
  EXPECT_TRUE(second.TemplateDocument());
}

// A "Basic Diagram.tvfs" case, a diagram template and a preview start on the diagram the first
// drawing view of their forms shows; other cases, a program started to print, or no such
// diagram, on the first scene.
TEST_F(FrameCommonTest, SomeDocumentsStartOnTheDiagramTheirFormsShow) {
  InstallFormItems();
  const struct Case {
    const char* what;
    int docType;
    const wchar_t* master;
    bool preview;
    bool linked;
    bool printing;
    const wchar_t* expected;
  } kCases[] = {
      {"a Basic Diagram case", CDravelinDoc::kTypeCase, L"Basic Diagram.tvfs", false, true, false,
       L"Scene B"},
      {"another formset's case", CDravelinDoc::kTypeCase, L"Patrol.tvfs", false, true, false,
       L"Cover"},
      {"the formset's name compared exactly", CDravelinDoc::kTypeCase, L"basic diagram.tvfs", false,
       true, false, L"Cover"},
      {"a diagram template", CDravelinDoc::kTypeSvgTemplate, L"", false, true, false, L"Scene B"},
      {"a preview", CDravelinDoc::kTypeCase, L"Patrol.tvfs", true, true, false, L"Scene B"},
      {"no view shows a diagram", CDravelinDoc::kTypeCase, L"Basic Diagram.tvfs", false, false,
       false, L"Cover"},
      {"the program started to print", CDravelinDoc::kTypeCase, L"Basic Diagram.tvfs", false, true,
       true, L"Cover"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CDravelinDoc& doc =
        MakeCase({{L"Cover", 1}, {L"Form 1", 1}, {L"Scene A", 3}, {L"Scene B", 3}}, c.docType);
    doc.SetProperty(docprop::kFsMasterFile, c.master);
    doc.SetShellPreview(c.preview);
    kLayer* entry =
        doc.GetWorkbook()->Qry_SceneAt(1)->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    // The first view that shows a diagram counts.
    std::vector<std::wstring> shown{L"Nowhere"};
    if (c.linked) shown.insert(shown.end(), {L"Scene B", L"Scene A"});
    for (const std::wstring& scene : shown) {
      auto view = std::make_unique<fiDrView>(kRect(SPoint{0, 0}, 100, 40, 0.0), L"View");
      view->SetProperty(formItem::kPropLinkScene, scene);
      entry->AddShape(std::move(view), 0);
    }
    std::optional<CDravelinApp> app;
    if (c.printing) {
      app.emplace();
      app->shellCommand = CDravelinApp::kFilePrint;
    }
    test::TestFrame& frame = MakeFrame(&doc);
    frame.ActivateFrame(test::TestFrame::kShowNormalCommand);
    EXPECT_EQ(frame.ActiveObjectName(), c.expected);
  }
}

// Activation tells a formset's scenes that the formset editor comes and a case's scenes to
// recalculate.
TEST_F(FrameCommonTest, ActivationBroadcastsByDocumentType) {
  const struct {
    int docType;
    std::vector<std::wstring> heard;
  } kCases[] = {
      {CDravelinDoc::kTypeFormset, {L"FORMSET_ED_PREACTIVATE"}},
      {CDravelinDoc::kTypeCase, {L"RECALC"}},
      {CDravelinDoc::kTypeSvgTemplate, {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::wstring> heard;
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}}, c.docType);
    doc.GetWorkbook()
        ->Qry_SceneAt(0)
        ->AddLayer(std::make_unique<kLayer>(L"Items"))
        ->AddShape(std::make_unique<test::HearingShape>(&heard), 0);
    MakeFrame(&doc).ActivateFrame(test::TestFrame::kShowNormalCommand);
    EXPECT_EQ(heard, c.heard) << c.docType;
  }
}

TEST_F(FrameCommonTest, ClosingWithSeveralCasesOpen) {
  const struct {
    const char* what;
    bool viewOnly;
    bool modified;
    std::vector<int> answers;
    int questions;
    bool closed;
  } kCases[] = {
      {"a view-only case closes without a question", true, true, {}, 0, true},
      {"an unchanged case closes without a question", false, false, {}, 0, true},
      {"No to the save question closes", false, true, {fw::kIdNo}, 1, true},
      {"Cancel keeps the case open", false, true, {fw::kIdCancel}, 1, false},
  };
  for (const auto& c : kCases) {
    closed_.clear();
    CDravelinDoc& first = MakeCase({{L"Scene", 3}});
    CDravelinDoc& second = MakeCase({{L"Scene", 3}});
    if (c.viewOnly) first.SetPathName(tree_.Path() + L"/ViewOnly/case.qtv", false);
    first.SetModifiedFlag(c.modified);
    test::TestFrame& frame = MakeFrame(&first);
    MakeFrame(&second);
    Answers answers(c.answers);
    frame.OnClose();
    EXPECT_EQ(static_cast<int>(answers.questions.size()), c.questions) << c.what;
    EXPECT_EQ(closed_ == std::vector<CDravelinDoc*>{&first}, c.closed) << c.what;
    EXPECT_EQ(exits_, 0) << c.what;
  }
}

TEST_F(FrameCommonTest, ClosingTheLastCaseEndsTheProgramAfterItsQuestion) {
  CDravelinDoc& doc = MakeCase({{L"Scene", 3}});
  doc.SetModifiedFlag(true);
  test::TestFrame& frame = MakeFrame(&doc);
  {
    Answers answers({fw::kIdCancel});
    frame.OnClose();
    EXPECT_EQ(answers.questions, std::vector<std::wstring>{L"Save changes to Case 1?"});
    EXPECT_EQ(exits_, 0);
  }
  Answers answers({fw::kIdNo});
  frame.OnClose();
  EXPECT_EQ(exits_, 1);
  EXPECT_TRUE(closed_.empty());
}

TEST_F(FrameCommonTest, CancelledSaveQuestionStopsTheSystemMenuChain) {
  CDravelinDoc& first = MakeCase({{L"Scene", 3}});
  CDravelinDoc& second = MakeCase({{L"Scene", 3}});
  CDravelinDoc& third = MakeCase({{L"Scene", 3}});
  first.SetModifiedFlag(true);
  test::TestFrame& a = MakeFrame(&first);
  test::TestFrame& b = MakeFrame(&second);
  MakeFrame(&third);
  // Both marked by their system menu; the first close is cancelled.
  b.OnSysCommandClose();
  a.OnSysCommandClose();
  {
    Answers answers({fw::kIdCancel});
    a.OnClose();
  }
  EXPECT_FALSE(a.ClosingFromSystemMenu());
  EXPECT_TRUE(closed_.empty());
  // b's mark still passes the close on when a closes for good.
  a.OnSysCommandClose();
  Answers answers({fw::kIdNo});
  a.OnClose();
  EXPECT_EQ(closed_, std::vector<CDravelinDoc*>{&first});
  QApplication::processEvents();
  EXPECT_EQ(closed_, (std::vector<CDravelinDoc*>{&first, &second}));
}

TEST_F(FrameCommonTest, DiagramThatCouldNotBeStoredAsksBeforeClosing) {
  CDravelinDoc& first = MakeCase({{L"Form 1", 1}});
  MakeCase({{L"Scene", 3}});
  test::TestFrame& frame = MakeFrame(&first);
  frame.ActivateFrame(test::TestFrame::kShowNormalCommand);
  ViewOf(frame, kind::kFormEntry).storeFails = true;
  test::LogCapture log;
  {
    Answers answers({fw::kIdNo});
    frame.OnClose();
    EXPECT_EQ(answers.questions.size(), 1u);
  }
  EXPECT_EQ(log.Count(Log::kErr, "CFrameCommon::OnClose",
                      "The Tarvon editor failed to store the document"),
            1);
  EXPECT_TRUE(closed_.empty());
  Answers answers({fw::kIdYes});
  frame.OnClose();
  EXPECT_EQ(closed_, std::vector<CDravelinDoc*>{&first});
}

constexpr std::uint32_t Bits(std::initializer_list<int> bits) {
  std::uint32_t word = 0;
  for (const int bit : bits) word |= 1u << bit;
  return word;
}

// The word the frame gives the ribbon, from the frame's own state: the active editor, the
// attachment shown, the document's type and view-only state, the forms' protection (command
// 40007 toggles forms-first; with forms first the forms are protected) and annotation mode,
// which the filter's reading of bit 19 leaves out.
TEST_F(FrameCommonTest, RibbonContextWordComesFromTheFrameState) {
  const struct {
    const char* what;
    int docType;
    bool viewOnly;
    int editorKind;
    int media;
    bool toggleFormsFirst;
    bool annotation;
    std::uint32_t word;
  } kCases[] = {
      {"a case in the form entry view", CDravelinDoc::kTypeCase, false, kind::kFormEntry, 0, false,
       false, Bits({3, 15, 19})},
      {"annotation mode changes nothing", CDravelinDoc::kTypeCase, false, kind::kFormEntry, 0,
       false, true, Bits({3, 15, 19})},
      {"the legacy editor with forms unprotected", CDravelinDoc::kTypeCase, false,
       kind::kLegacyDrawing, 0, true, false, Bits({4, 15, 19})},
      {"the SVG editor of a template, forms protected", CDravelinDoc::kTypeSvgTemplate, false,
       kind::kSvg, 0, false, false, Bits({6, 14, 19})},
      {"the SVG editor with forms unprotected", CDravelinDoc::kTypeCase, false, kind::kSvg, 0, true,
       false, Bits({6, 15})},
      {"a view-only formset in the rich-text view", CDravelinDoc::kTypeFormset, true,
       kind::kRichText, 0, true, false, Bits({7, 13, 17})},
      {"a photo in the attachment view", CDravelinDoc::kTypeCase, false, kind::kAttachment, 1, true,
       false, Bits({8, 15, 22})},
      {"a PDF in the attachment view", CDravelinDoc::kTypeCase, false, kind::kAttachment, 2, true,
       false, Bits({8, 15, 23})},
      {"no editor yet", CDravelinDoc::kTypeCase, false, kind::kNone, 0, true, false, Bits({2, 15})},
  };
  for (const auto& c : kCases) {
    annotation_ = c.annotation;
    CDravelinDoc& doc = MakeCase({{L"Form 1", 1}}, c.docType);
    if (c.viewOnly) doc.SetPathName(tree_.Path() + L"/ViewOnly/case.qtv", false);
    test::TestFrame& frame = MakeFrame(&doc);
    if (c.toggleFormsFirst) {
      ASSERT_TRUE(frame.ExecuteCommand(40007)) << c.what;
    }
    ViewOf(frame, kind::kAttachment).mediaKind = c.media;
    frame.RibbonActiveViewContextChange(c.editorKind);
    EXPECT_EQ(frame.Ribbon()->LastContext(), c.word) << c.what;
  }
  annotation_ = false;
}

// Templates and previews change the backstage's tabs and the toolbar.
TEST_F(FrameCommonTest, BackstageTabsForTemplatesAndPreviews) {
  const auto enabled = [](CFrameCommon& frame, unsigned id) {
    const fw::ui::BackstageEntry* entry = frame.Ribbon()->Backstage()->FindEntry(id);
    return entry != nullptr && entry->enabled;
  };
  CDravelinDoc& svgTemplate = MakeCase({{L"Diagram", 3}}, CDravelinDoc::kTypeSvgTemplate);
  test::TestFrame& templateFrame = MakeFrame(&svgTemplate);
  templateFrame.RibbonActiveViewContextChange(kind::kSvg);
  for (const unsigned id :
       {CBackstageView::kPageImport, CBackstageView::kPageExport, CBackstageView::kPagePrint})
    EXPECT_FALSE(enabled(templateFrame, id)) << id;
  EXPECT_FALSE(Has(QuickAccessIds(templateFrame), 40020));

  CDravelinDoc& preview = MakeCase({{L"Diagram", 3}});
  preview.SetShellPreview(true);
  test::TestFrame& previewFrame = MakeFrame(&preview);
  previewFrame.RibbonActiveViewContextChange(kind::kSvg);
  for (const unsigned id : {CBackstageView::kPageOpen, CBackstageView::kPageSaveAs,
                            CBackstageView::kPageImport, CBackstageView::kPageExport})
    EXPECT_FALSE(enabled(previewFrame, id)) << id;
  const CBackstageView* backstage = previewFrame.Ribbon()->Backstage();
  EXPECT_EQ(backstage->GetDefaultItem(), backstage->FindEntry(CBackstageView::kPageShare));
  EXPECT_FALSE(previewFrame.RibbonBar()->IsQuickAccessVisible());
  EXPECT_EQ(previewFrame.BackstageExitCommand()->caption, L"&Close");
}

}  // namespace
}  // namespace frame_frame_common_test
