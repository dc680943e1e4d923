// The application's locks: while any is held (by the program itself or by an outside client of
// its documents) the application may not exit. Closing all documents gives back only the
// program's own locks; a client's lock stays until the client lets go.
#pragma once

namespace fw::ui {

class AppLock {
 public:
  enum class Holder { kProgram, kClient };

  static void Lock(Holder holder);
  // False when the holder holds no lock.
  static bool Unlock(Holder holder);
  [[nodiscard]] static int Count(Holder holder);
  [[nodiscard]] static bool CanExit();
  // Whether the user, rather than a client, controls the application's lifetime.
  static void SetUserControl(bool user);
  [[nodiscard]] static bool UserControl();
};

}  // namespace fw::ui
