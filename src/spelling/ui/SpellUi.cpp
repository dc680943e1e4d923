// What the spell-checking windows ask of the running program.
#include "spelling/ui/SpellUi.h"

#include <atomic>

#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace spellui {

namespace {

Services& Installed() {
  static Services services;
  return services;
}

}  // namespace

void Install(Services services) { Installed() = std::move(services); }

CSpellMgr* Manager() {
  CSpellMgr* manager = Installed().manager;
  static std::atomic<bool> logged{false};
  if (manager == nullptr) Log::NotAvailableOnce(logged, "spellui::Manager", "Spell checking");
  return manager;
}

int ShowMessage(const std::wstring& text, unsigned flags) {
  if (Installed().message) return Installed().message(text, flags);
  return fw::MessageBox::Show(text, flags);
}

int ControlTheme() { return Installed().controlTheme; }

bool RightToLeft() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr && globals->layoutRTL != 0;
}

}  // namespace spellui
