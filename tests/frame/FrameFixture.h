// Test helper of the main-frame tests: frames of the program's class over case documents built
// in memory, with recording parts in place of the views, the SVG editors, the navigator, the
// symbol bar and the properties bar, each keeping what the frame asked of it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/EnglishLibrary.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "frame/CaseWizard.h"
#include "frame/FrameCommon.h"
#include "frame/FrameParts.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "support/FramePrograms.h"

namespace test {

// A frame of the program's class whose creation step failStep fails.
class TestFrame : public kMainFrm {
 public:
  // The show command of a frame shown as it is.
  static constexpr int kShowNormalCommand = 1;
  // Left empty, it equals no step, so each step goes to the program's own CreatePart.
  std::optional<CreationStep> failStep;

 protected:
  // The chosen step fails before the base class runs, so nothing of that part is made, while the
  // steps asked for earlier have really been carried out.
  bool CreatePart(CreationStep step) override {
    if (failStep == step) return false;
    return kMainFrm::CreatePart(step);
  }
};

// A view that keeps what the frame did with it.
class RecordingView : public CFrameView {
 public:
  // The editor window gets the view itself as its constructor argument. The CFrameView base is
  // complete by then, because bases are constructed before members.
  RecordingView(fw::ui::Window& frame, unsigned paneId, std::wstring name)
      : CFrameView(frame, paneId, std::move(name)), editor(this) {}

  void OnShown() override { ++shown; }
  void ReleaseContent() override { ++released; }
  void OnUpdate(int hint) override { updates.push_back(hint); }
  // True means the store failed, so a fresh view with storeFails at false reports success. The
  // call is counted in both cases.
  bool StoreFailed() override {
    ++stores;
    return storeFails;
  }
  fw::ui::Window* EditorWindow() override { return &editor; }
  kDrawing* ActiveDrawing() override { return activeDrawing; }
  // Answers only when the test has set a state and its m_nSceneId is the asked drawing. With a
  // state for scene 5, a question about scene 6 returns false and leaves out untouched.
  bool SceneEditState(std::int32_t drawingId, kSceneEditSettings& out) override {
    if (!editState || editState->m_nSceneId != drawingId) return false;
    out = *editState;
    return true;
  }
  void SetSymbolBar(fw::ui::Window* bar) override { symbolBar = bar; }
  void ShowSideWindows(bool show) override { sideWindowsShown = show; }
  void SelectLayerTab(int index) override { layerTabs.push_back(index); }
  // The list keeps the whole sequence of calls, while shownAttachment keeps the latest id, which
  // the frame can read back through ShownAttachment.
  void ShowAttachment(const std::wstring& id) override {
    attachments.push_back(id);
    shownAttachment = id;
  }
  [[nodiscard]] std::wstring ShownAttachment() const override { return shownAttachment; }
  [[nodiscard]] int MediaKind() const override { return mediaKind; }
  kDrawing* PictureDrawing() override { return picture; }
  void SetPictureName(const std::wstring& name) override { pictureName = name; }
  // The same window as EditorWindow returns, so a test can't tell from the pointer which of the
  // two the frame asked for.
  fw::ui::Window* FormWindow() override { return &editor; }
  [[nodiscard]] bool IsPrintPreview() const override { return printPreview; }

  fw::ui::Window editor;
  int shown = 0;
  int released = 0;
  int stores = 0;
  std::vector<int> updates;
  bool storeFails = false;
  // Not owned: the test points it at a drawing that has to live as long as the frame may ask for
  // it. The same holds for picture.
  kDrawing* activeDrawing = nullptr;
  std::optional<kSceneEditSettings> editState;
  fw::ui::Window* symbolBar = nullptr;
  bool sideWindowsShown = false;
  std::vector<int> layerTabs;
  std::vector<std::wstring> attachments;
  std::wstring shownAttachment;
  int mediaKind = 0;
  kDrawing* picture = nullptr;
  std::wstring pictureName;
  bool printPreview = false;
};

// An SVG editor whose bridge state the test sets; keeps its page calls and stores.
class RecordingSvgEditor : public CFrameSvgEditor {
 public:
  // The id is kept twice: in the public field for the test, and through SetDrawingId in the base
  // class for the frame.
  RecordingSvgEditor(fw::ui::Window& frame, unsigned paneId, std::int32_t drawingId)
      : CFrameSvgEditor(frame, paneId, L"CSvgEditorHostView"), id(drawingId) {
    SetDrawingId(drawingId);
  }

