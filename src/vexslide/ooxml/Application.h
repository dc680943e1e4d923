// The deck application: what the generator drives in place of an office suite. Creating it
// makes the run's private folder in $TMPDIR for the run's working files (removed again when the
// application goes); the application holds the open presentations. Failures throw
// vex::VexError.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/Presentation.h"

namespace vex {

class Presentations {
 public:
  // Opens a package. untitled: an untitled copy held in memory (the file itself is never
  // written; a later SaveAs names it). withWindow: the file is shown to the user (xdg-open,
  // started with an argument vector and not waited for) when a display exists.
  // kErrFileNotFound, kErrDamagedFile.
  // readOnly changes nothing: a presentation is written only by SaveAs.
  Presentation& Open(std::wstring_view fileName, bool readOnly, bool untitled, bool withWindow);
  int Count() const;
  // From 1; kErrNoSuchItem.
  Presentation& Item(int index);

 private:
  friend class Application;
  explicit Presentations(class Application& app) : app_(app) {}
  void Forget(Presentation& presentation);
  friend class Presentation;
  class Application& app_;
  std::vector<std::unique_ptr<Presentation>> open_;
  int untitledCount_ = 0;
};

class Application {
 public:
  // kErrStartFailed (with errno) when the private folder cannot be made.
  [[nodiscard]] static std::unique_ptr<Application> Create();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // True when DISPLAY or WAYLAND_DISPLAY names a display: presentations opened with a window are
  // shown to the user only then.
  static bool DisplayExists();

  // The layer's version text, as an office suite gives its own.
  std::wstring Version() const;
  Presentations& GetPresentations() { return presentations_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }
  void SetWindowState(int state) { windowState_ = state; }
  int WindowState() const { return windowState_; }
  void Activate() {}
  // Closes every presentation without saving.
  void Quit();
  const std::filesystem::path& PrivateFolder() const { return folder_; }

 private:
  explicit Application(std::filesystem::path folder);
  std::filesystem::path folder_;
  Presentations presentations_{*this};
  bool visible_ = false;
  int windowState_ = 0;
};

}  // namespace vex
