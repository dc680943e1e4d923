// The form entry window's editors: opening the shared controls over their items, the font of
// the text edit at the window's zoom, values sent back as shape commands, and the icon buttons.
#include "formviews/FormEditors.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "settings/Globals.h"

namespace {

namespace msg = fw::ui::msg;

// Flag word 5 bit: the text font height follows the item's height.
constexpr int kFlagWordFive = 5;
constexpr std::uint32_t kFontFollowsHeight = 0x2;

ShapeIdPath PathOf(const feItem& item) {
  return ShapeIdPath(item.ItemPath().begin(), item.ItemPath().end());
}

std::intptr_t Self(feItem& item) { return fw::ui::PassBorrowed(&item); }

// The editor ends and opens again at its new place.
void Reopen(kWndFormEntry& window, feItem& item) {
  window.SendMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(item.Index()),
                     Self(item));
  window.PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(item.Index()), 0);
}

// The window's edit when it is bound to the item.
kFormCtrlEdit* BoundEdit(const feItem& item) {
  kWndFormEntry* window = EntryWindowOf(item);
  kFormCtrlEdit* edit = window != nullptr ? window->EditControl() : nullptr;
  return edit != nullptr && edit->IsBoundTo(item) ? edit : nullptr;
}

}  // namespace

kWndFormEntry* EntryWindowOf(const feItem& item) {
  return dynamic_cast<kWndFormEntry*>(item.Window());
}

// ---- Font heights ----

int FormFontLogicalHeight(const fw::LogFont& font, const kScale& scale) {
  if (font.height >= 0) return font.height;
  return std::abs(scale.LuToRealRounded(-font.height));
}

int FormFontPixelHeight(int logicalHeight, double luPerPixel) {
  if (luPerPixel <= 0) return 1;
  const int h = std::abs(logicalHeight);
  const int converted = std::max(1, static_cast<int>(std::lround(h / luPerPixel)));
  int best = converted;
  double bestError = std::fabs(converted * luPerPixel - h);
  for (const int candidate : {converted - 1, converted + 1}) {
    if (candidate < 1) continue;
    const double error = std::fabs(candidate * luPerPixel - h);
    if (error < bestError) {
      best = candidate;
      bestError = error;
    }
  }
  return best;
}

// ---- fvText ----

std::uint32_t fvText::EditStyleBits() const {
  std::uint32_t bits = 0;
  if (alignment == 1) bits |= kWndFormEntry::kEditCentre;
  if (alignment == 2) bits |= kWndFormEntry::kEditRight;
  if (multiline) bits |= kWndFormEntry::kEditMultiline;
  if (textCase == 1) bits |= kWndFormEntry::kEditUpperCase;
  if (textCase == 2) bits |= kWndFormEntry::kEditLowerCase;
  return bits;
}

void ComputeEditorFont(feItem& editor, kWndFormEntry& window, kDrawing& drawing,
                       const fw::Rect& rect) {
  if (!editor.font) {
    editor.font = std::make_unique<fw::LogFont>();
    static_cast<void>(drawing.Qry_EffectiveFont(PathOf(editor), *editor.font));
  }
  const formItem* item = editor.GetFormItem();
  if (item != nullptr && item->Qry_Flag(kFlagWordFive, kFontFollowsHeight) != 0) {
    editor.fontHeightPx = std::max(1, std::abs(rect.Height()));
    return;
  }
  editor.fontHeightPx = FormFontPixelHeight(
      FormFontLogicalHeight(*editor.font, drawing.Qry_Scale()), window.Dc().luPerPixel);
}

void fvText::ComputeFont(kWndFormEntry& window, kDrawing& drawing, const fw::Rect& rect) {
  ComputeEditorFont(*this, window, drawing, rect);
}

void fvText::BeginEdit(const fw::Rect& rect, const fw::Point* click) {
  kWndFormEntry* window = EntryWindowOf(*this);
  kDrawing* drawing = Drawing();
  if (window == nullptr || drawing == nullptr || GetFormItem() == nullptr) return;
  initial = GetItemText(*drawing);
  SetText(initial);
  open_ = true;
  ComputeFont(*window, *drawing, rect);
  if (kFormCtrlEdit* edit = window->EnsureEditControl(EditStyleBits())) {
    edit->Start(*this, rect, click);
  }
}

void SendEditorText(feItem& editor, bool final, const std::wstring& text,
                    const std::wstring& text2) {
  kWndFormEntry* window = EntryWindowOf(editor);
  kDrawing* drawing = editor.Drawing();
  if (window == nullptr || drawing == nullptr) return;
  event_shapeAttrib event(&window->Context(), L"SETTEXT", final ? L"FINAL" : L"", text, text2, 0, 0,
                          nullptr);
  static_cast<void>(drawing->ExecShapeCommand(event, PathOf(editor)));
  if (CDravelinDoc* document = CDravelinDoc::From(window->Context().document)) {
    document->SetModifiedFlag(true);
    document->formChanged = true;
  }
}

void fvText::SendText(bool final, const std::wstring& text2) {
  SendEditorText(*this, final, Qry_Text(), text2);
}

void fvText::PostValue(bool final) {
  if (!final) {
    SendText(false, L"");
    return;
  }
  // A final step records the text the editor started from, so that Undo goes back to it; the
  // next step starts from what this one stored.
  SendText(true, initial);
  initial = Qry_Text();
}

