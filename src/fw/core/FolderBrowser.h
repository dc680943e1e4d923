// What lower libraries may ask of the folder-browser dialog: select a path in it. The window
// layer installs the selector at start-up; without one the request answers false.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "fw/core/MessageQueue.h"

namespace fw {

class FolderBrowser {
 public:
  using Selector = std::function<void(WindowHandle window, std::wstring path)>;

  static void SetSelector(Selector selector) {
    std::lock_guard lock(GetMutex());
    GetSelector() = std::move(selector);
  }
  // Asks the dialog behind the window to select the path; false when no selector is installed.
  static bool Select(WindowHandle window, const std::wstring& path) {
    Selector selector;
    {
      std::lock_guard lock(GetMutex());
      selector = GetSelector();
    }
    if (!selector) return false;
    selector(window, path);
    return true;
  }

 private:
  static std::mutex& GetMutex() {
    static std::mutex mutex;
    return mutex;
  }
  static Selector& GetSelector() {
    static Selector selector;
    return selector;
  }
};

}  // namespace fw
