// The message bar's content per notice kind.
#include "frame/MsgBar.h"

#include "fw/core/StringTable.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysMaps.h"

void CMsgBar::ShowMessage(int kind, const std::wstring& text) {
  if (text.empty()) return;
  // The bar is reused for successive notices, so the buttons of the last one go before new ones
  // are added.
  RemoveButtons();
  m_nKind = kind;
  std::wstring caption;
  std::wstring tooltip;
  switch (kind) {
    case kKindRetry:
      SetMessage(text);
      fw::StringTable::SplitCommandText(fw::StringTable::Load(ids::strings::kCmdTryAgain), caption,
                                        tooltip);
      AddButton(kTryAgainCommand, caption, tooltip);
      break;
    case kKindRemove:
      // With the setting at 1 the notice appears without its remove button; the text is set either
      // way.
      if (setting::kGeoCodeSchemeSet.Get() != 1) {
        fw::StringTable::SplitCommandText(fw::StringTable::Load(ids::strings::kCmdRemoveMap),
                                          caption, tooltip);
        // The tooltip split from the command text is deliberately passed as empty here, unlike for
        // the retry button.
        AddButton(kRemoveCommand, caption, std::wstring());
      }
      SetMessage(text);
      break;
    default:
      SetMessage(text);
      AddCloseButton();
      break;
  }
}
