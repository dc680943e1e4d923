// What an editor view of a case frame is to the frame: a hidden child window of the frame's
// client area that the editor switch shows, with the questions the frame asks of the editor it
// shows; and what a view may ask of its frame (CaseViewFrame). The frame's views derive from
// CFrameView; the case views' base (CDravelinViewCommon) is one.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SPoint.h"
#include "fw/ui/Window.h"

class CDravelinDoc;
class kDrawing;
class kEventContext;
namespace print {
class PrintJobView;
}  // namespace print

// The state of the legacy drawing editor on one drawing, kept by the frame per drawing id while
// the frame lives.
struct kSceneEditSettings {
  std::int32_t m_nSceneId = 0;
  std::int32_t m_nLayerId = 0;
  double m_dZoom = 1.0;
  SPoint m_ptCenter;
};

// An editor view in the frame's client area, hidden until the editor switch shows it.
class CFrameView : public fw::ui::Window {
 public:
  // A hidden child of the frame with the pane id; name is the view's class name in log lines.
  CFrameView(fw::ui::Window& frame, unsigned paneId, std::wstring name);
  // 1746: let go of what the view shows.
  static constexpr unsigned kMsgReleaseContent = 1746;
  ~CFrameView() override;

  [[nodiscard]] unsigned PaneId() const { return paneId_; }
  [[nodiscard]] const std::wstring& Name() const { return name_; }
  // The frame's cell holding its current document; the view reads it on every use.
  void SetDocumentCell(CDravelinDoc* const* cell) { cell_ = cell; }
  [[nodiscard]] CDravelinDoc* Document() const { return cell_ != nullptr ? *cell_ : nullptr; }
  [[nodiscard]] CDravelinDoc* const* DocumentCell() const { return cell_; }

  // The editor switch showed the view.
  virtual void OnShown() {}
  // The editor switch hid the view.
  virtual void OnHidden() {}
  // 1746: lets go of what it shows before another editor takes the client area.
  virtual void ReleaseContent() {}
  // The document's update of its views; hint is the editor kind that was shown before.
  virtual void OnUpdate(int /*hint*/) {}
  // 32765: stores what it edits; true when that failed.
  virtual bool StoreFailed() { return false; }
  // The window inside the view that takes the keyboard focus; null when it has none.
  virtual fw::ui::Window* EditorWindow() { return nullptr; }
  // A print preview is shown in place of the view.
  [[nodiscard]] virtual bool IsPrintPreview() const { return false; }
  // The view's printing as the framework's print runs and previews call it; null for a view
  // that does not print.
  virtual print::PrintJobView* PrintJobView() { return nullptr; }

  // ---- Legacy drawing editor ----
  // The drawing shown; null when none.
  virtual kDrawing* ActiveDrawing() { return nullptr; }
  // The editor's state on the drawing when it shows that drawing; false otherwise.
  virtual bool SceneEditState(std::int32_t /*drawingId*/, kSceneEditSettings& /*out*/) {
    return false;
  }
  // The frame's symbol bar and the view's symbol dialog, shown only with this editor.
  virtual void SetSymbolBar(fw::ui::Window* /*bar*/) {}
  virtual void ShowSideWindows(bool /*show*/) {}
  // 1854: the symbol bar's layer tab chose the layer of the index.
  virtual void SelectLayerTab(int /*index*/) {}

  // ---- Attachment view ----
  // Shows the attachment whose workbook Guid is the id.
  virtual void ShowAttachment(const std::wstring& /*id*/) {}
  // The Guid of the attachment shown; empty when none.
  [[nodiscard]] virtual std::wstring ShownAttachment() const { return {}; }
  // What the attachment shown is (1 an image); 0 when it shows none.
  [[nodiscard]] virtual int MediaKind() const { return 0; }
  // The drawing of the attachment shown; null when none.
  virtual kDrawing* PictureDrawing() { return nullptr; }
  // The name of the picture the view shows.
  virtual void SetPictureName(const std::wstring& /*name*/) {}

  // ---- Form entry view ----
  // The form window, which takes 1835 when the focus passes to the next form.
  virtual fw::ui::Window* FormWindow() { return nullptr; }
  // The tooltip of the form item that has the focus in the form (found by its id path); false
  // when the focus is on no form item.
  virtual bool FocusedItemToolTip(std::wstring& /*tip*/) { return false; }
  // The form window's event context while it shows a form; null otherwise.
  virtual kEventContext* FormContext() { return nullptr; }

 private:
  unsigned paneId_;
  std::wstring name_;
  CDravelinDoc* const* cell_ = nullptr;
};

// What a case view asks of the frame that holds it.
class CaseViewFrame {
 public:
  virtual ~CaseViewFrame();
  // The editor kind shown (4 the legacy drawing editor) and the object it shows: the id text
  // (a drawing's shape id) and name.
  [[nodiscard]] virtual int ActiveEditorKind() const = 0;
  [[nodiscard]] virtual const std::wstring& ActiveObjectId() const = 0;
  [[nodiscard]] virtual const std::wstring& ActiveObjectName() const = 0;
  // Rich-text view: the parent id of the object shown (the form of the item); empty when none.
  [[nodiscard]] virtual const std::wstring& ActiveParentId() const;
  // Rich-text view: the caption of the entry chosen in the ribbon's font face box (40608) and
  // the points of the entry chosen in its font size box (40609); empty and 0 when the ribbon
  // holds no such box or nothing is chosen in it.
  [[nodiscard]] virtual std::wstring RibbonFontFace() const { return {}; }
  [[nodiscard]] virtual int RibbonFontPoints() const { return 0; }
  // The editor state kept for the drawing id; false when none is kept.
  virtual bool FindSceneEditSettings(std::int32_t drawingId, kSceneEditSettings& out) const = 0;
  // The frame's window (the target of the frame's private messages).
  virtual fw::ui::Window& FrameWindow() = 0;
  // The view the frame shows; null when none.
  [[nodiscard]] virtual CFrameView* ActiveView() const = 0;
  // Set while a validation finding switches the form shown.
  [[nodiscard]] virtual bool ValidationNavigation() const = 0;
  virtual void SetValidationNavigation(bool on) = 0;
  // The frame's editor switch to the object (id text and name) in the editor of the kind.
  virtual void ShowEditor(int kind, const std::wstring& id, const std::wstring& name) = 0;
  // The frame's properties bar serves the picture of the attachment (by its id) shown in the
  // image window; a frame without the bar does nothing.
  virtual void ServeAttachmentInPropertiesBar(CDravelinDoc* /*document*/,
                                              const std::wstring& /*attachmentId*/,
                                              fw::ui::Window& /*imageWindow*/) {}
};
