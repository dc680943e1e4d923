// What the case documents ask of the running program: the document state, message boxes,
// whether there is a user interface, the broadcast to case frames, the end of the event loop.
// Frames and views are the application's case frames (none in a run without windows).
// Installed by the application object's start-up and removed at exit.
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
  // The frames and views of a case: the application's case frames when it has them.
  [[nodiscard]] bool HasFirstViewFrame(CDravelinDoc& doc) override;
  void PostToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) override;
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override;
  // Sends 1837 to the first view frame with the map lent (fw::ui::PassBorrowed).
  void GuidsReplaced(CDravelinDoc& doc, const CDravelinDoc::GuidMap& map) override;
  void PostCloseFirstViewFrame(CDravelinDoc& doc) override;
  void CloseFrames(CDravelinDoc& doc) override;
  void SendToViews(CDravelinDoc& doc, unsigned message) override;
  void UpdateAllViews(CDravelinDoc& doc, int hint) override;
  bool StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) override;
  // The parsed command line's attachment filter.
  [[nodiscard]] std::wstring Qry_AttachmentFilterType() override;
  // The application's Save As prompt (the document manager's); false when cancelled or when the
  // program has no document manager.
  [[nodiscard]] bool PromptSaveFileName(CDravelinDoc& doc, std::wstring& path) override;
  [[nodiscard]] bool PromptSaveFile(CDravelinDoc& doc, const SaveFilePrompt& prompt,
                                    std::wstring& path) override;
  // Ends the framework's event loop.
  void PostQuit(int code) override;

  // Installs the one host of the process; Uninstall removes it when it is still installed.
  static void Install();
  static void Uninstall();
};

}  // namespace app
