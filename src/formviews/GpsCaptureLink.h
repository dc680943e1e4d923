// How a GPS capture worker hands its request back to the form entry window that asked, and how
// the window going away makes the worker free it instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "formviews/GpsCaptureRequest.h"

// The window's end of its running captures. A worker hands its request over through Deliver;
// the window takes it back with Take when the message arrives, and Close (the window going)
// frees what was delivered and not taken and makes later deliveries free their request.
class GpsCaptureLink {
 public:
  // post queues the message with the request's address and answers whether it was queued.
  using Post = std::function<bool(std::intptr_t request)>;
  explicit GpsCaptureLink(Post post) : post_(std::move(post)) {}

  // True when the request was posted; otherwise it is freed.
  bool Deliver(std::unique_ptr<GpsCaptureRequest> request);
  // The delivered request of that address, or null for one this link does not hold.
  [[nodiscard]] std::unique_ptr<GpsCaptureRequest> Take(std::intptr_t request);
  void Close();

 private:
  std::mutex mutex_;
  bool open_ = true;
  Post post_;
  std::vector<std::unique_ptr<GpsCaptureRequest>> delivered_;
};
