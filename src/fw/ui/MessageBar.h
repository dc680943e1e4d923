// The message bar: a strip across its parent showing one line of text with buttons at its right
// end, the close button last. A click on a button sends the button's id as a command to the owner;
// the close button hides the bar first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"
#include "resources/ControlIds.h"

namespace fw::ui {

class MessageBar : public Window {
 public:
  // Command id of the close button.
  static constexpr unsigned kCloseId = ids::controls::kMessageBarClose;
  // Height the bar is given under the ribbon.
  static constexpr int kHeight = 30;

  struct Button {
    unsigned id = 0;
    std::wstring caption;
    std::wstring tooltip;
  };

  // A hidden bar in the parent's window whose commands go to the owner.
  MessageBar(Window& parent, Window& owner);
  explicit MessageBar(Window& owner) : MessageBar(owner, owner) {}
  ~MessageBar() override;

  void SetMessage(const std::wstring& text);
  [[nodiscard]] const std::wstring& GetMessage() const;

  // Buttons in the order added, from left to right; the close button stays the rightmost.
  void AddButton(unsigned id, const std::wstring& caption, const std::wstring& tooltip);
  void AddCloseButton();
  void RemoveButtons();
  [[nodiscard]] const std::vector<Button>& GetButtons() const;
  [[nodiscard]] bool HasCloseButton() const;

  // Where the button of the index lies in the bar; empty for an index out of range.
  [[nodiscard]] Rect ButtonRect(int index) const;
  // The index of the button under a point of the bar, or -1.
  [[nodiscard]] int HitTest(int x, int y) const;
  // What a click on the button does: the close button hides the bar; then the id goes to the
  // owner as a command.
  void ClickButton(int index);

 protected:
  // A press and release on the same button clicks it; hovering shows the button's tooltip.
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
