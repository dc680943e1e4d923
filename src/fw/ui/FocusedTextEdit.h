// The edit commands of the text input that has the keyboard focus in a window's top-level
// window (a line edit, a text edit, the edit of a spin box or of an editable combo box): what
// each can do now, and doing it. An input that is one of our windows (the edit control) gets
// the cut, copy, paste and undo as its messages, so its own handlers decide.
#pragma once

#include <memory>

namespace fw::ui {

class Window;

class FocusedTextEdit {
 public:
  enum class Action { kUndo, kRedo, kCut, kCopy, kPaste, kClear, kSelectAll };

  // The focus widget's text input, when the focus lies in the window's top-level window.
  explicit FocusedTextEdit(const Window& window);
  ~FocusedTextEdit();
  FocusedTextEdit(const FocusedTextEdit&) = delete;
  FocusedTextEdit& operator=(const FocusedTextEdit&) = delete;

  [[nodiscard]] bool Exists() const;
  [[nodiscard]] bool Can(Action action) const;
  // Does the action when it can; false when it could not.
  bool Run(Action action);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
