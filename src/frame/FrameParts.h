// What the main frame holds of other parts of the program: its editor views, the SVG diagram
// editors, the case navigator, the symbol bar and the properties bar. The frame sees each through
// the class here; a part registers its maker (FrameParts), and a part without one gets the
// stand-in, an empty window that logs "<part>: not available" once. The navigator is the frame's
// own (CNavigatorDialog) unless a maker is registered.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/DravelinViewCommon.h"
#include "editor/FrameView.h"
#include "foundation/SPoint.h"
#include "fw/ui/Window.h"
#include "resources/ControlIds.h"

class CDravelinDoc;
class CFrameCommon;
class kDrawing;

// A view whose editor is not built yet: empty, and logs "<name>: not available" the first time
// it is shown.
class CStandInView : public CFrameView {
 public:
  CStandInView(fw::ui::Window& frame, unsigned paneId, std::wstring name);
  void OnShown() override;

 private:
  std::atomic<bool> logged_{false};
};

// The SVG editor of one diagram: a case view in the client area talking to its editor page
// through a bridge. The drawing id is the common view's.
class CFrameSvgEditor : public CDravelinViewCommon {
 public:
  // Bridge states: not started, and ready for page calls.
  static constexpr int kBridgeNotStarted = 0;
  static constexpr int kBridgeReady = 3;

  // A hidden child of the frame with the pane id; the frame is its case frame when it is one.
  CFrameSvgEditor(fw::ui::Window& frame, unsigned paneId, std::wstring name);
  [[nodiscard]] virtual int BridgeState() const = 0;
  // Starts the bridge with the manager's create options.
  virtual void Startup(const std::wstring& createOptions) = 0;
  // Stores the diagram into its drawing while the page reports changes; waits for the page.
  // True only when a diagram was stored; a failure is logged with the context.
  virtual bool StoreDiagram(const std::wstring& context) = 0;
  // A call of the page's function with one text argument; only when ready.
  virtual void PageCall(const std::wstring& function, const std::wstring& argument) = 0;
  // Asks the page for the case location; an editor asks at most once in its life.
  virtual void RequestLocationOnce() { PageCall(L"requestDravelinLocation", L""); }
  // The view key the page is to show once it is ready.
  virtual void SetPendingViewKey(int key) = 0;
  [[nodiscard]] virtual int PrimaryView() const = 0;
  [[nodiscard]] virtual int CurrentView() const = 0;
  // The two notice texts shown in the message bar, the first before the second.
  [[nodiscard]] virtual std::wstring FirstNotice() const = 0;
  [[nodiscard]] virtual std::wstring SecondNotice() const = 0;
  // The frame's ribbon definition, for the editor's own context changes.
  virtual void SetRibbonSettings(void* /*settings*/) {}

 protected:
  void SetDrawingId(std::int32_t id) { m_nDrawingId = id; }
};

// The manager of the frame's SVG editors, one per diagram that the case's forms show. It owns
// the editor views. Loops over the editors walk a snapshot of the drawing ids and look each view
// up again; closes asked for while a loop runs happen after it.
class CFrameSvgEditors {
 public:
  // Pane ids handed to the manager: its views get ids in this range.
  static constexpr unsigned kFirstPaneId = ids::controls::kFramePaneFirst;
  static constexpr unsigned kLastPaneId = ids::controls::kFramePaneLast;

  virtual ~CFrameSvgEditors() = default;
  // Makes the editors the document's diagrams need, drops those of diagrams that went, and
  // starts the next page when editors were made.
  virtual void Refresh(CDravelinDoc* doc) = 0;
  [[nodiscard]] virtual bool HasEditors() const = 0;
  // The editor of the drawing id; null when there is none.
  [[nodiscard]] virtual CFrameSvgEditor* GetEditor(std::int32_t drawingId) const = 0;
  // The current editor's drawing id (0 none) and the editor itself.
  virtual void SetCurrent(std::int32_t drawingId) = 0;
  [[nodiscard]] virtual std::int32_t CurrentId() const = 0;
  [[nodiscard]] CFrameSvgEditor* Current() const { return GetEditor(CurrentId()); }
  // Closes the editor of the drawing id (its browser, then its window); later while a loop over
  // the editors runs.
  virtual void CloseEditor(std::int32_t drawingId) = 0;
  virtual void CloseAllEditors() = 0;
  // Empties the cached texts that tell whether settings and favourites changed.
  virtual void ClearCachedTexts() = 0;
  // Every changed diagram of a ready editor stored into its drawing. False when one could not
  // be stored; failed then names those diagrams, one a line.
  [[nodiscard]] virtual bool StoreAllDiagrams(std::wstring& failed) = 0;
  [[nodiscard]] virtual std::wstring GetEditorOptionsJson(std::int32_t drawingId) const = 0;
  // The user's symbol favourites and the editor settings computed again; true when the text
  // differs from the one kept.
  virtual bool UpdateFavoritesJson() = 0;
  virtual bool UpdateSettingsJson() = 0;
  [[nodiscard]] virtual const std::wstring& FavoritesJson() const = 0;
  [[nodiscard]] virtual const std::wstring& SettingsJson() const = 0;
  virtual void RefreshAttachments() = 0;
  virtual void RefreshEvidence() = 0;
  // Places the shown editor in the rectangle of the client area and sizes the other ready ones
  // like it.
  virtual void LayoutEditors(int x, int y, int width, int height) = 0;
  virtual void ForEachEditor(const std::function<void(CFrameSvgEditor&)>& visit) const = 0;
  // Editors whose bridge is ready.
  void ForEachReadyEditor(const std::function<void(CFrameSvgEditor&)>& visit) const;
};

