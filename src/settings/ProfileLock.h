// An exclusive lock between processes, held on a lock file for as long as the object lives:
// starts of the program that rebuild or seed the same profile take their turns.
#pragma once

#include <chrono>
#include <string>

class ProfileLock {
 public:
  // Waits up to the given time for the lock on the file, creating the file when missing.
  ProfileLock(const std::wstring& lockFile, std::chrono::milliseconds wait);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  [[nodiscard]] bool Held() const { return fd_ >= 0; }
  // Why the lock is not held: the system's error text, or a note that the wait ran out.
  const std::string& Failure() const { return failure_; }

 private:
  int fd_ = -1;
  std::string failure_;
};
