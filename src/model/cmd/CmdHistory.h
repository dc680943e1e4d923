// The undo and redo list of a drawing's actions, newest first, at most 100 deep. Like actions
// merge (a run of nudges or of text edits undoes as one); an action after undos drops the
// undone ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kCmdMachine;
class kEventContext;

class kCmdHistory {
 public:
  static constexpr int kDepthLimit = 100;

  kCmdHistory();
  ~kCmdHistory();
  kCmdHistory(const kCmdHistory&) = delete;
  kCmdHistory& operator=(const kCmdHistory&) = delete;

  // Takes a machine whose Run answered non-zero.
  void Add(std::unique_ptr<kCmdMachine> machine);
  // Undoes the machine at the undo position (command 57643); nothing when there is none.
  void Undo(kEventContext& context);
  // Runs the machine before the undo position again (command 57644).
  void Redo(kEventContext& context);
  // The Undo and Redo menu texts; 1 when the step is possible.
  int Qry_UndoText(std::wstring& text) const;
  int Qry_RedoText(std::wstring& text) const;
  // Deletes every machine; position -1.
  void Clear();
  // How often the history was cleared: an action that cleared it while it ran is not kept.
  [[nodiscard]] std::uint32_t Qry_ClearCount() const { return clears_; }

  [[nodiscard]] int Qry_UndoPosition() const { return position_; }
  [[nodiscard]] std::size_t Qry_Count() const { return machines_.size(); }
  [[nodiscard]] kCmdMachine* Qry_Machine(std::size_t index) const;
  // Change stamps: the 64-bit monotonic milliseconds of the last change and a change counter.
  [[nodiscard]] std::uint64_t Qry_LastChangeTime() const { return lastChangeTime_; }
  [[nodiscard]] std::uint32_t Qry_ChangeCounter() const { return changeCounter_; }
  void SetChangeCounter(std::uint32_t counter) { changeCounter_ = counter; }

 private:
  void Stamp();
  // Merges the machine into the newest one when they match command by command.
  bool TryMerge(kCmdMachine& machine);

  std::vector<std::unique_ptr<kCmdMachine>> machines_;
  int position_ = -1;
  std::uint64_t lastChangeTime_ = 0;
  std::uint32_t changeCounter_ = 0;
  std::uint32_t clears_ = 0;
};
