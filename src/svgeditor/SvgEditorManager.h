// The SVG editor views of the case a main frame shows: one hidden view per SVG drawing that the
// case's forms show, with window ids from 59652 to 59702 (51 at most). Their pages start one
// after another, lowest window id first; the frame starts the one the user opens at once. The
// manager keeps the texts every page receives (attachments, evidence, settings, favourites),
// builds the pages' create options, and stores every changed diagram before the case is saved.
//
// Loops over the editors walk a snapshot of drawing ids and look each view up again, because
// page messages of other editors are dispatched while a page call waits; a close asked for while
// a loop runs (the frame's 1884 and 1888) happens when the outermost loop ends, so no loop
// touches a destroyed view.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/FrameParts.h"

class CSymbolMgr;

namespace svg {

class BrowserClient;
class CSvgEditorHostView;

class CSvgEditorManager final : public CFrameSvgEditors {
 public:
  // The browser client the views make their pages with; may answer null (no browser).
  using ClientSource = std::function<BrowserClient*()>;
  // The symbol library whose favourites dictionary the pages show and change; may answer null
  // (no library: nothing is sent or kept).
  using SymbolSource = std::function<CSymbolMgr*()>;

  // The running application's symbol library, the program's source; null without one.
  [[nodiscard]] static CSymbolMgr* ApplicationSymbols();

  CSvgEditorManager(fw::ui::Window& frame, ClientSource client,
                    SymbolSource symbols = ApplicationSymbols);
  ~CSvgEditorManager() override;
  CSvgEditorManager(const CSvgEditorManager&) = delete;
  CSvgEditorManager& operator=(const CSvgEditorManager&) = delete;

  // ---- CFrameSvgEditors ----
  // Cases (type 7) and diagram templates (type 8) only: attachments and evidence, settings and
  // favourites once, the views made to match the diagrams, and the next page started when views
  // were made.
  void Refresh(CDravelinDoc* doc) override;
  [[nodiscard]] bool HasEditors() const override { return !editors_.empty(); }
  [[nodiscard]] CFrameSvgEditor* GetEditor(std::int32_t drawingId) const override;
  void SetCurrent(std::int32_t drawingId) override { activeDrawingId_ = drawingId; }
  [[nodiscard]] std::int32_t CurrentId() const override { return activeDrawingId_; }
  void CloseEditor(std::int32_t drawingId) override;
  void CloseAllEditors() override;
  void ClearCachedTexts() override;
  [[nodiscard]] bool StoreAllDiagrams(std::wstring& failed) override;
  [[nodiscard]] std::wstring GetEditorOptionsJson(std::int32_t drawingId) const override;
  // The favourites dictionary's paths as the pages' favourites text; true when it changed.
  bool UpdateFavoritesJson() override;
  bool UpdateSettingsJson() override;
  [[nodiscard]] const std::wstring& FavoritesJson() const override { return favoritesJson_; }
  [[nodiscard]] const std::wstring& SettingsJson() const override { return settingsJson_; }
  void RefreshAttachments() override;
  void RefreshEvidence() override;
  void LayoutEditors(int x, int y, int width, int height) override;
  void ForEachEditor(const std::function<void(CFrameSvgEditor&)>& visit) const override;

  // ---- The views' calls ----
  // The page is ready and its diagram loaded: attachments and evidence to it, the diagram
  // views that show it marked, and the next page started.
  void OnEditorLoaded(std::int32_t drawingId);
  // The page is ready: favourites, settings and the case location to it.
  void SendEditorSettings(std::int32_t drawingId);
  // True when the drawing has a view whose page is ready.
  [[nodiscard]] bool IsEditorReady(std::int32_t drawingId) const;
  // Starts the not-started view with the lowest window id.
  void StartNextEditor();
  // Makes the views equal to the SVG drawings the forms show; the count of views asked for.
  int SyncEditors();
  [[nodiscard]] std::int32_t ActiveDrawingId() const { return activeDrawingId_; }
  [[nodiscard]] CSvgEditorHostView* View(std::int32_t drawingId) const;
  // The document the views show; null when none.
  [[nodiscard]] CDravelinDoc* Document() const { return doc_; }
  // The symbol library of the favourites; null when there is none.
  [[nodiscard]] CSymbolMgr* Symbols() const { return symbols_ ? symbols_() : nullptr; }
  // Calls visit for every ready view in ascending drawing-id order, over a snapshot.
  void ForEachReadyView(const std::function<void(std::int32_t, CSvgEditorHostView&)>& visit);

  // The case location text of latitude or longitude as a number: empty gives 0, a text that is
  // not a whole number gives nothing.
  [[nodiscard]] static std::optional<double> LocationNumber(const std::wstring& text);

 private:
  CSvgEditorHostView* CreateEditor(std::int32_t drawingId);
  void CloseNow(std::int32_t drawingId);
  void RunDeferredCloses();
  bool UpdateAttachmentsJson(CDravelinDoc& doc);
  bool UpdateEvidenceJson(CDravelinDoc& doc);
  void MarkDependentViews(std::int32_t drawingId);
  // A free window id of the range; 0 when all are taken.
  [[nodiscard]] unsigned FreePaneId() const;

  fw::ui::Window& frame_;
  ClientSource client_;
  SymbolSource symbols_;
  CDravelinDoc* doc_ = nullptr;
  std::map<std::int32_t, std::unique_ptr<CSvgEditorHostView>> editors_;
  std::int32_t activeDrawingId_ = 0;
  std::wstring attachmentsJson_;
  std::wstring evidenceJson_;
  std::wstring settingsJson_;
  std::wstring favoritesJson_;
  int loopDepth_ = 0;
  std::vector<std::int32_t> deferredCloses_;
  bool deferredCloseAll_ = false;
};

}  // namespace svg
