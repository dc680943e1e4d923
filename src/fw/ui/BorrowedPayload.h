// An object lent in a sent message's parameter: the sender keeps it, and it lives until
// SendMessage returns; the receiver reads it (or, through a non-const T, fills it in) while it
// handles that message and keeps no pointer past it. Never for a posted message, which outlives
// the sender's object: a posted message names an object by its identity only, and a heap object
// handed over goes through OwnedPayload.h. The casts between the two sides live here alone.
#pragma once

#include <cstdint>

namespace fw::ui {

// The lParam that lends the object; 0 for null. The receiver reads it with Borrowed<T>, the same
// T (const when the sender's is).
template <typename T>
[[nodiscard]] std::intptr_t PassBorrowed(T* object) {
  return reinterpret_cast<std::intptr_t>(object);
}

// The wParam that lends the object; the same contract.
template <typename T>
[[nodiscard]] std::uintptr_t PassBorrowedWParam(T* object) {
  return reinterpret_cast<std::uintptr_t>(object);
}

// The object PassBorrowed<T> or PassBorrowedWParam<T> lent; null for 0. Valid only while the
// message is being handled.
template <typename T>
[[nodiscard]] T* Borrowed(std::intptr_t lParam) {
  return reinterpret_cast<T*>(lParam);
}

template <typename T>
[[nodiscard]] T* Borrowed(std::uintptr_t wParam) {
  return reinterpret_cast<T*>(wParam);
}

// The number that names an object in a posted message (or any message whose receiver does not
// read it): the object may be gone when the message arrives, so the receiver only compares the
// number with PassIdentity of the objects it knows and never reads through it; 0 for null.
template <typename T>
[[nodiscard]] std::intptr_t PassIdentity(const T* object) {
  return reinterpret_cast<std::intptr_t>(object);
}

}  // namespace fw::ui
