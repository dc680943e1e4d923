// A link label: blue text, underlined while the mouse is over it or while its owner marks it,
// the hand cursor, and a click that posts kLinkClicked (wParam the control id, lParam 0) to its
// parent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class QFont;

class CLinkBtn : public fw::ui::Window {
 public:
  // The text colour, 0x00BBGGRR.
  static constexpr std::uint32_t kLinkColour = 0x00FF0000;

  // A child of the parent at the rectangle (parent client pixels).
  CLinkBtn(fw::ui::Window* parent, unsigned controlId, const fw::Rect& rect,
           const std::wstring& text);
  ~CLinkBtn() override;

  [[nodiscard]] unsigned ControlId() const { return controlId_; }
  // Marked by the owner: shown underlined whatever the mouse does.
  void SetMarked(bool marked);
  [[nodiscard]] bool IsMarked() const { return marked_; }
  [[nodiscard]] bool IsHovered() const { return hovered_; }
  // Whether the text is drawn underlined now.
  [[nodiscard]] bool IsUnderlined() const { return hovered_ || marked_; }
  // The background under the text (0x00BBGGRR); none leaves the parent's pixels.
  void SetBackground(std::optional<std::uint32_t> colour);

 private:
  // The label's font, underlined or not.
  [[nodiscard]] QFont UnderlinedFont(bool underlined) const;

  unsigned controlId_ = 0;
  std::optional<std::uint32_t> background_;
  bool marked_ = false;
  bool hovered_ = false;
};
