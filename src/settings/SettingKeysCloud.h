// Profile settings of one area. The case-server client and the GPS receiver. settings/SettingKeys.h
// lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [Explorer]: the case-server client. Not 0: plain http:// and no TLS for FTP.
inline constexpr IntSetting kExplorerNoSsl{L"Explorer", L"ExplorerNoSsl", 0};
// Not 0: workflow mode, and the inbox asks for active cases unless OptionAll is not 0.
inline constexpr IntSetting kExplorerWorkflow{L"Explorer", L"Workflow", 0};
inline constexpr IntSetting kExplorerOptionAll{L"Explorer", L"OptionAll", 0};
// Not 0: libcurl's verbose lines go to the log (passwords masked).
inline constexpr IntSetting kExplorerLogVerbose{L"Explorer", L"ExplorerLogVerbose", 0};
// The folder downloaded cases go into; empty: "DravelinExplorer" in the roaming data folder.
inline constexpr TextSetting kExplorerCacheFolder{L"Explorer", L"ExplorerCacheFolder", L""};
// The FTP store of uploads; empty: "ftp://" and the server id.
// The case server and the user signed in to it last (the connection dialog's OK writes them).
inline constexpr TextSetting kExplorerServerIp{L"Explorer", L"IP", L""};
inline constexpr TextSetting kExplorerUserId{L"Explorer", L"UserId", L""};
inline constexpr TextSetting kFtpUrl{L"Explorer", L"FtpUrl", L""};
inline constexpr TextSetting kFtpUserName{L"Explorer", L"FtpUserName", L""};
// Kept in the per-user secret file (SecretSettings.h); a value found here is moved there.
inline constexpr TextSetting kFtpPassword{L"Explorer", L"FtpPassword", L""};
// Time limits of the case server's requests. A web-service call ends after ServiceTimeout
// seconds in all; a download or upload ends when a window of TransferRateWindow seconds moves
// fewer than TransferMinRate bytes a second on average. 0 or less: the default.
inline constexpr IntSetting kExplorerServiceTimeout{L"Explorer", L"ServiceTimeout", 120};
inline constexpr IntSetting kExplorerTransferMinRate{L"Explorer", L"TransferMinRate", 1024};
inline constexpr IntSetting kExplorerTransferRateWindow{L"Explorer", L"TransferRateWindow", 60};

// [GPS]: the GPS receiver's serial port, counting from 1; 0 or less: unset. StaticPort is the
// user's; DynaPort is where a port scan found the receiver last.
inline constexpr IntSetting kGpsStaticPort{L"GPS", L"StaticPort", 0};
inline constexpr IntSetting kGpsDynaPort{L"GPS", L"DynaPort", 0};

}  // namespace setting
