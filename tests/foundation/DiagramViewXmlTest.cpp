// Tests of the form-layout blocks of diagram views: the primary view's thumbnail block with its
// description fallback, and the body of a further view with its legend.
#include "foundation/DiagramViewXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"

namespace foundation_diagram_view_xml_test {
namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A document "<Form><Before/></Form>" positioned on "Before", so blocks are added after it.
fw::XmlDocument FormDocument() {
  fw::XmlDocument xml;
  EXPECT_TRUE(xml.SetDoc(L"<Form><Before/></Form>"));
  EXPECT_TRUE(xml.FindElem(L"Form"));
  EXPECT_TRUE(xml.IntoElem());
  EXPECT_TRUE(xml.FindElem(L"Before"));
  return xml;
}

// The form's markup without the line breaks and indentation the document adds.
std::wstring Compact(const fw::XmlDocument& xml) {
  std::wstring text = xml.GetDoc();
  std::wstring out;
  bool lineStart = false;
  for (wchar_t c : text) {
    if (c == L'\n' || c == L'\r') {
      lineStart = true;
      continue;
    }
    if (lineStart && (c == L' ' || c == L'\t')) {
      continue;
    }
    lineStart = false;
    out += c;
  }
  return out;
}

svgDiagramView View(int key, std::wstring description) {
  svgDiagramView view;
  view.key = key;
  view.viewRect = {10, 20, 100, 50};
  view.name = L"North & lane";
  view.description = std::move(description);
  return view;
}

TEST(DiagramViewXml, ThumbnailBlockDescribesThePrimaryView) {
  struct Case {
    svgDiagramView view;
    std::wstring fallback;
    std::wstring diagram;      // the inner "Diagram" element's attributes
    std::wstring description;  // the text written
  };
  const std::vector<Case> cases = {
      {View(0, L""), L"Fallback", L"datatype=\"fiDrView\"", L""},
      {View(0, L"Own"), L"Fallback", L"datatype=\"fiDrView\"", L"Own"},
      {View(-1, L""), L"Fallback", L"datatype=\"fiDrView\"", L""},
      {View(3, L""), L"Fallback",
       L"datatype=\"fiDrView\" viewZoomTo=\"10 -20 100 50\" viewKey=\"3\"", L"Fallback"},
      {View(3, L"Own <b>"), L"Fallback",
       L"datatype=\"fiDrView\" viewZoomTo=\"10 -20 100 50\" viewKey=\"3\"", L"Own &lt;b&gt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view.key);
    fw::XmlDocument xml = FormDocument();
    WriteDiagramThumbnailXml(c.view, xml, c.fallback);
    const std::wstring value =
        c.description.empty() ? L"<value/>" : L"<value>" + c.description + L"</value>";
    const std::wstring inner = L"<Diagram " + c.diagram +
                               L"/><DiagramDescription datatype=\"fiText\">" + value +
                               L"</DiagramDescription>";
    EXPECT_EQ(Narrow(Compact(xml)),
              Narrow(L"<Form><Before/><Thumbnail>" + inner + L"</Thumbnail><Diagram>" + inner +
                     L"</Diagram></Form>"));
  }
}

TEST(DiagramViewXml, ViewBodyCarriesNameDescriptionAndLegend) {
  struct Case {
    std::wstring legend;
    bool result;
    std::wstring after;  // what follows the "Diagram" block inside "ViewBody"
  };
  const std::vector<Case> cases = {
      {L"", true, L""},
      {L"<Legend><row a=\"1\"/></Legend>", true, L"<Legend><row a=\"1\"/></Legend>"},
      {L"<Legend><row>", false, L""},  // markup that does not parse is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.legend));
    svgDiagramView view = View(0, L"Side");
    view.legend = c.legend;
    fw::XmlDocument xml = FormDocument();
    EXPECT_EQ(WriteViewBodyXml(view, xml), c.result);
    // The position is back at the level of the block: a next element follows "ViewBody".
    EXPECT_TRUE(xml.AddElem(L"After"));
    const std::wstring inner =
        L"<ViewName datatype=\"fiText\"><value>North &amp; lane</value></ViewName>"
        L"<ViewDescription datatype=\"fiText\"><value>Side</value></ViewDescription>"
        L"<Diagram datatype=\"fiDrView\" viewZoomTo=\"10 -20 100 50\" viewKey=\"0\"/>";
    EXPECT_EQ(Narrow(Compact(xml)),
              Narrow(L"<Form><Before/><ViewBody><Thumbnail>" + inner + L"</Thumbnail><Diagram>" +
                     inner + L"</Diagram>" + c.after + L"</ViewBody><After/></Form>"));
  }
}

}  // namespace
}  // namespace foundation_diagram_view_xml_test
