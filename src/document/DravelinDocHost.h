// What the case document needs of the program around it.
#pragma once

#include <cstdint>
#include <string>

#include "document/DravelinDocTypes.h"

class CDravelinDoc;

// What the document needs of the program around it; the application installs it at start-up.
// Without one (tests, tools) nothing is shown, no document is counted open and the
// document-state notice goes nowhere.
class CDravelinDocHost {
 public:
  virtual ~CDravelinDocHost() = default;
  // The application's document state after the modified flag changed.
  virtual void SendDocumentState() = 0;
  // A message box with the text; flags are the box's icon and buttons (16 stop, 48 warning).
  virtual void DisplayMessage(const std::wstring& text, unsigned flags) = 0;
  // Offers an existing file to the recently-used list.
  virtual void AddToRecentFiles(const std::wstring& path) = 0;
  // The busy callback of a program with a user interface, run while a document is stored.
  virtual void Busy() = 0;

  // ---- Frames and views of a document; a program without windows has none ----
  [[nodiscard]] virtual bool HasUserInterface() { return false; }
  // Sends the message to every view of the document, in order (1836: write unwritten edits).
  virtual void SendToViews(CDravelinDoc& /*doc*/, unsigned /*message*/) {}
  // The views' update with the hint (1834: the document's file name changed).
  virtual void UpdateAllViews(CDravelinDoc& /*doc*/, int /*hint*/) {}
  // Whether the document's first view has a frame.
  [[nodiscard]] virtual bool HasFirstViewFrame(CDravelinDoc& /*doc*/) { return false; }
  // Sends the message to that frame at once; 0 without one.
  virtual std::intptr_t SendToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned /*message*/,
                                             std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
    return 0;
  }
  // Tells that frame that the case's GUIDs were replaced (old text to new); the map is lent for
  // the call only. Nothing without a frame.
  virtual void GuidsReplaced(CDravelinDoc& /*doc*/, const CDravelinDocTypes::GuidMap& /*map*/) {}
  // Posts the message to that frame, handled after the current input; nothing without one.
  virtual void PostToFirstViewFrame(CDravelinDoc& /*doc*/, unsigned /*message*/,
                                    std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {}
  // Posts a close to that frame when the document lets it close.
  virtual void PostCloseFirstViewFrame(CDravelinDoc& /*doc*/) {}
  // Closes the document's frames and views (the framework's part of a close).
  virtual void CloseFrames(CDravelinDoc& /*doc*/) {}
  // Sends the message to the frame of every open case.
  virtual void BroadcastToDocumentFrames(unsigned /*message*/) {}
  // Ends the event loop with the exit code (posted).
  virtual void PostQuit(int /*code*/) {}
  // The Save As file dialog: the proposed name in, the chosen path out; false when cancelled.
  [[nodiscard]] virtual bool PromptSaveFileName(CDravelinDoc& /*doc*/, std::wstring& /*path*/) {
    return false;
  }
  // A save-file dialog: default extension, proposed file name, filter ("Name|*.ext||"), title
  // string id, and the hide-read-only and overwrite-prompt flags; the chosen path out, false
  // when cancelled.
  struct SaveFilePrompt {
    std::wstring defaultExtension;
    std::wstring fileName;
    std::wstring filter;
    unsigned title = 0;
  };
  [[nodiscard]] virtual bool PromptSaveFile(CDravelinDoc& /*doc*/, const SaveFilePrompt& /*prompt*/,
                                            std::wstring& /*path*/) {
    return false;
  }
  // The SVG editors of the document's frame store what they show into its diagrams. False when
  // a changed diagram could not be stored; failed then names those diagrams, one a line.
  [[nodiscard]] virtual bool StoreAllDiagrams(CDravelinDoc& /*doc*/, std::wstring& /*failed*/) {
    return true;
  }
  // The application's "--attachmentFilterType" option; empty when it was not given.
  [[nodiscard]] virtual std::wstring Qry_AttachmentFilterType() { return {}; }

  static CDravelinDocHost* Get();
  static void Set(CDravelinDocHost* host);
};
