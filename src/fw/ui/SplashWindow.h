// The splash screen: a frameless window that shows the product picture with lines of text
// written over its lower left part.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw::ui {

class SplashWindow {
 public:
  // Without a picture the window keeps its default size.
  static constexpr int kDefaultWidth = 360;
  static constexpr int kDefaultHeight = 180;
  // The first line's top, above the picture's bottom edge; each line sits 16 pixels below the last.
  static constexpr int kTextLeft = 24;
  static constexpr int kTextBottomOffset = 62;
  static constexpr int kLineStep = 16;

  // picture: image file bytes (BMP, PNG, ...); empty or unreadable shows the lines alone.
  SplashWindow(const std::vector<unsigned char>& picture, std::vector<std::wstring> lines);
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  void Show();
  void Close();
  bool IsVisible() const;
  // The window's client size and whether a picture was read.
  int Width() const;
  int Height() const;
  bool HasPicture() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
