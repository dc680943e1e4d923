// The docked bar along the bottom of the case window in which the selection's attributes are
// edited. It serves one drawing of a document through one editor window, owns at most one
// panel (the property bar, or nothing for shapes that edit nothing here), rebuilds it when the
// active layer's selection changes, on 1736 and on resize, forwards the idle refresh to it,
// and shows a status line while there is no panel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/Window.h"
#include "model/cmd/MultShapePath.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CDravelinDoc;
class CLinkBtn;
class kDrawing;
class kEventContext;
class kStatic;

class CPropertiesBar : public fw::ui::Window {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kPropertiesBar;
  static constexpr unsigned kStatusId = ids::controls::kPropertiesBarStatus;
  static constexpr unsigned kUpdateLinkId = ids::controls::kUpdateLink;
  // Panel template ids: the property bar, the three fixed panels, none.
  static constexpr unsigned kPanelPropertyBar = 1163;
  static constexpr unsigned kPanelIntersection = 1153;
  static constexpr unsigned kPanelCurbReturn = 1156;
  static constexpr unsigned kPanelParkingRow = 1159;
  static constexpr std::int32_t kNoDrawing = 0x7FFFFFFF;

  explicit CPropertiesBar(fw::ui::Window* parent);
  ~CPropertiesBar() override;

  // Serves the drawing of the document through the editor window (its context); the panel
  // goes.
  void SetContext(CDravelinDoc* document, std::int32_t drawingId, kEventContext* context,
                  fw::ui::Window* editorWindow);
  // Serves an attachment's picture: the first drawing of the document's attachment named by its
  // id (the bar's alternative mode), through the image window (its context); the panel goes.
  void SetAttachmentContext(CDravelinDoc* document, const std::wstring& attachmentId,
                            kEventContext* context, fw::ui::Window* editorWindow);
  [[nodiscard]] bool AlternativeMode() const { return alternative_; }
  [[nodiscard]] kDrawing* Qry_Drawing() const;
  // The idle refresh: the selection, then the panel's 1725 or the status line.
  void Refresh();
  // Rebuilds the panel when the active layer's selection differs from the one it was built for.
  void SyncSelection();
  void CreateEngine();
  void CreateFixedPanel(unsigned dialogId, const kMultShapePath::Path& firstPath);
  void DestroyPanel();

  [[nodiscard]] fw::ui::Window* Panel() const { return panel_.get(); }
  [[nodiscard]] unsigned PanelId() const { return panelId_; }
  [[nodiscard]] const kMultShapePath& Selection() const { return selection_; }
  // The template's height in pixels.
  [[nodiscard]] int BarHeight() const;
  [[nodiscard]] std::wstring StatusText() const;
  [[nodiscard]] bool StatusShown() const;
  [[nodiscard]] bool UpdateLinkShown() const;
  // The application's update-available value (kept past every bar); the link shows while it is
  // not 0.
  static std::intptr_t& UpdateAvailable();
  // How many panels were built so far (a test sees a rebuild).
  [[nodiscard]] int PanelsBuilt() const { return panelsBuilt_; }

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void Layout(int width, int height);
  void PaintTopLine();

  CDravelinDoc* document_ = nullptr;
  std::int32_t drawingId_ = kNoDrawing;
  // The alternative mode: the drawing is found by the attachment's id instead of its own.
  bool alternative_ = false;
  std::wstring attachmentId_;
  kEventContext* context_ = nullptr;
  fw::ui::Window* editorWindow_ = nullptr;
  kMultShapePath selection_;
  std::unique_ptr<fw::ui::Window> panel_;
  // Panels taken down while one of their own handlers may still run (a command of the panel
  // that changed the selection): deleted from the event loop.
  std::vector<std::unique_ptr<fw::ui::Window>> retired_;
  unsigned panelId_ = 0;
  kMultShapePath::Path panelPath_;
  std::unique_ptr<kStatic> status_;
  std::unique_ptr<CLinkBtn> updateLink_;
  int panelsBuilt_ = 0;
};
