// The colour dialog of the colour pickers: the toolkit's own colour dialog (never the desktop's)
// with the sixteen shared custom colours and a transparent button with its label. Choosing the
// button makes transparent (-1) the dialog's choice; a click on the dialog's colour areas takes
// it back.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/Rect.h"

namespace fw::ui {
class Window;
}

class KCPColorDialog {
 public:
  static constexpr std::uint32_t kTransparent = 0xFFFFFFFF;
  static constexpr int kIdOk = 1;
  static constexpr int kIdCancel = 2;

  // The transparent flag starts set when the initial colour is kTransparent. The custom colours
  // are the shared ones, read from the settings first when they still need it.
  KCPColorDialog(std::uint32_t initial, fw::ui::Window* parent);
  ~KCPColorDialog();
  KCPColorDialog(const KCPColorDialog&) = delete;
  KCPColorDialog& operator=(const KCPColorDialog&) = delete;

  // Runs the dialog; kIdOk or kIdCancel. On OK the shared current custom colours hold the
  // dialog's; otherwise they are left as they were.
  [[nodiscard]] int DoModal();
  // After OK: kTransparent when transparent was chosen, else the chosen colour (0x00BBGGRR).
  [[nodiscard]] std::uint32_t ChosenColor() const;
  [[nodiscard]] bool Transparent() const;
  // The transparent button's command: transparent becomes the choice and the button shows pushed.
  void OnTransparent();

  // Where the transparent button and its label go in a client rectangle, and the label font's
  // pixel height.
  struct Placement {
    fw::Rect button;
    fw::Rect label;
    int fontHeight = 0;
  };
  [[nodiscard]] static Placement Place(const fw::Rect& client);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
