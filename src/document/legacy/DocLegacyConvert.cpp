// Legacy diagram scenes of a workbook turned into SVG diagrams, and template metadata stamped
// into an SVG text.
#include <atomic>
#include <string>
#include <vector>

#include "document/legacy/DocLegacy.h"
#include "foundation/Log.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace {

constexpr const wchar_t* kTemplateElement = L"/svg/metadata/template";

// Scene types whose legacy layers can be drawn as SVG.
bool IsConvertibleSceneType(int type) { return type == 2 || type == 3 || type == 5; }

}  // namespace

void document::DocLegacy::ConvertLegacyToSVGDrawings(kWrkBk& workbook,
                                                     const std::wstring& templateMetadata) {
  constexpr const char* kScope = "CDravelinDoc::ConvertLegacyToSVGDrawings";
  KLOG(Log::kInf, kScope, L"Template metadata: " << templateMetadata);
  for (const std::wstring& name : workbook.Qry_DiagramSceneNames()) {
    kDrawing* scene = workbook.FindSceneByName(name);
    if (scene == nullptr || !scene->Qry_SvgText().empty()) continue;
    if (!IsConvertibleSceneType(scene->Qry_SceneKind())) continue;
    if (scene->Qry_LayerNames().empty()) continue;
    // WAITS(plotvane): convertSingleDiagram draws the scene as SVG (its layers then go and the
    // text, stamped by StampTemplateMetadata, is set); until then the scene stays a legacy
    // diagram, as after a failed conversion.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, kScope, "plotvane");
  }
}

std::wstring document::DocLegacy::StampTemplateMetadata(const std::wstring& svg,
                                                        const std::wstring& markup) {
  if (markup.empty()) return svg;
  fw::XmlDocument doc;
  if (!doc.SetDoc(svg) || !doc.FindElem(kTemplateElement)) return svg;
  // The new element goes in before the old one, which is then the next "template".
  if (!doc.InsertSubDoc(markup) || !doc.FindElem(L"template") || !doc.RemoveElem()) return svg;
  return doc.GetDoc();
}
