// Tests of the main frame's editor switch: which view shows for which request, what the editor
// being left keeps, the panes and the message bar per kind, and the lookups of the active
// drawing; windows on Qt's offscreen platform with recording parts.
#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "frame/FrameCommon.h"
#include "frame/RibbonBar.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/DockingPanes.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "support/FormsetServicesStub.h"
#include "support/LogFile.h"

namespace frame_frame_editors_test {
namespace {

namespace kind = editor_kind;
using fw::ui::PaneState;
using test::RecordingSvgEditor;
using test::RecordingView;

constexpr unsigned kNav = FramePanes::kNavigatorPane;
constexpr unsigned kSym = FramePanes::kSymbolsPane;
// Flips FormsFirst. The tests send it once to a new frame, which starts with forms first, to have
// form scenes open in the legacy editor.
constexpr unsigned kToggleForms = 40007;
// The log lines are counted by this source name, so it has to match the name the frame logs under
// to the letter.
constexpr const char* kSwitch = "CFrameCommon::SetActiveEditor";

// Asks for the widget's own hidden state. isVisible would also need the parent windows to be on
// screen, and most tests here do not show the frame.
bool Shown(const fw::ui::Window& window) { return !window.Widget()->isHidden(); }

std::wstring Id(std::int32_t id) { return std::to_wstring(id); }

// Holds the case under test and the ids of its scenes. Frames and recording views come from the
// base class; a test drives the frame through SetActiveEditor and then reads what the views, the
// navigator and the bars recorded.
class FrameEditorsTest : public test::FrameTest {
 protected:
  // A case of a form, two diagrams and a legacy-only scene, and its frame.
  CFrameCommon& MakeStandardFrame(int docType = CDravelinDoc::kTypeCase) {
    // A further call makes a new case and overwrites doc_ and the four ids. A loop that calls this
    // on each pass has to look ids up afterwards, which is why several tables name a scene by
    // index or by kind.
    doc_ =
        &MakeCase({{L"Form 1", 1}, {L"Diagram A", 3}, {L"Diagram B", 3}, {L"Legacy", 9}}, docType);
    form_ = SceneId(*doc_, 0);
    diagramA_ = SceneId(*doc_, 1);
    diagramB_ = SceneId(*doc_, 2);
    legacy_ = SceneId(*doc_, 3);
    return MakeFrame(doc_);
  }

  static void Switch(CFrameCommon& frame, int kind, std::int32_t id, const std::wstring& name,
                     int viewKey = 0, int force = 0) {
    frame.SetActiveEditor(kind, Id(id), name, viewKey, L"", L"", force);
  }

  // The attachment workbook of the Guid, of the scene type, with one drawing.
  kDrawing* AddAttachment(const std::wstring& guid, int sceneType) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, sceneType);
    auto scene = std::make_unique<kDrawing>(
        L"Photo", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    // Taken before the scene moves into the workbook. Moving the owning pointer leaves the drawing
    // where it is, so the returned pointer stays good as long as the workbook keeps the scene.
    kDrawing* drawing = scene.get();
    workbook->AppendScene(std::move(scene));
    // Inserting at the current count appends, so attachments keep the order in which a test adds
    // them.
    doc_->Attachments().InsertAt(std::move(workbook), doc_->Attachments().Count());
    return drawing;
  }

  CDravelinDoc* doc_ = nullptr;
  std::int32_t form_ = 0;
  std::int32_t diagramA_ = 0;
  std::int32_t diagramB_ = 0;
  std::int32_t legacy_ = 0;
};

TEST_F(FrameEditorsTest, RepeatedRequestSwitchesOnlyWhenForcedOrChanged) {
  CFrameCommon& frame = MakeStandardFrame();
  RecordingView& form = ViewOf(frame, kind::kFormEntry);
  // A request is compared with the record by kind, id, name and view key. The parent id does not
  // count: with 77 alone nothing switches, and the record's parent stays empty instead of becoming
  // 77.
  const struct {
    const char* what;
    std::wstring name;
    int viewKey;
    std::wstring parentId;
    int force;
    bool switches;
  } kCases[] = {
      {"same request", L"Form 1", 0, L"", 0, false},
      {"parent id alone", L"Form 1", 0, L"77", 0, false},
      {"forced", L"Form 1", 0, L"", 1, true},
      {"other view key", L"Form 1", 3, L"", 0, true},
      {"other name", L"Old name", 0, L"", 0, true},
  };
  for (const auto& c : kCases) {
    // Puts the frame back on the plain request first, because the pass before may have left
    // another view key or parent in the record.
    Switch(frame, kind::kFormEntry, form_, L"Form 1");
    const int shownBefore = form.shown;
    const int releasedBefore = form.released;
    frame.SetActiveEditor(kind::kFormEntry, Id(form_), c.name, c.viewKey, c.parentId, L"P",
                          c.force);
    // A switch back to the same view still counts as leaving and entering it: with view key 3,
    // both shown and released go up by one.
    EXPECT_EQ(form.shown - shownBefore, c.switches ? 1 : 0) << c.what;
    EXPECT_EQ(form.released - releasedBefore, c.switches ? 1 : 0) << c.what;
    EXPECT_EQ(frame.ActiveParentId(), c.switches ? c.parentId : L"") << c.what;
    // The drawing found names the record, whatever name was asked for.
    EXPECT_EQ(frame.ActiveObjectName(), L"Form 1") << c.what;
    EXPECT_EQ(frame.ActiveViewKey(), c.switches ? c.viewKey : 0) << c.what;
  }
}

TEST_F(FrameEditorsTest, NothingHappensWithoutADocument) {
  CFrameCommon& frame = MakeFrame(nullptr);
  // Even a forced request ends here, and the getters answer with empty or null values instead of
  // failing.
  frame.SetActiveEditor(kind::kFormEntry, L"1", L"Form", 0, L"", L"", 1);
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kNone);
  EXPECT_EQ(frame.ActiveObjectId(), L"");
  EXPECT_EQ(frame.GetActiveSceneType(), 0);
  EXPECT_EQ(frame.GetActiveParentResources(), nullptr);
  EXPECT_EQ(frame.GetActiveWorkbook(), nullptr);
}

