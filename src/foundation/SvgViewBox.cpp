// The viewBox of an SVG text: the first double-quoted attribute, else through the XML document.
#include "foundation/SvgViewBox.h"

#include "fw/core/XmlDocument.h"

bool GetSvgViewBox(DiagramRect& rect, std::wstring_view svg) {
  if (svg.empty()) {
    return false;
  }
  constexpr std::wstring_view kAttribute = L"viewBox=\"";
  const std::size_t at = svg.find(kAttribute);
  if (at != std::wstring_view::npos) {
    const std::size_t start = at + kAttribute.size();
    const std::size_t end = svg.find(L'"', start);
    if (end != std::wstring_view::npos && end > start) {
      return rect.Parse(svg.substr(start, end - start));
    }
  }
  fw::XmlDocument document;
  if (!document.SetDoc(svg) || !document.FindElem(L"svg")) {
    return false;
  }
  return rect.Parse(document.GetAttrib(L"viewBox"));
}
