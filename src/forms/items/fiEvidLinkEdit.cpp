// The image viewport in the form entry window: an attachment dropped on it links it, with the
// item's outline as the drop's feedback; a double click opens the linked attachment, the right
// button offers Remove, and Remove or the Delete key unlinks. Each change of the link is one
// step that holds the item from before it.
#include <memory>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/items/fiEvidLink.h"
#include "foundation/FreeSub.h"
#include "foundation/GlobalBlock.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/TouchScreen.h"

namespace {

constexpr const char* kScope = "fiEvidLink::Exec_shapeEdit";
// The feedback's line: 3 pixels widened by half, four times that in touch mode.
constexpr double kFeedbackPixels = 3.0 * 1.5;
constexpr double kTouchFactor = 4.0;

bool InEntryWindow(const kEvent& event) {
  const SDC* dc = event.Qry_Dc();
  return dc != nullptr && dc->formDisplay != 0;
}

// The attachment of the event's case whose Guid is the text (letter case aside); null without
// a case or such an attachment.
kWrkBk* FindCaseAttachment(const kEvent& event, const std::wstring& guid) {
  const kParentResources* resources = event.Qry_Resources();
  CDravelinDoc* document =
      resources != nullptr ? CDravelinDoc::From(resources->document.CaseDocument()) : nullptr;
  if (document == nullptr || guid.empty()) return nullptr;
  kAttachColl& attachments = document->Attachments();
  for (int i = 0; i < attachments.Count(); ++i) {
    kWrkBk* attachment = attachments.At(i);
    if (attachment != nullptr &&
        fw::EqualsNoCase(attachment->Qry_Property(kWrkBk::kPropGuid), guid)) {
      return attachment;
    }
  }
  return nullptr;
}

}  // namespace

void fiEvidLink::ChangeLink(const std::wstring& guid, kEvent& event, kCmdMachine& machine) {
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  SetProperty(kPropLinkEvidGuid, guid);
  DropPreview();
  const ShapeIdPath& path = machine.Qry_Path();
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), path, std::move(snapshot),
                                                  std::wstring_view{},
                                                  guid.empty() ? kStrUnlink : kStrLink));
  if ((StateFlags & kStateHelperRow) != 0 || !Qry_Property(kPropRowKey).empty()) {
    machine.AddCmd(std::make_unique<kCmdRecalcFormRows>(machine.Qry_Drawing(), path, 1));
  }
  // The refresh raises the item's "change" script event.
  if (kParentResources* resources = event.Qry_Resources()) RefreshDependents(resources);
}

// ---- The drop ----

int fiEvidLink::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop || (ItemFlags() & kMouseResponsive) == 0 ||
      !fw::EqualsNoCase(event.texts[0], kWordLink)) {
    return 0;
  }
  const kWrkBk* attachment = FindCaseAttachment(event, event.texts[2]);
  if (attachment == nullptr) {
    KLOG(Log::kWrn, kScope,
         L"The dropped attachment " << event.texts[2] << L" is not in the case: not linked");
    return 0;
  }
  ChangeLink(attachment->Qry_Property(kWrkBk::kPropGuid), event, machine);
  return 1;
}

bool fiEvidLink::Qry_AttribTarget(const event_shapeAttrib& event, int /*argument*/) const {
  if (!fw::EqualsNoCase(event.command, kWordLink)) return false;
  const closedFigure* figure = Figure();
  return figure != nullptr && figure->Qry_ContainsPoint(event.Qry_LogicalPoint());
}

int fiEvidLink::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  // The layer hands the drag it shows the feedback of as the event's data.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  const closedFigure* figure = Figure();
  if (!fw::EqualsNoCase(event.command, kWordLink) || drag == nullptr || figure == nullptr) {
    return 0;
  }
  auto outline = std::make_unique<kCfWrap>(*figure);
  const SDC* dc = event.Qry_Dc();
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  outline->GetStyle().SetLineWeight(
      RoundToInt(kFeedbackPixels * perPixel * (Qry_TouchScreenMode() != 0 ? kTouchFactor : 1.0)));
  drag->feedback = std::move(outline);
  return 1;
}

// ---- Form entry window ----

int fiEvidLink::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr || !InEntryWindow(event) ||
      static_cast<std::uint32_t>(command->commandId) != kCmdRemove) {
    return kCfWrap::Ntfy_event(event, machine);
  }
  ChangeLink(std::wstring(), event, machine);
  return 1;
}

int fiEvidLink::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (!InEntryWindow(event)) return kShape::Ntfy_mouseClick(event, machine);
  const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
  kEventContext* context = event.Qry_Context();
  if (guid.empty() || (ItemFlags() & kMouseResponsive) == 0 || context == nullptr) return 0;
  if (event.kind == kEntryDoubleClick) {
    if (context->window != nullptr) context->window->PostTextToFrame(kMsgOpenAttachment, 0, guid);
    return 1;
  }
  if (event.kind == kEntryRightUp) {
    context->popupMenu = kEntryMenu;
    context->popupPoint = event.point;
    return 1;
  }
  return 0;
}

int fiEvidLink::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (InEntryWindow(event) && event.kind == event_keyboard::kKeyDown &&
      event.keyCode == kKeyDelete) {
    ChangeLink(std::wstring(), event, machine);
    return 1;
  }
  return formItem::Ntfy_keyboard(event, machine);
}

bool fiEvidLink::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == kCmdRemove) return true;
  return kCfWrap::Qry_CmdEnabled(commandId, text);
}

void fiEvidLink::CollectHandles(SDC& dc) {
  if (dc.formDisplay != 0) return;
  formItem::CollectHandles(dc);
}

void fiEvidLink::Offset(std::int32_t dx, std::int32_t dy) {
  kCfWrap::Offset(dx, dy);
  Ntfy_changed();
}