TEST_F(FrameEditorsTest, KindOneOpensTheFirstSceneOrResetsOnAnEmptyWorkbook) {
  // A request of kind kNone means "open the first scene". Type 1 opens in form entry and both
  // others in the diagram editor, even type 9, which OpenDrawing and the first activation give to
  // the legacy editor.
  const struct {
    int firstType;
    int kind;
  } kCases[] = {{1, kind::kFormEntry}, {3, kind::kSvg}, {9, kind::kSvg}};
  for (const auto& c : kCases) {
    doc_ = &MakeCase({{L"First", c.firstType}, {L"Second", 3}});
    CFrameCommon& frame = MakeFrame(doc_);
    // A fresh frame's record is kind 1 with nothing named: the same request again.
    frame.SetActiveEditor(kind::kNone, L"", L"", 0, L"", L"", 0);
    EXPECT_EQ(frame.ActiveEditorKind(), kind::kNone) << c.firstType;
    // The same arguments with force set get past the check for a repeated request, so the first
    // scene opens now.
    frame.SetActiveEditor(kind::kNone, L"", L"", 0, L"", L"", 1);
    EXPECT_EQ(frame.ActiveEditorKind(), c.kind) << c.firstType;
    EXPECT_EQ(frame.ActiveObjectId(), Id(SceneId(*doc_, 0))) << c.firstType;
    EXPECT_EQ(frame.ActiveObjectName(), L"First") << c.firstType;
    ASSERT_NE(frame.GetActiveView(), nullptr);
    EXPECT_TRUE(Shown(*frame.GetActiveView())) << c.firstType;
  }
}

TEST_F(FrameEditorsTest, KindOneOnAnEmptyWorkbookResetsTheRecordAndLeavesTheView) {
  CFrameCommon& frame = MakeStandardFrame();
  // The view key 4 gives the record something other than zero, so that its reset can be seen.
  Switch(frame, kind::kFormEntry, form_, L"Form 1", 4);
  RecordingView& form = ViewOf(frame, kind::kFormEntry);
  while (doc_->GetWorkbook()->Qry_SceneAt(0) != nullptr) doc_->GetWorkbook()->DetachSceneAt(0);

  // The parent given here is dropped along with the rest of the record. Afterwards the record says
  // kNone while the form view is still the active one and was not released, so the kind and the
  // view on screen may differ.
  frame.SetActiveEditor(kind::kNone, L"", L"", 0, L"parent", L"name", 0);
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kNone);
  EXPECT_EQ(frame.ActiveObjectId(), L"");
  EXPECT_EQ(frame.ActiveObjectName(), L"");
  EXPECT_EQ(frame.ActiveParentId(), L"");
  EXPECT_EQ(frame.ActiveParentName(), L"");
  EXPECT_EQ(frame.ActiveViewKey(), 0);
  EXPECT_EQ(frame.GetActiveView(), &form);
  EXPECT_TRUE(Shown(form));
  EXPECT_EQ(form.released, 0);
}

TEST_F(FrameEditorsTest, FormsOpenAsFormsFirstSaysAndOtherScenesKeepTheKindAsked) {
  // FormsFirst decides for form scenes and overrides the kind asked: true turns a legacy request
  // into form entry, false does the reverse. Scene 3 keeps the kind asked. An id that names no
  // drawing keeps both the kind and the name asked.
  const struct {
    bool formsFirst;
    int asked;
    int scene;  // 0 form, 3 legacy-only scene, -1 an id naming no drawing
    int kind;
    unsigned pane;
  } kCases[] = {
      {true, kind::kFormEntry, 0, kind::kFormEntry, CFrameCommon::kFormEntryPane},
      {true, kind::kLegacyDrawing, 0, kind::kFormEntry, CFrameCommon::kFormEntryPane},
      {false, kind::kFormEntry, 0, kind::kLegacyDrawing, CFrameCommon::kLegacyPane},
      {false, kind::kLegacyDrawing, 0, kind::kLegacyDrawing, CFrameCommon::kLegacyPane},
      {true, kind::kFormEntry, 3, kind::kFormEntry, CFrameCommon::kFormEntryPane},
      {true, kind::kLegacyDrawing, 3, kind::kLegacyDrawing, CFrameCommon::kLegacyPane},
      {false, kind::kFormEntry, -1, kind::kFormEntry, CFrameCommon::kFormEntryPane},
  };
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame();
    // Sent before the switch, because the setting is read when the editor is chosen.
    if (!c.formsFirst) frame.ExecuteCommand(kToggleForms);
    ASSERT_EQ(frame.FormsFirst(), c.formsFirst);
    const std::int32_t id = c.scene < 0 ? 9999 : SceneId(*doc_, c.scene);
    Switch(frame, c.asked, id, L"Asked");
    EXPECT_EQ(frame.ActiveEditorKind(), c.kind) << c.asked << " " << c.scene;
    ASSERT_NE(frame.GetActiveView(), nullptr);
    EXPECT_EQ(frame.GetActiveView()->PaneId(), c.pane) << c.asked << " " << c.scene;
    EXPECT_TRUE(Shown(*frame.GetActiveView()));
    // Where a drawing is found, its own name replaces "Asked" in the record; only the missing one
    // leaves the requested name standing.
    EXPECT_EQ(frame.ActiveObjectName(),
              c.scene < 0 ? L"Asked" : doc_->GetWorkbook()->FindSceneById(id)->GetName());
  }
}

