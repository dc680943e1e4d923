// The text box turned into a combo or a rich-text item in its place: the old item goes and the new
// one, with the old one's attributes, comes in the same action.
#include <memory>

#include "forms/items/fiCombo.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/geom/Rect.h"

namespace {

constexpr std::uint16_t kPropComboEditShow = 64;
constexpr std::uint16_t kPropComboComplete = 65;
constexpr std::uint16_t kPropComboOutVisual = 66;
constexpr std::uint16_t kPropComboOutData = 67;

}  // namespace

int fiText::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<event_cmd*>(&event);
  const int id = command != nullptr ? command->commandId : 0;
  if (id != kCmdConvertToCombo && id != kCmdConvertToRichText) {
    return kCfWrap::Ntfy_event(event, machine);
  }
  std::unique_ptr<formItem> replacement;
  if (id == kCmdConvertToCombo) {
    replacement = std::make_unique<fiCombo>(UprightRectOver(Qry_BoundRect()), L"");
  } else {
    replacement = std::make_unique<fiRichText>(UprightRectOver(Qry_BoundRect()), L"");
  }
  replacement->CopyAttributes(*this);
  if (id == kCmdConvertToCombo) {
    replacement->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption, true);
    replacement->SetProperty(kPropComboEditShow, L"2");
    replacement->SetProperty(kPropComboComplete, L"2");
    replacement->SetProperty(kPropComboOutVisual, L"1");
    replacement->SetProperty(kPropComboOutData, L"1");
  }
  // The new item goes into the same container, under a new id.
  ShapeIdPath addPath = machine.Qry_Path();
  if (!addPath.empty()) addPath.back() = 0;
  machine.AddCmd(std::make_unique<kCmdDelete>(
      machine.Qry_Drawing(), machine.Qry_Path(), std::wstring_view{},
      id == kCmdConvertToCombo ? kStrConvertToCombo : kStrConvertToRichText));
  machine.AddCmd(
      std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), addPath, std::move(replacement), 1, 1));
  return 1;
}
