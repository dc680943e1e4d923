// The picture shape's attribute commands, menu commands, context menu, state changes and
// broadcasts.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "resources/StringIds.h"
#include "shapes/picture/CmdImageEffect.h"
#include "shapes/picture/CmdImageVisibility.h"
#include "shapes/picture/Image.h"

namespace {

// Turns attribute words, menu commands, state changes and broadcasts into commands on the machine
// or into releases of image memory. The attribute path looks the word up in a table, builds the
// values before and after from the current fields, and queues them without writing the fields
// itself. Releases and key replacements act on the picture directly and queue nothing. What is not
// answered here mostly goes on to a base class handler.
enum class Adjustment { kNone, kBrightness, kContrast, kMidtones, kVisibility };

struct AdjustmentWord {
  const wchar_t* word;
  Adjustment adjustment;
  unsigned labelId;
};

// The lookup compares exactly, so the words stand in upper case to match the caller's uppercased
// command.
constexpr AdjustmentWord kAdjustmentWords[] = {
    {L"IE_BR", Adjustment::kBrightness, ids::strings::kAdjustBrightness},
    {L"IE_CONT", Adjustment::kContrast, ids::strings::kAdjustContrast},
    {L"IE_MT", Adjustment::kMidtones, ids::strings::kAdjustMidtones},
    {L"IE_VI", Adjustment::kVisibility, ids::strings::kAdjustVisibility},
};

// The entry of an "IE_" word; words of that family the table does not name change nothing and
// carry no label.
AdjustmentWord FindAdjustment(const std::wstring& word) {
  for (const AdjustmentWord& entry : kAdjustmentWords) {
    if (word == entry.word) return entry;
  }
  return {L"", Adjustment::kNone, 0};
}

}  // namespace

// ---- Attribute commands ----

int kImage::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // Returns 0 and queues nothing for a word outside the "IE_" family. An "IE_" word the table
  // lacks still queues both commands, with equal values before and after and label id 0, and
  // returns 1.
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETDIMENSION") return kCfWrap::Exec_shapeAttrib(event, machine);
  if (!word.starts_with(L"IE_")) return 0;

  const AdjustmentWord entry = FindAdjustment(word);
  const auto value = static_cast<std::int16_t>(event.number1);
  // The inner cast keeps one byte, so the upper byte of the flags is zero in both commands.
  const auto flags = static_cast<std::uint16_t>(static_cast<std::uint8_t>(event.number2));
  const auto stamp = static_cast<std::int64_t>(std::time(nullptr));

  // The order is brightness, contrast, midtones, which the indices in the switch rely on. With 10,
  // 5, 0 stored, "IE_CONT" and 20 give 10, 20, 0 and leave the visibility as it was.
  const kCmdImageEffect::Values previous{brightness_, contrast_, midtones_};
  kCmdImageEffect::Values next = previous;
  std::int16_t visibility = visibility_;
  switch (entry.adjustment) {
    case Adjustment::kBrightness:
      next[0] = value;
      break;
    case Adjustment::kContrast:
      next[1] = value;
      break;
    case Adjustment::kMidtones:
      next[2] = value;
      break;
    case Adjustment::kVisibility:
      visibility = value;
      break;
    case Adjustment::kNone:
      break;
  }
  machine.AddCmd(std::make_unique<kCmdImageEffect>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                   entry.labelId, stamp, flags, previous, next));
  machine.AddCmd(std::make_unique<kCmdImageVisibility>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                       entry.labelId, stamp, flags, visibility_,
                                                       visibility));
  return 1;
}

// ---- Menu commands and the mouse ----

int kImage::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // The cast gives null for an event of another kind, which then falls through to the base
  // handler.
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command != nullptr && command->commandId == static_cast<int>(kCmdProperties)) {
    const std::wstring label = fw::StringTable::Load(ids::strings::kImageProperties);
    machine.AddCmd(std::make_unique<kCmdEditStyle>(machine.Qry_Drawing(), machine.Qry_Path(), label,
                                                   std::vector<unsigned>{kCmdEditShape::kPageGrid},
                                                   label));
    return 1;
  }
  // The base handler turns the picture (a kCmdRotate) and takes the other shape commands.
  return kShape::Ntfy_event(event, machine);
}

// The shape base's context menu (2531), past the wrapper's figure handling.
int kImage::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  return kShape::Ntfy_mouseClick(event, machine);
}

// ---- State changes and broadcasts ----

int kImage::Ntfy_stateChange(int stateCode, SDC* dc) {
  // Without a storage key the file bytes survive this release, as there would be nowhere to read
  // them from again; the images can be decoded anew.
  if (stateCode == 3) ReleaseImageData();
  return kShape::Ntfy_stateChange(stateCode, dc);
}

int kImage::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                           kBroadcastResources* payload) {
  if (fw::EqualsNoCase(name, L"FRIMGMEM")) {
    ReleaseImageData();
    return 0;
  }
  // This name is matched with its case, unlike the one above. A picture without a key passes the
  // broadcast on to the base; one with a key ends it here, and keeps its key when the map is
  // absent or has no entry for it.
  if (name == L"GUIDS_ATTACH_REPLACED" && !storageKey_.empty()) {
    if (payload != nullptr && payload->map1 != nullptr) {
      const auto found = payload->map1->find(storageKey_);
      if (found != payload->map1->end()) storageKey_ = found->second;
    }
    return 0;
  }
  return kShape::Ntfy_broadcast(name, text, payload);
}
