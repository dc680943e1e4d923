// The symbol library's manager.
#include "symbols/SymbolMgr.h"

#include "foundation/Log.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolXml.h"

CSymbolMgr::CSymbolMgr()
    : config(std::make_shared<CSymbolConfig>()),
      context(std::make_shared<CSymbolContext>(config)),
      markup(symbolxml::Limits()),
      collections(std::make_shared<SymbolCollectionSet>()),
      regions(std::make_shared<SymbolRegionSet>()) {}

CSymbolMgr::~CSymbolMgr() = default;

int CSymbolMgr::Initialize(const std::wstring& locale, const std::wstring& programFolder,
                           const std::wstring& sharedDataFolder,
                           const std::wstring& userDataFolder) {
  if (IsLoaded()) return 0;
  context->Initialize(locale, programFolder, sharedDataFolder, userDataFolder);
  int result = InitializeCache();
  if (result == 0 && !config->DictInConvertMode) {
    if (!LoadSymbolCollectionConfig()) {
      result = 29;
      KLOG(Log::kErr, "CSymbolMgr::Initialize", "ERROR: Unable to load SymbolCollectionConfig");
    } else if (!LoadSymbolRegionConfig()) {
      result = 30;
      KLOG(Log::kErr, "CSymbolMgr::Initialize", "ERROR: Unable to load SymbolRegionConfig");
    }
  }
  KLOG(Log::kInf, "CSymbolMgr::Initialize",
       "SymbolMgr Initialization Complete - Result: " << result);
  return result;
}

int CSymbolMgr::InitializeCache() {
  dictionary.context = context;
  dictionary.config = context->GetSymbolConfig();
  const int result = dictionary.config->DictInConvertMode ? 0 : dictionary.Load();
  if (result != 0) {
    KLOG(Log::kErr, "CSymbolMgr::InitializeCache",
         "Initialization of SymbolDictionary failed: " << result);
    KLOG(Log::kMbx, "CSymbolMgr::InitializeCache",
         "Initialization of SymbolDictionary failed: " << result);
  }
  return result;
}

void CSymbolMgr::SetFilter(std::size_t position, const std::wstring& text) {
  const std::wstring value = text.empty() ? std::wstring(CSymbolContext::kAll) : text;
  std::wstring& component = context->PathFilter[position];
  if (component == value) return;
  component = value;
  filtersChanged = true;
}

void CSymbolMgr::SetDiagramFilter(const std::wstring& diagram) {
  SetFilter(CSymbolContext::kDiagram, diagram);
}

void CSymbolMgr::SetLayerFilter(const std::wstring& layer) {
  SetFilter(CSymbolContext::kLayer, layer);
}

void CSymbolMgr::SetApplicationFilter(const std::wstring& application) {
  SetFilter(CSymbolContext::kApplication, application);
}

std::wstring CSymbolMgr::GetCanonicalSymbolDataPath(const SymbolInstancePtr& instance) const {
  if (instance->Symbol->Filename.empty() || instance->PathComponents.empty()) return {};
  return context->SymbolFolderIn + L"\\Data\\Canonical\\" + instance->Symbol->Filename;
}

void CSymbolMgr::GetTreeItemSymbols(std::uint64_t item, const ItemSymbolMap& map,
                                    std::vector<SymbolInstancePtr>& out) const {
  const auto [first, last] = map.equal_range(item);
  for (auto it = first; it != last; ++it) {
    SymbolInstancePtr instance = dictionary.GetSymbolInstance(it->second.second);
    if (instance->IsValid()) out.push_back(std::move(instance));
  }
}
