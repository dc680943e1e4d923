// Folder aliases, the profile file, opening configuration files, the folder browser's callback,
// and questions to the display, CUPS and fontconfig.
#include "settings/SystemRoutines.h"

#include <cups/cups.h>
#include <cups/pwg.h>
#include <fontconfig/fontconfig.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Display.h"
#include "fw/core/FolderBrowser.h"
#include "fw/core/Folders.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/CupsResolution.h"
#include "settings/KVSettings.h"
#include "settings/PrinterDevice.h"
#include "settings/SettingKeysFiles.h"

using Sub = fw::ProgramSubfolders;

// POSIX leaves this declaration to the program. StartDetached passes it on, so a started program
// inherits this process's environment.
extern char** environ;

namespace {

constexpr unsigned kAskFlags = fw::kMbYesNo | fw::kMbIconQuestion;  // 36
// Rounds of alias expansion allowed beyond one per ampersand of the input.
constexpr std::size_t kExtraAliasRounds = 32;
constexpr unsigned kBrowserInitialized = 1;
constexpr std::size_t kMaxSelectedPathLength = 259;
constexpr std::size_t kMaxFaceNameLength = 31;

bool HasSeparator(std::wstring_view path) {
  return path.find_first_of(L"\\/") != std::wstring_view::npos;
}

// The size check keeps a lone separator, so the root folder does not become an empty path:
// "/data//" gives "/data", while "/" stays "/".
std::wstring WithoutTrailingSeparators(std::wstring folder) {
  while (folder.size() > 1 && (folder.back() == L'/' || folder.back() == L'\\')) folder.pop_back();
  return folder;
}

// A bare file name goes into the data folder; anything with a separator stays as it is.
std::wstring PlaceProfile(std::wstring_view name) {
  if (HasSeparator(name)) return std::wstring(name);
  return GetDataFolder() + L"\\" + std::wstring(name);
}

// The value of one alias, without its ampersand. The two System folders are tested before the
// profile, so a profile entry cannot replace them. PgmFldr works the other way round: a profile
// entry wins and the program folder is the fallback. An empty name is not looked up and gives an
// empty value.
std::wstring AliasValue(std::wstring_view name) {
  if (fw::EqualsNoCase(name, L"SysFldr")) return Sub::Join(GetProgramFolder(), Sub::kSystem);
  if (fw::EqualsNoCase(name, L"SysDataFldr")) return Sub::Join(GetDataFolder(), Sub::kSystem);
  std::wstring value = name.empty() ? std::wstring() : setting::kFolderAlias.ReadProfile(name);
  if (value.empty() && fw::EqualsNoCase(name, L"PgmFldr")) value = GetProgramFolder();
  return value;
}

// Starts the program with one argument and does not wait for it; a detached thread reaps it.
bool StartDetached(const std::string& program, const std::string& argument, std::string& error) {
  // The spawn call takes non-const pointers but leaves the strings unchanged, hence the casts. The
  // list has to end with a null pointer.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  // The call searches PATH when the program has no slash, which is how the bare name "xdg-open" is
  // found. It returns the error number itself, so the text is made from rc and not from errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  // Without a wait the ended child would stay as a zombie. The thread outlives this call, so it
  // captures pid by value; the loop repeats a wait that a signal interrupted.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Shared by the two Open...File routines, which differ in question, setting and log scope. The
// store is checked before the user is asked, so nobody confirms an action that cannot be carried
// out.
void OpenConfiguredFile(const char* scope, bool ask, const wchar_t* question,
                        const setting::TextSetting& file) {
  CKVSettings* settings = CKVSettings::Instance();
  if (!settings) {
    KLOG(Log::kWrn, scope, "Settings store not available");
    return;
  }
  if (ask && fw::MessageBox::Show(question, kAskFlags) != fw::kIdYes) return;
  const std::wstring path = ExpandFolderAliases(file.Get());
  if (path.empty()) {
    KLOG(Log::kWrn, scope, "No file configured in [" << file.section << L"] " << file.key);
    return;
  }
  OpenFileWithDesktop(path, scope);
}

std::string DefaultPrinterUtf8() {
  // A PRINTER variable that is set but empty counts as not set, and the CUPS default is used.
  if (const char* printer = std::getenv("PRINTER"); printer && *printer) return printer;
  const char* name = cupsGetDefault2(CUPS_HTTP_DEFAULT);
  return name ? name : "";
}

// The media a destination holds as its "media" default (a queue without a media list, whose
// default CUPS cannot look up), by its name; null without one.
const pwg_media_t* DefaultMediaOf(const cups_dest_t& dest) {
  const char* value = cupsGetOption("media", dest.num_options, dest.options);
  if (value == nullptr) return nullptr;
  std::string name = value;
  // The option can hold a comma-separated list, of which the first entry is used:
  // "iso_a4_210x297mm,tray-1" is cut to "iso_a4_210x297mm". Without a comma find gives npos, and
  // min keeps the full length.
  name.resize(std::min(name.size(), name.find(',')));
  // Self-describing PWG names are tried first, then legacy names such as "a4". The entry returned
  // belongs to CUPS and must not be freed.
  const pwg_media_t* media = pwgMediaForPWG(name.c_str());
  if (media == nullptr) media = pwgMediaForLegacy(name.c_str());
  return media != nullptr && media->width > 0 && media->length > 0 ? media : nullptr;
}

// The default destination's default paper in inches and its resolution; false without a
// default destination. A destination that names no paper gives Letter, one that names no
// resolution 600 dpi.
bool DefaultPrinterPage(double& widthInches, double& heightInches, int& dpi) {
  // CUPS gives paper sizes in hundredths of a millimetre: the A4 width of 21000 divided by 2540 is
  // about 8.27 inches.
  constexpr double kHundredthsMmPerInch = 2540.0;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // Null names ask for the default destination. The result points into the dests array, so the
  // array may be freed only after the last use of dest.
  cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
  if (dest == nullptr) {
    cupsFreeDests(count, dests);
    return false;
  }
  // Set before the printer is queried, so these values also stand when it cannot be reached for
  // its details.
  widthInches = 8.5;
  heightInches = 11.0;
  dpi = 600;
  if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size{};
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 &&
        size.length > 0) {
      widthInches = size.width / kHundredthsMmPerInch;
      heightInches = size.length / kHundredthsMmPerInch;
    } else if (const pwg_media_t* media = DefaultMediaOf(*dest)) {
      widthInches = media->width / kHundredthsMmPerInch;
      heightInches = media->length / kHundredthsMmPerInch;
    }
    if (const int own = CupsDefaultDpi(dest, info); own > 0) dpi = own;
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(count, dests);
  return true;
}

}  // namespace