  // Changes only when the test writes state. Startup just records its options, so a test that
  // needs a started bridge has to set the state itself.
  [[nodiscard]] int BridgeState() const override { return state; }
  void Startup(const std::wstring& options) override { startups.push_back(options); }
  // Records the reason and returns false each time, whatever the bridge state is.
  bool StoreDiagram(const std::wstring& reason) override {
    stores.push_back(reason);
    return false;
  }
  void PageCall(const std::wstring& function, const std::wstring& argument) override {
    calls.emplace_back(function, argument);
  }
  void SetPendingViewKey(int key) override { pendingKey = key; }
  [[nodiscard]] int PrimaryView() const override { return primary; }
  [[nodiscard]] int CurrentView() const override { return current; }
  [[nodiscard]] std::wstring FirstNotice() const override { return firstNotice; }
  [[nodiscard]] std::wstring SecondNotice() const override { return secondNotice; }
  void OnShown() override { ++shown; }
  void ReleaseContent() override { ++released; }
  void OnUpdate(int hint) override { updates.push_back(hint); }

  std::int32_t id;
  int state = kBridgeNotStarted;
  std::vector<std::wstring> startups;
  std::vector<std::wstring> stores;
  std::vector<std::pair<std::wstring, std::wstring>> calls;
  // Stays at -1 until the frame first hands over a key.
  int pendingKey = -1;
  int primary = 0;
  int current = 0;
  std::wstring firstNotice;
  std::wstring secondNotice;
  int shown = 0;
  int released = 0;
  std::vector<int> updates;
};

// The SVG editors of the tests: an editor for every diagram of the document, except the drawing
// ids in withoutEditor.
class RecordingSvgEditors : public CFrameSvgEditors {
 public:
  explicit RecordingSvgEditors(fw::ui::Window& frame) : frame_(frame) {}

