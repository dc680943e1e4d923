// The in-place text entry popup as the editor core reaches it. The window layer installs the
// popup at start-up (the editor's kTextEntryModal); without one (batch runs, headless tests)
// nobody can type, and the entry answers the text it was given.
#pragma once

#include <memory>
#include <string>

#include "fw/draw/Point.h"

class EditorWindow;

class TextEntryPopup {
 public:
  virtual ~TextEntryPopup();

  // Shows the popup centred on the point (client device pixels of the window; the screen when
  // the window is null) with the text, limited to limit characters (0: no limit). True after OK
  // with the edited text in text; false after Cancel, the text unchanged.
  virtual bool Run(EditorWindow* window, const fw::Point& clientPoint, std::wstring& text,
                   int limit) = 0;

  // The installed popup; null when none is.
  [[nodiscard]] static TextEntryPopup* Installed();
  // Installs the popup (null removes it); answers the previous one.
  static std::shared_ptr<TextEntryPopup> Install(std::shared_ptr<TextEntryPopup> popup);
  // Runs the installed popup; without one the text stays and the answer is true.
  static bool Ask(EditorWindow* window, const fw::Point& clientPoint, std::wstring& text,
                  int limit);
};
