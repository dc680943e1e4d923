// The symbol collection record.
#include "symbols/SymbolCollection.h"

#include <utility>

#include "foundation/Log.h"

namespace {

constexpr wchar_t kEnglish[] = L"en-US";

template <typename Texts>
std::wstring FirstLabel(const Texts& texts, const std::wstring& lang) {
  for (const auto& text : texts) {
    if (text->Lang == lang) return text->Label;
  }
  return {};
}

}  // namespace

CSymbolCollection::CSymbolCollection(std::wstring id) : Id(std::move(id)) {}

CSymbolCollection::~CSymbolCollection() = default;

std::wstring CSymbolCollection::GetLabel(const std::wstring& locale) const {
  std::wstring label = FirstLabel(Texts, locale);
  if (label.empty() && locale != kEnglish) {
    label = FirstLabel(Texts, kEnglish);
    KLOG(Log::kWrn, "CSymbolCollection::GetLabel",
         L"No Label for: " << locale << L" - substituting: " << kEnglish);
  }
  if (label.empty()) {
    label = Id;
    KLOG(Log::kWrn, "CSymbolCollection::GetLabel",
         L"No Label for: " << locale << L" - substituting CollectionId: " << Id);
  }
  return label;
}

bool CSymbolCollection::IsHiddenForProduct(const std::wstring& product) const {
  return HiddenProducts.contains(product);
}

bool CSymbolCollection::IsEnabledForProduct(const std::wstring& product) const {
  return EnabledProducts.contains(product);
}

bool CSymbolCollection::IsActiveForProduct(const std::wstring& product) const {
  return ActiveProducts.contains(product);
}

namespace {

void SetMember(std::set<std::wstring>& products, const std::wstring& product, bool flag) {
  if (flag) {
    products.insert(product);
  } else {
    products.erase(product);
  }
}

}  // namespace

void CSymbolCollection::SetHiddenForProduct(const std::wstring& product, bool flag) {
  SetMember(HiddenProducts, product, flag);
}

void CSymbolCollection::SetEnabledForProduct(const std::wstring& product, bool flag) {
  SetMember(EnabledProducts, product, flag);
}

void CSymbolCollection::SetActiveForProduct(const std::wstring& product, bool flag) {
  SetMember(ActiveProducts, product, flag);
}