// The case navigator, docked on the left.
class CFrameNavigator : public fw::ui::Window {
 public:
  using fw::ui::Window::Window;
  // Rebuilds the symbols list in symbol-set mode, else the forms list and the attachments list.
  virtual void RefreshNavigator() = 0;
  virtual void RefreshFormsList() = 0;
  // Rebuilds the attachments list and lays the pane out; keep holds the scroll position.
  virtual void RefreshNavigatorAttachments(bool keep) = 0;
  // Selects the entry of the frame's active node, rebuilding the lists first when asked.
  virtual void SyncSelection(bool rebuild) = 0;
  // Selects and scrolls to the icon of the attachment with the id.
  virtual void SelectAttachmentItem(const std::wstring& id) = 0;
  virtual void RecalcLayout() = 0;
};

// The symbol library bar, docked on the right while the legacy drawing editor shows.
class CFrameSymbolBar : public fw::ui::Window {
 public:
  using fw::ui::Window::Window;
  // The layer tab's selected index; -1 when it reports no selection.
  [[nodiscard]] virtual int LayerTabSelection() const = 0;
  virtual void SetEditorAttached(bool attached) = 0;
  // symbol bar: the window the legacy editor drives when its layer changes.
  virtual fw::ui::Window* EditorBar() { return this; }
};

// The shape-attribute properties bar along the bottom of the client area.
class CFramePropertiesBar : public fw::ui::Window {
 public:
  using fw::ui::Window::Window;
  // Points the bar at a drawing of the document shown in an editor window.
  virtual void SetTarget(CDravelinDoc* doc, std::int32_t drawingId, fw::ui::Window* editWindow) = 0;
  virtual void ClearTarget() = 0;
  // Points the bar at the picture of the document's attachment shown in the image window.
  virtual void SetAttachmentTarget(CDravelinDoc* /*doc*/, const std::wstring& /*attachmentId*/,
                                   fw::ui::Window* /*imageWindow*/) {}
  // Rebuilds the controls for the current selection.
  virtual void RebuildControls() = 0;
  virtual void RefreshSelection() = 0;
  // The frame's idle refresh: the selection, then the panel's own refresh or the status line.
  virtual void Refresh() {}
  // The height the bar takes along the bottom of the client area while it shows.
  [[nodiscard]] virtual int BarHeight() const { return 0; }
  // The attribute panel window; null when none.
  virtual fw::ui::Window* AttributePanel() { return nullptr; }
};

// The makers of the parts, by the subsystems that bring them; an empty maker gives the stand-in
// (for the properties bar: the frame's own bar).
class FrameParts {
 public:
  using ViewMaker =
      std::function<std::unique_ptr<CFrameView>(CFrameCommon& frame, unsigned paneId)>;
  using SvgMaker = std::function<std::unique_ptr<CFrameSvgEditors>(CFrameCommon& frame)>;
  using NavigatorMaker = std::function<std::unique_ptr<CFrameNavigator>(CFrameCommon& frame)>;
  using SymbolBarMaker = std::function<std::unique_ptr<CFrameSymbolBar>(CFrameCommon& frame)>;
  using PropertiesMaker = std::function<std::unique_ptr<CFramePropertiesBar>(CFrameCommon& frame)>;

  // The view of an editor kind (2, 4, 32, 64).
  static void RegisterView(int kind, ViewMaker maker);
  static void RegisterSvgEditors(SvgMaker maker);
  static void RegisterNavigator(NavigatorMaker maker);
  static void RegisterSymbolBar(SymbolBarMaker maker);
  static void RegisterPropertiesBar(PropertiesMaker maker);
  // Back to the stand-ins.
  static void Reset();

  static std::unique_ptr<CFrameView> MakeView(CFrameCommon& frame, int kind, unsigned paneId);
  static std::unique_ptr<CFrameSvgEditors> MakeSvgEditors(CFrameCommon& frame);
  static std::unique_ptr<CFrameNavigator> MakeNavigator(CFrameCommon& frame);
  static std::unique_ptr<CFrameSymbolBar> MakeSymbolBar(CFrameCommon& frame);
  static std::unique_ptr<CFramePropertiesBar> MakePropertiesBar(CFrameCommon& frame);
  // The class name of the view of an editor kind ("CViewFormEntry", …).
  static std::wstring ViewName(int kind);
};
