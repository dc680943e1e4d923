// The product's data folders and the search for an earlier version's data folder.
#include "settings/DiagramFolders.h"

#include "foundation/FileUtil.h"
#include "settings/Globals.h"

namespace DiagramUtil {
namespace {

// Builds the product's data folder paths and looks for the data folder of an earlier version. The
// search steps back one version at a time with StepBackVersion, lets Candidate build the path in
// the layout of that version, and answers the first path that is a folder. The version text and
// the numbers travel separately, because the folder name does not show the minor number for some
// versions while the layout still depends on it.
constexpr int kOldestSearchedMajor = 4;

// Where a version kept its data folder: an optional company folder and a "Desktop" subfolder.
struct FolderLayout {
  const wchar_t* company;
  bool desktop;
};

FolderLayout LayoutOf(int major, int minor) {
  if (major <= 4) return {L"Velmora", true};
  if (major == 5) return {L"Quorvix", true};
  if (major == 6) {
    if (minor <= 4) return {L"Quorvix", true};
    if (minor <= 8) return {L"Corvane", true};
    return {nullptr, true};
  }
  if (major == 7 && minor == 0) return {L"Corvane", true};
  return {nullptr, false};
}

// For product "P", version text "7.3" and base "C:\D" the path is "C:\D\P 7.3"; layouts with a
// company put that folder before the product, and desktop layouts add "\Desktop" at the end.
std::wstring Candidate(std::wstring_view base, const std::wstring& productName, int major,
                       int minor, const std::wstring& versionText) {
  const FolderLayout layout = LayoutOf(major, minor);
  std::wstring path(base);
  path += L"\\";
  if (layout.company) path += std::wstring(layout.company) + L"\\";
  path += productName + L" " + versionText;
  if (layout.desktop) path += L"\\Desktop";
  return path;
}

}  // namespace

std::wstring GetObjectCategoryName(int kind) {
  switch (kind) {
    case 1:
      return L"Form";
    case 2:
      return L"Person";
    case 3:
      return L"Incident";
    case 4:
      return L"Circuit";
    case 5:
      return L"Vehicle";
    default:
      return L"Unspecified";
  }
}

std::wstring GetProductFolderName(const kGlobals& globals) {
  return globals.productName + L" " + globals.majorVersion + L"." + globals.minorVersion;
}

std::wstring GetProductAppDataFolder(const kGlobals& globals) {
  return FileUtil::GetRoamingAppDataFolder() + L"\\" + GetProductFolderName(globals);
}

std::wstring GetProductLocalAppDataFolder(const kGlobals& globals) {
  return FileUtil::GetLocalAppDataFolder() + L"\\" + GetProductFolderName(globals);
}

// Changes both numbers in place and returns the text used in the folder name. 8.3 becomes 8.2 with
// text "8.2", and 8.0 becomes 7.25, as 25 is the highest minor number tried. Within version 6 the
// text is just "6", and the minor number serves only to choose the layout.
std::wstring StepBackVersion(int& major, int& minor) {
  if (major <= 5) {
    --major;
    return std::to_wstring(major);
  }
  if (major == 6) {
    if (minor < 5) {
      major = 5;
      return L"5";
    }
    --minor;
    return L"6";
  }
  if (minor == 0) {
    --major;
    minor = 25;
  } else {
    --minor;
  }
  return std::to_wstring(major) + L"." + std::to_wstring(minor);
}

std::wstring FindPreviousVersionDataFolder(const kGlobals& globals, std::wstring_view base) {
  // Both version texts must start with a number, since std::stoi throws otherwise.
  int major = std::stoi(globals.majorVersion);
  int minor = std::stoi(globals.minorVersion);
  if (major < kOldestSearchedMajor) return {};
  do {
    // The step comes before the first test, so the running version's own folder is not a
    // candidate.
    const std::wstring versionText = StepBackVersion(major, minor);
    std::wstring candidate = Candidate(base, globals.productName, major, minor, versionText);
    if (FileUtil::IsDir(candidate)) return candidate;
  } while (major >= kOldestSearchedMajor);
  return {};
}

}  // namespace DiagramUtil
