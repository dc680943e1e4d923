// The process-wide touch-screen mode, read from the settings on the first query.
#include "model/shape/TouchScreen.h"

#include <string>

#include "settings/SettingKeysDisplay.h"

namespace {

// Negative while unknown.
int g_mode = -1;

}  // namespace

int Qry_TouchScreenMode() {
  if (g_mode >= 0) return g_mode;
  const std::wstring text = setting::kOverrideTouchScreen.Get();
  if (text == L"1") {
    g_mode = 1;
  } else if (text == L"-1") {
    // On for this query only: the setting is read again next time.
    return -1;
  } else {
    // Any other text, and no setting at all, is off; the system's tablet indicator is not asked.
    g_mode = 0;
  }
  return g_mode;
}

void ResetTouchScreenMode() { g_mode = -1; }
