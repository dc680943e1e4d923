// The search box of the symbol bar: a framed child window with a one-line edit (id 1) showing a
// grey prompt while empty and unfocused, and a button (id 2) with binoculars while the edit is
// empty and a red cross while it holds text. OnSearch receives the text 400 ms after the last
// change (one pending timer), at once on Enter (which also stops the pending timer), and after
// the cross cleared the text (through the pause).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fw/ui/EditControl.h"
#include "fw/ui/Window.h"

namespace Ribbon {

class SearchEditEdit : public fw::ui::EditControl {
 public:
  explicit SearchEditEdit(fw::ui::Window* parent);
  std::wstring CueText;

 protected:
  // Enter reaches the box as the edit's command without a control.
  bool PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) override;
};

class SearchEditButton : public fw::ui::Window {
 public:
  explicit SearchEditButton(fw::ui::Window* parent);
  ~SearchEditButton() override;
  int HasText = 0;
  // The icon resources 3061, 3062, 3059 and 3060 at 20 x 20 pixels.
  void LoadIcons();
  [[nodiscard]] bool Pressed() const { return pressed_; }
  std::function<void()> onClick;

  struct Icons;

 private:
  std::unique_ptr<Icons> icons_;
  bool pressed_ = false;
};

class SearchEdit : public fw::ui::Window {
 public:
  static constexpr unsigned kEditId = 1;
  static constexpr unsigned kButtonId = 2;
  static constexpr unsigned kTimerId = 1;
  static constexpr unsigned kPauseMs = 400;

  explicit SearchEdit(fw::ui::Window* parent);
  ~SearchEdit() override;

  std::function<void(const std::wstring&)> OnSearch;

  [[nodiscard]] SearchEditEdit& Edit() { return *edit_; }
  [[nodiscard]] SearchEditButton& Button() { return *button_; }
  // The cross clears the text and gives the edit the focus; nothing while the box is empty.
  void OnClearClicked();
  void Layout();

 private:
  void OnEnChange();
  void Fire();

  std::unique_ptr<SearchEditEdit> edit_;
  std::unique_ptr<SearchEditButton> button_;
};

}  // namespace Ribbon
