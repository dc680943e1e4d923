// The form pages' drawing views that show a drawing, and the drawing's stored view list.
#include <atomic>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/WrkBk.h"

bool kDrawing::Qry_DependentDiagramViews(const kWrkBk& workbook, kDrawing*& form,
                                         std::vector<kShape*>& items) const {
  form = nullptr;
  items.clear();
  for (kDrawing* page : workbook.Qry_FormScenes()) {
    std::vector<kShape*> views;
    page->CollectFormDiagramViews(views);
    for (kShape* view : views) {
      if (!view->Qry_Property(form_items::kPropLinkIntermed).empty()) continue;
      if (workbook.FindSceneByName(view->Qry_Property(kWrkBk::kPropLinkScene)) != this) continue;
      if (form == nullptr) form = page;
      items.push_back(view);
    }
  }
  return !items.empty();
}

bool kDrawing::SetDiagramViews(std::wstring_view views) {
  if (Qry_Property(kPropDiagramViews) == views) return false;
  SetProperty(kPropDiagramViews, views);
  // WAITS(diagram view rows): the form rows that show the diagram are rebuilt from the new list
  // (a view-body row per further view); until then the rows keep the views they had.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kDrawing::SetDiagramViews", "diagram view rows");
  return true;
}
