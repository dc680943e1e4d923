// The rich-text form view: the case view that edits the formatted text of one rich-text form item
// over the whole view area with a rich-text edit control, and shows the script log appended to
// it. The frame creates it as the view of editor kind 32 and activates it with the item's id as
// its object id and the form's id as its parent id.
//
// The view loads the item's text each time the frame makes it the active view, and writes the
// text back into the item as one undoable "SETTEXT" of the form before anything reads the
// document: when the frame switches away, when the item is released (1746), before printing,
// preview, PDF, slide-deck export, saving and mailing, and on request (1836).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/DravelinViewCommon.h"
#include "formviews/FormRichEditCtrl.h"
#include "fw/ui/CommandState.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class kDrawing;

class CFormRichEditView : public CDravelinViewCommon {
 public:
  static constexpr int kEditorKind = 32;
  // The text control is the view's first pane; the view is the frame's next one.
  static constexpr unsigned kControlId = ids::controls::kPaneFirst;
  static constexpr unsigned kPaneId = ids::controls::kPaneFirst + 1;
  // Messages.
  static constexpr unsigned kMsgStoreText = 1836;
  // The ribbon's font face and size boxes.
  static constexpr unsigned kCmdFontFace = ids::commands::kRichTextFontFace;
  static constexpr unsigned kCmdFontSize = ids::commands::kRichTextFontSize;
  // wParam the level, lParam a const std::wstring* (the line).
  static constexpr unsigned kMsgAppendLog = 1882;
  // Format-bar notifications (lParam a FormatBarFormat*).
  static constexpr unsigned kNotifyGetFormat = 4097;
  static constexpr unsigned kNotifySetFormat = 4096;
  // What the format bar exchanges.
  struct FormatBarFormat {
    static constexpr unsigned kMaskSize = 0x80000000u;
    static constexpr unsigned kMaskFace = 0x20000000u;
    static constexpr unsigned kMaskCharSet = 0x08000000u;
    unsigned mask = 0;
    std::wstring face;  // at most 32 characters
    int height = 0;     // twips
  };

  CFormRichEditView(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId);
  ~CFormRichEditView() override;

  // ---- The frame's view ----
  // The previous editor kind: the frame's item when this is the frame's active view, else a
  // store when the rich-text view was the one before.
  void OnUpdate(int hint) override;
  void ReleaseContent() override { OnRelease(); }
  void OnShown() override;
  void OnHidden() override;
  fw::ui::Window* EditorWindow() override { return &ctrl_; }
  void OnFilePrint() override;
  void OnFilePrintPreview() override;
  void OnFilePdfCreate() override;
  void OnFilePresentationCreate() override;
  bool OnPreparePrinting(print::PrintInfo& info) override;

  // ---- Its own ----
  // Loads the item of the frame's object id on the form of its parent id; a missing form, layer
  // or item loads nothing and leaves the control empty.
  void LoadItem(std::int32_t formId, std::int32_t itemId);
  // Writes the control's RTF into the item as one undoable step of the form; nothing without a
  // loaded item's form.
  void StoreText();
  // 1746: stores, then forgets the item and empties the control.
  void OnRelease();
  // 1882: the line replaces the selection (no undo step); the format typed next is Arial 9
  // points, red below level 10 and black from 10 on.
  void AppendLog(int level, const std::wstring& line);
  // On activation and deactivation: the selection's face becomes Arial, and its size 12 points
  // unless the document is a script log (formset master file "scriptlog" with any extension,
  // in any case).
  void ApplyActivationFormat();
  // 40608 and 40609: the face, or the points, chosen in the frame's ribbon box becomes the
  // selection's (the insertion point's); nothing when the box has nothing chosen.
  void OnRibbonFontFace();
  void OnRibbonFontSize();
  // 4097 and 4096.
  int OnFormatBar(unsigned notification, FormatBarFormat& format);
  // The command's state as the view's update handlers give it.
  void UpdateCommand(unsigned id, fw::ui::CommandState& state) const;

  [[nodiscard]] CFormRichEditCtrl& Control() { return ctrl_; }
  [[nodiscard]] std::int32_t FormId() const { return formId_; }
  [[nodiscard]] std::int32_t ItemId() const { return itemId_; }
  [[nodiscard]] const std::vector<std::int32_t>& IdPath() const { return idPath_; }

 private:
  [[nodiscard]] kDrawing* FindForm() const;
  [[nodiscard]] bool IsScriptLog() const;

  CFormRichEditCtrl ctrl_;
  std::int32_t formId_ = 0;
  std::int32_t itemId_ = 0;
  std::vector<std::int32_t> idPath_;
};
