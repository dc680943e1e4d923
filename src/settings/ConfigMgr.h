// The configuration manager: owns the globals object and the settings store for the whole run.
#pragma once

#include "settings/Globals.h"
#include "settings/KVSettings.h"

class CConfigMgr {
 public:
  CConfigMgr();
  virtual ~CConfigMgr();
  CConfigMgr(const CConfigMgr&) = delete;
  CConfigMgr& operator=(const CConfigMgr&) = delete;

  kGlobals& Globals() { return globals_; }
  CKVSettings& Settings() { return settings_; }

 private:
  // Members are destroyed in reverse order: the settings store first, then the globals.
  kGlobals globals_;
  CKVSettings settings_;
};