// The destination's default horizontal resolution in dots per inch, or 0 when it names none or the
// attribute has another type. DefaultPrinterPage takes 0 as a sign to keep its own value.
int CupsDefaultDpi(cups_dest_t* dest, cups_dinfo_t* info) {
  ipp_attribute_t* resolution =
      cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  if (resolution == nullptr || ippGetValueTag(resolution) != IPP_TAG_RESOLUTION) return 0;
  int yres = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  int xres = ippGetResolution(resolution, 0, &yres, &units);
  // A resolution of 236 dots per centimetre becomes 599 dots per inch (599.44 rounded).
  if (units == IPP_RES_PER_CM) xres = static_cast<int>(std::lround(xres * 2.54));
  return xres > 0 ? xres : 0;
}

namespace {

void AddFamilies(FcPattern* font, std::vector<std::wstring>& names) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0) {
    return;
  }
  FcChar8* family = nullptr;
  // One font can carry several family names, for example in different languages; the loop ends at
  // the first index without a value.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    std::wstring name = fw::Utf8ToWide(reinterpret_cast<const char*>(family));
    // Cutting comes before the duplicate test, so two long names with the same first 31 characters
    // give one entry.
    name.resize(std::min(name.size(), kMaxFaceNameLength));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
}

std::vector<std::wstring> EnumerateTrueTypeFamilies() {
  std::vector<std::wstring> names;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    KLOG(Log::kWrn, "GetTrueTypeFontNames", "Font configuration not available");
    return names;
  }
  // A pattern without properties matches every font. The object set limits what is returned to the
  // two properties that AddFamilies reads.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
  FcFontSet* fonts = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) AddFamilies(fonts->fonts[i], names);
    FcFontSetDestroy(fonts);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  // The configuration was loaded for this call alone and is released here. The names are already
  // copied into wide strings by then.
  FcConfigDestroy(config);
  return names;
}

}  // namespace

bool StartProgramDetached(const std::wstring& program, const std::wstring& argument,
                          std::wstring& error) {
  std::string failure;
  if (StartDetached(fw::ToPosixPath(program).string(), fw::WideToUtf8(argument), failure)) {
    return true;
  }
  error = fw::Utf8ToWide(failure);
  return false;
}

void OpenFileWithDesktop(const std::wstring& path, const char* scope) {
  std::string error;
  if (!StartDetached("xdg-open", fw::ToPosixPath(path).string(), error)) {
    KLOG(Log::kWrn, scope, "Could not start xdg-open for " << fw::ShownPath(path) << ": " << error);
  }
}

std::wstring GetProgramFolder() {
  return WithoutTrailingSeparators(fw::FromPosixPath(fw::Folders::ProgramFolder()));
}

std::wstring GetDataFolder() {
  return WithoutTrailingSeparators(FileUtil::GetCommonAppDataFolder(false)) + L"\\Pyrelta 8.0";
}

