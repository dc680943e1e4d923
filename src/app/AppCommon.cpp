// Application start-up steps.
#include "app/AppCommon.h"

#include "foundation/FileUtil.h"
#include "foundation/Log.h"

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
