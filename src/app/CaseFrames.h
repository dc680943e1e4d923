// The frames of the open cases as the application, the case template and the case documents
// reach them: one main frame per case, the first one the program's main window. The window
// library above the application supplies them (SetCaseFramesFactory); a program without them
// shows one empty main window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/DravelinDocTemplate.h"

class CAppCommon;
class CDravelinDoc;
namespace fw::ui {
class MainWindow;
}

namespace app {

class CaseFrames : public CDravelinDocTemplate::Frames {
 public:
  // The program's main window: the first case frame still open; null when none is.
  [[nodiscard]] virtual fw::ui::MainWindow* MainFrame() = 0;
  // Shows the frames made before the program's start-up ended (the splash screen was up).
  virtual void ShowFrames() = 0;
  // A view of the document's frame is shown.
  [[nodiscard]] virtual bool HasVisibleView(CDravelinDoc& doc) = 0;
  // Sends the message to every view of the document's frame.
  virtual void SendToFrameDescendants(CDravelinDoc& doc, unsigned message) = 0;
  // The document's frame becomes the program's main window.
  virtual void MakeMainFrame(CDravelinDoc& doc) = 0;
  // Cancels the modal dialogs that are up (the case wizard, a message box), innermost first, so
  // that a request to end the program reaches the frames.
  virtual void CancelModalDialogs() = 0;
  // Attaches the list file to the main frame's case; false when nothing was attached (the frame
  // showed why).
  [[nodiscard]] virtual bool ImportCustomListXml(const std::wstring& path) = 0;
  // ---- What the case documents ask of their frames ----
  [[nodiscard]] virtual bool HasFirstViewFrame(CDravelinDoc& doc) = 0;
  virtual std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message,
                                             std::uintptr_t wParam, std::intptr_t lParam) = 0;
  virtual void PostToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                    std::intptr_t lParam) = 0;
  virtual void PostCloseFirstViewFrame(CDravelinDoc& doc) = 0;
  virtual void CloseFrames(CDravelinDoc& doc) = 0;
  virtual void BroadcastToDocumentFrames(unsigned message) = 0;
  virtual void SendToViews(CDravelinDoc& doc, unsigned message) = 0;
  virtual void UpdateAllViews(CDravelinDoc& doc, int hint) = 0;
  // False when a changed diagram could not be stored; failed names them, one a line.
  [[nodiscard]] virtual bool StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) = 0;
};

using CaseFramesFactory = std::function<std::unique_ptr<CaseFrames>(CAppCommon& app)>;

// Installed by the program before the application starts.
void SetCaseFramesFactory(CaseFramesFactory factory);
[[nodiscard]] const CaseFramesFactory& GetCaseFramesFactory();

}  // namespace app
