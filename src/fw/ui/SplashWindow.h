// The splash screen: a frameless window the size of the product picture, centred over the main
// window (else the desktop), with the copyright notice, the maker's name and the version line
// of template 1000 written in white over it. A left-button release anywhere ends it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/ui/DibHeader.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

namespace fw::ui {

class SplashWindow {
 public:
  // Without a picture the window keeps its default size.
  static constexpr int kDefaultWidth = 360;
  static constexpr int kDefaultHeight = 180;
  static constexpr unsigned kTemplateId = ids::dialogs::kSplash;
  static constexpr unsigned kCopyrightId = ids::controls::kSplashCopyright;
  static constexpr unsigned kMakerId = ids::controls::kSplashMaker;
  static constexpr unsigned kVersionId = ids::controls::kSplashVersion;
  // The maker's name and the version line sit this far below the copyright notice's top.
  static constexpr int kMakerDrop = 16;
  static constexpr int kVersionDrop = 32;
  // In a right-to-left interface every line moves right by this share of the window's width.
  static constexpr int kRightToLeftShiftPercent = 58;
  // Displays with fewer bits per pixel get a palette made of the picture's colour table.
  static constexpr int kTrueColourBits = 24;

  struct Options {
    bool rightToLeft = false;
  };
  // A text line: its control, where it lies in the window (pixels) and what it says.
  struct TextLine {
    unsigned id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring text;
  };

  // picture: image file bytes (a .bmp as a rule; PNG and the like are drawn too); empty or
  // unreadable shows the lines alone. lines: copyright notice, maker's name, version line.
  SplashWindow(const std::vector<unsigned char>& picture, std::vector<std::wstring> lines,
               Options options);
  SplashWindow(const std::vector<unsigned char>& picture, std::vector<std::wstring> lines);
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Places the lines and the window, shows it and takes the mouse.
  void Show();
  // Ends it (as a click does) and lets the mouse go.
  void Close();
  bool IsVisible() const;
  // The window's client size and whether a picture was read.
  int Width() const;
  int Height() const;
  bool HasPicture() const;
  // The palette made at construction on a display below true colour; none otherwise.
  [[nodiscard]] const std::optional<DibHeader::LogPalette>& Palette() const;
  // The lines as placed by the last Show (before it: as the template places them).
  [[nodiscard]] std::vector<TextLine> TextLines() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
