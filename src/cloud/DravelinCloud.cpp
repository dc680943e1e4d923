// The case-server client's settings, cache folder and operation URLs.
#include "cloud/DravelinCloud.h"

#include "cloud/CloudTransfer.h"
#include "cloud/CloudUi.h"
#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "settings/SecretSettings.h"
#include "settings/SettingKeysCloud.h"

namespace {

// The two service constants carry no slash at either end, because the URL builders below put one
// before each part. An operation Op therefore ends up as the service path, then
// ClientExplorer.asmx/Op.
constexpr const wchar_t* kServicePath = L"Services/RIRI";
constexpr const wchar_t* kServicePage = L"ClientExplorer.asmx";
constexpr const wchar_t* kCacheFolderName = L"DravelinExplorer";

}  // namespace

namespace cloud {
namespace {
// Holds the one pointer that Ui reads and InstallUi writes; returning a reference lets both share
// it. It is a plain pointer without a lock and is not deleted here, so replacing it leaves the
// former object to its installer.
CloudUi*& UiSlot() {
  static CloudUi* ui = nullptr;
  return ui;
}
}  // namespace

CloudUi* Ui() { return UiSlot(); }
void InstallUi(CloudUi* ui) { UiSlot() = ui; }

}  // namespace cloud

CDravelinCloud::CDravelinCloud() : computerName_(GlobalUtil::GetComputerNameStr()) {}

CDravelinCloud::~CDravelinCloud() { ReleaseCurl(); }

void CDravelinCloud::LoadSettings() {
  // The setting is a negative one: 0 keeps https, and a nonzero value selects http.
  useSsl_ = setting::kExplorerNoSsl.Get() == 0;
  workflow_ = setting::kExplorerWorkflow.Get() != 0;
  activeOnly_ = workflow_;
  // OptionAll overrides what Workflow chose: with both set to 1, activeOnly_ ends false. With
  // Workflow at 0 it is false already.
  if (setting::kExplorerOptionAll.Get() != 0) activeOnly_ = false;
  logVerbose_ = setting::kExplorerLogVerbose.Get() != 0;
  // Zero and negative values fall back to the setting's own default, so none of the three limits
  // below can become 0 through a bad profile entry.
  const auto positive = [](const setting::IntSetting& s) {
    const int value = s.Get();
    return static_cast<long>(value > 0 ? value : s.defaultValue);
  };
  serviceTimeoutSeconds_ = positive(setting::kExplorerServiceTimeout);
  transferMinRate_ = positive(setting::kExplorerTransferMinRate);
  transferRateWindowSeconds_ = positive(setting::kExplorerTransferRateWindow);
  // A plain FTP password still in the profile moves to the secret file now, not at the first
  // upload.
  (void)SecretSettings::Get(setting::kFtpPassword);
}

std::wstring CDravelinCloud::GetDravelinExplorerCacheFolder() {
  constexpr const char* kScope = "CDravelinCloud::GetDravelinExplorerCacheFolder";
  const std::wstring fallback =
      FileUtil::Combine(FileUtil::GetRoamingAppDataFolder(), kCacheFolderName);
  const std::wstring configured = setting::kExplorerCacheFolder.Get();
  if (configured.empty()) {
    (void)FileUtil::EnsureDir(fallback);
    KLOG(Log::kInf, kScope,
         L"Setting DravelinExplorerCaseFolder to default: " << fw::ShownPath(fallback));
    return fallback;
  }
  // The folder has to exist before the write test further down can mean anything, hence this
  // order. The two failures log different reasons but give the same fallback.
  if (!FileUtil::EnsureDir(configured)) {
    KLOG(Log::kWrn, kScope,
         L"The DravelinExplorerCaseFolder ini setting: "
             << fw::ShownPath(configured)
             << L" does not exist and cannot be created.  Setting to default folder: "
             << fw::ShownPath(fallback));
    return fallback;
  }
  if (FileUtil::EnsureWritable(configured)) {
    KLOG(Log::kInf, kScope,
         L"Setting DravelinExplorerCaseFolder according to ini setting: "
             << fw::ShownPath(configured));
    return configured;
  }
  KLOG(Log::kWrn, kScope,
       L"The DravelinExplorerCaseFolder ini setting: "
           << fw::ShownPath(configured) << L" is not writeable.  Setting to default folder: "
           << fw::ShownPath(fallback));
  return fallback;
}

std::wstring CDravelinCloud::GetBaseURLForServer() const {
  // An empty server id would still give a well-formed looking text with no host in it, so the
  // result is empty instead.
  if (serverId_.empty()) {
    KLOG(Log::kErr, "CDravelinCloud::GetBaseURLForServer",
         "Unable to create DC base server URL because ServerId is empty");
    return {};
  }
  return std::wstring(useSsl_ ? L"https://" : L"http://") + serverId_ + L"/" + kServicePath;
}

std::wstring CDravelinCloud::GetURLForWebServiceOp(std::wstring_view operation) const {
  if (operation.empty()) {
    KLOG(Log::kErr, "CDravelinCloud::GetURLForWebServiceOp",
         "Unable to create DC service URL because OperationName is empty");
    return {};
  }
  std::wstring url = GetBaseURLForServer();
  // The base builder has already logged the reason, so the empty text is passed on without a
  // second record.
  if (url.empty()) return url;
  url += L"/";
  url += kServicePage;
  url += L"/";
  url += operation;
  return url;
}
