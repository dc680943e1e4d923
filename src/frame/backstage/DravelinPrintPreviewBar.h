// The print preview's toolbar: seven owner-drawn buttons for the preview commands 58112 to
// 58118 in a row on white, of which close (58112) and print (58116) are hidden (printing goes
// through the Print page's sidebar). Clicks go to the command target as WM_COMMAND; the idle
// update message (867) takes each button's enabled state and caption from the state source.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "frame/backstage/DravelinPrintPreviewButton.h"
#include "fw/ui/Window.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class CDravelinPrintPreviewBar : public fw::ui::Window {
 public:
  // The framework's preview bar id and its commands.
  static constexpr unsigned kBarId = ids::controls::kPreviewBar;
  static constexpr unsigned kCmdClose = ids::commands::kPreviewClose;
  static constexpr unsigned kCmdNumPage = ids::commands::kPreviewNumPage;
  static constexpr unsigned kCmdNext = ids::commands::kPreviewNext;
  static constexpr unsigned kCmdPrev = ids::commands::kPreviewPrev;
  static constexpr unsigned kCmdPrint = ids::commands::kPreviewPrint;
  static constexpr unsigned kCmdZoomIn = ids::commands::kPreviewZoomIn;
  static constexpr unsigned kCmdZoomOut = ids::commands::kPreviewZoomOut;
  static constexpr std::array<unsigned, 7> kCommands = {
      kCmdClose, kCmdNumPage, kCmdNext, kCmdPrev, kCmdPrint, kCmdZoomIn, kCmdZoomOut};
  // The framework's idle command-update message; wParam 1 updates disabled buttons too.
  static constexpr unsigned kIdleUpdateCmdUI = 867;
  static constexpr int kButtonWidth = 84;
  static constexpr int kButtonHeight = 26;
  static constexpr int kSpacing = 6;
  static constexpr int kBarHeight = kButtonHeight + 2 * kSpacing;

  explicit CDravelinPrintPreviewBar(fw::ui::Window* parent);
  ~CDravelinPrintPreviewBar() override;

  // Makes the buttons with their default texts and sets them up; false without a parent
  // window.
  bool Create(fw::ui::Window* commandTarget, fw::ui::Window* stateSource);
  // The button of a command; null for another id.
  [[nodiscard]] CDravelinPrintPreviewButton* Button(unsigned commandId) const;
  // Places the shown buttons from the left.
  void Layout();

 protected:
  void OnInitDialog();
  void OnIdleUpdateCmdUI();
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  std::array<std::unique_ptr<CDravelinPrintPreviewButton>, 7> buttons_;
  fw::ui::Window* stateSource_ = nullptr;
};
