// Installs the window half of the settings library at the start of a run with a user
// interface: the progress dialogs behind the scoped marquee bars and the locale resource
// library as the source of dialog templates, menus, accelerators and cursors.
#pragma once

class SettingsWindowHalf {
 public:
  static void Install();
  static void Uninstall();
};
