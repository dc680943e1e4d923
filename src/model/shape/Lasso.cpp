// The lasso's record, copy, buttons and refusal to turn.
#include "model/shape/Lasso.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/StringTable.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "resources/StringIds.h"

// Keeps two button records and the window that shows the buttons in step. Placing notices set the
// records, ask the window whether it holds the buttons and create them when it does not; later
// notices show, hide or remove them. All of these requests go through Send, which does nothing
// without a window, whereas a press is posted to the active view instead. The window is asked
// about the export record alone, so both buttons must be made and removed as a pair.
FW_IMPLEMENT_SERIAL(kLasso, kCfWrap, 1)

namespace {

bool Present(const kShapePath& record) { return record.DrawingId != 0; }

std::intptr_t Send(kEventContext& context, unsigned message, std::uintptr_t wParam,
                   const kShapePath& record, std::unique_ptr<std::wstring> text = {}) {
  // The 0 given without a window reads as "no buttons" in WindowHoldsButtons; the creation that
  // follows is then dropped here too, along with its text.
  if (context.window == nullptr) return 0;
  return context.window->SendButtonMessage(message, wParam, record, std::move(text));
}

std::wstring Text(unsigned id, const wchar_t* english) {
  std::wstring text = fw::StringTable::Load(id);
  // The English text stands in when the string table gives nothing, so a button never lacks its
  // caption or tooltip.
  return text.empty() ? std::wstring(english) : text;
}

// "caption|0|tooltip".
std::unique_ptr<std::wstring> ButtonText(unsigned captionId, const wchar_t* caption,
                                         unsigned tooltipId, const wchar_t* tooltip) {
  return std::make_unique<std::wstring>(Text(captionId, caption) + L"|0|" +
                                        Text(tooltipId, tooltip));
}

}  // namespace

kLasso::kLasso(std::unique_ptr<cfRect> rect)
    : kCfWrap(std::unique_ptr<closedFigure>(std::move(rect))) {}

// The records are left at their defaults, which keeps the copy from addressing the original's
// buttons.
kLasso::kLasso(const kLasso& other) : kCfWrap(other) {}

void kLasso::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kLasso");
  kCfWrap::Serialize(archive);
}

std::unique_ptr<kShape> kLasso::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kLasso>(*this);
  copy->CopyFigureFrom(*this);
  return copy;
}

std::uint32_t kLasso::Qry_ToolMessage() const { return ids::strings::kLassoToolMessage; }

// The empty bodies hold the rectangle upright even for a caller that turns it without first asking
// Qry_CanRotate.
void kLasso::Rotate(double /*radians*/) {}

void kLasso::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}

// ---- The buttons ----

void kLasso::SetButtonsFrom(const kShapePath& place) {
  // A place (3, 2, 40, 0) gives print (3, 2, 40, 0) and export (3, 2, 40, 1). The last value alone
  // tells the buttons apart, so the place must not carry 1 there.
  printButton_ = place;
  exportButton_ = kShapePath(place.DrawingId, place.LayerId, place.ShapeId, 1);
}

void kLasso::Ntfy_toolFinish(kEvent& event) {
  const auto* press = dynamic_cast<const event_cmdBtn*>(&event);
  // Other kinds of event are ignored, as is a press whose value is neither choice.
  if (press == nullptr) return;
  EditorServices& services = EditorServices::Get();
  if (press->value == kChoicePrint) {
    services.PostToActiveView(EditorServices::kMsgPrintArea, printButton_);
  } else if (press->value == kChoiceExport) {
    services.PostToActiveView(EditorServices::kMsgExportArea, exportButton_);
  }
}

bool kLasso::WindowHoldsButtons(kEventContext& context) const {
  return Send(context, EditorWindow::kMsgHasButton, 0, exportButton_) != 0;
}

