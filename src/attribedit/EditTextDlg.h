// The formatted shape text dialog (template 1131): font and size lists, text and background
// colours, bold, italic, underline and the six alignments on a tool bar, and the text edited in
// place over the shape's preview in the shape's own font.
//
// Contract:
//  - The dialog edits the object's own text node (made from the text in effect when it has
//    none); font, size, style, alignment and colour changes go into the node at once.
//  - OK takes the editor's whole text (any length) as it stands; a text of blanks and line
//    breaks only becomes empty. A click on the dialog beside the editor is OK.
//  - A size the list lacks is inserted in number order and selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/ui/Dialog.h"
#include "model/ModelForward.h"
#include "resources/DialogIds.h"

class CSpellEditCtrl;
class kColorPicker;
class kDrawing;
class kDrawingWnd;
class kShape;
class ksText;
class QToolBar;

class kEditTextDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kEditText;

  kEditTextDlg(kDrawing& drawing, kShape& object, ShapeIdPath path, double zoom,
               fw::ui::Window* parent = nullptr);
  ~kEditTextDlg() override;

  [[nodiscard]] ksText* Node() const { return node_; }
  // The text OK stores for the editor's text.
  [[nodiscard]] static std::wstring StoredText(const std::wstring& typed);
  // The size list's items for a font height: the standard sizes, and the height's own size in
  // number order when it is not among them; index is the one to select.
  [[nodiscard]] static std::vector<std::wstring> SizeItems(std::int32_t height, int& index);
  // The editor's text (what OK would take).
  [[nodiscard]] std::wstring EditorText() const;
  void SetEditorText(const std::wstring& text);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void RebuildEditor();
  void FitToText();
  void Changed();
  void UpdateToolBar();

  kDrawing& drawing_;
  kShape& object_;
  ShapeIdPath path_;
  double zoom_;
  ksText* node_ = nullptr;
  std::unique_ptr<kDrawingWnd> preview_;
  std::unique_ptr<CSpellEditCtrl> editor_;
  kColorPicker* textPicker_ = nullptr;
  kColorPicker* backPicker_ = nullptr;
  std::vector<std::unique_ptr<kColorPicker>> pickers_;
  QToolBar* toolBar_ = nullptr;
  int lineHeight_ = 20;
  int lastLines_ = -1;
};