  // Only adds editors: one that exists is kept as the same object, and none is removed here when
  // its drawing has gone. The call is counted even for a null document or one without a workbook.
  void Refresh(CDravelinDoc* doc) override {
    ++refreshes;
    kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
    if (workbook == nullptr) return;
    for (const std::int32_t id : workbook->Qry_SceneIds()) {
      const kDrawing* drawing = workbook->FindSceneById(id);
      // The null test has to come first, as the next one reads the drawing. With scenes 5 (a
      // form), 6 and 7, and 7 in withoutEditor, only 6 gets an editor.
      if (drawing == nullptr || drawing->Qry_IsForm() || withoutEditor.count(id) != 0 ||
          editors.count(id) != 0)
        continue;
      editors.emplace(id, std::make_unique<RecordingSvgEditor>(
                              frame_, kFirstPaneId + static_cast<unsigned>(editors.size()), id));
    }
  }
  [[nodiscard]] bool HasEditors() const override { return !editors.empty(); }
  [[nodiscard]] CFrameSvgEditor* GetEditor(std::int32_t drawingId) const override {
    return Editor(drawingId);
  }
  // The same lookup as GetEditor but with the recording type, so tests reach the kept calls
  // without a cast. Null when the drawing has no editor.
  [[nodiscard]] RecordingSvgEditor* Editor(std::int32_t drawingId) const {
    const auto found = editors.find(drawingId);
    return found != editors.end() ? found->second.get() : nullptr;
  }
  // Just stored: the id isn't checked against editors, and closing an editor doesn't reset it.
  void SetCurrent(std::int32_t drawingId) override { current = drawingId; }
  [[nodiscard]] std::int32_t CurrentId() const override { return current; }
  void CloseEditor(std::int32_t drawingId) override {
    const auto found = editors.find(drawingId);
    if (found == editors.end()) return;
    // The editor is taken out of the map before the message is sent, so code that reacts to the
    // message and looks the drawing up finds no editor. The local pointer keeps the object alive
    // until the send has returned.
    std::unique_ptr<CFrameSvgEditor> editor = std::move(found->second);
    editors.erase(found);
    editor->SendMessage(1888, 0, drawingId);
  }
  // Unlike CloseEditor, this destroys the editors without sending them message 1888.
  void CloseAllEditors() override {
    ++closeAlls;
    editors.clear();
  }
  void ClearCachedTexts() override { ++cacheClears; }
  // Counts the request and reports success without calling StoreDiagram on the editors, so their
  // stores lists stay as they were. The string argument is left untouched.
  bool StoreAllDiagrams(std::wstring&) override {
    ++storeAlls;
    return true;
  }
  // Builds a text that names its drawing: id 7 gives {"drawing":7}. A test can thus see whose
  // options reached an editor's Startup.
  [[nodiscard]] std::wstring GetEditorOptionsJson(std::int32_t drawingId) const override {
    return L"{\"drawing\":" + std::to_wstring(drawingId) + L"}";
  }
  // A text set by the test counts as changed once.
  bool UpdateFavoritesJson() override {
    // The taken text is shared with UpdateSettingsJson, and both getters return it. Whichever
    // update ran last decides what they give, so a text has to be read before the other update is
    // called.
    taken = std::exchange(favourites, L"");
    return !taken.empty();
  }
  bool UpdateSettingsJson() override {
    taken = std::exchange(settings, L"");
    return !taken.empty();
  }
  [[nodiscard]] const std::wstring& FavoritesJson() const override { return taken; }
  [[nodiscard]] const std::wstring& SettingsJson() const override { return taken; }
  void RefreshAttachments() override { ++attachmentRefreshes; }
  void RefreshEvidence() override { ++evidenceRefreshes; }
  void LayoutEditors(int x, int y, int width, int height) override {
    // Each editor gets the same rectangle, so they lie on top of one another.
    for (auto& [id, editor] : editors) editor->Move(x, y, width, height);
  }
  // Visits in ascending drawing id, the order of the map, which need not be the order of the
  // workbook. The callback must not close the editor it is given, as erasing that entry would
  // invalidate the running loop.
  void ForEachEditor(const std::function<void(CFrameSvgEditor&)>& visit) const override {
    for (const auto& [id, editor] : editors) visit(*editor);
  }

  std::map<std::int32_t, std::unique_ptr<RecordingSvgEditor>> editors;
  // Read only by Refresh, so an id added later doesn't take away an editor that already exists.
  std::set<std::int32_t> withoutEditor;
  std::int32_t current = 0;
  std::wstring favourites;
  std::wstring settings;
  std::wstring taken;
  int refreshes = 0;
  int closeAlls = 0;
  int cacheClears = 0;
  int storeAlls = 0;
  int attachmentRefreshes = 0;
  int evidenceRefreshes = 0;

 private:
  // Passed to each editor that Refresh makes, so the frame has to outlive this object.
  fw::ui::Window& frame_;
};

class RecordingNavigator : public CFrameNavigator {
 public:
  explicit RecordingNavigator(fw::ui::Window& frame) : CFrameNavigator(&frame) {}
  void RefreshNavigator() override { ++rebuilds; }
  void RefreshFormsList() override { ++formsRefreshes; }
  void RefreshNavigatorAttachments(bool) override { ++attachmentRefreshes; }
  // Keeps the flag of each call in order, so a test can check both how often the frame
  // synchronised and which calls asked for a rebuild.
  void SyncSelection(bool rebuild) override { syncs.push_back(rebuild); }
  void SelectAttachmentItem(const std::wstring& id) override { selected.push_back(id); }
  void RecalcLayout() override { ++layouts; }

