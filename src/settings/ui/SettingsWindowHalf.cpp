// The window half's hooks into the settings library and the window layer.
#include "settings/ui/SettingsWindowHalf.h"

#include "fw/ui/Resources.h"
#include "settings/GlobalLocale.h"
#include "settings/ProgressSink.h"
#include "settings/ui/ProgressDialogSink.h"

namespace {

ProgressDialogSink& Sink() {
  static ProgressDialogSink sink;
  return sink;
}

}  // namespace

void SettingsWindowHalf::Install() {
  ProgressSink::Set(&Sink());
  fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
    return kGlobalLocale::FindResource(kind, name);
  });
}

void SettingsWindowHalf::Uninstall() {
  if (ProgressSink::Get() == &Sink()) ProgressSink::Set(nullptr);
  fw::ui::Resources::SetProvider(nullptr);
}