void kLasso::EnsureButtons(kEvent& event, bool show) {
  kEventContext* context = event.Qry_Context();
  // The records must be set before the window is asked, because the question carries the export
  // record. An event without a place keeps the records it finds.
  if (const auto* place = dynamic_cast<const event_toolRect*>(&event)) SetButtonsFrom(place->rect);
  // Buttons the window already holds are left as they are, even when show is true.
  if (context == nullptr || WindowHoldsButtons(*context)) return;
  CreateButtons(*context);
  if (show) ShowButtons(*context, true);
}

void kLasso::Ntfy_toolRectBegin(kEvent& event) { EnsureButtons(event, true); }

void kLasso::Ntfy_toolRect(kEvent& event) { EnsureButtons(event, false); }

void kLasso::Ntfy_selected(kEvent& event) {
  if (kEventContext* context = event.Qry_Context()) RemoveButtons(*context);
  kCfWrap::Ntfy_selected(event);
}

void kLasso::Ntfy_toolActivate(kEvent& event) {
  if (kEventContext* context = event.Qry_Context()) ShowButtons(*context, true);
}

void kLasso::Ntfy_toolShow(kEventContext& context) { ShowButtons(context, true); }

void kLasso::Ntfy_toolDeactivate(kEventContext& context) {
  FreeHandles();
  ShowButtons(context, false);
}

void kLasso::Ntfy_toolHide(kEventContext& context) { ShowButtons(context, false); }

ksDragTracker* kLasso::Ntfy_dragBegin(event_mouse& event) {
  if (kEventContext* context = event.Qry_Context()) ShowButtons(*context, false);
  return kShape::Ntfy_dragBegin(event);
}

void kLasso::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  if (kEventContext* context = event.Qry_Context()) ShowButtons(*context, true);
  kCfWrap::Ntfy_dragEnd(event, machine);
}

void kLasso::Invalidate(void* callerData, kEventContext& context) {
  context.InvalidateExtentOf(*this, 0);
  if (!Present(exportButton_) && callerData != nullptr) {
    // The cast is unchecked, so callerData must be null or point to a kShapePath. Records already
    // present are not replaced.
    SetButtonsFrom(*static_cast<const kShapePath*>(callerData));
  }
  if (!Present(exportButton_) || WindowHoldsButtons(context)) return;
  CreateButtons(context);
}

void kLasso::InvalidateWnd(kEventContext& context) {
  // The records stay set after the removal, so a later Invalidate can make the buttons again
  // without being given the place.
  if (Present(exportButton_) && WindowHoldsButtons(context)) RemoveButtons(context);
  context.InvalidateExtentOf(*this, 0);
}

LRect kLasso::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = kCfWrap::Qry_ExtentRect(dc, flag);
  if (dc != nullptr && dc->lassoButtonRoom > 0) {
    // Taking the difference of two conversions cancels the origin, and the absolute value drops
    // the direction of the axis: if device 0 maps to 500 and the room's end to 200, the room is
    // 300. It is added to the top because y grows upwards here.
    const std::int32_t room = std::abs(dc->DPtoLPY(dc->lassoButtonRoom) - dc->DPtoLPY(0));
    rect.top += room;
  }
  return rect;
}

void kLasso::CreateButtons(kEventContext& context) {
  Send(context, EditorWindow::kMsgCreateButton, 0, printButton_,
       ButtonText(ids::strings::kLassoPrintCaption, L"Print", ids::strings::kLassoPrintTooltip,
                  L"Print the selected area"));
  Send(context, EditorWindow::kMsgCreateButton, 0, exportButton_,
       ButtonText(ids::strings::kLassoExportCaption, L"Export", ids::strings::kLassoExportTooltip,
                  L"Export the selected area"));
}

void kLasso::RemoveButtons(kEventContext& context) {
  Send(context, EditorWindow::kMsgRemoveButton, 0, printButton_);
  Send(context, EditorWindow::kMsgRemoveButton, 0, exportButton_);
}

void kLasso::ShowButtons(kEventContext& context, bool show) {
  for (const kShapePath* record : {&printButton_, &exportButton_}) {
    // A lasso that was never given a place sends nothing, so hiding or showing it is harmless.
    if (Present(*record)) Send(context, EditorWindow::kMsgShowButton, show ? 1 : 0, *record);
  }
}
