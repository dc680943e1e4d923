// The plain shape text dialog (template 1130): a spell-checked multi-line entry of the text in
// the object's own text node; OK stores it without its trailing white space (a text of blanks
// and line breaks only becomes empty).
#pragma once

#include <memory>
#include <string>

#include "fw/ui/Dialog.h"
#include "model/ModelForward.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CSpellEditCtrl;
class kDrawing;
class kShape;
class ksText;

class kEditShapeTextDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kEditShapeText;
  static constexpr unsigned kIdText = ids::controls::kShapeTextEdit;

  kEditShapeTextDlg(kDrawing& drawing, kShape& object, ShapeIdPath path,
                    fw::ui::Window* parent = nullptr);
  ~kEditShapeTextDlg() override;

  // The object's own text node, made from the text in effect when it had none.
  [[nodiscard]] ksText* TextNode();
  // The text OK stores for the typed one.
  [[nodiscard]] static std::wstring StoredText(const std::wstring& typed);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  kDrawing& drawing_;
  kShape& object_;
  ShapeIdPath path_;
  std::unique_ptr<CSpellEditCtrl> edit_;
};

// The node of the object's own text, made from the text style in effect along the path when
// the object has none; null when none can be made.
ksText* OwnTextNode(kDrawing& drawing, kShape& object, const ShapeIdPath& path);
