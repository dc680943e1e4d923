// A library symbol's document: the stream of the compound symbol data file (or of a storage the
// caller gives) named by the stem of the symbol's file name, else, when the options read the
// canonical data, the symbol's own file in <library>\Data\Canonical. File names from the
// metadata are outside input: only a plain name (no separator, not "." or "..") is read. A
// document that does not read is none, with the error text saying why.
#pragma once

#include <memory>
#include <string>

#include "symbols/Symbol.h"

class CDravelinDoc;
class CSymbolMgr;
class kWrkBk;
namespace fw {
class Storage;
}

namespace DiagramUtil {

// Null when neither source has the document (both options off: the error text stays as it
// was). path is the file last tried.
std::shared_ptr<CDravelinDoc> LoadSymbolDocument(const CSymbolMgr& mgr,
                                                 const SymbolInstancePtr& symbol,
                                                 std::wstring& path, std::wstring& error,
                                                 fw::Storage* storage = nullptr);
// The document's workbook, taken out of it; null with an error record when there is none.
std::shared_ptr<kWrkBk> GetSymbolWorkbook(const CSymbolMgr& mgr, const SymbolInstancePtr& symbol,
                                          std::wstring& error, fw::Storage* storage = nullptr);

}  // namespace DiagramUtil
