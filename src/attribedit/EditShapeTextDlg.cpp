// The plain shape text dialog.
#include "attribedit/EditShapeTextDlg.h"

#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "spelling/ui/SpellEditCtrl.h"

// Edits a shape's text as plain text, in a node that belongs to the shape itself. A shape without
// a node gets one built from the font and alignment in effect along its path, so its look is kept.
// The dialog obtains that node on opening and again on OK, where the trimmed entry goes into it.
ksText* OwnTextNode(kDrawing& drawing, kShape& object, const ShapeIdPath& path) {
  if (ksText* own = object.GetStyle().Qry_Text()) return own;
  ksText effective;
  static_cast<void>(drawing.Qry_EffectiveTextStyle(path, effective));
  const bool hasFont = (effective.IncludeBits & ksText::kIncludeFont) != 0;
  fw::LogFont font;
  if (hasFont) {
    font = effective.Font;
  } else {
    int inherited = 0;
    font = drawing.Qry_EffectiveFont(path, inherited);
  }
  // An alignment the effective style does not carry falls back to 1, centred.
  const int horz =
      (effective.IncludeBits & ksText::kIncludeAlignHorz) != 0 ? effective.AlignHorz : 1;
  const int vert =
      (effective.IncludeBits & ksText::kIncludeAlignVert) != 0 ? effective.AlignVert : 1;
  return object.GetStyle().GetOrAddText(font, horz, vert);
}

kEditShapeTextDlg::kEditShapeTextDlg(kDrawing& drawing, kShape& object, ShapeIdPath path,
                                     fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent),
      drawing_(drawing),
      object_(object),
      path_(std::move(path)) {}

kEditShapeTextDlg::~kEditShapeTextDlg() = default;

ksText* kEditShapeTextDlg::TextNode() { return OwnTextNode(drawing_, object_, path_); }

// Leading blanks stay: "  A \r\n" has its last kept character at index 2 and gives "  A".
std::wstring kEditShapeTextDlg::StoredText(const std::wstring& typed) {
  const std::size_t last = typed.find_last_not_of(L" \t\r\n");
  if (last == std::wstring::npos) return {};
  return typed.substr(0, last + 1);
}

bool kEditShapeTextDlg::OnInitDialog() {
  // Asked before TextNode, which makes a node when there is none; a node made just now leaves the
  // entry empty.
  const bool hadNode = object_.GetStyle().Qry_Text() != nullptr;
  ksText* node = TextNode();
  const Rect place = ItemRect(kIdText);
  edit_ = std::make_unique<CSpellEditCtrl>(
      this, fw::ui::EditControl::kMultiline | fw::ui::EditControl::kWantReturn,
      fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height}, kIdText);
  SubstituteItem(*edit_, kIdText);
  fw::ui::Dialog::OnInitDialog();
  if (hadNode && node != nullptr) edit_->SetEditText(node->TheText);
  edit_->SetSel(0, 0);
  edit_->SetFocus();
  return false;
}

void kEditShapeTextDlg::OnOK() {
  ksText* node = TextNode();
  if (node != nullptr && edit_) {
    const std::wstring text = StoredText(edit_->Text());
    // Unchanged text leaves the node and its layout alone.
    if (text != node->TheText) {
      node->SetText(text);
      node->FreeLayout();
    }
  }
  EndDialog(kIdOk);
}
