// The table of process-wide hooks and its installation.
#include "fw/ui/ProcessHooks.h"

#include <array>

#include "fw/core/Diagnostics.h"
#include "fw/core/Display.h"
#include "fw/core/FolderBrowser.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/FolderSelector.h"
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

std::string Available(bool available) { return available ? "available" : "not available"; }

// A null handle names no window: the probes below change nothing.
const std::array<ProcessHooks::Row, 4> kRows = {{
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
