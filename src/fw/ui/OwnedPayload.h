// A heap object handed over in a message's parameter: the sender gives up its unique_ptr for the
// number the message carries, and the receiver takes the object back before anything else, so it
// is freed on every path. The cast between the two lives here alone.
#pragma once

#include <cstdint>
#include <memory>

namespace fw::ui {

// The number that carries the object; 0 for null. The receiver takes it with TakeOwned<T>, the
// same T; a sender whose message was not delivered takes it back the same way.
template <typename T>
[[nodiscard]] std::intptr_t PassOwned(std::unique_ptr<T> object) {
  return reinterpret_cast<std::intptr_t>(object.release());
}

// The object PassOwned<T> handed over; null for 0. Each number is taken once.
template <typename T>
[[nodiscard]] std::unique_ptr<T> TakeOwned(std::intptr_t payload) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(payload));
}

}  // namespace fw::ui
