// The symbol library's folders, locale, path filter, favourites and sort weights.
#include "symbols/SymbolContext.h"

#include <algorithm>
#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolSort.h"

namespace {

void FillIfEmpty(std::wstring& field, const std::wstring& value) {
  if (field.empty()) field = value;
}

// The folder with a separator at its end; empty stays empty.
std::wstring WithSeparator(const std::wstring& folder) {
  if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') return folder;
  return folder + L'\\';
}

}  // namespace

CSymbolContext::CSymbolContext(std::shared_ptr<CSymbolConfig> options)
    : options_(std::move(options)) {}

CSymbolContext::~CSymbolContext() = default;

void CSymbolContext::Initialize(const std::wstring& locale, const std::wstring& programFolder,
                                const std::wstring& sharedDataFolder,
                                const std::wstring& userDataFolder) {
  FillIfEmpty(Locale, locale);
  if (Locale.empty()) {
    Locale = kDefaultLocale;
    KLOG(Log::kWrn, "CSymbolContext::Initialize",
         L"No locale specified - using default locale: " << Locale);
  }
  // The library root is the folder with "System\Symbols" appended, so the folder given keeps
  // its separator at the end.
  FillIfEmpty(ExecutableFolder, WithSeparator(programFolder));
  FillIfEmpty(ExecutableFolder, FileUtil::GetExecutableFolder());
  FillIfEmpty(CommonAppDataFolder, sharedDataFolder);
  FillIfEmpty(CommonAppDataFolder, FileUtil::GetCommonAppDataFolder(true));
  FillIfEmpty(UserAppDataFolder, userDataFolder);
  FillIfEmpty(UserAppDataFolder, FileUtil::GetUserAppDataFolder());
  FileUtil::EnsureDir(UserAppDataFolder);
  (void)GetSymbolConfig();
  DetermineUserSymbolConfigFilepath();
  DetermineSymbolFolders();
  if (!sort_) sort_ = std::make_shared<CSymbolSort>(*this);
  if (!options_->DictInConvertMode) Favorites.Initialize(*this);
}

std::shared_ptr<CSymbolConfig> CSymbolContext::CreateSymbolConfig(const std::wstring& folder) {
  const std::wstring base = folder.empty() ? FileUtil::GetUserAppDataFolder() : folder;
  auto options = std::make_shared<CSymbolConfig>(base + L"\\SymbolConfig.xml");
  options->Load();
  return options;
}

std::shared_ptr<CSymbolConfig> CSymbolContext::GetSymbolConfig() {
  if (!options_) options_ = CreateSymbolConfig(UserAppDataFolder);
  if (!options_->SymbolFolderIn.empty()) {
    SymbolFolderIn = options_->SymbolFolderIn;
    DetermineSymbolConfigFolderIn();
  }
  if (!options_->SymbolFolderOut.empty()) {
    SymbolFolderOut = options_->SymbolFolderOut;
    DetermineSymbolConfigFolderOut();
  }
  return options_;
}

std::wstring CSymbolContext::GetSymbolDataCompoundFolderIn() const {
  return SymbolFolderIn + L"\\Data\\Compound";
}

std::wstring CSymbolContext::GetSymbolDataCompoundFilepathIn() const {
  return GetSymbolDataCompoundFolderIn() + L"\\SymbolData.cfa";
}

std::wstring CSymbolContext::GetSymbolMetadataCanonicalFolderIn() const {
  return SymbolFolderIn + L"\\Metadata\\Canonical";
}

std::wstring CSymbolContext::GetSymbolMetadataRuntimeFolderIn() const {
  return SymbolFolderIn + L"\\Metadata\\Runtime\\" + Locale;
}

void CSymbolContext::DetermineSymbolConfigFolderIn() {
  SymbolConfigFolderIn = SymbolFolderIn + L"\\Config\\" + Locale;
  constexpr const char* kScope = "CSymbolContext::DetermineSymbolConfigFolderIn";
  KLOG(Log::kInf, kScope,
       L"SymbolDataCompoundFolderIn      : " << fw::ShownPath(GetSymbolDataCompoundFolderIn()));
  KLOG(Log::kInf, kScope,
       L"SymbolMetadataRuntimeFolderIn   : " << fw::ShownPath(GetSymbolMetadataRuntimeFolderIn()));
}

void CSymbolContext::DetermineSymbolConfigFolderOut() {
  SymbolConfigFolderOut = SymbolFolderOut + L"\\Config\\" + Locale;
}

void CSymbolContext::DetermineUserSymbolConfigFilepath() {
  if (!m_strUserSymbolConfigFilepath.empty()) return;
  m_strUserSymbolConfigFilepath = UserAppDataFolder + L"\\SymbolConfig.xml";
  KLOG(Log::kInf, "CSymbolContext::DetermineUserSymbolConfigFilepath",
       L"m_strUserSymbolConfigFilepath   : " << fw::ShownPath(m_strUserSymbolConfigFilepath));
}

void CSymbolContext::DetermineSymbolFolders() {
  const std::wstring root = ExecutableFolder + std::wstring(fw::ProgramSubfolders::kSymbols);
  FillIfEmpty(SymbolFolderIn, root);
  DetermineSymbolConfigFolderIn();
  FillIfEmpty(SymbolFolderOut, root);
  DetermineSymbolConfigFolderOut();
}

bool CSymbolContext::MatchSymbolPath(std::span<const std::wstring> a,
                                     std::span<const std::wstring> b) const {
  if (a.empty() || b.empty()) return false;
  const std::size_t n = std::min(a.size(), b.size());
  const std::size_t first = options_->DictFiltersBeforePrimary ? 0 : 1;
  for (std::size_t i = first; i < n; ++i) {
    if (a[i] == b[i]) continue;
    if (i <= kPrimaryGroup && (a[i] == kAll || b[i] == kAll)) continue;
    return false;
  }
  return true;
}