TEST_F(FrameEditorsTest, EachSwitchShowsOneViewAndReleasesTheOneLeft) {
  CFrameCommon& frame = MakeStandardFrame();
  const std::wstring guid = L"{00000000-0000-0000-0000-00000000000A}";
  AddAttachment(guid, 10);
  // The legacy step uses the legacy-only scene because a form would be turned into form entry. The
  // rich text id is plain text, not a scene number, and is accepted. Ending on form entry covers
  // leaving the diagram editor.
  const struct {
    int kind;
    std::wstring id;
    std::wstring name;
  } kSteps[] = {
      {kind::kFormEntry, Id(form_), L"Form 1"},       {kind::kRichText, L"item", L"Form 1"},
      {kind::kLegacyDrawing, Id(legacy_), L"Legacy"}, {kind::kAttachment, guid, guid},
      {kind::kSvg, Id(diagramA_), L"Diagram A"},      {kind::kFormEntry, Id(form_), L"Form 1"},
  };
  CFrameView* previous = nullptr;
  int previousKind = kind::kNone;
  for (const auto& step : kSteps) {
    // The two casts sort the view being left: a recording view has a release count to compare, a
    // diagram editor has its own rule below. On the first step previous is null, both casts give
    // null and neither check runs.
    const auto* previousRecording = dynamic_cast<RecordingView*>(previous);
    const int releasedBefore = previousRecording != nullptr ? previousRecording->released : 0;
    const auto* previousSvg = dynamic_cast<RecordingSvgEditor*>(previous);
    frame.SetActiveEditor(step.kind, step.id, step.name, 0, L"", L"", 0);
    ASSERT_EQ(frame.ActiveEditorKind(), step.kind);
    CFrameView* shown = frame.View(step.kind);
    ASSERT_NE(shown, nullptr) << step.kind;
    EXPECT_EQ(frame.GetActiveView(), shown) << step.kind;
    for (const int other :
         {kind::kFormEntry, kind::kLegacyDrawing, kind::kRichText, kind::kAttachment}) {
      if (other != step.kind) {
        EXPECT_FALSE(Shown(*frame.View(other))) << step.kind << other;
      }
    }
    EXPECT_TRUE(Shown(*shown)) << step.kind;
    // 1746 goes to the view left, except to a diagram editor, which keeps its page.
    if (previousRecording != nullptr) {
      EXPECT_EQ(previousRecording->released, releasedBefore + 1) << step.kind;
    }
    if (previousSvg != nullptr) {
      EXPECT_EQ(previousSvg->released, 0);
      EXPECT_FALSE(Shown(*previousSvg));
    }
    // Every view hears the kind shown before.
    for (const int k :
         {kind::kFormEntry, kind::kLegacyDrawing, kind::kRichText, kind::kAttachment}) {
      // The value is the kind being left, not the new one: kNone on the first step, form entry on
      // the second. Views that take no part in the switch hear it too.
      EXPECT_EQ(ViewOf(frame, k).updates.back(), previousKind) << step.kind << " " << k;
    }
    for (const auto& [id, editor] : SvgOf(frame).editors)
      EXPECT_EQ(editor->updates.back(), previousKind) << step.kind;
    previous = shown;
    previousKind = step.kind;
  }
}

TEST_F(FrameEditorsTest, LeavingTheLegacyEditorStoresItsStateOncePerDrawing) {
  doc_ = &MakeCase({{L"Form 1", 1}, {L"Form 2", 1}, {L"Diagram", 3}});
  const std::int32_t first = SceneId(*doc_, 0);
  const std::int32_t second = SceneId(*doc_, 1);
  const std::int32_t diagram = SceneId(*doc_, 2);
  CFrameCommon& frame = MakeFrame(doc_);
  // With forms first off, the two form scenes open in the legacy editor, which gives it two
  // drawings to leave one after the other.
  frame.ExecuteCommand(kToggleForms);
  RecordingView& legacy = ViewOf(frame, kind::kLegacyDrawing);

  kSceneEditSettings firstState;
  firstState.m_nSceneId = first;
  firstState.m_nLayerId = 7;
  firstState.m_dZoom = 2.5;
  firstState.m_ptCenter = SPoint(120, -40);
  // What the recording view will hand over when the frame asks for its state on leaving. The scene
  // id in it names the first drawing.
  legacy.editState = firstState;
  Switch(frame, kind::kLegacyDrawing, first, L"Form 1");
  Switch(frame, kind::kSvg, diagram, L"Diagram");
  ASSERT_EQ(frame.SceneEditSettings().size(), 1U);
  const kSceneEditSettings& stored = frame.SceneEditSettings().at(first);
  EXPECT_EQ(stored.m_nSceneId, first);
  EXPECT_EQ(stored.m_nLayerId, 7);
  EXPECT_EQ(stored.m_dZoom, 2.5);
  EXPECT_EQ(stored.m_ptCenter, SPoint(120, -40));

  // Another drawing whose window state the view does not give leaves the record alone.
  Switch(frame, kind::kLegacyDrawing, second, L"Form 2");
  // The state in the view still names the first drawing while the second is being left. Nothing
  // may be filed under the second, and the layer 7 of the first must not change.
  Switch(frame, kind::kSvg, diagram, L"Diagram");
  ASSERT_EQ(frame.SceneEditSettings().size(), 1U);
  EXPECT_EQ(frame.SceneEditSettings().at(first).m_nLayerId, 7);

  kSceneEditSettings secondState;
  secondState.m_nSceneId = second;
  secondState.m_nLayerId = 3;
  secondState.m_dZoom = 0.5;
  legacy.editState = secondState;
  Switch(frame, kind::kLegacyDrawing, second, L"Form 2");
  // Here form entry follows instead of the diagram editor: storing belongs to leaving the legacy
  // editor, not to what comes next. The map now has two entries, 3 for the second drawing and
  // still 7 for the first.
  Switch(frame, kind::kFormEntry, diagram, L"Diagram");
  ASSERT_EQ(frame.SceneEditSettings().size(), 2U);
  EXPECT_EQ(frame.SceneEditSettings().at(second).m_nLayerId, 3);
  EXPECT_EQ(frame.SceneEditSettings().at(first).m_nLayerId, 7);
  EXPECT_EQ(frame.SceneEditSettings().at(first).m_dZoom, 2.5);
}

