// Profile settings of one area. The embedded browser runtime. settings/SettingKeys.h lists them
// with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [CEFSettings]
// The runtime's log level (2 information).
inline constexpr IntSetting kBrowserLogSeverity{L"CEFSettings", L"LogSeverity", 2};
// The pages' remote debugging port; 0 off.
inline constexpr IntSetting kBrowserDebugPort{L"CEFSettings", L"DebugPort", 0};
// The file name of the pages' resource database in the system folder.
inline constexpr TextSetting kEditorResourceDb{L"CEFSettings", L"EditorResourceDB",
                                               L"editor_resource_prod.db"};

}  // namespace setting
