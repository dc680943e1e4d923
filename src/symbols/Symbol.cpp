// The catalogue's records and their orders.
#include "symbols/Symbol.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "foundation/Log.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolSort.h"

namespace {

void Line(std::wstring& out, const wchar_t* label, const std::wstring& value) {
  out += label;
  out += value;
  out += L'\n';
}

std::wstring Bit(bool on) { return on ? L"1" : L"0"; }

}  // namespace

CSymbol::CSymbol() = default;

CSymbol::~CSymbol() = default;

// An empty name is logged, with the dump to identify the record, but it is stored all the same.
void CSymbol::SetName(const std::wstring& name) {
  if (name.empty()) {
    KLOG(Log::kErr, "CSymbol::SetName", L"SymbolName is empty for Symbol: " << Dump());
  }
  name_ = name;
}

std::wstring CSymbol::Dump() const {
  std::wstring out;
  Line(out, L"Filename         : ", Filename);
  Line(out, L"Description      : ", Description);
  Line(out, L"SymbolText       : ", SymbolText);
  Line(out, L"Type             : ", Type);
  Line(out, L"SortWeight       : ", std::to_wstring(SortWeight));
  Line(out, L"RingOrder        : ", std::to_wstring(RingOrder));
  Line(out, L"RingOnly         : ", Bit(RingOnly));
  Line(out, L"Dynamic          : ", Bit(Dynamic));
  Line(out, L"ResizeDelta      : ", std::to_wstring(ResizeDelta));
  Line(out, L"UnitLabel        : ", std::to_wstring(UnitLabel));
  Line(out, L"RingFilePrev     : ", RingFilePrev);
  Line(out, L"RingFileNext     : ", RingFileNext);
  if (!Keywords.empty()) {
    out += L"Keywords   : ";
    for (const std::wstring& keyword : Keywords) out += keyword + L' ';
  }
  if (!Products.empty()) {
    out += L"Products   : ";
    for (const std::wstring& product : Products) out += product + L' ';
  }
  out += L'\n';
  return out;
}

CSymbolInstance::CSymbolInstance(std::shared_ptr<CSymbol> symbol, std::wstring path)
    : Symbol(std::move(symbol)), SymbolPath(std::move(path)) {
  PathComponents.reserve(7);
  PathWeights.reserve(3);
  // Reads the member, because the parameter has been moved from by now. Empty parts are dropped,
  // so a doubled or trailing backslash adds no component.
  const std::wstring_view text(SymbolPath);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L'\\', start);
    if (end == std::wstring_view::npos) end = text.size();
    if (end > start) PathComponents.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

CSymbolInstance::~CSymbolInstance() = default;

// The empty path gives no components, so a new instance is not valid yet.
std::shared_ptr<CSymbolInstance> CSymbolInstance::Create() {
  return std::make_shared<CSymbolInstance>(std::make_shared<CSymbol>(), std::wstring());
}

std::wstring CSymbolInstance::Dump() const {
  std::wstring out = Symbol->Dump();
  out += L'\n';
  Line(out, L"SymbolPath   : ", SymbolPath);
  Line(out, L"Favorite     : ", Bit(Favorite));
  Line(out, L"Inactive     : ", Bit(Inactive));
  return out;
}

// Symbol is dereferenced unchecked here and in the orders below, so an instance must hold a
// record.
bool CSymbolInstance::IsValid() const {
  return !Symbol->Filename.empty() && PathComponents.size() >= 4;
}

// Gives one weight to each component from the fourth up to the one before the last. The lookup key
// is the first component followed by those from the fourth on; the second and third are left out.
// For A\B\C\D\E\F the keys are A\D and A\D\E, which makes two weights. It has to run before a sort
// by tree order, which reads the stored weights and does not compute them.
void CSymbolInstance::ComputePathWeights(const CSymbolContext& context) {
  PathWeights.clear();
  // Also keeps the unsigned subtraction below from wrapping round.
  if (PathComponents.size() <= 4) return;
  const CSymbolSort* sort = context.Sort();
  if (sort == nullptr || sort->weights.empty()) {
    // As many entries as the loop below would add, so instances without sort data have weight
    // lists of the same length.
    PathWeights.assign(PathComponents.size() - 4, CSymbolSort::kNoWeight);
    return;
  }
  std::wstring key = PathComponents[0];
  for (std::size_t i = 3; i + 1 < PathComponents.size(); ++i) {
    key += L'\\';
    key += PathComponents[i];
    PathWeights.push_back(sort->WeightOf(key));
  }
}

// Lower rank first, then lower sort weight, then name. The tuples hold references to their
// operands, so they are built and compared within one expression.
bool CompareBySearchRank(const SymbolInstancePtr& a, const SymbolInstancePtr& b) {
  return std::forward_as_tuple(a->SearchRank, a->Symbol->SortWeight, a->Symbol->SymbolName()) <
         std::forward_as_tuple(b->SearchRank, b->Symbol->SortWeight, b->Symbol->SymbolName());
}

bool CompareBySortWeight(const SymbolInstancePtr& a, const SymbolInstancePtr& b) {
  return std::forward_as_tuple(a->Symbol->SortWeight, a->Symbol->SymbolName()) <
         std::forward_as_tuple(b->Symbol->SortWeight, b->Symbol->SymbolName());
}

// Weights decide first, level by level as far as both have them: 1, 2 comes before 1, 5 whatever
// the names are. Equal weights leave the decision to the component names, and when the shared ones
// are equal too, the shorter path goes first.
bool CompareByTreeOrder(const SymbolInstancePtr& a, const SymbolInstancePtr& b) {
  const std::size_t weights = std::min(a->PathWeights.size(), b->PathWeights.size());
  for (std::size_t i = 0; i < weights; ++i) {
    if (a->PathWeights[i] != b->PathWeights[i]) return a->PathWeights[i] < b->PathWeights[i];
  }
  const std::size_t parts = std::min(a->PathComponents.size(), b->PathComponents.size());
  for (std::size_t i = 0; i < parts; ++i) {
    if (a->PathComponents[i] != b->PathComponents[i]) {
      return a->PathComponents[i] < b->PathComponents[i];
    }
  }
  if (a->PathComponents.size() != b->PathComponents.size()) {
    return a->PathComponents.size() < b->PathComponents.size();
  }
  // Paths that differ only in extra backslashes have equal components; the full text still gives
  // them a fixed order.
  return a->SymbolPath < b->SymbolPath;
}