TEST_F(FrameEditorsTest, LegacyEditorGetsTheBarsAndGivesThemBackWhenLeft) {
  CFrameCommon& frame = MakeStandardFrame();
  RecordingView& legacy = ViewOf(frame, kind::kLegacyDrawing);
  test::RecordingPropertiesBar& properties = PropertiesOf(frame);
  Switch(frame, kind::kLegacyDrawing, legacy_, L"Legacy");
  EXPECT_TRUE(Shown(properties));
  EXPECT_EQ(legacy.symbolBar, frame.SymbolBar());
  EXPECT_TRUE(SymbolBarOf(frame).editorAttached);
  EXPECT_TRUE(legacy.sideWindowsShown);
  // Exactly one target per switch. It ties the bar to the document, the drawing id and the editor
  // window together, so edits in the bar have a drawing and a window to go to.
  ASSERT_EQ(properties.targets.size(), 1U);
  EXPECT_EQ(properties.targets[0].doc, doc_);
  EXPECT_EQ(properties.targets[0].drawingId, legacy_);
  EXPECT_EQ(properties.targets[0].window, &legacy.editor);
  // A lower bound, because the number of rebuilds during a switch is not part of the rule.
  EXPECT_GE(properties.rebuilds, 1);

  Switch(frame, kind::kFormEntry, form_, L"Form 1");
  EXPECT_FALSE(Shown(properties));
  // Hiding the bar is not enough: its target has to be cleared as well, and once.
  EXPECT_EQ(properties.clears, 1);
  EXPECT_FALSE(legacy.sideWindowsShown);
}

TEST_F(FrameEditorsTest, SwitchingDiagramsHidesTheFirstAndStoresItWhenReady) {
  // The state of the editor at the moment it is left decides. A ready one is asked to store its
  // page, one that was not started has nothing to store. Both are hidden either way.
  const struct {
    int firstState;
    std::vector<std::wstring> stores;
  } kCases[] = {
      {CFrameSvgEditor::kBridgeReady, {L"CSvgEditorManager::ActiveEditorSave"}},
      {CFrameSvgEditor::kBridgeNotStarted, {}},
  };
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame();
    Switch(frame, kind::kSvg, diagramA_, L"Diagram A", 2);
    RecordingSvgEditor* first = SvgOf(frame).Editor(diagramA_);
    ASSERT_NE(first, nullptr);
    // An editor that is not ready gets its startup text with the drawing id, and the view key 2 is
    // kept as pending until it can be carried out.
    EXPECT_EQ(first->startups, std::vector<std::wstring>{L"{\"drawing\":" + Id(diagramA_) + L"}"});
    EXPECT_EQ(first->pendingKey, 2);
    EXPECT_TRUE(Shown(*first));
    EXPECT_EQ(frame.GetActiveView(), first);
    // Changed only after the first switch, so opening is the same in both cases and just the
    // leaving differs.
    first->state = c.firstState;

    Switch(frame, kind::kSvg, diagramB_, L"Diagram B");
    RecordingSvgEditor* second = SvgOf(frame).Editor(diagramB_);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->stores, c.stores) << c.firstState;
    EXPECT_FALSE(Shown(*first));
    EXPECT_TRUE(Shown(*second));
    EXPECT_EQ(first->released, 0);
    EXPECT_EQ(SvgOf(frame).CurrentId(), diagramB_);
    EXPECT_EQ(frame.GetActiveView(), second);
    // View answers with the editor of the current diagram, so its result for this kind changes
    // from one diagram to the next and should not be kept across a switch.
    EXPECT_EQ(frame.View(kind::kSvg), second);
  }
}

TEST_F(FrameEditorsTest, ReadyEditorIsAskedForTheViewOthersKeepItForLater) {
  CFrameCommon& frame = MakeStandardFrame();
  // The forced request opens the form, the first scene. The diagram editors exist afterwards
  // without having been shown, so a test can prepare one before its first switch.
  frame.SetActiveEditor(kind::kNone, L"", L"", 0, L"", L"", 1);  // makes the editors
  RecordingSvgEditor* editor = SvgOf(frame).Editor(diagramA_);
  ASSERT_NE(editor, nullptr);
  editor->state = CFrameSvgEditor::kBridgeReady;
  SvgOf(frame).favourites = L"{\"fav\":1}";
  Switch(frame, kind::kSvg, diagramA_, L"Diagram A", 5);
  EXPECT_TRUE(editor->startups.empty());
  EXPECT_EQ(editor->pendingKey, -1);
  // The order counts: the preferences go first, then the view with key 5. Since the editor was
  // ready, no startup text was sent and the pending key stayed at -1.
  const std::vector<std::pair<std::wstring, std::wstring>> calls{
      {L"setPreferences", L"{\"fav\":1}"}, {L"activateView", L"5"}};
  EXPECT_EQ(editor->calls, calls);
  EXPECT_EQ(frame.GetActiveView()->PaneId(), editor->PaneId());
}

TEST_F(FrameEditorsTest, DiagramWithoutEditorChangesNothingAndIsLogged) {
  CFrameCommon& frame = MakeStandardFrame();
  // Set before the first switch, so that the recording manager makes no editor for diagram B when
  // it builds the others.
  SvgOf(frame).withoutEditor = {diagramB_};
  Switch(frame, kind::kLegacyDrawing, legacy_, L"Legacy");
  RecordingView& legacy = ViewOf(frame, kind::kLegacyDrawing);
  // Gives the legacy view a state worth storing. The settings map staying empty below then shows
  // that the request was turned down before the old view was asked for it.
  legacy.editState = kSceneEditSettings{legacy_, 1, 1.0, SPoint()};
  const PaneState navigator = frame.PaneManager().State(kNav);
  const PaneState symbols = frame.PaneManager().State(kSym);
  const std::size_t syncs = NavigatorOf(frame).syncs.size();

  const test::LogCapture log;
  // The first id is a real diagram without an editor, the second names no drawing. In both cases
  // the record, the view, the panes and the navigator must be as before, so the editor has to be
  // looked up before anything is changed.
  for (const std::int32_t id : {diagramB_, std::int32_t{9999}}) {
    frame.SetActiveEditor(kind::kSvg, Id(id), L"Diagram B", 0, L"parent", L"", 0);
    EXPECT_EQ(frame.ActiveEditorKind(), kind::kLegacyDrawing);
    EXPECT_EQ(frame.ActiveObjectId(), Id(legacy_));
    EXPECT_EQ(frame.ActiveParentId(), L"");
    EXPECT_EQ(frame.GetActiveView(), &legacy);
    EXPECT_TRUE(Shown(legacy));
    EXPECT_EQ(legacy.released, 0);
    EXPECT_TRUE(frame.SceneEditSettings().empty());
    EXPECT_EQ(frame.PaneManager().State(kNav), navigator);
    EXPECT_EQ(frame.PaneManager().State(kSym), symbols);
    EXPECT_EQ(NavigatorOf(frame).syncs.size(), syncs);
  }
  EXPECT_EQ(
      log.Count(Log::kErr, kSwitch, "No SVG editor view for diagram " + std::to_string(diagramB_)),
      1);
}

