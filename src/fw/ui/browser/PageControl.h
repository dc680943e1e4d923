// Inside the library: how the runtime makes a page and closes it for good. Not for other
// libraries (the profile is the runtime's).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fw/ui/browser/BrowserPage.h"

class QObject;
class QWebEngineProfile;

namespace fw::ui::browser {

struct PageSetup {
  QWebEngineProfile* profile = nullptr;
  // The host window; null for a windowless page.
  fw::ui::Window* host = nullptr;
  std::wstring address;
  PageObserver* observer = nullptr;
  // Takes a Qt object of a closed page to delete later (and at once at shut-down).
  std::function<void(QObject*)> discard;
  // Called once with the page's id when its observer is told it closed, just before.
  std::function<void(int id)> closed;
};

class PageControl {
 public:
  // Makes the page and starts its load; its OnCreated is queued.
  static std::shared_ptr<BrowserPage> Make(PageSetup setup);
  [[nodiscard]] static bool IsClosed(const BrowserPage& page);
  // Closes the page if it is open and tells its observer now if it has not been told yet.
  static void CloseNow(BrowserPage& page);
};

}  // namespace fw::ui::browser
