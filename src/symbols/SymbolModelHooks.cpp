// The symbol manager behind the model's symbol hooks.
#include "symbols/SymbolModelHooks.h"

#include <string>

#include "model/SymbolHooks.h"
#include "settings/EditorSymbolHooks.h"
#include "symbols/SymbolMgr.h"

namespace {

// The manager whose answers are installed; null for none.
const CSymbolMgr* gInstalled = nullptr;

}  // namespace

void InstallSymbolHooks(const CSymbolMgr& mgr) {
  gInstalled = &mgr;
  SymbolHooks::Get().displayText = [&mgr](const std::wstring& symbolPath) {
    return mgr.dictionary.GetSymbolInstance(symbolPath)->Symbol->SymbolText;
  };
  EditorSymbolHooks& editor = EditorSymbolHooks::Get();
  editor.excludedCollectionIds = [&mgr] { return mgr.GetExcludedCollectionIds(); };
  editor.excludedRegionIds = [&mgr] { return mgr.GetExcludedRegionIds(); };
}

void RemoveSymbolHooks(const CSymbolMgr& mgr) {
  if (gInstalled != &mgr) return;
  gInstalled = nullptr;
  SymbolHooks::Get().displayText = nullptr;
  EditorSymbolHooks::Get().excludedCollectionIds = nullptr;
  EditorSymbolHooks::Get().excludedRegionIds = nullptr;
}
