// The owner window of a progress dialog: disabled while the dialog is up, enabled again after,
// and the dialog placed over it. The dialog is no child of the owner, so that disabling the
// owner leaves the dialog (and its Cancel button) working.
#pragma once

#include <memory>

namespace fw::ui {
class Window;
}

namespace progress {

class ProgressOwner {
 public:
  // The top-level window of the parent, or the main window when there is no parent; taken now.
  explicit ProgressOwner(fw::ui::Window* parent);
  // Enables the owner again when this disabled it.
  ~ProgressOwner();
  ProgressOwner(const ProgressOwner&) = delete;
  ProgressOwner& operator=(const ProgressOwner&) = delete;

  // Disables the owner when it still exists and is enabled.
  void Disable();
  // Enables the owner again when Disable disabled it.
  void Enable();
  // Centres the dialog's window over the owner and keeps it in front of it.
  void PlaceOver(fw::ui::Window& dialog) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace progress
