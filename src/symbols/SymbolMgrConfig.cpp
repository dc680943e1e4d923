// The manager's collection and region configurations.
#include <algorithm>
#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolXml.h"

namespace {

const wchar_t* Flag(bool value) { return value ? L"1" : L"0"; }

bool IsOne(const std::wstring& value) { return value == L"1"; }

// An id a saved file can carry back: not empty and free of the control characters XML cannot
// hold (tab, line feed and carriage return are written as references).
bool IsUsableId(const std::wstring& id) {
  return !id.empty() && std::none_of(id.begin(), id.end(), [](wchar_t c) {
    return c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r';
  });
}

// Closes the manager's document when the reader ends, whatever way.
struct CloseOnExit {
  fw::XmlDocument& doc;
  ~CloseOnExit() { doc.Clear(); }
};

// One LocTextList child of the main element with a LocText per text element.
template <typename Texts, typename Write>
void AddLocTexts(fw::XmlDocument& doc, const Texts& texts, Write write) {
  doc.AddChildElem(L"LocTextList");
  doc.IntoElem();
  for (const auto& text : texts) {
    doc.AddChildElem(L"LocText");
    write(doc, *text);
  }
  doc.OutOfElem();
}

void AddCollection(fw::XmlDocument& doc, const CSymbolCollection& collection, bool hidden,
                   bool active) {
  doc.AddChildElem(L"SymbolCollection");
  doc.SetChildAttrib(L"id", collection.Id);
  doc.SetChildAttrib(L"hidden", Flag(hidden));
  doc.SetChildAttrib(L"active", Flag(active));
  doc.IntoElem();
  AddLocTexts(doc, collection.Texts,
              [](fw::XmlDocument& d, const CSymbolCollection::CollectionTextElement& text) {
                d.SetChildAttrib(L"lang", text.Lang);
                d.SetChildAttrib(L"loc_label", text.Label);
                d.SetChildAttrib(L"loc_desc", text.Desc);
              });
  doc.OutOfElem();
}

bool SaveTo(fw::XmlDocument& doc, const std::wstring& path) {
  (void)FileUtil::EnsureDir(FileUtil::GetParentPath(path));
  return doc.Save(path);
}

}  // namespace

std::wstring CSymbolMgr::GetUserCollectionPath() const {
  return context->UserAppDataFolder + L"\\SymbolCollectionConfig.xml";
}

std::wstring CSymbolMgr::GetCanonicalCollectionPath() const {
  return context->SymbolFolderIn + L"\\Config\\SymbolCollectionsCanonical.xml";
}

std::wstring CSymbolMgr::GetUserRegionPath() const {
  return context->UserAppDataFolder + L"\\SymbolRegionConfig.xml";
}

std::wstring CSymbolMgr::GetDefaultRegionPath() const {
  return context->SymbolFolderIn + L"\\Config\\SymbolRegionConfig.xml";
}

bool CSymbolMgr::LoadSymbolCollectionConfig() {
  constexpr const char* kScope = "CSymbolMgr::LoadSymbolCollectionConfig";
  CloseOnExit close{markup};
  collections->clear();
  const std::wstring userPath = GetUserCollectionPath();
  KLOG(Log::kInf, kScope, L"Loading: " << fw::ShownPath(userPath));
  if (!FileUtil::FileExists(userPath)) {
    const std::wstring canonicalPath = GetCanonicalCollectionPath();
    KLOG(Log::kInf, kScope,
         fw::ShownPath(userPath) << L" does not exist so we will attempt to create it from "
                                 << fw::ShownPath(canonicalPath));
    auto canonical = std::make_shared<SymbolCollectionSet>();
    if (!ParseSymbolCollectionsCanonical(canonicalPath, canonical)) {
      KLOG(Log::kErr, kScope, L"ERROR: Unable to parse: " << fw::ShownPath(canonicalPath));
      return false;
    }
    if (!CreateSymbolCollectionConfig(userPath, canonical)) {
      KLOG(Log::kErr, kScope, L"ERROR: Unable to create: " << fw::ShownPath(userPath));
      return false;
    }
  }
  if (!markup.Load(userPath)) {
    KLOG(Log::kErr, kScope, L"SymbolCollectionConfig load error: " << fw::ShownPath(userPath));
    KLOG(Log::kErr, kScope, L"XML error message: " << markup.GetError());
    return false;
  }
  return ReadSymbolCollections();
}

