// The view box of an SVG text.
#include "model/xml/SvgViewBox.h"

#include <cwctype>
#include <string>

#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"

namespace {

void ReadNumbers(std::wstring_view text, std::array<double, 4>& box) {
  // Exactly four fields are filled, whatever the text holds: "0 0 100,50" gives 0, 0, 100, 50, and
  // further numbers are ignored.
  for (double& value : box) {
    while (!text.empty() && (std::iswspace(text.front()) != 0 || text.front() == L',')) {
      text.remove_prefix(1);
    }
    std::size_t consumed = 0;
    value = fw::LeadingDecimalSaturated(text, &consumed);
    if (consumed == 0) {
      // A field that is not a number counts as 0 and uses up its place, so "1 x 3 4" gives 1, 0,
      // 3, 4.
      value = 0.0;
      // Skip what is not a number so the next field can still be read.
      const std::size_t next = text.find_first_of(L" \t\r\n,");
      text.remove_prefix(next == std::wstring_view::npos ? text.size() : next);
      continue;
    }
    text.remove_prefix(consumed);
  }
}

}  // namespace

bool GetSvgViewBox(std::wstring_view svg, std::array<double, 4>& box) {
  box = {0.0, 0.0, 0.0, 0.0};
  constexpr std::wstring_view kAttribute = L"viewBox=\"";
  // This search needs no parsing, so it also works on text that is not well-formed XML. Without a
  // closing quote it falls through to the parser.
  if (const std::size_t at = svg.find(kAttribute); at != std::wstring_view::npos) {
    std::wstring_view rest = svg.substr(at + kAttribute.size());
    const std::size_t end = rest.find(L'"');
    if (end != std::wstring_view::npos) {
      ReadNumbers(rest.substr(0, end), box);
      return true;
    }
  }
  // The parser covers spellings the literal search misses, such as single quotes or blanks around
  // the equals sign.
  fw::XmlDocument document;
  if (!document.SetDoc(svg) || !document.FindElem(L"svg")) return false;
  const std::wstring value = document.GetAttrib(L"viewBox");
  if (value.empty()) return false;
  ReadNumbers(value, box);
  return true;
}