TEST_F(FrameEditorsTest, PanesFollowTheKindThePreviewAndTheTemplate) {
  // Two separate rules: the navigator closes for a shell preview or an SVG template whatever the
  // kind, and the symbols pane shows for the legacy editor whatever the document. The legacy
  // editor in a preview therefore has symbols but no navigator.
  const struct {
    int kind;
    bool preview;
    int docType;
    PaneState navigator;
    PaneState symbols;
  } kCases[] = {
      {kind::kFormEntry, false, CDravelinDoc::kTypeCase, PaneState::kDocked, PaneState::kClosed},
      {kind::kLegacyDrawing, false, CDravelinDoc::kTypeCase, PaneState::kDocked,
       PaneState::kDocked},
      {kind::kSvg, false, CDravelinDoc::kTypeCase, PaneState::kDocked, PaneState::kClosed},
      {kind::kRichText, false, CDravelinDoc::kTypeCase, PaneState::kDocked, PaneState::kClosed},
      {kind::kAttachment, false, CDravelinDoc::kTypeCase, PaneState::kDocked, PaneState::kClosed},
      {kind::kLegacyDrawing, true, CDravelinDoc::kTypeCase, PaneState::kClosed, PaneState::kDocked},
      {kind::kSvg, true, CDravelinDoc::kTypeCase, PaneState::kClosed, PaneState::kClosed},
      {kind::kLegacyDrawing, false, CDravelinDoc::kTypeSvgTemplate, PaneState::kClosed,
       PaneState::kDocked},
      {kind::kSvg, false, CDravelinDoc::kTypeSvgTemplate, PaneState::kClosed, PaneState::kClosed},
  };
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame(c.docType);
    // Has to come before the switch, which is when the panes are arranged.
    doc_->SetShellPreview(c.preview);
    const std::wstring guid = L"{00000000-0000-0000-0000-00000000000B}";
    AddAttachment(guid, 10);
    const std::wstring id = c.kind == kind::kAttachment ? guid
                            : c.kind == kind::kSvg      ? Id(diagramA_)
                            : c.kind == kind::kRichText ? L"item"
                                                        : Id(legacy_);
    frame.SetActiveEditor(c.kind, id, L"", 0, L"", L"", 0);
    ASSERT_EQ(frame.ActiveEditorKind(), c.kind);
    EXPECT_EQ(frame.PaneManager().State(kNav), c.navigator)
        << c.kind << " preview " << c.preview << " type " << c.docType;
    EXPECT_EQ(frame.PaneManager().State(kSym), c.symbols)
        << c.kind << " preview " << c.preview << " type " << c.docType;
  }
}

TEST_F(FrameEditorsTest, PanesRememberedUnpinnedGoToTheirTabs) {
  CFrameCommon& frame = MakeStandardFrame();
  // The remembered 0 applies at the next switch: a pane that would be docked goes to its tab
  // instead. It does not close the pane, and it does not open one that the kind keeps closed.
  frame.SetPaneState(static_cast<int>(kNav), 0);
  frame.SetPaneState(static_cast<int>(kSym), 0);
  Switch(frame, kind::kLegacyDrawing, legacy_, L"Legacy");
  EXPECT_EQ(frame.PaneManager().State(kNav), PaneState::kAutoHidden);
  EXPECT_EQ(frame.PaneManager().State(kSym), PaneState::kAutoHidden);
}

TEST_F(FrameEditorsTest, PaneArrangementWithoutADocumentTakesItAsNoPreview) {
  CFrameCommon& frame = MakeFrame(nullptr);
  // Called directly, because a switch without a document stops before it gets to the panes.
  frame.UpdateDockingPanesForEditor(kind::kLegacyDrawing);
  EXPECT_EQ(frame.PaneManager().State(kNav), PaneState::kDocked);
  EXPECT_EQ(frame.PaneManager().State(kSym), PaneState::kDocked);
  frame.UpdateDockingPanesForEditor(kind::kNone);
  EXPECT_EQ(frame.PaneManager().State(kNav), PaneState::kClosed);
  EXPECT_EQ(frame.PaneManager().State(kSym), PaneState::kClosed);
}

TEST_F(FrameEditorsTest, ClosedNavigatorIsShownAgainBySwitching) {
  CFrameCommon& frame = MakeStandardFrame();
  Switch(frame, kind::kFormEntry, form_, L"Form 1");
  // Closing the pane is not remembered as a choice; the next switch arranges the panes afresh and
  // docks it.
  frame.PaneManager().ClosePane(kNav);
  Switch(frame, kind::kSvg, diagramA_, L"Diagram A");
  EXPECT_EQ(frame.PaneManager().State(kNav), PaneState::kDocked);
}