bool CSymbolMgr::ReadSymbolCollections() {
  constexpr const char* kScope = "CSymbolMgr::LoadSymbolCollectionConfig";
  fw::XmlDocument& doc = markup;
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem()) return true;
  while (doc.FindElem(L"SymbolCollection")) {
    const std::wstring id = doc.GetAttrib(L"id");
    if (!IsUsableId(id)) {
      KLOG(Log::kFtl, kScope, L"FAILURE: id attribute is empty.");
      return false;
    }
    auto collection = std::make_shared<CSymbolCollection>(id);
    collection->Hidden = IsOne(doc.GetAttrib(L"hidden"));
    collection->Active = IsOne(doc.GetAttrib(L"active"));
    if (!doc.IntoElem()) {
      KLOG(Log::kFtl, kScope,
           L"FAILURE: XML parser error - IntoElem in <SymbolCollection> failed. ");
      return false;
    }
    if (!doc.FindElem(L"LocTextList")) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - Missing <LocTextList> node");
      return false;
    }
    if (!doc.IntoElem()) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - IntoElem in <LocTextList> failed.");
      return false;
    }
    while (doc.FindElem(L"LocText")) {
      auto text = std::make_shared<CSymbolCollection::CollectionTextElement>();
      text->Lang = doc.GetAttrib(L"lang");
      if (text->Lang.empty()) {
        KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - lang attribute is empty.");
        return false;
      }
      text->Label = doc.GetAttrib(L"loc_label");
      if (text->Label.empty()) {
        KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - loc_label is empty.");
        return false;
      }
      text->Desc = doc.GetAttrib(L"loc_desc");
      collection->Texts.push_back(std::move(text));
    }
    doc.OutOfElem();
    collections->insert(std::move(collection));
    doc.OutOfElem();
  }
  return true;
}

bool CSymbolMgr::ParseSymbolCollectionsCanonical(
    const std::wstring& path, const std::shared_ptr<SymbolCollectionSet>& target) {
  constexpr const char* kScope = "CSymbolMgr::ParseSymbolCollectionsCanonical";
  CloseOnExit close{markup};
  fw::XmlDocument& doc = markup;
  KLOG(Log::kInf, kScope, L"Loading: " << fw::ShownPath(path));
  if (!doc.Load(path)) {
    KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: " << doc.GetError());
    KLOG(Log::kFtl, kScope, L"Filepath: " << fw::ShownPath(path));
    return false;
  }
  // A file without its list fails: an empty user file made from it would be kept for good.
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem() || !doc.FindElem(L"SymbolCollectionList")) {
    KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: Missing SymbolCollectionList node");
    return false;
  }
  if (!doc.IntoElem()) {
    KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: IntoElem in SymbolCollectionList failed.");
    return false;
  }
  while (doc.FindElem(L"SymbolCollection")) {
    const std::wstring id = doc.GetAttrib(L"id");
    if (!IsUsableId(id)) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: Missing id attribute");
      return false;
    }
    auto collection = std::make_shared<CSymbolCollection>(id);
    if (!doc.IntoElem()) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: IntoElem in SymbolCollection failed.");
      return false;
    }
    if (!doc.FindElem(L"LocTextList")) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: Missing LocText node.");
      return false;
    }
    if (!doc.IntoElem()) {
      KLOG(Log::kFtl, kScope, L"FAILURE: IntoElem in LocTextList failed.");
      return false;
    }
    while (doc.FindElem(L"LocText")) {
      auto text = std::make_shared<CSymbolCollection::CollectionTextElement>();
      text->Lang = doc.GetAttrib(L"lang");
      if (text->Lang.empty()) {
        KLOG(Log::kFtl, kScope, L"FAILURE: lang attribute is empty.");
        return false;
      }
      text->Label = doc.GetAttrib(L"loc_label");
      if (text->Label.empty()) {
        KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: loc_label attribute is empty");
        return false;
      }
      text->Desc = doc.GetAttrib(L"loc_desc");
      collection->Texts.push_back(std::move(text));
    }
    doc.OutOfElem();
    // Only a later sibling of the text list counts.
    if (!doc.FindElem(L"ProductList")) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: Missing ProductList node.");
      return false;
    }
    while (doc.FindChildElem(L"Product")) {
      const std::wstring product = doc.GetChildData();
      collection->SetHiddenForProduct(product, IsOne(doc.GetChildAttrib(L"hidden")));
      collection->SetEnabledForProduct(product, IsOne(doc.GetChildAttrib(L"enabled")));
      collection->SetActiveForProduct(product, IsOne(doc.GetChildAttrib(L"active")));
    }
    target->insert(std::move(collection));
    doc.OutOfElem();
  }
  return true;
}

