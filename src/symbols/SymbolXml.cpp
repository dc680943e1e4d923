// The symbol library's XML rules.
#include "symbols/SymbolXml.h"

#include "fw/core/CNumber.h"
#include "fw/core/Text.h"

namespace symbolxml {
namespace {

constexpr std::wstring_view kKeptPosition = L"symbolxml::ChildText";

}  // namespace

fw::XmlLimits Limits() {
  fw::XmlLimits limits;
  limits.maxBytes = std::size_t{256} * 1024 * 1024;
  limits.maxDepth = 64;
  limits.refuseDocumentType = true;
  return limits;
}

fw::XmlDocument NewDocument() { return fw::XmlDocument(Limits()); }

std::wstring ChildText(fw::XmlDocument& doc, std::wstring_view name) {
  // At the start of the level (no current element), the search starts there anyway and the
  // cursor goes back without a saved position.
  if (doc.MainElemKey() == 0) {
    std::wstring text = doc.FindElem(name) ? doc.GetData() : std::wstring();
    doc.ResetMainPos();
    return text;
  }
  doc.SavePos(kKeptPosition);
  doc.ResetMainPos();
  std::wstring text = doc.FindElem(name) ? doc.GetData() : std::wstring();
  (void)doc.RestorePos(kKeptPosition);
  return text;
}

int ChildInt(fw::XmlDocument& doc, std::wstring_view name, int defaultValue) {
  const std::wstring text = ChildText(doc, name);
  return text.empty() ? defaultValue : fw::LeadingIntSaturated(text);
}

bool ChildBool(fw::XmlDocument& doc, std::wstring_view name, bool defaultValue) {
  const std::wstring text = fw::ToLower(ChildText(doc, name));
  if (text == L"true" || text == L"1") return true;
  if (text == L"false" || text == L"0") return false;
  return defaultValue;
}

}  // namespace symbolxml
