// A push button that shows a colour as a swatch right of its caption and opens the colour dialog
// when clicked. The chosen colour is reported to the parent with kColorPicked (wParam the
// picker's colour role); the parent reads it from CurrentColor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/ButtonST.h"

class kColorPickerHost;

class kColorPicker : public CXPStyleButtonST {
 public:
  static constexpr std::uint32_t kTransparent = 0xFFFFFFFF;
  static constexpr std::uint32_t kWhite = 0xFFFFFF;

  // The picker for a colour role: the parent's font, the picker icon (17105) right of the
  // caption, the lightened hover colour, the application's theme helper.
  kColorPicker(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId, int role,
               const std::wstring& caption = {});
  ~kColorPicker() override;

  // The colour to show: when the parent is a kColorPickerHost, its colour of the role (its "no
  // colour" becoming white), which is then stored; otherwise the stored colour.
  [[nodiscard]] std::uint32_t QueryColor();
  [[nodiscard]] std::uint32_t CurrentColor() const { return current_; }
  void SetCurrentColor(std::uint32_t colour);
  [[nodiscard]] int Role() const { return role_; }

  // The swatch's rectangle in a button of that client rectangle.
  [[nodiscard]] static fw::Rect SwatchRect(const fw::Rect& item);
  // Reads the shared custom colours from the settings.
  static void LoadCustomColors();

 protected:
  // Runs the colour dialog: on OK the changed custom colours are written, the choice stored and
  // the parent told; otherwise the custom colours are read back from the settings.
  void OnClicked() override;

 private:
  int role_;
  std::uint32_t current_ = kWhite;
  struct Swatch;
  std::unique_ptr<Swatch> swatch_;
};
