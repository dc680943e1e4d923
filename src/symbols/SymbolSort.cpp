// The sort weights of the symbol tree's groups.
#include "symbols/SymbolSort.h"

#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolXml.h"

// The result of Load is not kept: after a failed load the object is still usable, its map is empty
// and each key gets kNoWeight.
CSymbolSort::CSymbolSort(const CSymbolContext& context)
    : context_(context),
      filePath_(context.SymbolConfigFolderIn + L"\\SymbolSort_" + context.Locale + L".xml") {
  Load();
}

CSymbolSort::~CSymbolSort() = default;

int CSymbolSort::Load() {
  KLOG(Log::kInf, "CSymbolSort::Load", L"Loading SymbolSort from: " << fw::ShownPath(filePath_));
  fw::XmlDocument doc = symbolxml::NewDocument();
  if (!doc.Load(filePath_)) {
    KLOG(Log::kErr, "CSymbolSort::Load",
         L"XML parser load error: " << doc.GetError() << L" loading: " << fw::ShownPath(filePath_));
    return kLoadFailed;
  }
  return ParseSort(doc);
}

void CSymbolSort::Insert(fw::XmlDocument& doc, const std::wstring& key) {
  const int weight = fw::LeadingIntSaturated(doc.GetAttrib(L"Weight"));
  // A weight of 0 is treated as no weight, so such a group gets kNoWeight and sorts behind the
  // positive weights below that value instead of first. emplace leaves an existing key alone,
  // which makes the first occurrence win.
  if (weight != 0) weights.emplace(key, weight);
}

int CSymbolSort::ParseSort(fw::XmlDocument& doc) {
  doc.ResetPos();
  // The root element may have any name; a document without one adds nothing.
  if (!doc.FindElem()) return 0;
  doc.IntoElem();
  while (doc.FindElem(L"Domain")) ParseDomain(doc, {});
  doc.OutOfElem();
  return 0;
}

int CSymbolSort::ParseDomain(fw::XmlDocument& doc, const std::wstring& prefix) {
  const std::wstring name = doc.GetAttrib(L"Name");
  // Returning before IntoElem skips the nameless domain with everything nested in it, and leaves
  // the cursor where the caller's loop can go on to the next sibling.
  if (name.empty()) return 0;
  // A domain "Vehicles" inside "QTV" gets the key "QTV\Vehicles".
  const std::wstring key = prefix.empty() ? name : prefix + L"\\" + name;
  Insert(doc, key);
  doc.IntoElem();
  while (doc.FindElem(L"Domain")) ParseDomain(doc, key);
  // Must balance the IntoElem above, or the caller's loop would go on searching at the wrong
  // level.
  doc.OutOfElem();
  return 0;
}

std::uint32_t CSymbolSort::WeightOf(std::wstring_view key) const {
  const auto it = weights.find(key);
  // A weight of -1 becomes 0xFFFFFFFF, which is above kNoWeight and so sorts even after the groups
  // without an entry.
  return it == weights.end() ? kNoWeight : static_cast<std::uint32_t>(it->second);
}