  std::vector<bool> syncs;
  int rebuilds = 0;
  int formsRefreshes = 0;
  int attachmentRefreshes = 0;
  int layouts = 0;
  std::vector<std::wstring> selected;
};

// The test plays the user by setting layerTab, which the frame reads, and editorAttached holds the
// last value the frame passed.
class RecordingSymbolBar : public CFrameSymbolBar {
 public:
  explicit RecordingSymbolBar(fw::ui::Window& frame) : CFrameSymbolBar(&frame) {}
  [[nodiscard]] int LayerTabSelection() const override { return layerTab; }
  void SetEditorAttached(bool attached) override { editorAttached = attached; }

  int layerTab = 0;
  bool editorAttached = false;
};

class RecordingPropertiesBar : public CFramePropertiesBar {
 public:
  explicit RecordingPropertiesBar(fw::ui::Window& frame) : CFramePropertiesBar(&frame) {}
  // Keeps each call instead of the last one alone. The pointers aren't owned, so after the
  // document or window is gone an entry must not be dereferenced.
  void SetTarget(CDravelinDoc* doc, std::int32_t drawingId, fw::ui::Window* window) override {
    targets.push_back({doc, drawingId, window});
  }
  void ClearTarget() override { ++clears; }
  void RebuildControls() override { ++rebuilds; }
  void RefreshSelection() override { ++refreshes; }
  // Counted apart from RefreshSelection, whose counter is refreshes.
  void Refresh() override { ++idleRefreshes; }
  fw::ui::Window* AttributePanel() override { return panel; }

  struct Target {
    CDravelinDoc* doc;
    std::int32_t drawingId;
    fw::ui::Window* window;
  };
  std::vector<Target> targets;
  int clears = 0;
  int rebuilds = 0;
  int refreshes = 0;
  int idleRefreshes = 0;
  fw::ui::Window* panel = nullptr;
};

// Frames on Qt's offscreen platform with the English library and the recording parts.
class FrameTest : public EnglishLibraryTest {
 protected:
  void SetUp() override {
    EnglishLibraryTest::SetUp();
    globals_.productName = L"Pyrelta";
    globals_.majorVersion = L"8";
    globals_.minorVersion = L"0";
    // One factory serves the four kinds, and the views carry the same name. Tests tell them apart
    // by the kind they pass to ViewOf.
    for (const int kind : {editor_kind::kFormEntry, editor_kind::kLegacyDrawing,
                           editor_kind::kRichText, editor_kind::kAttachment}) {
      FrameParts::RegisterView(kind, [](CFrameCommon& frame, unsigned paneId) {
        return std::make_unique<RecordingView>(frame, paneId, L"RecordingView");
      });
    }
    FrameParts::RegisterSvgEditors(
        [](CFrameCommon& frame) { return std::make_unique<RecordingSvgEditors>(frame); });
    FrameParts::RegisterNavigator(
        [](CFrameCommon& frame) { return std::make_unique<RecordingNavigator>(frame); });
    FrameParts::RegisterSymbolBar(
        [](CFrameCommon& frame) { return std::make_unique<RecordingSymbolBar>(frame); });
    FrameParts::RegisterPropertiesBar(
        [](CFrameCommon& frame) { return std::make_unique<RecordingPropertiesBar>(frame); });
    // This and the handlers below hold pointers into the fixture, so TearDown has to clear them
    // before the fixture is destroyed.
    CDravelinDocTemplate::SetCurrent(&template_);
    CFrameCommon::SetExitHandler([this] { ++exits_; });
    // The start-up's dialogs would wait for a user: they answer Cancel at once.
    CFrameCommon::SetStartupDialogs({[](CFrameCommon&) { return false; },
                                     [](CFrameCommon&, CaseWizardResult&) { return false; }});
    // The closer only notes the document and doesn't take it out of the template, so a test can
    // still compare or read it afterwards.
    CFrameCommon::SetDocumentCloser([this](CDravelinDoc& doc) { closed_.push_back(&doc); });
  }

