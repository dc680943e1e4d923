// What the case documents ask of the running program: the document state, message boxes, the
// count of open documents. Installed by the application object's start-up and removed at exit.
#pragma once

#include "document/DravelinDoc.h"

namespace app {

class AppDocumentHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override;
  void DisplayMessage(const std::wstring& text, unsigned flags) override;
  [[nodiscard]] int OpenDocumentCount() override;
  [[nodiscard]] bool TemplateOpensViewOnly() override;
  void AddToRecentFiles(const std::wstring& path) override;
  void Busy() override;

  // Installs the one host of the process; Uninstall removes it when it is still installed.
  static void Install();
  static void Uninstall();
};

}  // namespace app
