// The application object's common part: it owns the configuration manager and runs the common
// start-up steps.
#pragma once

#include <memory>

#include "settings/ConfigMgr.h"

class CAppCommon {
 public:
  CAppCommon();
  virtual ~CAppCommon();
  CAppCommon(const CAppCommon&) = delete;
  CAppCommon& operator=(const CAppCommon&) = delete;

  // The running application object, or null.
  static CAppCommon* Current();

  // The configuration manager: the globals object and the settings store.
  CConfigMgr& GetGlobals() { return *configMgr_; }

  // Sets severities 6 to 14, opens the per-run log file under the per-user data folder's
  // "Pyrelta 8.0/logs" and writes the start-up records; always true.
  static bool InitLogging();
  // Creates the globals once; when that fails, writes the critical record and ends the process
  // with exit code 1.
  void InitGlobals();
  // Unloads the locale resource library; the last step of the exit sequence for it.
  void ExitInstance();

 private:
  std::unique_ptr<CConfigMgr> configMgr_;
};
