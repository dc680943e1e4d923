// Installs the case-server client's window half at the start of a run with a user interface and
// takes it out again at exit.
#pragma once

class CloudWindowHalf {
 public:
  static void Install();
  static void Uninstall();
};