  void TearDown() override {
    // Frames go first, while their documents, the current template and the handlers are still in
    // place. The documents follow, then the hooks, and the base class comes last, mirroring SetUp.
    frames_.clear();
    while (template_.GetDocumentCount() > 0)
      template_.RemoveDocument(template_.Documents().back().get());
    CDravelinDocTemplate::SetCurrent(nullptr);
    CFrameCommon::SetExitHandler(nullptr);
    CFrameCommon::SetStartupDialogs({});
    CFrameCommon::SetDocumentCloser(nullptr);
    FrameParts::Reset();
    EnglishLibraryTest::TearDown();
  }

  using SceneDef = test::SceneDef;

  // A case document whose workbook holds the scenes in order (scene type 1 is a form), open in
  // the case template.
  CDravelinDoc& MakeCase(const std::vector<SceneDef>& scenes,
                         int docType = CDravelinDoc::kTypeCase) {
    // The title counts from the documents now open: the first case is "Case 1", the next "Case 2".
    return MakeInMemoryCase(template_, scenes, docType,
                            L"Case " + std::to_wstring(template_.GetDocumentCount() + 1));
  }

  // The drawing id of the scene at the index.
  static std::int32_t SceneId(CDravelinDoc& doc, int index) {
    // The index starts at 0. One outside the list throws std::out_of_range, and so does a negative
    // one, which turns into a huge unsigned value.
    return doc.GetWorkbook()->Qry_SceneIds().at(static_cast<std::size_t>(index));
  }

  // A frame made for the document; creation is expected to succeed unless failStep is given.
  TestFrame& MakeFrame(CDravelinDoc* doc,
                       std::optional<CFrameCommon::CreationStep> failStep = std::nullopt) {
    auto frame = std::make_unique<TestFrame>();
    // Has to be set before LoadFrame, which runs the creation steps.
    frame->failStep = failStep;
    const bool created = frame->LoadFrame(doc);
    // With a failStep the result isn't checked here. An unexpected failure is reported but doesn't
    // stop the test, and the frame is kept either way, so the returned reference is valid.
    if (!failStep) {
      EXPECT_TRUE(created) << "the frame was not created";
    }
    frames_.push_back(std::move(frame));
    // The vector holds pointers, so this reference stays good when later frames make it grow.
    return *frames_.back();
  }

  static RecordingView& ViewOf(CFrameCommon& frame, int kind) {
    // The view of that kind has to exist already. One of another type throws std::bad_cast instead
    // of passing unnoticed; the helpers below work the same way.
    return dynamic_cast<RecordingView&>(*frame.View(kind));
  }
  static RecordingSvgEditors& SvgOf(CFrameCommon& frame) {
    return dynamic_cast<RecordingSvgEditors&>(*frame.SvgEditors());
  }
  static RecordingNavigator& NavigatorOf(CFrameCommon& frame) {
    return dynamic_cast<RecordingNavigator&>(*frame.Navigator());
  }
  static RecordingSymbolBar& SymbolBarOf(CFrameCommon& frame) {
    return dynamic_cast<RecordingSymbolBar&>(*frame.SymbolBar());
  }
  static RecordingPropertiesBar& PropertiesOf(CFrameCommon& frame) {
    return dynamic_cast<RecordingPropertiesBar&>(*frame.PropertiesBar());
  }

  // Declared before frames_, so it is destroyed after them, as members go in reverse order.
  CDravelinDocTemplate template_;
  std::vector<std::unique_ptr<TestFrame>> frames_;
  int exits_ = 0;
  std::vector<CDravelinDoc*> closed_;
};

}  // namespace test
