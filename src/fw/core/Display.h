// What lower libraries may ask of the screen. The window layer installs the providers at
// start-up; without them the screen's depth and resolution are unknown (0).
#pragma once

#include <functional>
#include <utility>

#include "fw/core/Guarded.h"

namespace fw {

class Display {
 public:
  using BitsPerPixelProvider = std::function<int()>;
  using DpiProvider = std::function<int()>;

  static void SetBitsPerPixelProvider(BitsPerPixelProvider provider) {
    BitsPerPixelHook().Set(std::move(provider));
  }
  // Colour planes times bits per pixel of the screen; 0 when no provider is installed.
  static int BitsPerPixel() {
    const BitsPerPixelProvider provider = BitsPerPixelHook().Get();
    return provider ? provider() : 0;
  }

  static void SetDpiProvider(DpiProvider provider) { DpiHook().Set(std::move(provider)); }
  // Vertical pixels per inch of the screen; 0 when no provider is installed.
  static int VerticalDpi() {
    const DpiProvider provider = DpiHook().Get();
    return provider ? provider() : 0;
  }

 private:
  static Guarded<BitsPerPixelProvider>& BitsPerPixelHook() {
    static Guarded<BitsPerPixelProvider> provider;
    return provider;
  }
  static Guarded<DpiProvider>& DpiHook() {
    static Guarded<DpiProvider> provider;
    return provider;
  }
};

}  // namespace fw