bool CSymbolMgr::CreateSymbolCollectionConfig(const std::wstring& path,
                                              const std::shared_ptr<SymbolCollectionSet>& source) {
  constexpr const char* kScope = "CSymbolMgr::CreateSymbolCollectionConfig";
  KLOG(Log::kInf, kScope, L"Creating: " << fw::ShownPath(path));
  const std::wstring& product = context->PathFilter[CSymbolContext::kApplication];
  fw::XmlDocument doc = symbolxml::NewDocument();
  doc.AddElem(L"SymbolCollectionList");
  for (const SymbolCollectionPtr& collection : *source) {
    if (!collection->IsEnabledForProduct(product)) continue;
    AddCollection(doc, *collection, collection->IsHiddenForProduct(product),
                  collection->IsActiveForProduct(product));
  }
  if (!SaveTo(doc, path)) {
    KLOG(Log::kErr, kScope,
         L"XML xmlCollections save error: " << doc.GetError() << L" saving: "
                                            << fw::ShownPath(path));
    return false;
  }
  return true;
}

bool CSymbolMgr::SaveSymbolCollectionConfig(const std::wstring& buildText) {
  constexpr const char* kScope = "CSymbolMgr::SaveSymbolCollectionConfig";
  const std::wstring path = GetUserCollectionPath();
  KLOG(Log::kInf, kScope, L"Saving: " << fw::ShownPath(path));
  fw::XmlDocument doc = symbolxml::NewDocument();
  doc.AddElem(L"SymbolCollectionList");
  if (!buildText.empty()) doc.SetAttrib(L"buildver", buildText);
  for (const SymbolCollectionPtr& collection : *collections) {
    AddCollection(doc, *collection, collection->Hidden, collection->Active);
  }
  if (!SaveTo(doc, path)) {
    KLOG(Log::kErr, kScope, L"SymbolCollectionConfig save error: " << fw::ShownPath(path));
    KLOG(Log::kErr, kScope, L"XML error message: " << doc.GetError());
    return false;
  }
  return true;
}

void CSymbolMgr::RemoveSymbolCollectionConfig() {
  const std::wstring path = GetUserCollectionPath();
  KLOG(Log::kInf, "CSymbolMgr::RemoveSymbolCollectionConfig", L"Removing: " << fw::ShownPath(path));
  (void)FileUtil::Remove(path, false);
}

bool CSymbolMgr::LoadSymbolRegionConfig() {
  constexpr const char* kScope = "CSymbolMgr::LoadSymbolRegionConfig";
  constexpr wchar_t kCopyError[] =
      L"Error: Unable to copy the default SymbolRegionConfig.xml file to the user's profile";
  CloseOnExit close{markup};
  regions->clear();
  const std::wstring userPath = GetUserRegionPath();
  KLOG(Log::kInf, kScope, L"Loading: " << fw::ShownPath(userPath));
  const std::wstring defaultPath = GetDefaultRegionPath();
  std::wstring copyError;
  if (!FileUtil::FileExists(userPath) && !FileUtil::CopyFileW(defaultPath, userPath, copyError)) {
    KLOG(Log::kErr, kScope, kCopyError << copyError);
  }
  const auto load = [&] {
    if (markup.Load(userPath)) return true;
    KLOG(Log::kErr, kScope, L"SymbolRegionConfig load error: " << fw::ShownPath(userPath));
    KLOG(Log::kErr, kScope, L"XML error message: " << markup.GetError());
    return false;
  };
  if (!load()) return false;
  markup.ResetPos();
  if (!markup.FindElem(L"SymbolRegionConfig")) {
    markup.Clear();
    copyError.clear();
    if (!FileUtil::CopyFileW(defaultPath, userPath, copyError)) {
      KLOG(Log::kErr, kScope, kCopyError << copyError);
      return false;
    }
    if (!load()) return false;
  }
  return ReadSymbolRegions();
}

