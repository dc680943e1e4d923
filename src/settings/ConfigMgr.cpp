// The configuration manager.
#include "settings/ConfigMgr.h"

CConfigMgr::CConfigMgr() = default;
CConfigMgr::~CConfigMgr() = default;
