// A form page of tests with one diagram view over the scene "Site": the page's units are tenths
// of a point (720 an inch), drawn on a surface of 4 x 3 inches at 72 pixels an inch from the
// page's origin down (the page's y values are negative); the view 3 x 1.5 inches, its top left
// half an inch in from the page's corner.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/FormItem.h"
#include "forms/items/fiDrView.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"

namespace test {

inline const kScale kDiagramViewPageScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 720);
inline constexpr int kDiagramViewSurfaceWidth = 288;
inline constexpr int kDiagramViewSurfaceHeight = 216;
inline constexpr int kDiagramViewLuPerPixel = 10;
inline const kRect kDiagramViewRect(SPoint(1440, -900), 2158, 1078, 0.0);

struct DiagramViewPage {
  fiDrView* item = nullptr;
  std::int32_t pageId = 0;
  kDrawing* scene = nullptr;
};

// The form page "Incident" with the view "Diagram1" on its "Form Entry" layer, then the default
// diagram "Site" it shows, appended to the workbook.
inline DiagramViewPage AddDiagramViewPage(kWrkBk& workbook) {
  DiagramViewPage made;
  auto page = std::make_unique<kDrawing>(L"Incident", kDiagramViewPageScale);
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kLayer* entry = page->AddLayer(L"Form Entry");
  auto item = std::make_unique<fiDrView>(kDiagramViewRect, L"Diagram1");
  item->SetProperty(formItem::kPropLinkScene, L"Site");
  made.item = item.get();
  entry->AddShape(std::move(item), 0);
  made.pageId = workbook.AppendScene(std::move(page));
  std::unique_ptr<kDrawing> scene = kDrawing::CreateDefaultDiagram();
  scene->SetName(L"Site");
  made.scene = scene.get();
  workbook.AppendScene(std::move(scene));
  return made;
}

}  // namespace test
