// The form entry window: one form page of a case (or of an attachment's workbook) shown on the
// drawing surface window, zoomed to the width remembered for the formset, scrolled, with the
// focus moved between its items by mouse, Tab and arrow keys and an in-place editor opened over
// the focused item. The window owns the editors its form's items make and the controls they
// share (the edit, the check box, the frame button and the month calendar); editors and
// controls talk back by posting the window's private messages (fw/ui/WindowMessages.h).
//
// Coordinates: editor and page rectangles are logical units with y growing upward; device
// rectangles are client pixels with y growing downward.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/DrawingIntWnd.h"
#include "forms/FeItem.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/ScrollBar.h"
#include "model/geom/LRect.h"
#include "model/shape/RowKey.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class CDravelinDoc;
class kWrkBk;
class kFormCtrlEdit;
class kFormCtrlCheckbox;
class kFormCtrlTranspBtn;
class kFormCtrlMonthCal;
class kLayer;
class kShape;
class fiFormRow;
class GpsCaptureLink;

// Symbols dragged from the symbol library onto the form page. The drag record's texts are taken
// when the drag enters; each move sends the page's drawing a drag-over event whose result shape
// is shown as a magenta XOR preview, and the drop sends one drop event through the drawing's
// undoable path, where the active layer decides what the symbol becomes. A case that is
// read-only, a drag without the symbol-drag format and a record that does not read are refused.
class kFormWndDropTarget : public fw::ui::DropTarget {
 public:
  // The record's texts the target keeps: command, sub-command and drag cursor upper-cased.
  enum Text { kCmd = 0, kSubCmd, kDragCursor, kS1, kS2, kTextCount };

  kFormWndDropTarget();
  ~kFormWndDropTarget() override;
  kFormWndDropTarget(const kFormWndDropTarget&) = delete;
  kFormWndDropTarget& operator=(const kFormWndDropTarget&) = delete;

  fw::ui::DropEffect OnDragEnter(const fw::ui::DataObject& data, unsigned keyState,
                                 fw::Point point) override;
  fw::ui::DropEffect OnDragOver(const fw::ui::DataObject& data, unsigned keyState,
                                fw::Point point) override;
  void OnDragLeave() override;
  bool OnDrop(const fw::ui::DataObject& data, fw::ui::DropEffect effect, fw::Point point) override;

  // Deletes the preview (without drawing it) and forgets the position and the texts.
  void Reset();

  // What a drag holds, for tests.
  [[nodiscard]] const std::wstring& TextAt(Text index) const { return texts_[index]; }
  [[nodiscard]] const kShape* PreviewShape() const { return preview_.get(); }

  class kWndFormEntry* owner = nullptr;

 private:
  // Draws the preview once more with the highlight, so that it disappears, and deletes it.
  void RemovePreview();

  std::wstring texts_[kTextCount];
  std::optional<fw::Point> lastPoint_;
  std::unique_ptr<kShape> preview_;
};

class kWndFormEntry : public kDrawingIntWnd, public feHost {
 public:
  // Child ids of the shared controls.
  static constexpr unsigned kCheckboxId = ids::controls::kCheckbox;
  static constexpr unsigned kMonthCalId = ids::controls::kMonthCal;
  static constexpr unsigned kTranspBtnId = ids::controls::kTranspBtn;
  static constexpr unsigned kEditId = ids::controls::kEdit;
  // The first child id of editors' own controls.
  static constexpr int kFirstControlId = ids::controls::kFirstFormControl;
  // Zoom commands beyond the base's.
  static constexpr unsigned kCmdZoomThreeQuarters = ids::commands::kZoomThreeQuarters;
  static constexpr unsigned kCmdZoomHalf = ids::commands::kZoomHalf;
  // The clipboard commands.
  static constexpr unsigned kCmdCut = ids::commands::kCut;
  static constexpr unsigned kCmdCopy = ids::commands::kCopy;
  static constexpr unsigned kCmdPaste = ids::commands::kPaste;
  // Edit style bits the shared edit is made with.
  static constexpr std::uint32_t kEditCentre = 0x1;
  static constexpr std::uint32_t kEditRight = 0x2;
  static constexpr std::uint32_t kEditMultiline = 0x4;
  static constexpr std::uint32_t kEditUpperCase = 0x8;
  static constexpr std::uint32_t kEditLowerCase = 0x10;