TEST_F(FrameEditorsTest, MessageBarShowsTheDiagramEditorsNoticesAndHidesWhenLeft) {
  // The first notice wins when both are set, and the bar's kind follows the notice shown: retry
  // for the first, remove for the second. With neither, the bar stays hidden.
  const struct {
    std::wstring first;
    std::wstring second;
    std::wstring text;  // empty: the bar stays hidden
    int barKind;
  } kCases[] = {
      {L"First notice", L"Second notice", L"First notice", CMsgBar::kKindRetry},
      {L"", L"Second notice", L"Second notice", CMsgBar::kKindRemove},
      {L"", L"", L"", 0},
  };
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame();
    // Makes the editors without showing a diagram, so the notices are in place when the switch
    // reads them.
    frame.SetActiveEditor(kind::kNone, L"", L"", 0, L"", L"", 1);  // makes the editors
    RecordingSvgEditor* editor = SvgOf(frame).Editor(diagramA_);
    ASSERT_NE(editor, nullptr);
    editor->firstNotice = c.first;
    editor->secondNotice = c.second;
    Switch(frame, kind::kSvg, diagramA_, L"Diagram A");
    CMsgBar& bar = *frame.MessageBar();
    EXPECT_EQ(Shown(bar), !c.text.empty()) << fw::WideToUtf8(c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(bar.GetMessage(), c.text);
      EXPECT_EQ(bar.GetKind(), c.barKind);
    }
    Switch(frame, kind::kFormEntry, form_, L"Form 1");
    // The editor still has its notices here; the bar goes because another kind is active.
    EXPECT_FALSE(Shown(bar));
  }
}

TEST_F(FrameEditorsTest, MessageBarFollowsLaterNoticesOutsideASwitch) {
  CFrameCommon& frame = MakeStandardFrame();
  Switch(frame, kind::kSvg, diagramA_, L"Diagram A");
  RecordingSvgEditor* editor = SvgOf(frame).Editor(diagramA_);
  ASSERT_NE(editor, nullptr);
  CMsgBar& bar = *frame.MessageBar();
  ASSERT_FALSE(Shown(bar));
  // The diagram stays active from here on. The bar follows the notice both ways, appearing when it
  // is set and hiding when it is cleared, each time at the call of UpdateMessageBar.
  editor->secondNotice = L"Map service unavailable";
  frame.UpdateMessageBar();
  EXPECT_TRUE(Shown(bar));
  EXPECT_EQ(bar.GetMessage(), L"Map service unavailable");
  EXPECT_EQ(bar.GetKind(), CMsgBar::kKindRemove);
  editor->secondNotice.clear();
  frame.UpdateMessageBar();
  EXPECT_FALSE(Shown(bar));
}

TEST_F(FrameEditorsTest, LeavingTheAttachmentViewTellsTheNavigatorWhetherItChanged) {
  const struct {
    bool edited;
    bool rebuild;
  } kCases[] = {{false, false}, {true, true}};
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame();
    const std::wstring guid = L"{00000000-0000-0000-0000-00000000000C}";
    kDrawing* picture = AddAttachment(guid, 10);
    // Property 83 gets the drawing's present change counter n, so an untouched picture has equal
    // numbers. The edited case moves the counter to n + 1 and leaves the property at n; that
    // difference makes the navigator rebuild on leaving.
    picture->SetPropertyInt(83, static_cast<int>(picture->History().Qry_ChangeCounter()));
    if (c.edited) picture->History().SetChangeCounter(picture->History().Qry_ChangeCounter() + 1);
    RecordingView& attachments = ViewOf(frame, kind::kAttachment);
    // The view has to know its picture, since it is the attachment view being left that the frame
    // learns of the change from.
    attachments.picture = picture;

    frame.ActivateAttachmentView(guid);
    EXPECT_EQ(frame.ActiveEditorKind(), kind::kAttachment);
    EXPECT_EQ(frame.ActiveObjectName(), guid);
    EXPECT_EQ(attachments.attachments, std::vector<std::wstring>{guid});
    EXPECT_TRUE(Shown(PropertiesOf(frame)));
    // Opening the attachment syncs the navigator without a rebuild; the rebuild can come only with
    // the switch away.
    EXPECT_FALSE(NavigatorOf(frame).syncs.back());

    Switch(frame, kind::kFormEntry, form_, L"Form 1");
    EXPECT_EQ(NavigatorOf(frame).syncs.back(), c.rebuild) << c.edited;
  }
}

// A view asked for before the frame's first activation stays on screen no longer than the
// activation's own switch to the case's first scene, whatever the view and the scene.
TEST_F(FrameEditorsTest, FirstActivationHidesTheViewShownBeforeIt) {
  const std::wstring guid = L"{00000000-0000-0000-0000-00000000000D}";
  // Type 9 as the first scene starts in the legacy editor here, unlike a forced kNone request. The
  // early view differs from the starting one in each row, so there is a view to hide.
  const struct {
    const char* what;
    int earlyKind;
    bool legacyFirst;
    int startKind;
  } kCases[] = {
      {"attachment, then the form", kind::kAttachment, false, kind::kFormEntry},
      {"rich text, then the form", kind::kRichText, false, kind::kFormEntry},
      {"legacy scene, then the form", kind::kLegacyDrawing, false, kind::kFormEntry},
      {"attachment, then the legacy scene", kind::kAttachment, true, kind::kLegacyDrawing},
      {"rich text, then the legacy scene", kind::kRichText, true, kind::kLegacyDrawing},
  };
  for (const auto& c : kCases) {
    // "Other" is third in both cases, so index 2 names it below. It has type 9 and therefore opens
    // in the kind asked, legacy or rich text, without being turned into a form.
    doc_ = c.legacyFirst ? &MakeCase({{L"Legacy", 9}, {L"Form 1", 1}, {L"Other", 9}})
                         : &MakeCase({{L"Form 1", 1}, {L"Diagram A", 3}, {L"Other", 9}});
    AddAttachment(guid, 10);
    test::TestFrame& frame = MakeFrame(doc_);
    if (c.earlyKind == kind::kAttachment) {
      frame.ActivateAttachmentView(guid);
    } else {
      frame.SetActiveEditor(c.earlyKind, Id(SceneId(*doc_, 2)), L"Other", 0, L"", L"", 0);
    }
    RecordingView& early = ViewOf(frame, c.earlyKind);
    ASSERT_TRUE(Shown(early)) << c.what;
    // Read after the early view is on screen, so that the one release expected below belongs to
    // the activation.
    const int releasedBefore = early.released;

    // The first activation makes its own switch to the first scene; the record already names
    // another view at that point, which must be left like in an ordinary switch.
    frame.ActivateFrame(test::TestFrame::kShowNormalCommand);
    ASSERT_EQ(frame.ActiveEditorKind(), c.startKind) << c.what;
    CFrameView* started = frame.View(c.startKind);
    ASSERT_NE(started, nullptr) << c.what;
    EXPECT_EQ(frame.GetActiveView(), started) << c.what;
    EXPECT_TRUE(Shown(*started)) << c.what;
    for (const int other :
         {kind::kFormEntry, kind::kLegacyDrawing, kind::kRichText, kind::kAttachment}) {
      if (other != c.startKind) {
        EXPECT_FALSE(Shown(*frame.View(other))) << c.what << " " << other;
      }
    }
    // The view hidden lets go of what it showed, as a view left by a switch does.
    EXPECT_EQ(early.released, releasedBefore + 1) << c.what;
    EXPECT_FALSE(early.sideWindowsShown) << c.what;
  }
}

