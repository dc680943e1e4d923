// What the case documents ask of the running program: the document state, message boxes,
// whether there is a user interface, the broadcast to case frames, the end of the event loop.
// Frames and views are answered by the defaults (none) until the program has them. Installed by
// the application object's start-up and removed at exit.
#pragma once

#include "document/DravelinDoc.h"

namespace app {

class AppDocumentHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override;
  void DisplayMessage(const std::wstring& text, unsigned flags) override;
  void AddToRecentFiles(const std::wstring& path) override;
  void Busy() override;
  // The application's guiEnabled.
  [[nodiscard]] bool HasUserInterface() override;
  void BroadcastToDocumentFrames(unsigned message) override;
  // Ends the framework's event loop.
  void PostQuit(int code) override;

  // Installs the one host of the process; Uninstall removes it when it is still installed.
  static void Install();
  static void Uninstall();
};

}  // namespace app
