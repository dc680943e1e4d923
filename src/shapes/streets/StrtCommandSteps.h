// How the street's commands and keys record a change. Internal to src/shapes/streets.
//
// Contract: RecordChange repaints the street's cached extent, takes the street's whole stored
// state, makes the change and (unless told not to) lays the street out, repaints the new extent
// and adds a kCmdMorphShape for the machine's path with the label (text, else string id), then
// with recalc the deferred rejoining of the streets. It records nothing and answers 0 when the
// state cannot be taken, when the change answers false (the state taken is put back if the
// change had begun) or when the stored state is the same afterwards; else it answers 1.
// RecordChangeLabelled is the same with the change answering its label text; an empty text
// gives the fallback string id.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/GlobalBlock.h"

class kCmdMachine;
class kEvent;
class kStrt;

namespace strt_steps {

enum Layout { kLayout, kNoLayout };

// The cached extent repainted and the state taken; null when it cannot be taken.
[[nodiscard]] std::unique_ptr<GlobalBlock> Begin(kStrt& street, kEvent& event);
// A change that did not go through: the state is put back when it differs.
void Abandon(kStrt& street, const GlobalBlock& before);
int Finish(kStrt& street, kEvent& event, kCmdMachine& machine, std::unique_ptr<GlobalBlock> before,
           std::wstring_view label, unsigned labelId, bool recalc, Layout layout);

template <typename Change>
int RecordChange(kStrt& street, kEvent& event, kCmdMachine& machine, std::wstring_view label,
                 unsigned labelId, bool recalc, Change change, Layout layout = kLayout) {
  std::unique_ptr<GlobalBlock> before = Begin(street, event);
  if (!before) return 0;
  if (!change()) {
    Abandon(street, *before);
    return 0;
  }
  return Finish(street, event, machine, std::move(before), label, labelId, recalc, layout);
}

template <typename Change>
int RecordChangeLabelled(kStrt& street, kEvent& event, kCmdMachine& machine,
                         unsigned fallbackLabelId, Change change) {
  std::unique_ptr<GlobalBlock> before = Begin(street, event);
  if (!before) return 0;
  const std::wstring label = change();
  return Finish(street, event, machine, std::move(before), label,
                label.empty() ? fallbackLabelId : 0, true, kLayout);
}

}  // namespace strt_steps