bool CSymbolMgr::ReadSymbolRegions() {
  constexpr const char* kScope = "CSymbolMgr::LoadSymbolRegionConfig";
  fw::XmlDocument& doc = markup;
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem() || !doc.FindElem(L"SymbolRegionList") || !doc.IntoElem()) {
    return true;
  }
  while (doc.FindElem(L"SymbolRegion")) {
    const std::wstring id = doc.GetAttrib(L"id");
    if (!IsUsableId(id)) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error: SymbolRegion id attribute is empty.");
      return false;
    }
    auto region = std::make_shared<CSymbolRegion>(id);
    region->Active = IsOne(doc.GetAttrib(L"active"));
    if (!doc.IntoElem()) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - IntoElem in <SymbolRegion> failed.");
      return false;
    }
    if (!doc.FindElem(L"LocTextList") || !doc.IntoElem()) {
      KLOG(Log::kFtl, kScope, L"FAILURE: XML parser error - Missing <LocTextList> node.");
      return false;
    }
    while (doc.FindElem(L"LocText")) {
      auto text = std::make_shared<CSymbolRegion::RegionTextElement>();
      text->Lang = doc.GetAttrib(L"lang");
      if (text->Lang.empty()) {
        KLOG(Log::kFtl, kScope,
             L"FAILURE: XML parser error - SymbolRegion lang attribute is empty.");
        return false;
      }
      text->Label = doc.GetAttrib(L"loc_label");
      if (text->Label.empty()) {
        KLOG(Log::kFtl, kScope,
             L"FAILURE: XML parser error - SymbolRegion loc_label attribute is empty.");
        return false;
      }
      region->Texts.push_back(std::move(text));
    }
    doc.OutOfElem();
    regions->insert(std::move(region));
    doc.OutOfElem();
  }
  return true;
}

bool CSymbolMgr::SaveSymbolRegionConfig(const std::wstring& buildText) {
  constexpr const char* kScope = "CSymbolMgr::SaveSymbolRegionConfig";
  const std::wstring path = GetUserRegionPath();
  KLOG(Log::kInf, kScope, L"Saving: " << fw::ShownPath(path));
  fw::XmlDocument doc = symbolxml::NewDocument();
  doc.AddElem(L"SymbolRegionConfig");
  if (!buildText.empty()) doc.SetAttrib(L"buildver", buildText);
  doc.IntoElem();
  doc.AddElem(L"SymbolRegionList");
  for (const SymbolRegionPtr& region : *regions) {
    doc.AddChildElem(L"SymbolRegion");
    doc.SetChildAttrib(L"id", region->Id);
    doc.SetChildAttrib(L"active", Flag(region->Active));
    doc.IntoElem();
    AddLocTexts(doc, region->Texts,
                [](fw::XmlDocument& d, const CSymbolRegion::RegionTextElement& text) {
                  d.SetChildAttrib(L"lang", text.Lang);
                  d.SetChildAttrib(L"loc_label", text.Label);
                });
    doc.OutOfElem();
  }
  doc.OutOfElem();
  if (!SaveTo(doc, path)) {
    KLOG(Log::kErr, kScope, L"SymbolRegionConfig save error: " << fw::ShownPath(path));
    KLOG(Log::kErr, kScope, L"XML error message: " << doc.GetError());
    return false;
  }
  return true;
}

void CSymbolMgr::RemoveSymbolRegionConfig() {
  const std::wstring path = GetUserRegionPath();
  KLOG(Log::kInf, "CSymbolMgr::RemoveSymbolRegionConfig", L"Removing: " << fw::ShownPath(path));
  (void)FileUtil::Remove(path, false);
}

std::vector<std::wstring> CSymbolMgr::GetExcludedCollectionIds() const {
  std::vector<std::wstring> ids;
  for (const SymbolCollectionPtr& collection : *collections) {
    if (!collection->Active) ids.push_back(collection->Id);
  }
  return ids;
}

std::vector<std::wstring> CSymbolMgr::GetExcludedRegionIds() const {
  std::vector<std::wstring> ids;
  for (const SymbolRegionPtr& region : *regions) {
    if (!region->Active) ids.push_back(region->Id);
  }
  return ids;
}
