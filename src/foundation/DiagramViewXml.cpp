// Form-layout XML of diagram views: the primary view's thumbnail block and the body of a
// further view.
#include "foundation/DiagramViewXml.h"

#include "fw/core/XmlDocument.h"

namespace {

// An element holding one "value" element with the text; the position stays on the element.
void AddTextBlock(fw::XmlDocument& xml, std::wstring_view name, std::wstring_view text) {
  xml.AddElem(name);
  xml.SetAttrib(L"datatype", L"fiText");
  xml.IntoElem();
  xml.AddElem(L"value", text);
  xml.OutOfElem();
}

void AddDiagramElem(fw::XmlDocument& xml, const svgDiagramView& view, bool always) {
  xml.AddElem(L"Diagram");
  xml.SetAttrib(L"datatype", L"fiDrView");
  if (always || view.key > 0) {
    xml.SetAttrib(L"viewZoomTo", view.viewRect.ToZoomText());
    xml.SetAttrib(L"viewKey", view.key);
  }
}

}  // namespace

void WriteDiagramThumbnailXml(const svgDiagramView& view, fw::XmlDocument& xml,
                              const std::wstring& fallbackDescription) {
  const std::wstring& description =
      view.key > 0 && view.description.empty() ? fallbackDescription : view.description;
  for (const wchar_t* outer : {L"Thumbnail", L"Diagram"}) {
    xml.AddElem(outer);
    xml.IntoElem();
    AddDiagramElem(xml, view, false);
    AddTextBlock(xml, L"DiagramDescription", description);
    xml.OutOfElem();
  }
}

bool WriteViewBodyXml(const svgDiagramView& view, fw::XmlDocument& xml) {
  xml.AddElem(L"ViewBody");
  xml.IntoElem();
  for (const wchar_t* outer : {L"Thumbnail", L"Diagram"}) {
    xml.AddElem(outer);
    xml.IntoElem();
    AddTextBlock(xml, L"ViewName", view.name);
    AddTextBlock(xml, L"ViewDescription", view.description);
    AddDiagramElem(xml, view, true);
    xml.OutOfElem();
  }
  const bool legendRead = view.legend.empty() || xml.AddSubDoc(view.legend);
  xml.OutOfElem();
  return legendRead;
}
