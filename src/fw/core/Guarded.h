// A process-wide value that any thread may read and replace: the hooks and settings that lower
// layers keep for upper ones (handlers, providers, the profile path).
#pragma once

#include <mutex>
#include <utility>

namespace fw {

template <typename T>
class Guarded {
 public:
  // A copy, so that a caller never holds the lock while it uses the value.
  T Get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void Set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace fw