void fvText::EndEdit() {
  kWndFormEntry* window = EntryWindowOf(*this);
  kFormCtrlEdit* edit = window != nullptr ? window->EditControl() : nullptr;
  if (edit != nullptr && edit->IsActive() && edit->IsCheckDialogOpen() != 0) return;
  std::wstring text = Qry_Text();
  if (edit != nullptr && edit->IsBoundTo(*this)) edit->End();
  if (!open_) return;
  open_ = false;
  if (kGlobalOptions::AnnotationMode() && fw::EqualsNoCase(Name(), L"MGRS"))
    text = WithMgrsField(text);
  SetText(text);
  // Passing through a field changes nothing: no step, and the case stays as it was.
  if (text == initial) return;
  SendText(true, initial);
  initial = text;
}

bool fvText::IsActive() const {
  const kFormCtrlEdit* edit = BoundEdit(*this);
  return edit != nullptr && edit->IsVisible();
}

void fvText::Relocate() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window != nullptr && IsActive()) Reopen(*window, *this);
}

void fvText::OnScrolled(int /*dy*/) {
  kWndFormEntry* window = EntryWindowOf(*this);
  const kFormCtrlEdit* edit = BoundEdit(*this);
  if (window == nullptr || edit == nullptr || !edit->IsVisible()) return;
  const QRect place = edit->Widget()->geometry();
  const fw::Rect client = window->ClientRect();
  if (place.top() >= 0 && place.top() + place.height() <= client.bottom) return;
  window->SendMessage(msg::kFormDeactivateEditor, static_cast<std::uintptr_t>(Index()),
                      Self(*this));
}

bool EditCommandApplies(const CSpellEditCtrl& edit, unsigned commandId) {
  if (commandId == kWndFormEntry::kCmdCut || commandId == kWndFormEntry::kCmdCopy) {
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    return start != end;
  }
  if (commandId == kWndFormEntry::kCmdPaste) {
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
  }
  return false;
}

bool fvText::CanEditCommand(unsigned commandId) const {
  const kFormCtrlEdit* edit = BoundEdit(*this);
  return edit != nullptr && edit->IsActive() && EditCommandApplies(*edit, commandId);
}

// ---- fvCheckbox ----

int fvCheckbox::ReadValue() const {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr) return 0;
  return fw::LeadingIntSaturated(GetItemText(*drawing)) == 1 ? 1 : 0;
}

void fvCheckbox::BeginEdit(const fw::Rect& rect, const fw::Point* click) {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr || GetFormItem() == nullptr) return;
  value = ReadValue();
  if (click != nullptr) {
    value = value != 0 ? 0 : 1;
    PostValue(false);
    value = ReadValue();
  }
  if (kFormCtrlCheckbox* box = window->CheckBox()) box->ShowFor(*this, rect);
}

void fvCheckbox::PostValue(bool /*final*/) {
  kWndFormEntry* window = EntryWindowOf(*this);
  kDrawing* drawing = Drawing();
  if (window == nullptr || drawing == nullptr) return;
  event_shapeAttrib event(&window->Context(), L"NVALUE", L"", L"", L"", value, 0, nullptr);
  static_cast<void>(drawing->ExecShapeCommand(event, PathOf(*this)));
}

void fvCheckbox::EndEdit() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr) return;
  kFormCtrlCheckbox* box = window->CheckBox();
  if (box != nullptr && box->IsBoundTo(*this)) box->HideControl();
  window->Context().InvalidateLogicalRect(Rect());
}

bool fvCheckbox::IsActive() const {
  const kWndFormEntry* window = EntryWindowOf(*this);
  const kFormCtrlCheckbox* box = window != nullptr ? window->CheckBox() : nullptr;
  return box != nullptr && box->IsBoundTo(*this) && box->IsActive();
}

void fvCheckbox::Relocate() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window != nullptr && IsActive()) Reopen(*window, *this);
}

// ---- fvViewport ----

void fvViewport::BeginEdit(const fw::Rect& rect, const fw::Point* click) {
  kWndFormEntry* window = EntryWindowOf(*this);
  kFormCtrlTranspBtn* button = window != nullptr ? window->TranspBtn() : nullptr;
  if (button == nullptr || GetFormItem() == nullptr) return;
  button->ShowFor(*this, rect);
  if (click != nullptr) button->Open();
}

void fvViewport::EndEdit() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window == nullptr) return;
  kFormCtrlTranspBtn* button = window->TranspBtn();
  if (button != nullptr && button->IsBoundTo(*this)) button->HideControl();
  window->Context().InvalidateLogicalRect(Rect());
}

bool fvViewport::IsActive() const {
  const kWndFormEntry* window = EntryWindowOf(*this);
  const kFormCtrlTranspBtn* button = window != nullptr ? window->TranspBtn() : nullptr;
  return button != nullptr && button->IsBoundTo(*this) && button->IsActive();
}

void fvViewport::Relocate() {
  kWndFormEntry* window = EntryWindowOf(*this);
  if (window != nullptr && IsActive()) Reopen(*window, *this);
}

// ---- fvImagePort ----

void fvImagePort::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {
  kWndFormEntry* window = EntryWindowOf(*this);
  kDrawing* drawing = Drawing();
  if (window != nullptr && drawing != nullptr)
    drawing->SelectByIdPath(PathOf(*this), window->Context());
}

void fvImagePort::EndEdit() {
  kWndFormEntry* window = EntryWindowOf(*this);
  kDrawing* drawing = Drawing();
  if (window != nullptr && drawing != nullptr) drawing->DeselectAllLayers(window->Context());
}

bool fvImagePort::IsActive() const {
  kDrawing* drawing = Drawing();
  return drawing != nullptr && drawing->Qry_IsSelected(PathOf(*this));
}
