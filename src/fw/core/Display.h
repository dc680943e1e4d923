// What lower libraries may ask of the screen. The window layer installs the providers at
// start-up; without them the screen's depth and resolution are unknown (0).
#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace fw {

class Display {
 public:
  using BitsPerPixelProvider = std::function<int()>;
  using DpiProvider = std::function<int()>;

  static void SetBitsPerPixelProvider(BitsPerPixelProvider provider) {
    std::lock_guard lock(GetMutex());
    GetProvider() = std::move(provider);
  }
  // Colour planes times bits per pixel of the screen; 0 when no provider is installed.
  static int BitsPerPixel() {
    BitsPerPixelProvider provider;
    {
      std::lock_guard lock(GetMutex());
      provider = GetProvider();
    }
    return provider ? provider() : 0;
  }

  static void SetDpiProvider(DpiProvider provider) {
    std::lock_guard lock(GetMutex());
    GetDpiProvider() = std::move(provider);
  }
  // Vertical pixels per inch of the screen; 0 when no provider is installed.
  static int VerticalDpi() {
    DpiProvider provider;
    {
      std::lock_guard lock(GetMutex());
      provider = GetDpiProvider();
    }
    return provider ? provider() : 0;
  }

 private:
  static std::mutex& GetMutex() {
    static std::mutex mutex;
    return mutex;
  }
  static BitsPerPixelProvider& GetProvider() {
    static BitsPerPixelProvider provider;
    return provider;
  }
  static DpiProvider& GetDpiProvider() {
    static DpiProvider provider;
    return provider;
  }
};

}  // namespace fw
