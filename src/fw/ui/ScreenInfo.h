// What the screen tells about itself: colour depth and vertical resolution of the primary
// screen. The answers of the display hooks (fw::Display) in a run with a user interface.
#pragma once

namespace fw::ui {

class ScreenInfo {
 public:
  // The resolution a desktop without scaling reports.
  static constexpr int kUnscaledDpi = 96;

  // Colour bits per pixel of the primary screen; 0 without a screen.
  [[nodiscard]] static int BitsPerPixel();
  // Vertical pixels per inch of the primary screen (ChooseVerticalDpi of what the desktop and
  // the X server report); 0 without a screen.
  [[nodiscard]] static int VerticalDpi();

  // The desktop's resolution (Qt's logical dots per inch times the device pixel ratio, which
  // Xft.dpi or QT_FONT_DPI set) when it scales; otherwise the X server's screen resolution (what
  // `Xvfb -dpi`, `xrandr --dpi` and xdpyinfo give) when known (not 0); otherwise the desktop's.
  [[nodiscard]] static int ChooseVerticalDpi(int desktopDpi, int serverDpi);
  // Pixels at the resolution (kUnscaledDpi when not positive) of an extent given at
  // kUnscaledDpi, rounded.
  [[nodiscard]] static int ScaleToDpi(int pixels, int dpi);
  // Pixels per inch of an extent given in pixels and millimetres, rounded; 0 for no extent.
  [[nodiscard]] static int DotsPerInch(int pixels, int millimetres);
};

}  // namespace fw::ui
