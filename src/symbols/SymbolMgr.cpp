// The symbol library's manager.
#include "symbols/SymbolMgr.h"

#include <atomic>

#include "foundation/Log.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"

CSymbolMgr::CSymbolMgr()
    : config(std::make_shared<CSymbolConfig>()),
      context(std::make_shared<CSymbolContext>(config)) {}

CSymbolMgr::~CSymbolMgr() = default;

int CSymbolMgr::Initialize(const std::wstring& locale, const std::wstring& programFolder,
                           const std::wstring& sharedDataFolder,
                           const std::wstring& userDataFolder) {
  if (IsLoaded()) return 0;
  context->Initialize(locale, programFolder, sharedDataFolder, userDataFolder);
  const int result = InitializeCache();
  if (result == 0 && !config->DictInConvertMode) {
    // WAITS(symbol collections): the user's collection and region configurations are loaded
    // (29 and 30 when they cannot be); until then the library runs on every collection and
    // region.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "CSymbolMgr::Initialize", "Symbol collections and regions");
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
