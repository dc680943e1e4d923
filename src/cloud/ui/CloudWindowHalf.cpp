// The one installed window half of the case-server client.
#include "cloud/ui/CloudWindowHalf.h"

#include <memory>

#include "cloud/ui/CloudUiWindows.h"

namespace {

// Holds the window half between Install and Uninstall; null means not installed.
std::unique_ptr<cloudui::CloudUiWindows>& Installed() {
  static std::unique_ptr<cloudui::CloudUiWindows> ui;
  return ui;
}

}  // namespace

void CloudWindowHalf::Install() {
  if (Installed()) return;
  Installed() = std::make_unique<cloudui::CloudUiWindows>();
  // The client gets a plain pointer; ownership stays here.
  cloud::InstallUi(Installed().get());
}

void CloudWindowHalf::Uninstall() {
  if (!Installed()) return;
  // The client lets go of the pointer before the object behind it is destroyed.
  cloud::InstallUi(nullptr);
  Installed().reset();
}
