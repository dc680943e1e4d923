// The form pages' drawing views that show a drawing, and the drawing's stored view list.
#include <algorithm>
#include <string>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

// A parent row with this flag (word 1) keeps its diagram views out of the rebuild.
constexpr std::uint32_t kFlagRowNoDiagramViews = 0x2000;
// The order of a row occurrence (no persistent name).
constexpr std::uint16_t kPropRowOrder = 1906;

}  // namespace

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

bool kDrawing::Qry_DependentDiagramRows(const kWrkBk& workbook, DiagramRows& out) const {
  out = DiagramRows{};
  for (kDrawing* page : workbook.Qry_FormScenes()) {
    std::vector<kShape*> views;
    page->CollectFormDiagramViews(views);
    kLayer* entry = page->FindLayerByName(L"Form Entry");
    for (kShape* view : views) {
      if (!view->Qry_Property(form_items::kPropLinkIntermed).empty()) continue;
      if (workbook.FindSceneByName(view->Qry_Property(kWrkBk::kPropLinkScene)) != this) continue;
      out.views.push_back(view);
      if (out.form == nullptr) out.form = page;
      kShape* parent = entry != nullptr ? form_items::Qry_ParentRow(*view, *entry) : nullptr;
      if (parent == nullptr || parent->Qry_Flag(kFlagWordMain, kFlagRowNoDiagramViews) != 0) {
        continue;
      }
      kShape* owning = form_items::Qry_OwningFormRow(*view, *entry);
      // A row that shows the drawing in several views counts once.
      if (owning == nullptr || owning == out.row ||
          std::find(out.others.begin(), out.others.end(), owning) != out.others.end()) {
        continue;
      }
      if (out.row != nullptr) {
        out.others.push_back(owning);
      } else {
        out.form = page;
        out.row = owning;
      }
    }
  }
  std::stable_sort(out.others.begin(), out.others.end(), [](const kShape* a, const kShape* b) {
    return a->Qry_PropertyInt(kPropRowOrder) < b->Qry_PropertyInt(kPropRowOrder);
  });
  if (out.row == nullptr) out = DiagramRows{};
  return out.row != nullptr;
}
