// Legacy diagram scenes of a workbook turned into SVG diagrams, and template metadata stamped
// into an SVG text.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "document/legacy/DiagramConverter.h"
#include "document/legacy/DocLegacy.h"
#include "foundation/Log.h"
#include "fw/core/Exception.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace {

constexpr const wchar_t* kTemplateElement = L"/svg/metadata/template";

// Scene types whose legacy layers can be drawn as SVG.
bool IsConvertibleSceneType(int type) { return type == 2 || type == 3 || type == 5; }

document::DiagramConverter& Converter() {
  static document::DiagramConverter converter;
  return converter;
}

// The scene as one class-tagged object; null when it cannot be written.
std::unique_ptr<GlobalBlock> SceneToMemory(const kDrawing& scene) {
  try {
    return kShape::ObjectToMemory(scene);
  } catch (const fw::Exception&) {
    return nullptr;
  }
}

}  // namespace

void document::SetDiagramConverter(DiagramConverter converter) {
  Converter() = std::move(converter);
}

const document::DiagramConverter& document::InstalledDiagramConverter() { return Converter(); }

void document::DocLegacy::ConvertLegacyToSVGDrawings(kWrkBk& workbook,
                                                     const std::wstring& templateMetadata) {
  constexpr const char* kScope = "CDravelinDoc::ConvertLegacyToSVGDrawings";
  KLOG(Log::kInf, kScope, L"Template metadata: " << templateMetadata);
  for (const std::wstring& name : workbook.Qry_DiagramSceneNames()) {
    kDrawing* scene = workbook.FindSceneByName(name);
    if (scene == nullptr || !scene->Qry_SvgText().empty()) continue;
    if (!IsConvertibleSceneType(scene->Qry_SceneKind())) continue;
    if (scene->Qry_LayerNames().empty()) continue;
    const DiagramConverter& convert = Converter();
    if (!convert) {
      // Without the rendering library the scene stays a legacy diagram.
      static std::atomic<bool> logged{false};
      Log::NotAvailableOnce(logged, kScope, "plotvane");
      continue;
    }
    const std::unique_ptr<GlobalBlock> memory = SceneToMemory(*scene);
    if (!memory) {
      KLOG(Log::kErr, kScope, "Error serializing legacy diagram to global memory");
      continue;
    }
    std::wstring svg;
    const std::int32_t result = convert(*memory, templateMetadata.empty() ? 0 : 1, svg);
    if (result != 0) {
      KLOG(Log::kErr, kScope, "Error converting legacy diagram to SVG");
      continue;
    }
    scene->ClearLayers();
    kParentResources resources;
    resources.workbook = &workbook;
    resources.drawing = scene;
    scene->SetSvgText(resources, StampTemplateMetadata(svg, templateMetadata));
    KLOG(Log::kInf, kScope, "Converted legacy diagram to svg");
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
