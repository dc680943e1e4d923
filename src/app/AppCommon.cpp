// Application start-up steps.
#include "app/AppCommon.h"

#include <cstdlib>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/AppInfo.h"

namespace {
CAppCommon* gCurrent = nullptr;
}

CAppCommon::CAppCommon() : configMgr_(std::make_unique<CConfigMgr>()) { gCurrent = this; }

CAppCommon::~CAppCommon() {
  if (gCurrent == this) gCurrent = nullptr;
}

CAppCommon* CAppCommon::Current() { return gCurrent; }

bool CAppCommon::InitLogging() {
  Log::Logger& logger = Log::GetLogger();
  logger.SetSeverityMask(logger.SeverityMask() | 0x7fc0u);
  std::wstring base = FileUtil::GetUserAppDataFolder();
  if (base.empty()) base = FileUtil::GetSystemDriveTempFolder();
  const std::wstring folder = base + L"\\Pyrelta 8.0\\logs";
  Log::Initialize(logger, folder, L"");
  KLOG(Log::kInf, "CAppCommon::InitLogging", "Log initialization complete");
  Log::WriteMemoryReport(L"Application Startup");
  return true;
}

void CAppCommon::InitGlobals() {
  kGlobals& globals = configMgr_->Globals();
  if (globals.IsCreated()) return;
  if (!globals.Create()) {
    KLOG(Log::kFtl, "CAppCommon::InitGlobals", "Unable to initialize global variables - Exiting...");
    std::exit(1);
  }
  fw::AppInfo::SetName(globals.productName);
}

void CAppCommon::ExitInstance() { configMgr_->Globals().UnloadResourceLibrary(); }
