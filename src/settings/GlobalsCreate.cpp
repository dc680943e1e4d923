// The creation steps of the globals object, in their fixed order, and its destruction.
#include <sys/utsname.h>

#include <cstdio>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/CheckBoxImages.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/StartupProblem.h"

namespace {

// Brings the globals object up in one numbered sequence and takes it down again. The steps share
// the object's own fields, so a later step may rely on what an earlier one filled in, and the
// order must be kept. Three steps can end the sequence early: the resource paths, the
// configuration file and the locale resource library. The created flag is set only at the very
// end, so after a failure a new call starts again from step 1.
void ReadOsVersion(int& major, int& minor) {
  utsname info{};
  major = minor = 0;
  // A release such as "6.8.0-45" gives 6 and 8. Both numbers stay 0 when uname fails, and the
  // minor one stays 0 when the release has no second number.
  if (uname(&info) == 0) std::sscanf(info.release, "%d.%d", &major, &minor);
}

}  // namespace

bool kGlobals::Create() {
  // A repeated call after success does nothing, so no step runs twice on a finished object.
  if (created_) return true;
  SetIdentity();                      // 1
  if (!InitProgramResourcePaths()) {  // 2
    StartupProblem::Say(userDataFolder.empty()
                            ? std::string("There is no per-user folder for the program's data")
                            : "The data folder " + StartupProblem::Shown(dataFolder) +
                                  " cannot be created");
    return false;
  }
  SetVersionDigits();                   // 3
  PreserveSettings();                   // 4
  SwitchToProtectedModeFolders();       // 5
  if (!LoadConfigFile()) return false;  // 6
  InitLocaleTexts();                    // 7
  InitTemplateFolders();                // 8
  if (!LoadResourceLibrary()) {         // 9
    StartupProblem::Say("The locale resource library " +
                        StartupProblem::Shown(GetLocaleLibraryPath(uiLocaleName)) +
                        " cannot be loaded");
    return false;
  }
  defaultDrawingName = fw::StringTable::Load(ids::strings::kDefaultDrawingName);  // 10
  LoadWorldUnits();                                                               // 11
  programFilePath = fw::FromPosixPath(fw::Folders::ExecutablePath());             // 12
  SetWindowsDriveRoot();                                                          // 13
  SetExtensions();                                                                // 14
  InitHelpDocuments();                                                            // 15
  ReadOsVersion(osMajorVersion, osMinorVersion);                                  // 16
  // 17: no tablet metric here. 18: libraries found in the forms folder are never loaded.
  ReadCoordinateLimits();     // 19
  CreateColoursAndBrushes();  // 20
  // 21: the palette is made by the main frame when first needed.
  if (CKVSettings* settings = CKVSettings::Instance()) settings->UpgradeMeasurementSystem();  // 22
  RefreshIniSettings();                                                                       // 23
  RegisterClipboardFormats();                                                                 // 24
  techSupportText = GetUIText(L"TechSupport");                                                // 25
  // The UI text wins; the string table is only asked when that text is empty.
  if (techSupportText.empty()) techSupportText = fw::StringTable::Load(ids::strings::kTechSupport);
  ReadOffscreenFlag();     // 26
  FillNumberFormat();      // 27
  handCursorResource = 0;  // 28: the system's hand cursor
  LoadCheckBoxImages();    // 29
  // 30: no shell image lists.
  LoadSpinnerImageList();               // 31
  ReadTypefaces();                      // 32
  BuildUiFonts();                       // 33
  FileUtil::EnsureDir(userDataFolder);  // 34
  // The stored function captures this object, so it must not outlive it; the destructor replaces
  // it with an empty one.
  TempPathMaker::Set(
      [this](std::wstring& path, std::wstring_view extension, std::chrono::seconds lifetime,
             std::wstring& error) { return MakeTempFilePath(path, extension, lifetime, error); });
  capabilityMask = 127;                           // 35
  standardPrintSetup = ReadStandardPrintSetup();  // 36
  static_cast<void>(GetPropBarXml());             // 37
  // Set after all other steps, because the destructor takes it as the sign that the temp path
  // function was registered.
  created_ = 1;                                   // 38
  return true;
}

kGlobals::~kGlobals() {
  // A Create that failed returned before step 34, so there is no function of this object to take
  // back.
  if (created_) TempPathMaker::Set({});
  checkBoxImages.reset();
  // Runs whether or not Create finished.
  RemoveExpiredTempFiles();
}
