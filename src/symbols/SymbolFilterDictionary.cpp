// The favourites dictionary and its file.
#include "symbols/SymbolFilterDictionary.h"

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolXml.h"

namespace {
constexpr const char* kInitScope = "CSymbolFilterDictionary::Initialize";
}

CSymbolFilterDictionary::CSymbolFilterDictionary(int kind) : kind_(kind) {}

CSymbolFilterDictionary::~CSymbolFilterDictionary() {
  if (modified_) Save();
}

void CSymbolFilterDictionary::Initialize(CSymbolContext& context) {
  context_ = &context;
  if (kind_ != kFavorites) {
    KLOG(Log::kErr, kInitScope, "Invalid symbol filter dictionary type");
    return;
  }
  if (context.UserSymbolFavoritesFilepath.empty()) {
    context.UserSymbolFavoritesFilepath = context.UserAppDataFolder + L"\\SymbolFavorites.xml";
  }
  filePath_ = context.UserSymbolFavoritesFilepath;
  if (!FileUtil::CanOpenForRead(filePath_)) CopyDefaultFile();
  if (Load() != kLoaded) {
    KLOG(Log::kInf, kInitScope, L"Favorites dictionary not loaded: " << fw::ShownPath(filePath_));
  } else {
    KLOG(Log::kInf, kInitScope, L"Favorites dictionary loaded: " << fw::ShownPath(filePath_));
  }
}

void CSymbolFilterDictionary::CopyDefaultFile() {
  // Without an all-users folder there is no default to look for (the name alone would make a
  // path at the root of the file system).
  if (context_->CommonAppDataFolder.empty()) return;
  const std::wstring source = context_->CommonAppDataFolder + L"\\DefaultSymbolFavorites.xml";
  if (!FileUtil::CanOpenForRead(source)) return;
  std::wstring error;
  if (!FileUtil::CopyFileW(source, filePath_, error)) {
    KLOG(Log::kErr, kInitScope, "Error copying DefaultSymbolFavorites.xml to SymbolFavorites.xml");
  }
}

int CSymbolFilterDictionary::Load() {
  if (modified_) Save();
  entries_.clear();
  // A user without favourites yet (and no default to start from) is no error.
  if (!FileUtil::FileExists(filePath_)) {
    KLOG(Log::kInf, "CSymbolFilterDictionary::Load",
         L"No favourites file yet: " << fw::ShownPath(filePath_));
    return kLoadFailed;
  }
  fw::XmlDocument doc = symbolxml::NewDocument();
  if (!doc.Load(filePath_)) {
    KLOG(Log::kErr, "CSymbolFilterDictionary::Load",
         L"XML parser load error: " << doc.GetError() << L" loading: " << fw::ShownPath(filePath_));
    return kLoadFailed;
  }
  doc.ResetPos();
  return ParseFilters(doc);
}

int CSymbolFilterDictionary::ParseFilters(fw::XmlDocument& doc) {
  if (!doc.FindElem() || !doc.IntoElem()) {
    KLOG(Log::kErr, "CSymbolFilterDictionary::ParseFilters", "Unable to parse <FilterList>");
    return kParseFailed;
  }
  // A root without a FilterList holds no entries.
  if (doc.FindElem(L"FilterList") && doc.IntoElem()) {
    while (doc.FindElem(L"Filter")) entries_.insert(doc.GetData());
    doc.OutOfElem();
  }
  doc.OutOfElem();
  return kLoaded;
}

bool CSymbolFilterDictionary::Save() {
  fw::XmlDocument doc = symbolxml::NewDocument();
  doc.AddElem(L"SymbolFilter");
  doc.IntoElem();
  doc.AddElem(L"FilterList");
  for (const std::wstring& entry : entries_) doc.AddChildElem(L"Filter", entry);
  doc.OutOfElem();
  FileUtil::EnsureDir(FileUtil::GetParentPath(filePath_));
  if (filePath_.empty() || !doc.Save(filePath_)) {
    const std::wstring reason = filePath_.empty() ? L"No file path" : doc.GetError();
    KLOG(Log::kErr, "CSymbolFilterDictionary::Save",
         L"XML parser save error: " << reason << L" saving: " << fw::ShownPath(filePath_));
    return false;
  }
  modified_ = false;
  return true;
}

void CSymbolFilterDictionary::Add(const std::wstring& path) {
  entries_.insert(path);
  modified_ = true;
}

void CSymbolFilterDictionary::Remove(const std::wstring& path) {
  if (entries_.erase(path) != 0) modified_ = true;
}
