// What lower libraries may ask of the folder-browser dialog: select a path in it. The window
// layer installs the selector at start-up; without one the request answers false.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "fw/core/Guarded.h"
#include "fw/core/MessageQueue.h"

namespace fw {

class FolderBrowser {
 public:
  using Selector = std::function<void(WindowHandle window, std::wstring path)>;

  static void SetSelector(Selector selector) { Current().Set(std::move(selector)); }
  // Asks the dialog behind the window to select the path; false when no selector is installed.
  static bool Select(WindowHandle window, const std::wstring& path) {
    const Selector selector = Current().Get();
    if (!selector) return false;
    selector(window, path);
    return true;
  }

 private:
  static Guarded<Selector>& Current() {
    static Guarded<Selector> selector;
    return selector;
  }
};

}  // namespace fw
