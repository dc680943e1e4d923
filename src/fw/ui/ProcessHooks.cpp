// The table of process-wide hooks and its installation.
#include "fw/ui/ProcessHooks.h"

#include <array>
#include <map>
#include <mutex>

#include "fw/core/Diagnostics.h"
#include "fw/core/Display.h"
#include "fw/core/FolderBrowser.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/FileTypeIcons.h"
#include "fw/ui/FolderSelector.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"

namespace fw::ui {
namespace {

void DiscardPosted(fw::WindowHandle handle, unsigned message) {
  Application* application = Application::Instance();
  Window* window = WindowHandles::WindowOf(handle);
  if (application != nullptr && window != nullptr) application->DiscardPosted(window, message);
}

// Posts from any thread: the message waits here and the router gets, through the application's
// (thread-safe) queue, a wake-up of the same number carrying the message's key, so a pump that
// holds back numbers keeps it back too. On the loop thread the router looks the window up by
// its handle: a message for a window that is gone is dropped and never touches freed memory.
class PostRouter : public MessageTarget {
 public:
  bool Post(fw::WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
            std::wstring text) {
    Application* application = Application::Instance();
    if (application == nullptr || window == nullptr) return false;
    std::uintptr_t key = 0;
    {
      std::lock_guard lock(mutex_);
      key = ++lastKey_;
      pending_.emplace(key, Pending{window, wParam, lParam, std::move(text)});
    }
    return application->PostMessage(this, message, key);
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
  }

  std::intptr_t OnMessage(unsigned message, std::uintptr_t key, std::intptr_t) override {
    Pending next;
    {
      std::lock_guard lock(mutex_);
      const auto found = pending_.find(key);
      if (found == pending_.end()) return 0;
      next = std::move(found->second);
      pending_.erase(found);
    }
    Window* window = WindowHandles::WindowOf(next.window);
    if (window == nullptr) return 0;
    const fw::MessageQueue::TextScope scope(std::move(next.text));
    return window->OnMessage(message, next.wParam, next.lParam);
  }

 private:
  struct Pending {
    fw::WindowHandle window = nullptr;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::wstring text;
  };
  std::mutex mutex_;
  std::uintptr_t lastKey_ = 0;
  std::map<std::uintptr_t, Pending> pending_;
};

PostRouter& Router() {
  static PostRouter router;
  return router;
}

bool PostFromAnyThread(fw::WindowHandle window, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam, std::wstring text) {
  return Router().Post(window, message, wParam, lParam, std::move(text));
}

std::string Available(bool available) { return available ? "available" : "not available"; }

// A null handle names no window: the probes below change nothing.
const std::array<ProcessHooks::Row, 7> kRows = {{
    {"Screen bits per pixel",
     [] { fw::Display::SetBitsPerPixelProvider(&ScreenInfo::BitsPerPixel); },
     [] { fw::Display::SetBitsPerPixelProvider({}); },
     [] { return std::to_string(fw::Display::BitsPerPixel()); }},
    {"Screen resolution", [] { fw::Display::SetDpiProvider(&ScreenInfo::VerticalDpi); },
     [] { fw::Display::SetDpiProvider({}); },
     [] { return std::to_string(fw::Display::VerticalDpi()); }},
    {"Folder-browser selection", [] { fw::FolderBrowser::SetSelector(&FolderSelector::Select); },
     [] { fw::FolderBrowser::SetSelector({}); },
     [] { return Available(fw::FolderBrowser::Select(nullptr, {})); }},
    {"Pending-message removal", [] { fw::MessageQueue::SetDiscarder(&DiscardPosted); },
     [] { fw::MessageQueue::SetDiscarder({}); },
     [] { return Available(fw::MessageQueue::DiscardPending(nullptr, 0)); }},
    // Navigation scenes.
    {"Scroll-bar extent",
     [] { fw::Display::SetScrollBarExtentProvider(&ScrollBar::SystemScrollBarHeight); },
     [] { fw::Display::SetScrollBarExtentProvider({}); },
     [] { return std::to_string(fw::Display::ScrollBarExtent()); }},
    {"File-type icons", [] { fw::Display::SetFileIconProvider(&FileTypeIcons::Icon); },
     [] { fw::Display::SetFileIconProvider({}); },
     [] {
       std::vector<std::uint32_t> pixels;
       return Available(fw::Display::FileTypeIcon(L"a.pdf", 16, pixels));
     }},
    {"Posting from any thread", [] { fw::MessageQueue::SetPoster(&PostFromAnyThread); },
     [] {
       fw::MessageQueue::SetPoster({});
       Router().Clear();
     },
     [] { return Available(fw::MessageQueue::CanPost()); }},
}};

}  // namespace

std::span<const ProcessHooks::Row> ProcessHooks::Rows() { return kRows; }

void ProcessHooks::InstallAll() {
  for (const Row& row : kRows) {
    row.install();
    Diagnostics::Write(Diagnostics::kInfo, "ProcessHooks::InstallAll", __FILE__, __LINE__,
                       Utf8ToWide(std::string(row.name) + " installed: " + row.answer()));
  }
}

void ProcessHooks::RemoveAll() {
  for (const Row& row : kRows) row.remove();
}

void ProcessHooks::LogAnswers(const char* scope) {
  for (const Row& row : kRows) {
    Diagnostics::Write(Diagnostics::kInfo, scope, __FILE__, __LINE__,
                       Utf8ToWide(std::string(row.name) + ": " + row.answer()));
  }
}

}  // namespace fw::ui
