// The case-server client's window half over Qt: a request waits in a nested event loop that
// leaves user input alone, under the wait cursor; a transfer shows the range-and-step progress
// dialog.
#pragma once

#include <functional>
#include <memory>

#include "cloud/CloudUi.h"

namespace cloudui {

class CloudUiWindows : public cloud::CloudUi {
 public:
  // How often poll() runs while a request waits.
  static constexpr int kPollMs = 20;

  void WaitFor(const std::function<bool()>& finished, const std::function<void()>& poll) override;
  [[nodiscard]] std::unique_ptr<cloud::ProgressWindow> OpenProgress(unsigned captionId) override;
  void PumpMessages() override;
};

}  // namespace cloudui