  explicit kWndFormEntry(fw::ui::Window* parent);
  ~kWndFormEntry() override;

  // Shows the form page (Algorithms of the attach): 0 when the form was not found, else the
  // drop target's registration result (1).
  int AttachForm(CDravelinDoc* document, const std::wstring& attachmentGuid, int formId,
                 bool autoScroll, void* documentCell);
  void DetachForm();
  void CreateEditors();
  void CloseActiveEditor();
  void DeleteEditors();
  void RepositionEditors();
  // The shared edit for the style bits, re-made when its alignment, lines or case differ.
  kFormCtrlEdit* EnsureEditControl(std::uint32_t styleBits);
  // The workbook in use; null unless the drawing context has a device and document, attachment
  // collection and workbook are bound.
  kWrkBk* Qry_Workbook();
  bool Qry_FocusedItemPath(int& formId, std::vector<std::uint32_t>& path) const;
  void UpdateScrollBars() override;
  // Scrolls by device pixels (positive moves the picture right and down).
  void ScrollBy(int dx, int dy);
  void StoreZoomCommand(unsigned commandId);
  // The bars the window's scroll range goes to (the host's; null for an axis without one).
  void SetScrollBars(fw::ui::ScrollBar* horizontal, fw::ui::ScrollBar* vertical);
  // A wheel over another window is sent there and swallowed (true); false for everything else.
  bool PreTranslateMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Where the window posts "to the parent frame": the nearest frame above it, else its top-level
  // window; and "to the main frame": the application's main window, else the same.
  [[nodiscard]] fw::ui::Window* ParentFrame() const;
  [[nodiscard]] fw::ui::Window* MainFrame() const;
  // Index of the first editable editor from start in the direction; -1 for none.
  [[nodiscard]] int FindFocusableEditor(int start, bool forward) const;
  void RiraFocusFrame(fw::DeviceContext& dc);
  void InvalidateFocusFrame();

  // ---- Row commands (WndFormEntryRows.cpp, WndFormEntryRemember.cpp) ----
  // Band rows: 40113 insert at bottom, 40117 the same keeping the focus (from 1794).
  static constexpr unsigned kCmdBandInsertAtBottom = ids::commands::kRowInsertAtBottom;
  static constexpr unsigned kCmdBandInsertAtBottomKeepFocus =
      ids::commands::kRowInsertAtBottomKeepFocusBand;
  // Keyed rows: 40508 insert at bottom keeping the focus row (from 1795), 40509 the row button.
  static constexpr unsigned kCmdRowInsertAtBottomKeepFocus =
      ids::commands::kRowInsertAtBottomKeepFocus;
  static constexpr unsigned kCmdRowButton = ids::commands::kFormRowToggleExpanded;
  // At most this many editors that own a window; rows that would add more are refused.
  static constexpr int kMaxWindowedEditors = 255;

