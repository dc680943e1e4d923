// The symbol manager behind the model's symbol hooks.
#include "symbols/SymbolModelHooks.h"

#include <string>

#include "document/DravelinDoc.h"
#include "model/SymbolHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/EditorSymbolHooks.h"
#include "symbols/SymbolDocuments.h"
#include "symbols/SymbolMgr.h"

namespace {

// The manager whose answers are installed; null for none.
const CSymbolMgr* gInstalled = nullptr;

}  // namespace

// A second install simply overwrites every hook, so the last manager wins. The lambdas hold the
// manager by reference and look the symbol up at each call, so they follow later changes to its
// dictionary.
void InstallSymbolHooks(const CSymbolMgr& mgr) {
  gInstalled = &mgr;
  SymbolHooks::Get().displayText = [&mgr](const std::wstring& symbolPath) {
    // The instance is used without a test, so this relies on the dictionary answering an unknown
    // path with an instance whose Symbol is set.
    return mgr.dictionary.GetSymbolInstance(symbolPath)->Symbol->SymbolText;
  };
  SymbolHooks::Get().symbolDocument = [&mgr](const std::wstring& symbolPath) {
    SymbolHooks::SymbolDocument answer;
    const SymbolInstancePtr instance = mgr.dictionary.GetSymbolInstance(symbolPath);
    if (!instance->IsValid()) return answer;
    // Set before the load: a catalogued symbol whose drawing cannot be read still answers as
    // found, with its file name and the error but no workbook.
    answer.found = true;
    answer.file = instance->Symbol->Filename;
    std::wstring path;
    const auto doc = DiagramUtil::LoadSymbolDocument(mgr, instance, path, answer.error);
    if (doc) answer.workbook = doc->TakeWorkbook();
    return answer;
  };
  // Form layout tags: the first drawing of the instance's document.
  SymbolHooks::Get().symbolDrawing =
      [&mgr](const std::wstring& symbolPath) -> std::unique_ptr<kDrawing> {
    const SymbolInstancePtr instance = mgr.dictionary.GetSymbolInstance(symbolPath);
    if (!instance->IsValid()) return nullptr;
    std::wstring path;
    // Only needed for the call; the caller sees a failed load as a null drawing, without the
    // reason.
    std::wstring error;
    const auto doc = DiagramUtil::LoadSymbolDocument(mgr, instance, path, error);
    if (!doc) return nullptr;
    const std::unique_ptr<kWrkBk> workbook = doc->TakeWorkbook();
    // The workbook dies when this lambda returns, so the drawing has to be detached from it first
    // and handed over as the caller's own.
    return workbook ? workbook->DetachSceneAt(0) : nullptr;
  };
  EditorSymbolHooks& editor = EditorSymbolHooks::Get();
  editor.excludedCollectionIds = [&mgr] { return mgr.GetExcludedCollectionIds(); };
  editor.excludedRegionIds = [&mgr] { return mgr.GetExcludedRegionIds(); };
}

void RemoveSymbolHooks(const CSymbolMgr& mgr) {
  // After installs for A and then B, removing A does nothing, because the hooks are B's by then;
  // removing B clears them.
  if (gInstalled != &mgr) return;
  gInstalled = nullptr;
  SymbolHooks::Get().displayText = nullptr;
  SymbolHooks::Get().symbolDocument = nullptr;
  SymbolHooks::Get().symbolDrawing = nullptr;
  EditorSymbolHooks::Get().excludedCollectionIds = nullptr;
  EditorSymbolHooks::Get().excludedRegionIds = nullptr;
}
