// The application object's common start-up steps.
#pragma once

class CAppCommon {
 public:
  // Sets severities 6 to 14, opens the per-run log file under the per-user data folder's
  // "Pyrelta 8.0/logs" and writes the start-up records; always true.
  static bool InitLogging();
};