  // The editor the row and menu commands run for; set by the item menu (and tests).
  void SetMenuTargetIndex(int index) { menuTarget_ = index; }
  // 40109-40149 on the menu target's item, then the focus on the moved, new or old field.
  void OnRowCommand(unsigned commandId);
  // 40500-40511 on the menu target's item (a row button's target row), with the delete
  // question, the windowed-editor limit and the focus on the row RowKeyAfterCommand names.
  void OnRowKeyCommand(unsigned commandId);
  std::intptr_t OnAddRowForItem(std::intptr_t itemId);
  std::intptr_t OnInsertRowForRow(std::uintptr_t rowKind, std::intptr_t rowId);
  std::intptr_t OnFormRowButton(std::uintptr_t index);
  std::intptr_t OnRowInsertAtBottom(std::uintptr_t index);
  std::intptr_t OnRowClone(std::uintptr_t index);
  std::intptr_t OnRowDelete(std::uintptr_t index);
  std::intptr_t OnRememberRows(std::uintptr_t index);
  std::intptr_t OnLoadRememberedRows(std::uintptr_t index);
  std::intptr_t OnRowRemember(std::uintptr_t index);
  std::intptr_t OnRowRestore(std::uintptr_t index);
  // Stores (store) or restores the row the button's BtnRowTag names, after its question.
  void RememberRowContent(int index, bool store);
  // The key of the row that takes the focus after the row-key command on the row: its key with
  // the last index moved as the command moves the row among the occurrences of its definition
  // under its parent; empty for none (also for moving the first occurrence up or the last one
  // down). The second form takes the last index of the first occurrence and their count.
  [[nodiscard]] static CRowKey RowKeyAfterCommand(const kShape& row, const kLayer& layer,
                                                  unsigned commandId);
  [[nodiscard]] static CRowKey RowKeyAfterCommand(const CRowKey& key, std::int32_t first,
                                                  int siblings, unsigned commandId);
  // The editors that keep a window of their own (feItem::OwnsWindow).
  [[nodiscard]] int CountWindowedEditors() const;
  // 1794 and 1795 of a row recalculation are posted to the window and noted, so that the next
  // editor's move (1753) can take them out of the queue and run them first.
  void PostFormMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  // The text goes to ParentFrame() as a heap wide string that the frame deletes.
  void PostTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text) override;

  // ---- feHost ----
  [[nodiscard]] kDrawing* Qry_FormDrawing() const override { return m_pDrawing; }

  // ---- What editors and hosts read ----
  [[nodiscard]] CDravelinDoc* Document() const { return document_; }
  [[nodiscard]] const std::wstring& AttachmentGuid() const { return attachmentGuid_; }
  [[nodiscard]] int FormId() const { return formId_; }
  [[nodiscard]] bool AutoScroll() const { return autoScroll_ != 0; }
  [[nodiscard]] int FocusedIndex() const { return focused_; }
  [[nodiscard]] int MenuTargetIndex() const { return menuTarget_; }
  [[nodiscard]] const std::vector<std::unique_ptr<feItem>>& Editors() const { return editors_; }
  [[nodiscard]] feItem* EditorAt(int index) const;
  [[nodiscard]] const LRect& PageRect() const { return page_; }
  // The page rectangle after the form was rebuilt.
  void SetPageRect(const LRect& rect) { page_ = rect; }
  // The next free child id for an editor's own control; counts up from 1100.
  int TakeControlId() { return nextControlId_++; }
  [[nodiscard]] int NextControlId() const { return nextControlId_; }
  [[nodiscard]] kFormCtrlEdit* EditControl() const { return edit_.get(); }
  [[nodiscard]] kFormCtrlCheckbox* CheckBox() const { return checkbox_.get(); }
  [[nodiscard]] kFormCtrlTranspBtn* TranspBtn() const { return transpBtn_.get(); }
  [[nodiscard]] kFormCtrlMonthCal* MonthCal() const { return monthCal_.get(); }
  [[nodiscard]] const kFormWndDropTarget& DropTarget() const { return dropTarget_; }
  // The page rectangle in device pixels.
  [[nodiscard]] fw::Rect PageDeviceRect() const;
  // A logical rectangle (y up) in device pixels and back.
  [[nodiscard]] fw::Rect ToDeviceRect(const LRect& rect) const;

  // Handlers of the window's messages, public for hosts that call them directly.
  // Opens editor index now; the click block (an owned fw::Point) is taken over.
  std::intptr_t OnActivateEditor(std::uintptr_t index, std::intptr_t click);
  std::intptr_t OnDeactivateEditor(std::uintptr_t index);
  std::intptr_t OnNextEditor(std::uintptr_t index);
  std::intptr_t OnPrevEditor(std::uintptr_t index);
  std::intptr_t OnNextRowItem(std::uintptr_t index);
  std::intptr_t OnPrevRowItem(std::uintptr_t index);
  std::intptr_t OnRedrawFocusFrame();
  std::intptr_t OnTestData(std::intptr_t number);
  // Commands 40049, 57603 and 57604: an open editor's value is posted as final first, then the
  // command goes on to the parent's route.
  void OnCmdMsg(unsigned commandId);
  // 33009 and 36000-36249: a command event to the drawing.
  void OnEditorCommand(unsigned commandId);

  // ---- GPS capture (WndFormEntryGps.cpp) ----
  // 1787: a capture worker for the button at the index, with the ports of the settings.
  std::intptr_t OnCaptureGps(std::uintptr_t index);
  // 1808: the request the worker posted (one this window's link does not hold is ignored); the
  // port a scan found is stored, a failure is shown and leaves the targets alone, a position
  // goes into the button's MGRS, latitude and longitude items.
  std::intptr_t OnGpsResult(std::intptr_t request);

  // ---- Button actions (WndFormEntryButtons.cpp) ----
  // Custom image commands: 36251 browse for the image, 36252 delete it (36250-36259 routed).
  static constexpr unsigned kCmdCustomImageFirst = ids::commands::kCustomImageFirst;
  static constexpr unsigned kCmdCustomImageBrowse = ids::commands::kCustomImageBrowse;
  static constexpr unsigned kCmdCustomImageDelete = ids::commands::kCustomImageDelete;
  static constexpr unsigned kCmdCustomImageLast = ids::commands::kCustomImageLast;
  // Each takes the button editor's index; an invalid one does nothing.
  // 1789: "REMEMBERSAVE" with the page's name in the formset, then the saved message.
  std::intptr_t OnInsertForm(std::uintptr_t index);
  std::intptr_t OnRememberSave(std::uintptr_t index);
  // 1790: after its question, "FORGETME" with the page's name in the formset.
  std::intptr_t OnForgetMe(std::uintptr_t index);
  // 1793: the item's (or its target row's) menu at the cursor; its commands come back here.
  std::intptr_t OnItemMenu(std::uintptr_t index);
  // 1796: the command line the named item holds, started without a shell.
  std::intptr_t OnShellExecute(std::uintptr_t index);
  // 1797: the browse and delete menu when the tag has an image, else the browse at once.
  std::intptr_t OnCustomImageButton(std::uintptr_t index);
  void OnCustomImageCommand(unsigned commandId);
  // 1798: the source item's content inserted into the destination item.
  std::intptr_t OnInsertText(std::uintptr_t index);
  // 1807: the item's script event 5 (click).
  std::intptr_t OnItemScriptEvent(std::uintptr_t index);
  // The argument vector a command line starts as: the program and its parameters after the
  // program folder and application-data aliases are replaced; empty for an empty line.
  [[nodiscard]] static std::vector<std::wstring> CommandLineArguments(const std::wstring& line);

  // ---- drop target (FormWndDropTarget.cpp) ----
  // Draws the shape on the window's image with the magenta XOR highlight (a second call removes
  // it); nothing without a drawing or for a shape that is not a figure wrapper.
  void DrawDropHighlight(kShape& shape);

 protected:
  [[nodiscard]] std::uint32_t FormEntryFlag() const override { return 1; }
  void PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) override;
  [[nodiscard]] fw::ui::ScrollBar* GetScrollBarCtrl(bool vertical) const override {
    return vertical ? vBar_ : hBar_;
  }

  // ---- Date and time buttons (WndFormEntryDates.cpp) ----
 public:
  // 1784: the shared month calendar opened for the button editor at the point of lParam (its
  // right and bottom edges, signed 16-bit words).
  std::intptr_t OnShowCalendar(std::uintptr_t index, std::intptr_t lParam);
  // The calendar's selection (kNotify from kMonthCalId with kMcnSelect): the chosen day at
  // 00:00 local time written into the button's date targets; the calendar is then hidden.
  std::intptr_t OnDateSelected();
  // 1785: the current local time into the button's BtnDestTime target.
  std::intptr_t OnStampTime(std::uintptr_t index);
  // 1786: dialog 2442 from the full-date target's date (else the last one chosen, else the
  // default item's), and on OK the chosen date written into the targets (in a case also kept
  // on the button).
  std::intptr_t OnPickDateTime(std::uintptr_t index);

 private:
  void InstallDateHandlers();

 private:
  void InstallHandlers();
  void InstallFocusHandlers();
  void InstallScrollHandlers();
  void HideSharedControls();
  std::intptr_t OnMouse(unsigned message, std::uintptr_t keyState, std::intptr_t point);
  std::intptr_t OnKeyDown(std::uintptr_t key);
  std::intptr_t OnFormScroll(bool vertical, unsigned code);
  std::intptr_t OnWheel(std::uintptr_t wParam, std::intptr_t lParam);
  void OnFormSize(unsigned sizeType);
  void RunZoomCommand(unsigned commandId);
  void LeaveForm(bool forward, std::intptr_t lParam = 0);
  void ClearBinding();
  void ResetScrollBars();
  [[nodiscard]] int ReadZoomCommand(const std::wstring& master) const;
  [[nodiscard]] static bool BufferedPainting();
  void PaintBuffered(fw::DeviceContext& dc, const fw::Rect& part);
  void SendClipboard(unsigned message);
  void UpdateClipboard(unsigned id, fw::ui::CommandState& state) const;
  // The editor under the logical point (first in list order), -1 for none.
  [[nodiscard]] int HitEditor(const SPoint& at) const;
  void MouseEvent(int kind, std::uintptr_t keyState, const SPoint& at);
  // The menu the drawing left in the event context, tracked at its point for the main frame.
  void ShowContextMenu();
  // Posts 1751 for the editor with the click block (client pixels) or none.
  void PostActivate(int index, std::unique_ptr<fw::Point> click);
  // 1751 as it arrives: held until the requests queued with it are in.
  std::intptr_t QueueActivation(std::uintptr_t index, std::intptr_t click);
  std::intptr_t Activate(std::uintptr_t index, std::unique_ptr<fw::Point> click);
  // Carries out the held 1751 request, if any.
  void FlushActivation();
  // Forgets the held 1751 request and removes the queued ones.
  void DropQueuedActivations();

  void InstallRowHandlers();
  void InstallGpsHandlers();
  // The window goes: captures still running free their requests.
  void CloseGpsCaptures();
  void InstallButtonHandlers();
  // Runs 1794 and 1795 that PostFormMessage queued, as 1753 asks: the last of each, 1794
  // first; answers the 1795's row kind, or -1 when only a 1794 or nothing was queued, and
  // whether anything ran.
  bool RunQueuedRowMessages(std::uintptr_t& rowKind);
  // The rebuild sequence round a change of the form: editors closed and deleted, the change,
  // repaint, page rectangle, the shrink refit (when asked), scroll bars and new editors.
  void RebuildAround(const std::function<void()>& change, bool refit);
  // "FORMROW" with the command to the shape at the path, as one undoable action.
  void SendRowCommand(const std::vector<std::uint32_t>& path, unsigned commandId);
  // After the page shrank from before: the page's width fitted again when the window shows
  // space below its bottom.
  void ShrinkRefit(const LRect& before);
  // Marks the row highlighted, asks (a Yes/No box with a question icon: ask answers the box's
  // result) and clears the mark; true for Yes.
  bool AskAboutRow(fiFormRow& row, const std::function<int(unsigned flags)>& ask);
  void InvalidateRow(const kShape& row);
  // The first editor of the item id, -1 for none.
  [[nodiscard]] int EditorOfItem(std::uint32_t itemId) const;
  // The program's message box (the application's when it runs).
  static int MessageText(const std::wstring& text, unsigned flags);
  static int PromptId(unsigned id, unsigned flags);

  CDravelinDoc* document_ = nullptr;
  std::wstring attachmentGuid_;
  int formId_ = 0;
  kFormWndDropTarget dropTarget_;
  int autoScroll_ = 1;
  int focused_ = -1;
  int menuTarget_ = -1;
  std::vector<std::unique_ptr<feItem>> editors_;
  int nextControlId_ = kFirstControlId;
  std::unique_ptr<kFormCtrlEdit> edit_;
  std::unique_ptr<kFormCtrlCheckbox> checkbox_;
  std::unique_ptr<kFormCtrlTranspBtn> transpBtn_;
  std::unique_ptr<kFormCtrlMonthCal> monthCal_;
  LRect page_;
  fw::ImageBuffer backBuffer_;
  std::uint32_t editStyle_ = 0;
  // The newest 1751 request not yet carried out.
  std::uintptr_t pendingIndex_ = 0;
  std::unique_ptr<fw::Point> pendingClick_;
  bool pendingActivation_ = false;
  bool activationQueued_ = false;
  // A row message posted through PostFormMessage and not yet delivered: how many, and the
  // parameters of the last.
  struct QueuedRowMessage {
    int count = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
  };
  QueuedRowMessage queuedAddRow_;
  QueuedRowMessage queuedInsertRow_;
  fw::ui::ScrollBar* hBar_ = nullptr;
  fw::ui::ScrollBar* vBar_ = nullptr;
  // Shared with the running GPS captures.
  std::shared_ptr<GpsCaptureLink> gpsLink_;
};
