// The main frame's message bar under the ribbon: the notices of the diagram editor's map service,
// each kind of notice with its own buttons.
#pragma once

#include <string>

#include "fw/ui/MessageBar.h"
#include "resources/CommandIds.h"

class CMsgBar : public fw::ui::MessageBar {
 public:
  // Kinds of notice with buttons of their own; any other kind gets the close button.
  static constexpr int kKindRetry = 3;
  static constexpr int kKindRemove = 4;
  // Commands of the buttons.
  static constexpr unsigned kTryAgainCommand = ids::commands::kTryAgain;
  static constexpr unsigned kRemoveCommand = ids::commands::kRemoveMap;

  using fw::ui::MessageBar::MessageBar;

  // Replaces the text and the buttons and stores the kind; an empty text changes nothing.
  void ShowMessage(int kind, const std::wstring& text);
  [[nodiscard]] int GetKind() const { return m_nKind; }

 private:
  int m_nKind = 0;
};
