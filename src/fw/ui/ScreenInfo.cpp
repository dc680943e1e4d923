// Screen depth and resolution from Qt, and on X11 the server's own screen size in millimetres:
// Qt 6 reports 96 logical dots per inch on X11 unless Xft.dpi is set, and its physical value
// comes from the RandR output, which Xvfb sizes at 96 whatever -dpi says.
#include "fw/ui/ScreenInfo.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <cstdlib>

namespace fw::ui {
namespace {

// Vertical resolution of the X server's default screen; 0 when not on X11 or not known.
int ServerVerticalDpi() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return 0;
  // The screen DISPLAY names (":0.1" is screen 1), as Qt connected to it.
  char* host = nullptr;
  int displayNumber = 0;
  int screenNumber = 0;
  if (xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber) == 0) screenNumber = 0;
  std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; it.rem > 0 && screenNumber > 0; --screenNumber) xcb_screen_next(&it);
  if (it.rem == 0) return 0;
  return ScreenInfo::DotsPerInch(it.data->height_in_pixels, it.data->height_in_millimeters);
}

}  // namespace

int ScreenInfo::BitsPerPixel() {
  const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  return screen != nullptr ? screen->depth() : 0;
}

int ScreenInfo::VerticalDpi() {
  const QScreen* screen = qGuiApp != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  if (screen == nullptr) return 0;
  const int desktop =
      static_cast<int>(std::lround(screen->logicalDotsPerInchY() * screen->devicePixelRatio()));
  return ChooseVerticalDpi(desktop, ServerVerticalDpi());
}

int ScreenInfo::ChooseVerticalDpi(int desktopDpi, int serverDpi) {
  if (desktopDpi != kUnscaledDpi || serverDpi <= 0) return desktopDpi;
  return serverDpi;
}

int ScreenInfo::DotsPerInch(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 0;
  return static_cast<int>(std::lround(pixels * 25.4 / millimetres));
}

int ScreenInfo::ScaleToDpi(int pixels, int dpi) {
  if (dpi <= 0) dpi = kUnscaledDpi;
  return (pixels * dpi + kUnscaledDpi / 2) / kUnscaledDpi;
}

}  // namespace fw::ui
