// Loading a library symbol's document and workbook.
#include "symbols/SymbolDocuments.h"

#include "document/DocLoaders.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"

namespace DiagramUtil {
namespace {

bool IsPlainName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos && name != L"." &&
         name != L"..";
}

}  // namespace

std::shared_ptr<CDravelinDoc> LoadSymbolDocument(const CSymbolMgr& mgr,
                                                 const SymbolInstancePtr& symbol,
                                                 std::wstring& path, std::wstring& error,
                                                 fw::Storage* storage) {
  const CSymbolConfig& config = *mgr.context->GetSymbolConfig();
  if (!config.DictReadsRuntime && !config.DictReadsCanonical) return nullptr;
  const std::wstring& name = symbol->Symbol->Filename;
  if (!IsPlainName(name)) {
    error = L"Error: the symbol's file name is not a plain name: " + name;
    KLOG(Log::kErr, "DiagramUtil::LoadSymbolDocument", error);
    return nullptr;
  }
  std::shared_ptr<CDravelinDoc> doc;
  if (config.DictReadsRuntime) {
    if (storage != nullptr) {
      doc = LoadDocFromStorageStream(storage, name, error);
    } else {
      path = mgr.context->SymbolFolderIn + L"\\Data\\Compound\\SymbolData.cfa";
      doc = LoadDocFromCompoundFile(path, name, error);
    }
  }
  if (!doc && config.DictReadsCanonical) {
    path = mgr.GetCanonicalSymbolDataPath(symbol);
    if (path.empty()) return nullptr;
    auto canonical = std::make_shared<CDravelinDoc>();
    // A file that does not read is no document.
    if (!canonical->LoadFromFile(path, error)) {
      if (error.empty()) {
        error = fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                            {product::Name(), fw::ShownPath(path)});
      }
      return nullptr;
    }
    doc = std::move(canonical);
  }
  return doc;
}

std::shared_ptr<kWrkBk> GetSymbolWorkbook(const CSymbolMgr& mgr, const SymbolInstancePtr& symbol,
                                          std::wstring& error, fw::Storage* storage) {
  constexpr const char* kScope = "DiagramUtil::GetSymbolWorkbook";
  std::wstring path;
  const std::shared_ptr<CDravelinDoc> doc = LoadSymbolDocument(mgr, symbol, path, error, storage);
  if (!doc) {
    KLOG(Log::kErr, kScope, "Error - Unble to obtain symbol workbook from symbol document");
    return nullptr;
  }
  std::shared_ptr<kWrkBk> workbook = doc->TakeWorkbook();
  if (!workbook) {
    KLOG(Log::kErr, kScope, "Error - Unble to detach symbol workbook from symbol document");
  }
  return workbook;
}

}  // namespace DiagramUtil
