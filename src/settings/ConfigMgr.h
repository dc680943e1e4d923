// The configuration manager: owns the program's settings store for the whole run.
#pragma once

#include "settings/KVSettings.h"

class CConfigMgr {
 public:
  CConfigMgr();
  ~CConfigMgr();
  CConfigMgr(const CConfigMgr&) = delete;
  CConfigMgr& operator=(const CConfigMgr&) = delete;

  CKVSettings& Settings() { return settings_; }

 private:
  // The globals object kGlobals goes here, as the first member.
  CKVSettings settings_;
};