// Formset services whose master names the thumbnails form.
class ThumbnailsMaster : public test::FormsetServicesStub {
 public:
  // Answers for one property id and gives empty text for the others, so no other formset string
  // can influence the case.
  std::wstring Qry_FormsetString(kCaseDocument& /*doc*/, std::uint16_t id) override {
    return id == kWrkBk::kPropFsImageThumbnails ? L"Thumbnails" : L"";
  }
};

TEST_F(FrameEditorsTest, RefreshShowsTheAttachmentsFormAgainOnlyWhileItIsShown) {
  // The form is shown again only if it is the thumbnails page and is on screen. The second row has
  // the page but shows another scene, the third shows the form in a case without such a page.
  const struct {
    const char* what;
    bool thumbnailsPage;  // "Form 1" is the case's thumbnails page
    bool onTheForm;       // the form is shown, else a diagram
    bool shownAgain;
  } kCases[] = {
      {"the thumbnails page is shown", true, true, true},
      {"another scene is shown", true, false, false},
      {"the case has no thumbnails page", false, true, false},
  };
  InstallFormItems();
  // Set on the shared globals, so it has to be removed again at the end of the test.
  globals_.SetFormsetServices(std::make_shared<ThumbnailsMaster>());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CFrameCommon& frame = MakeStandardFrame();
    if (c.thumbnailsPage) {
      kDrawing* page = doc_->GetWorkbook()->FindSceneById(form_);
      // Written in lower case while the master says "Thumbnails": the page must be found whatever
      // the case of its name.
      page->SetProperty(kWrkBk::kPropNameInFormset, L"thumbnails");
      kLayer* entry = page->FindLayerByName(L"Form Entry");
      // The form may have this layer already; a second one of the same name would make it unclear
      // which the row belongs to.
      if (entry == nullptr) entry = page->AddLayer(L"Form Entry");
      entry->AddShape(std::make_unique<fiFormRow>(kRect(SPoint{0, 0}, 100, 100, 0.0), L"ImageBody"),
                      0);
    }
    if (c.onTheForm) {
      Switch(frame, kind::kFormEntry, form_, L"Form 1");
    } else {
      // A diagram in the legacy editor keeps the kind asked, so the form entry view is not on
      // screen.
      Switch(frame, kind::kLegacyDrawing, diagramA_, L"Diagram A");
    }
    const int kindBefore = frame.ActiveEditorKind();
    RecordingView& form = ViewOf(frame, kind::kFormEntry);
    // Taken after the switch, whose own showing of the form must not count.
    const int shownBefore = form.shown;
    frame.RefreshActiveDrawingEditor();
    EXPECT_EQ(form.shown - shownBefore, c.shownAgain ? 1 : 0);
    // The refresh shows the form again without changing editors.
    EXPECT_EQ(frame.ActiveEditorKind(), kindBefore);
  }
  globals_.SetFormsetServices(nullptr);
}