std::wstring ExpandFolderAliases(std::wstring_view text) {
  std::wstring out(text);
  // Each ampersand of the input uses one round, and the extra rounds are for aliases found inside
  // alias values. A text with two ampersands may take 34 rounds.
  const std::size_t maxRounds =
      kExtraAliasRounds + static_cast<std::size_t>(std::count(text.begin(), text.end(), L'&'));
  std::size_t rounds = 0;
  for (std::size_t amp = out.find(L'&'); amp != std::wstring::npos; amp = out.find(L'&', amp)) {
    if (rounds++ == maxRounds) {
      KLOG(Log::kWrn, "ExpandFolderAliases",
           "Alias expansion stopped after " << maxRounds << " rounds: " << text);
      break;
    }
    std::size_t nameEnd = out.find_first_of(L":;\\\r\n", amp + 1);
    if (nameEnd == std::wstring::npos) nameEnd = out.size();
    // A ':', ';' or '\' that ends the name stays in the text, so "&SysFldr\a.xml" becomes the
    // System folder followed by "\a.xml".
    std::size_t restStart = nameEnd;
    if (restStart < out.size() && (out[restStart] == L'\r' || out[restStart] == L'\n')) {
      ++restStart;
    }
    const std::wstring name = out.substr(amp + 1, nameEnd - amp - 1);
    // The next search starts again at amp, not behind the inserted value, so aliases within the
    // value are expanded too. An alias that contains itself would loop forever without the round
    // limit.
    out = out.substr(0, amp) + AliasValue(name) + out.substr(restStart);
  }
  return out;
}

void SetProfileFile(std::wstring_view name) { fw::Profile::SetPath(PlaceProfile(name)); }

bool DeleteConfigFile() {
  const int answer =
      fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kDeleteConfigQuestion), kAskFlags);
  if (answer != fw::kIdYes) return false;
  const std::wstring current = fw::Profile::Path();
  if (current.empty()) {
    KLOG(Log::kWrn, "DeleteConfigFile", "The program has no profile file");
    return false;
  }
  // Resolves a bare name in the same way as SetProfileFile, so the file deleted is the one in the
  // data folder.
  const std::wstring path = PlaceProfile(current);
  if (unlink(fw::ToPosixPath(path).c_str()) != 0) {
    KLOG(Log::kWrn, "DeleteConfigFile",
         "Could not delete " << fw::ShownPath(path) << ": " << GetLastErrorText());
    return false;
  }
  // Cleared only after the file is gone; when the user declines or the deletion fails, the profile
  // stays in use.
  fw::Profile::SetPath(L"");
  return true;
}

void OpenSymbolDirectoryFile(bool ask) {
  OpenConfiguredFile("OpenSymbolDirectoryFile", ask, L"Open symbol directory file?",
                     setting::kSymbolDirectoryFile);
}

void OpenShapePropertiesFile(bool ask) {
  OpenConfiguredFile("OpenShapePropertiesFile", ask, L"Open shape properties file?",
                     setting::kPropertyBarFile);
}

int BrowseFolderCallback(fw::WindowHandle window, unsigned message, std::intptr_t /*data*/,
                         std::wstring_view initialFolder) {
  // Other messages, and a browser opened without an initial folder, keep the browser's own
  // selection.
  if (message != kBrowserInitialized || initialFolder.empty()) return 0;
  const std::wstring path(initialFolder.substr(0, kMaxSelectedPathLength));
  if (!fw::FolderBrowser::Select(window, path)) {
    KLOG(Log::kWrn, "BrowseFolderCallback", "Folder browser selection not available");
  }
  return 0;
}

bool IsTrueColorDisplay() { return fw::Display::BitsPerPixel() > 23; }

bool GetDefaultPrinterName(std::wstring& name) {
  const std::string printer = DefaultPrinterUtf8();
  if (printer.empty()) return false;
  name = fw::Utf8ToWide(printer);
  return true;
}

// The recording's size is the page in pixels: Letter at 600 dpi gives 5100 by 6600. The device is
// returned as a raw pointer, which the caller must delete.
fw::Object* CreateDefaultPrinterDC() {
  double width = 0;
  double height = 0;
  int dpi = 0;
  if (!DefaultPrinterPage(width, height, dpi)) return nullptr;
  std::unique_ptr<fw::Recording> recording = fw::Recording::Create(
      static_cast<int>(std::lround(width * dpi)), static_cast<int>(std::lround(height * dpi)), dpi);
  if (!recording) return nullptr;
  // Must come before the move below, after which recording is empty.
  recording->Context().SetPrinting(true);
  return new PrinterDevice(std::move(recording));
}

std::vector<std::wstring> GetTrueTypeFontNames() {
  static std::mutex mutex;
  static std::vector<std::wstring> names;
  // The lock covers the test, the filling and the copy that is returned, so callers on several
  // threads never see a half-filled list.
  std::lock_guard lock(mutex);
  // An empty result is not kept as final: if the font configuration was not available, the next
  // call enumerates again.
  if (names.empty()) names = EnumerateTrueTypeFamilies();
  return names;
}
