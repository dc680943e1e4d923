// What lower libraries may ask of the screen. The window layer installs the providers at
// start-up; without them the screen's depth and resolution are unknown (0), there is no
// scroll-bar extent (0) and no file-type icon.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

  // Navigation scenes: the scroll bar's extent and a file's type icon.
  using ExtentProvider = std::function<int()>;
  // The icon of the file type a file name has (the name alone: no file is opened), size pixels
  // square as 0xAARRGGBB pixels in rows from the top; false when there is none.
  using FileIconProvider =
      std::function<bool(const std::wstring& fileName, int size, std::vector<std::uint32_t>& argb)>;
  static void SetScrollBarExtentProvider(ExtentProvider provider) {
    ScrollBarHook().Set(std::move(provider));
  }
  // The height of a horizontal scroll bar in pixels; 0 when no provider is installed.
  static int ScrollBarExtent() {
    const ExtentProvider provider = ScrollBarHook().Get();
    return provider ? provider() : 0;
  }
  static void SetFileIconProvider(FileIconProvider provider) {
    FileIconHook().Set(std::move(provider));
  }
  static bool FileTypeIcon(const std::wstring& fileName, int size,
                           std::vector<std::uint32_t>& argb) {
    const FileIconProvider provider = FileIconHook().Get();
    return provider ? provider(fileName, size, argb) : false;
  }

 private:
  static Guarded<ExtentProvider>& ScrollBarHook() {
    static Guarded<ExtentProvider> provider;
    return provider;
  }
  static Guarded<FileIconProvider>& FileIconHook() {
    static Guarded<FileIconProvider> provider;
    return provider;
  }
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