TEST_F(FrameEditorsTest, ActiveDrawingAndSceneTypeFollowTheRecord) {
  CFrameCommon& frame = MakeStandardFrame();
  EXPECT_EQ(frame.GetActiveSceneType(), 0);
  // Takes the scene type away from diagram A; the table still expects 3 for it.
  doc_->GetWorkbook()->FindSceneById(diagramA_)->SetPropertyInt(kWrkBk::kPropSceneType, 0);
  const std::wstring photo = L"{00000000-0000-0000-0000-00000000000D}";
  const std::wstring other = L"{00000000-0000-0000-0000-00000000000E}";
  // Type 10 gives an attachment with a drawing to work on, type 12 one that reports its type but
  // no drawing. Photo goes in first and is therefore attachment 0 in the table.
  kDrawing* photoDrawing = AddAttachment(photo, 10);
  AddAttachment(other, 12);
  const struct {
    int kind;
    std::wstring id;
    int sceneType;
    const kDrawing* drawing;
    const kWrkBk* workbook;
  } kCases[] = {
      {kind::kFormEntry, Id(form_), 1, doc_->GetWorkbook()->FindSceneById(form_),
       doc_->GetWorkbook()},
      {kind::kLegacyDrawing, Id(legacy_), 9, doc_->GetWorkbook()->FindSceneById(legacy_),
       doc_->GetWorkbook()},
      // An absent scene type is the plain diagram's.
      {kind::kFormEntry, Id(diagramA_), 3, doc_->GetWorkbook()->FindSceneById(diagramA_),
       doc_->GetWorkbook()},
      {kind::kFormEntry, L"9999", 0, nullptr, nullptr},
      {kind::kAttachment, photo, 10, photoDrawing, doc_->Attachments().At(0)},
      // An attachment that is not a picture workbook has its type but no drawing.
      {kind::kAttachment, other, 12, nullptr, nullptr},
      {kind::kAttachment, L"{unknown}", 0, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    frame.SetActiveEditor(c.kind, c.id, c.id, 0, L"", L"", 0);
    ASSERT_EQ(frame.ActiveEditorKind(), c.kind);
    EXPECT_EQ(frame.GetActiveSceneType(), c.sceneType) << fw::WideToUtf8(c.id);
    const std::shared_ptr<kParentResources> resources = frame.GetActiveParentResources();
    // Without a drawing there are no resources at all, not an object with empty members; callers
    // can test the pointer alone.
    if (c.drawing == nullptr) {
      EXPECT_EQ(resources, nullptr) << fw::WideToUtf8(c.id);
    } else {
      ASSERT_NE(resources, nullptr) << fw::WideToUtf8(c.id);
      EXPECT_EQ(resources->document, doc_);
      EXPECT_EQ(resources->workbook, c.workbook);
      EXPECT_EQ(resources->drawing, c.drawing);
    }
  }
}

TEST_F(FrameEditorsTest, OpenDrawingPicksTheEditorBySceneType) {
  // No kind is asked for here, so the scene type and FormsFirst settle it: a form follows the
  // setting, and type 9 goes to the legacy editor. A plain diagram opens only through a form that
  // shows it, and none does in the standard case.
  const struct {
    int scene;  // index in the standard case
    bool formsFirst;
    int kind;  // kNone: nothing opens
  } kCases[] = {
      {0, true, kind::kFormEntry},
      {0, false, kind::kLegacyDrawing},
      {3, true, kind::kLegacyDrawing},
      {1, true, kind::kNone},
  };
  for (const auto& c : kCases) {
    CFrameCommon& frame = MakeStandardFrame();
    if (!c.formsFirst) frame.ExecuteCommand(kToggleForms);
    kDrawing& drawing = *doc_->GetWorkbook()->FindSceneById(SceneId(*doc_, c.scene));
    frame.OpenDrawing(drawing);
    EXPECT_EQ(frame.ActiveEditorKind(), c.kind) << c.scene << " " << c.formsFirst;
    if (c.kind != kind::kNone) {
      EXPECT_EQ(frame.ActiveObjectId(), Id(drawing.Qry_Id()));
      EXPECT_EQ(frame.ActiveObjectName(), drawing.GetName());
    }
  }
}

TEST_F(FrameEditorsTest, ADiagramAFormShowsOpensInTheSvgEditorUnderThatForm) {
  RegisterFormClasses();
  CFrameCommon& frame = MakeStandardFrame();
  kDrawing* form = doc_->GetWorkbook()->FindSceneById(form_);
  auto view = std::make_unique<fiDrView>();
  // The link goes by scene name, so it must match the name that MakeStandardFrame gave the
  // diagram.
  view->SetProperty(kWrkBk::kPropLinkScene, L"Diagram B");
  form->AddLayer(L"Form Entry")->AddShape(std::move(view), 0);
  // Diagram A is shown by no form: nothing opens.
  const int before = frame.ActiveEditorKind();
  frame.OpenDrawing(*doc_->GetWorkbook()->FindSceneById(diagramA_));
  EXPECT_EQ(frame.ActiveEditorKind(), before);
  // The same call as for diagram A, which opened nothing; the link on the form makes the
  // difference.
  frame.OpenDrawing(*doc_->GetWorkbook()->FindSceneById(diagramB_));
  EXPECT_EQ(frame.ActiveEditorKind(), kind::kSvg);
  EXPECT_EQ(frame.ActiveObjectId(), Id(diagramB_));
}

TEST_F(FrameEditorsTest, AnEditorDialogTakesTheRibbonAndTheAcceleratorsUntilItEnds) {
  CFrameCommon& frame = MakeStandardFrame();
  // Kept to check that the end gives back the same table, not just some table.
  const auto accelerators = frame.Accelerators();
  frame.OnEditorModalBegin();
  ASSERT_NE(frame.RibbonBar(), nullptr);
  EXPECT_FALSE(frame.RibbonBar()->IsEnabled());
  EXPECT_EQ(frame.Accelerators(), nullptr);
  // A second begin keeps what the first took.
  frame.OnEditorModalBegin();
  // One end is enough after two begins: the calls do not nest. If the second begin had saved the
  // accelerators again, it would have saved the null left by the first, and they would be lost
  // here.
  frame.OnEditorModalEnd();
  EXPECT_TRUE(frame.RibbonBar()->IsEnabled());
  EXPECT_EQ(frame.Accelerators(), accelerators);
}

TEST_F(FrameEditorsTest, NavigatorFollowsEverySwitch) {
  CFrameCommon& frame = MakeStandardFrame();
  // Drops what was recorded while the frame was made, so the two entries below are from the two
  // switches, neither asking for a rebuild.
  NavigatorOf(frame).syncs.clear();
  Switch(frame, kind::kFormEntry, form_, L"Form 1");
  Switch(frame, kind::kSvg, diagramA_, L"Diagram A");
  EXPECT_EQ(NavigatorOf(frame).syncs, (std::vector<bool>{false, false}));
}

TEST_F(FrameEditorsTest, StandInViewsSayOnceThatTheyAreNotAvailable) {
  // Frames made from here on get the stand-ins.
  FrameParts::Reset();
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}, {L"Diagram", 3}});
  // Opened before the frame is made, so that a warning given too early would be counted too.
  const test::LogCapture log;
  CFrameCommon& frame = MakeFrame(&doc);
  const std::wstring form = Id(SceneId(doc, 0));
  // The requests are forced, so both rounds really switch and each view is asked for twice; still
  // one warning apiece is expected.
  for (int i = 0; i < 2; ++i) {
    frame.SetActiveEditor(kind::kFormEntry, form, L"Form 1", 0, L"", L"", 1);
    frame.SetActiveEditor(kind::kRichText, L"item", L"Form 1", 0, L"", L"", 1);
  }
  EXPECT_EQ(log.Count(Log::kWrn, kSwitch, "CViewFormEntry: not available"), 1);
  EXPECT_EQ(log.Count(Log::kWrn, kSwitch, "CFormRichEditView: not available"), 1);
  // These views take part in showing and hiding as usual: rich text was asked for last and is the
  // one on screen.
  EXPECT_TRUE(Shown(*frame.View(kind::kRichText)));
  EXPECT_FALSE(Shown(*frame.View(kind::kFormEntry)));
}

}  // namespace
}  // namespace frame_frame_editors_test
