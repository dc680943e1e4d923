// The installed text entry popup.
#include "model/cmd/TextEntry.h"

#include <mutex>
#include <utility>

namespace {

// Keeps the one shared text entry popup in function-local statics behind a mutex: Install swaps
// it, while Installed and Ask read it under the same lock.
std::mutex& PopupMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<TextEntryPopup>& ThePopup() {
  static std::shared_ptr<TextEntryPopup> popup;
  return popup;
}

}  // namespace

TextEntryPopup::~TextEntryPopup() = default;

TextEntryPopup* TextEntryPopup::Installed() {
  const std::lock_guard lock(PopupMutex());
  return ThePopup().get();
}

std::shared_ptr<TextEntryPopup> TextEntryPopup::Install(std::shared_ptr<TextEntryPopup> popup) {
  const std::lock_guard lock(PopupMutex());
  return std::exchange(ThePopup(), std::move(popup));
}

bool TextEntryPopup::Ask(EditorWindow* window, const fw::Point& clientPoint, std::wstring& text,
                         int limit) {
  std::shared_ptr<TextEntryPopup> popup;
  {
    const std::lock_guard lock(PopupMutex());
    // The copied pointer keeps the popup alive while Run works outside the lock, so another
    // Install meanwhile neither waits nor destroys it.
    popup = ThePopup();
  }
  if (!popup) return true;
  return popup->Run(window, clientPoint, text, limit);
}
