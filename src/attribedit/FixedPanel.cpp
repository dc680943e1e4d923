// The fixed panels' common part.
#include "attribedit/FixedPanel.h"

#include <QWidget>

#include "attribedit/PropBarControls.h"
#include "document/DravelinDoc.h"
#include "formviews/Edit.h"
#include "formviews/Spinner.h"
#include "formviews/Static.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"

namespace {

// Builds a child window from a dialog template and ties it to one shape. The constructor turns
// template entries into controls, filed by id with their rectangles, and derived panels then read,
// replace or extend them through those ids. The panel keeps the drawing's name and the shape's
// path rather than pointers to either, and looks both up for a query or a command. Changes leave
// through Send as attribute events run by the drawing.
constexpr unsigned kNoControlId = 65535;

kStatic::Align AlignOf(const fw::ui::DialogTemplate::Control& control) {
  if (control.HasStyle(L"right")) return kStatic::Align::kRight;
  if (control.HasStyle(L"center")) return kStatic::Align::kCenter;
  return kStatic::Align::kLeft;
}

}  // namespace

// OnInitDialog is not called here, since a virtual call in this constructor would not reach a
// derived panel's override.
kFixedPanel::kFixedPanel(unsigned templateId, CDravelinDoc* document, std::wstring drawingName,
                         ShapeIdPath path, kEventContext* context, fw::ui::Window* parent)
    : fw::ui::Window(parent),
      templateId_(templateId),
      document_(document),
      drawingName_(std::move(drawingName)),
      path_(std::move(path)),
      context_(context) {
  const std::optional<fw::ui::DialogTemplate> panel = fw::ui::DialogTemplate::Load(templateId);
  // Without a template the panel stays empty: Control gives null and ControlRect an empty
  // rectangle for every id.
  if (!panel) return;
  const fw::ui::Dialog::BaseUnits units = fw::ui::Dialog::TemplateBaseUnits(*panel);
  Widget()->setFont(fw::ui::Dialog::TemplateFont(*panel));
  const fw::ui::Dialog::Rect size =
      fw::ui::Dialog::MapDialogRect(units, 0, 0, panel->width, panel->height);
  Widget()->resize(size.width, size.height);
  for (const fw::ui::DialogTemplate::Control& control : panel->controls) {
    const fw::ui::Dialog::Rect r =
        fw::ui::Dialog::MapDialogRect(units, control.x, control.y, control.width, control.height);
    const fw::Rect rect{r.x, r.y, r.x + r.width, r.y + r.height};
    std::unique_ptr<fw::ui::Window> made;
    if (control.className == L"static") {
      made = std::make_unique<kStatic>(this, rect, control.text, AlignOf(control), control.id);
    } else if (control.className == L"edit") {
      auto edit =
          std::make_unique<kEdit>(this, fw::ui::EditControl::kAutoHScroll, rect, control.id);
      // Has the edit report to the panel as a command carrying its id when it loses the focus.
      edit->SetNotification(fw::ui::msg::kCommand,
                            fw::ui::msg::MakeWParam(control.id, 0x0200 /* EN_KILLFOCUS */), 0);
      made = std::move(edit);
    } else if (control.className == L"button" && control.HasStyle(L"checkbox")) {
      // Check boxes share the class name "button", so they must be tested before push buttons.
      made = MakeCheckBox(this, rect, control.id, control.text, true);
    } else if (control.className == L"button") {
      made = std::make_unique<kBarButton>(this, rect, control.id, CButtonST::kPushButton,
                                          control.text);
    }
    // Template controls of other classes are left out.
    if (!made) continue;
    made->Move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    made->Show();
    if (control.id == kNoControlId) {
      // Controls without an id of their own get distinct keys from 65535 up: with two controls
      // already stored, the key is 65537. They have no entry in rects_.
      controls_[kNoControlId + static_cast<unsigned>(controls_.size())] = std::move(made);
      continue;
    }
    rects_[control.id] = rect;
    controls_[control.id] = std::move(made);
  }
}

kFixedPanel::~kFixedPanel() {
  // Spinners are attached to the widgets of controls, so they go first.
  spinners_.clear();
  controls_.clear();
}

fw::ui::Window* kFixedPanel::Control(unsigned id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() ? found->second.get() : nullptr;
}

// The place given by the template, which Replace reuses; it does not follow a control moved later.
fw::Rect kFixedPanel::ControlRect(unsigned id) const {
  const auto found = rects_.find(id);
  return found != rects_.end() ? found->second : fw::Rect{};
}

// Only edits and labels have a text here; buttons, check boxes and unknown ids give an empty
// string.
std::wstring kFixedPanel::ControlText(unsigned id) const {
  const fw::ui::Window* control = Control(id);
  if (const auto* edit = dynamic_cast<const fw::ui::EditControl*>(control)) return edit->Text();
  if (const auto* label = dynamic_cast<const kStatic*>(control)) return label->Label();
  return {};
}

void kFixedPanel::SetControlText(unsigned id, const std::wstring& text) {
  fw::ui::Window* control = Control(id);
  if (auto* edit = dynamic_cast<fw::ui::EditControl*>(control)) {
    // Text that is already shown is not set again, so a refresh leaves the control untouched.
    if (edit->Text() != text) edit->SetEditText(text);
  } else if (auto* label = dynamic_cast<kStatic*>(control)) {
    if (label->Label() != text) label->SetLabel(text);
  }
}

kDrawing* kFixedPanel::Drawing() const {
  if (document_ == nullptr) return nullptr;
  kWrkBk* workbook = document_->GetWorkbook();
  return workbook != nullptr ? workbook->FindSceneByName(drawingName_) : nullptr;
}

kShape* kFixedPanel::Shape() const {
  kDrawing* drawing = Drawing();
  // An empty path names no shape.
  if (drawing == nullptr || path_.empty()) return nullptr;
  return drawing->Qry_ShapeByIdPath(path_, 0, static_cast<int>(path_.size()));
}

// The path is a parameter, so a derived panel can address a shape other than its own. The event
// lives only for the length of the call.
int kFixedPanel::Send(const ShapeIdPath& path, const std::wstring& word, std::int32_t number1,
                      std::int32_t number2) {
  kDrawing* drawing = Drawing();
  if (drawing == nullptr || context_ == nullptr) return 0;
  event_shapeAttrib event(context_, word, L"", L"", L"", number1, number2, nullptr);
  return drawing->ExecShapeCommand(event, path);
}

// The assignment destroys the former control, so pointers to it from Control end here. An id
// without a recorded rectangle gives the new window no size.
void kFixedPanel::Replace(unsigned id, std::unique_ptr<fw::ui::Window> window) {
  const fw::Rect rect = ControlRect(id);
  window->Move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  window->Show();
  controls_[id] = std::move(window);
}

// Binds to the control's present widget, so a control that is to be replaced must be replaced
// first. An unknown buddy adds nothing, and a spinner that cannot be created is discarded.
void kFixedPanel::AddSpinner(unsigned buddyId, unsigned spinnerId, unsigned upCode,
                             unsigned downCode) {
  fw::ui::Window* buddy = Control(buddyId);
  if (buddy == nullptr) return;
  auto spinner = std::make_unique<kSpinner>();
  if (spinner->CreateForBuddy(buddy->Widget(), *this, spinnerId, fw::ui::msg::kCommand, upCode,
                              downCode, 0))
    spinners_.push_back(std::move(spinner));
}
