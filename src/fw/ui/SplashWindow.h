// The splash screen: a frameless window that shows the product picture and a line of text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw::ui {

class SplashWindow {
 public:
  // picture: image file bytes (PNG, BMP, SVG...); empty shows the text alone.
  SplashWindow(const std::vector<unsigned char>& picture, const std::wstring& text);
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  void Show();
  void Close();
  bool IsVisible() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
