// The drawing's undo and redo list.
#include "model/cmd/CmdHistory.h"

#include <chrono>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/CmdMachine.h"

namespace {

// The machines stand newest first, and position_ is the index of the one that the next undo takes;
// those below it are undone and wait for redo. Undo raises position_ and Redo lowers it. Add first
// drops the undone machines, or else tries to merge the new one into the newest. The menu texts
// use the same bounds as the steps, so text and step agree.
constexpr unsigned kUndoId = 5691;           // "&Undo"
constexpr unsigned kRedoId = 5692;           // "&Redo"
constexpr unsigned kLastActionId = 40651;    // "the last action."
constexpr unsigned kUndoneActionId = 40652;  // "the previously undone action."

std::uint64_t MonotonicMilliseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

std::wstring MenuText(unsigned verbId, const std::wstring& label, unsigned fallbackId) {
  // An action without a label gets the fallback, as in "&Undo the last action."
  return fw::StringTable::Load(verbId) + L" " +
         (label.empty() ? fw::StringTable::Load(fallbackId) : label);
}

}  // namespace

kCmdHistory::kCmdHistory() = default;

kCmdHistory::~kCmdHistory() { Clear(); }

void kCmdHistory::Stamp() {
  lastChangeTime_ = MonotonicMilliseconds();
  ++changeCounter_;
}

kCmdMachine* kCmdHistory::Qry_Machine(std::size_t index) const {
  return index < machines_.size() ? machines_[index].get() : nullptr;
}

bool kCmdHistory::TryMerge(kCmdMachine& machine) {
  if (machines_.empty()) return false;
  kCmdMachine& newest = *machines_.front();
  auto& older = newest.Commands();
  auto& newer = machine.Commands();
  if (older.size() != newer.size()) return false;
  // Every pair is asked before the first merge, so a refusal at the third command leaves the older
  // machine as it was.
  for (std::size_t i = 0; i < older.size(); ++i) {
    if (older[i]->CanMerge(*newer[i]) == 0) return false;
  }
  for (std::size_t i = 0; i < older.size(); ++i) older[i]->Merge(*newer[i]);
  // A machine runs its first deferred command, so one is enough; the older machine's own has
  // precedence.
  if (newest.Deferred().empty() && !machine.Deferred().empty()) {
    newest.Deferred().push_back(std::move(machine.Deferred().front()));
    machine.Deferred().erase(machine.Deferred().begin());
  }
  return true;
}

void kCmdHistory::Add(std::unique_ptr<kCmdMachine> machine) {
  if (!machine) return;
  Stamp();
  // With five machines and position_ 2, the machines at 0 and 1 are erased and three remain. No
  // merge is tried then, so the new action stays a step of its own.
  if (position_ > 0) {
    machines_.erase(machines_.begin(), machines_.begin() + position_);
    position_ = 0;
  } else if (TryMerge(*machine)) {
    position_ = 0;
    return;
  }
  machines_.insert(machines_.begin(), std::move(machine));
  position_ = 0;
  while (machines_.size() > static_cast<std::size_t>(kDepthLimit)) machines_.pop_back();
}

void kCmdHistory::Undo(kEventContext& context) {
  Stamp();
  // Clear leaves position_ at -1, so the sign is tested before the cast to an unsigned size.
  if (position_ < 0 || static_cast<std::size_t>(position_) >= machines_.size()) return;
  machines_[position_]->Undo(context);
  ++position_;
}

void kCmdHistory::Redo(kEventContext& context) {
  Stamp();
  if (position_ < 1 || static_cast<std::size_t>(position_ - 1) >= machines_.size()) return;
  // After one undo position_ is 1, and redo runs the machine at 0.
  --position_;
  // A redo that cannot run keeps the position and is logged.
  if (machines_[position_]->Run(context) == 0) {
    KLOG(Log::kWrn, "kCmdHistory::Redo",
         "redo of \"" << machines_[position_]->Qry_Label() << "\" did not run");
    ++position_;
  }
}

int kCmdHistory::Qry_UndoText(std::wstring& text) const {
  if (position_ < 0 || static_cast<std::size_t>(position_) >= machines_.size()) {
    text = MenuText(kUndoId, {}, kLastActionId);
    return 0;
  }
  text = MenuText(kUndoId, machines_[position_]->Qry_Label(), kLastActionId);
  return 1;
}

int kCmdHistory::Qry_RedoText(std::wstring& text) const {
  if (position_ < 1 || static_cast<std::size_t>(position_ - 1) >= machines_.size()) {
    text = MenuText(kRedoId, {}, kUndoneActionId);
    return 0;
  }
  text = MenuText(kRedoId, machines_[position_ - 1]->Qry_Label(), kUndoneActionId);
  return 1;
}

void kCmdHistory::Clear() {
  machines_.clear();
  // Neither undo nor redo is possible at -1; the next Add sets position_ to 0.
  position_ = -1;
  ++clears_;
}
