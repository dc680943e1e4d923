// Diagram views from the editor's view JSON and for the caption.
#include "foundation/svgDiagramView.h"

#include <utility>

// The result is never null, even when the object has none of the members. The order is not read
// from the JSON and stays at INT_MAX.
std::shared_ptr<svgDiagramView> ParseDiagramView(const JsonValue& object) {
  auto view = std::make_shared<svgDiagramView>();
  view->key = JsonUtil::GetInt(object, L"key", -1);
  // Without a rectangle the view keeps its default-constructed one.
  if (const std::shared_ptr<DiagramRect> rect = JsonUtil::GetRect(object, L"viewRect")) {
    view->viewRect = *rect;
  }
  view->name = JsonUtil::GetString(object, L"name", L"");
  view->description = JsonUtil::GetString(object, L"description", L"");
  view->isPrimary = JsonUtil::GetBool(object, L"isPrimary", false);
  view->isExcluded = JsonUtil::GetBool(object, L"isExcluded", false);
  view->suppressMap = JsonUtil::GetBool(object, L"suppressMap", false);
  view->legend = JsonUtil::GetString(object, L"legend", L"");
  return view;
}

std::shared_ptr<svgDiagramView> MakeCaptionView(bool primary, std::wstring name) {
  auto view = std::make_shared<svgDiagramView>();
  view->key = 0;
  view->isPrimary = primary;
  view->name = std::move(name);
  // A view that is not primary keeps INT_MAX, the largest order, while its key is 0 either way.
  if (primary) {
    view->order = 0;
  }
  return view;
}
