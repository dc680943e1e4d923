// A caption with a mnemonic, as windows show it: a single "&" is not shown and makes the next
// character the mnemonic (the first one only; it is underlined where the widget can), "&&"
// shows one "&", and a "&" at the end goes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QAbstractButton;

namespace fw {
class DeviceContext;
}  // namespace fw

namespace fw::ui {

class MnemonicText {
 public:
  static constexpr std::size_t kNone = std::wstring::npos;

  explicit MnemonicText(std::wstring_view caption);

  // The text as shown.
  [[nodiscard]] const std::wstring& Shown() const { return shown_; }
  // The mnemonic in upper case; 0 without one.
  [[nodiscard]] wchar_t Key() const { return key_; }
  // Where the mnemonic stands in the shown text; kNone without one.
  [[nodiscard]] std::size_t Index() const { return index_; }
  // The caption in Qt's notation, which has the same rules: every "&" of the shown text doubled,
  // one "&" before the mnemonic.
  [[nodiscard]] std::wstring QtText() const;

  // Draws the shown text with its top-left corner at (x, y) in the context's font and text
  // colour, the mnemonic underlined; false without a font.
  bool Draw(DeviceContext& dc, int x, int y) const;
  // Underlines the mnemonic of a line of the shown text drawn at (x, y) that starts at the
  // shown text's position first; nothing when the mnemonic is not on that line.
  void Underline(DeviceContext& dc, int x, int y, std::wstring_view line,
                 std::size_t first = 0) const;

  // The caption on a Qt button, its mnemonic underlined; the button gets no shortcut from it
  // (the ribbon's key tips and the frame's accelerators own the keys).
  static void SetButtonText(QAbstractButton& button, std::wstring_view caption);

 private:
  std::wstring shown_;
  wchar_t key_ = 0;
  std::size_t index_ = kNone;
};

}  // namespace fw::ui
