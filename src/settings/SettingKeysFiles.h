// Profile settings of one area. Documents, saving, temporary files, folders and the files they
// name, and the carried-over profile. settings/SettingKeys.h lists them with all the others.
#pragma once

#include <chrono>

#include "settings/Setting.h"

namespace setting {

using std::chrono::seconds;

// [Document]
inline constexpr IntSetting kOpenDocumentsMax{L"Document", L"OpenMax", 4};

// [Save]
inline constexpr TextSetting kSaveDefaultFolder{L"Save", L"DefaultFolder", L""};
inline constexpr TextSetting kSaveDefaultOtherFolder{L"Save", L"DefaultOtherFolder", L""};
inline constexpr IntSetting kSaveDefaultFolderBrowse{L"Save", L"DefaultFolderBrowse", 0};
// 0: new cases get no pending compound file until their first save.
inline constexpr IntSetting kSaveCompound{L"Save", L"Compound", 1};

// [TempFiles]
inline constexpr TimeSpanSetting kTempLifetimeShort{L"TempFiles", L"LifetimeMinutes", seconds(300)};
inline constexpr TimeSpanSetting kTempLifetimeMedium{L"TempFiles", L"LifetimeHours",
                                                     seconds(14400)};
inline constexpr TimeSpanSetting kTempLifetimeLong{L"TempFiles", L"LifetimeDays", seconds(172800)};

// [Folders]
inline constexpr TextSetting kAppDataFolder{L"Folders", L"AppData", L""};
// Where the slide-deck prompt opens; the folder chosen is not written back.
inline constexpr TextSetting kPowerPointFolder{L"Folders", L"PowerPoint", L""};
inline constexpr TextSetting kQuickCasesFolder{L"Folders", L"CasesOnFileQuick", L""};
inline constexpr TextSetting kCasesFolder{L"Folders", L"CasesOnFileFolder", L""};
// Older names of the two, renamed when settings are carried over.
inline constexpr TextSetting kOldQuickCasesFolder{L"Folders", L"EvidenceQuick", L""};
inline constexpr TextSetting kOldCasesFolder{L"Folders", L"EvidencePath", L""};
// The folder a custom image of the tag (lower case) was last chosen from.
inline constexpr TextSettingFamily kCustomImageFolder{L"Folders", L"CustomImage_", L""};

// [ToolXml]
inline constexpr TextSetting kSymbolDirectoryFile{L"ToolXml", L"Symbols", L""};
inline constexpr TextSetting kPropertyBarFile{L"ToolXml", L"PropBar", L""};

// [Symbolics]: folder aliases by name, read from the profile file directly.
inline constexpr TextSettingFamily kFolderAlias{L"Symbolics", L"", L""};
inline constexpr TextSetting kUserTemplateFolder{L"Symbolics", L"TemplUser", L""};

// [PreserveSettings]: the build and source the profile was made from, read and written on
// the profile files directly while they are carried over.
inline constexpr TextSetting kPreserveBuildVersion{L"PreserveSettings", L"BuildVer", L""};
inline constexpr TextSetting kPreserveSource{L"PreserveSettings", L"Source", L""};

// [PrivTemplates]: not 0 opens SVG and legacy diagram templates as cases, not as templates.
inline constexpr IntSetting kOpenTemplatesAsDravelin{L"PrivTemplates", L"OpenTemplatesAsDravelin",
                                                     0};
// [PrivTemplates]: 1 asks the next template folder run for a full load (LoadTemplates) or for the
// migration of legacy templates (UpdateTemplates); the run sets 0 when done.
inline constexpr IntSetting kLoadTemplates{L"PrivTemplates", L"LoadTemplates", 0};
inline constexpr IntSetting kUpdateTemplates{L"PrivTemplates", L"UpdateTemplates", 0};
// [PrivTemplates]: the custom template folders "Folder1", "Folder2", ... (folder aliases allowed)
// with their group names "Folder1Name", ...: the member name is the number, or the number and
// "Name".
inline constexpr TextSettingFamily kTemplateFolder{L"PrivTemplates", L"Folder", L""};
// [BaseDrawings]: folders of base drawings used as templates, keys as for kTemplateFolder.
inline constexpr TextSettingFamily kBaseDrawingFolder{L"BaseDrawings", L"Folder", L""};

}  // namespace setting
