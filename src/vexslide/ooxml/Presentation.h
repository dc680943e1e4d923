// One open presentation: its slides, page size, name and path, saving and closing.
// Failures throw vex::VexError.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vex {

class Application;
class Slides;

class Presentation {
 public:
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  Slides& GetSlides();
  // The application that holds the presentation.
  Application& GetApplication() const { return app_; }
  // Page size in points.
  float SlideWidth() const;
  float SlideHeight() const;
  // The file name without folder ("Presentation1" style for an untitled copy) and its folder
  // (empty for an untitled copy).
  std::wstring Name() const;
  std::wstring Path() const;
  // Writes the package to fileName (stored form) beside the target and renames it into place;
  // the presentation takes that name. fileFormat 11 is the default format (.pptx);
  // embedTrueTypeFonts is accepted and ignored. kErrWriteFailed (with errno), kErrBadArgument
  // for an empty name or another format.
  void SaveAs(std::wstring_view fileName, int fileFormat = 11, int embedTrueTypeFonts = -2);
  // Closes without saving; the object is gone afterwards.
  void Close();

 private:
  // Implementation-defined; the deck layer owns it.
  struct Impl;
  friend class Presentations;
  friend class Slides;
  friend class Slide;
  Presentation(Application& app, std::unique_ptr<Impl> impl);
  Application& app_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vex
