// The symbol region record.
#include "symbols/SymbolRegion.h"

#include <utility>

#include "foundation/Log.h"

namespace {

constexpr wchar_t kEnglish[] = L"en-US";

std::wstring FirstLabel(const std::vector<CSymbolRegion::TextPtr>& texts,
                        const std::wstring& lang) {
  for (const auto& text : texts) {
    // The first entry of a language decides, even when its label is empty. The comparison is
    // exact, so "en-us" does not find "en-US".
    if (text->Lang == lang) return text->Label;
  }
  return {};
}

}  // namespace

CSymbolRegion::CSymbolRegion(std::wstring id) : Id(std::move(id)) {}

CSymbolRegion::~CSymbolRegion() = default;

std::wstring CSymbolRegion::GetLabel(const std::wstring& locale) const {
  std::wstring label = FirstLabel(Texts, locale);
  // An empty label counts as a missing one. For "en-US" itself there is nothing further to try, so
  // the empty text goes back without a warning.
  if (!label.empty() || locale == kEnglish) return label;
  label = FirstLabel(Texts, kEnglish);
  KLOG(Log::kWrn, "CSymbolRegion::GetLabel",
       L"No Label for: " << locale << L" - substituting: " << kEnglish);
  // A region with only a "de-DE" label, asked for "fr-FR", logs both warnings and shows its id.
  if (label.empty()) {
    label = Id;
    KLOG(Log::kWrn, "CSymbolRegion::GetLabel",
         L"No Label for: " << locale << L" - substituting RegionId: " << Id);
  }
  return label;
}
