// The form pages' drawing views that show a drawing: the first one that names it, the extent
// they take from it and the rows that hold them.
#include <algorithm>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "fw/core/CNumber.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/LRect.h"

namespace {

// A parent row with this flag (word 1) keeps its diagram views out of the rebuild.
constexpr std::uint32_t kFlagRowNoDiagramViews = 0x2000;
// The order of a row occurrence (no persistent name).
constexpr std::uint16_t kPropRowOrder = 1906;
// A drawing view's extent of the drawing it shows, and the saved view it shows.
constexpr std::uint16_t kPropDrawingBBox = 2001;
constexpr std::uint16_t kPropViewKey = 2002;

}  // namespace

// The caller must pass an empty viewName; a filled one gives false at once. The first match in the
// order of the form scene ids wins, and both names stay untouched when nothing matches.
bool kDrawing::FindLinkingFormView(kWrkBk& workbook, std::wstring& formName,
                                   std::wstring& viewName) {
  if (!viewName.empty()) return false;
  for (const std::int32_t id : workbook.Qry_FormSceneIds()) {
    kDrawing* page = workbook.FindSceneById(id);
    if (page == nullptr) continue;
    for (const kShape* view : page->Qry_FormDiagramViewList()) {
      // The link is matched by the drawing's exact name, so a view that holds an older name is not
      // found.
      if (view->Qry_Property(kWrkBk::kPropLinkScene) != name_) continue;
      formName = page->GetName();
      viewName = view->Qry_Property(kPropName);
      return true;
    }
  }
  return false;
}

// The size comes from the first form view that names this drawing. Only without such a view does
// an image page fall back to the photo viewport; other kinds of drawing then keep the values they
// have.
void kDrawing::UpdateSizeProperties(kCaseDocument* document, kWrkBk* workbook) {
  constexpr std::uint16_t kPropWidthInches = 1008;
  constexpr std::uint16_t kPropHeightInches = 1009;
  constexpr double kMetresPerInch = 0.0254;
  // Both sizes are stored as text with two decimals, in inches whichever branch supplies them.
  const auto store = [this](double width, double height) {
    SetProperty(kPropWidthInches, fw::FormatFixed(width, 2));
    SetProperty(kPropHeightInches, fw::FormatFixed(height, 2));
  };
  std::wstring formName;
  std::wstring viewName;
  if (workbook != nullptr && FindLinkingFormView(*workbook, formName, viewName)) {
    kDrawing* page = workbook->FindSceneByName(formName);
    if (page == nullptr) return;
    for (const kShape* view : page->Qry_FormDiagramViewList()) {
      if (view->Qry_Property(kPropName) != viewName) continue;
      const kScale& scale = page->Qry_Scale();
      // Converts the page's real unit to inches. For feet the factor is 0.3048 / 0.0254 = 12, so a
      // view 2.5 feet wide is stored as 30.00.
      const double toInches = scale.realUnit == kScale::kRealInch
                                  ? 1.0
                                  : kScale::MetresPerUnit(scale.realUnit) / kMetresPerInch;
      const LRect bound = view->Qry_BoundRect();
      store(scale.LuToReal(bound.right - bound.left) * toInches,
            scale.LuToReal(bound.top - bound.bottom) * toInches);
      return;
    }
    // Once a linking view was named, the photo fallback is not tried, even if the second search
    // misses it; the old values stay.
    return;
  }
  if (Qry_SceneKind() != kKindImagePage) return;
  double width = 5.0;
  double height = 4.0;
  if (document == nullptr || !kAttachColl::Qry_PhotoPageViewportSize(*document, width, height)) {
    // The query takes both sizes by reference and may have changed them before failing, so the
    // defaults are set again.
    width = 5.0;
    height = 4.0;
  }
  store(width, height);
}

// Writes this drawing's extents, or an empty text, into the form views that link to it.
void kDrawing::ResolveDependencies(kParentResources& resources, const LRect& extents) {
  kWrkBk* workbook = resources.workbook;
  if (workbook == nullptr) return;
  const bool empty = extents.right - extents.left <= 0 && extents.top - extents.bottom <= 0;
  // The order is left, top, right, bottom; for example "0,900,1200,0".
  const std::wstring text = std::to_wstring(extents.left) + L"," + std::to_wstring(extents.top) +
                            L"," + std::to_wstring(extents.right) + L"," +
                            std::to_wstring(extents.bottom);
  // The views that show this drawing, found on the pages as the records of its dependants would
  // name them.
  for (kDrawing* page : workbook->Qry_FormScenes()) {
    // The link is resolved with the page as the current drawing, not with this one, so each page
    // gets its own resources.
    kParentResources pageResources;
    pageResources.document = resources.document;
    pageResources.workbook = workbook;
    pageResources.drawing = page;
    for (kShape* view : page->Qry_FormDiagramViewList()) {
      if (form_items::Qry_LinkedScene(*view, &pageResources, false) != this) continue;
      // Clearing comes first, so the views skipped below, and all linked views of an empty
      // drawing, do not keep an old extent.
      view->SetProperty(kPropDrawingBBox, L"");
      if (empty) continue;
      // A view in a view body row gets the extent only if its view key is not 0; otherwise it
      // stays cleared.
      if (form_items::Qry_InViewBodyRow(*view, &pageResources) &&
          view->Qry_PropertyInt(kPropViewKey) == 0) {
        continue;
      }
      view->SetProperty(kPropDrawingBBox, text);
    }
  }
}

// The items may come from several pages, while form is only the page of the first one. Both
// outputs are reset on entry, so old contents never survive.
bool kDrawing::Qry_DependentDiagramViews(const kWrkBk& workbook, kDrawing*& form,
                                         std::vector<kShape*>& items) const {
  form = nullptr;
  items.clear();
  for (kDrawing* page : workbook.Qry_FormScenes()) {
    std::vector<kShape*> views;
    page->CollectFormDiagramViews(views);
    for (kShape* view : views) {
      // A view with text in this property is passed over, even if its scene link names this
      // drawing.
      if (!view->Qry_Property(form_items::kPropLinkIntermed).empty()) continue;
      if (workbook.FindSceneByName(view->Qry_Property(kWrkBk::kPropLinkScene)) != this) continue;
      if (form == nullptr) form = page;
      items.push_back(view);
    }
  }
  return !items.empty();
}

// The form and the first item are set by the same match, so the two names belong together. On
// false both are empty.
bool kDrawing::Qry_HostForm(const kWrkBk& workbook, std::wstring& formName,
                            std::wstring& viewName) const {
  formName.clear();
  viewName.clear();
  kDrawing* form = nullptr;
  std::vector<kShape*> items;
  if (!Qry_DependentDiagramViews(workbook, form, items) || form == nullptr) return false;
  formName = form->GetName();
  viewName = items.front()->Qry_Property(kShape::kPropName);
  return true;
}

// Collects each linking view, then the rows that hold them: the first row found goes to row,
// further ones to others. Views without a usable row are listed too, but only if some row is found
// in the end.
bool kDrawing::Qry_DependentDiagramRows(const kWrkBk& workbook, DiagramRows& out) const {
  out = DiagramRows{};
  for (kDrawing* page : workbook.Qry_FormScenes()) {
    std::vector<kShape*> views;
    page->CollectFormDiagramViews(views);
    // A page without this layer still adds its views, but no rows.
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
      // A parent row was found only if entry is set, so entry can be dereferenced here.
      kShape* owning = form_items::Qry_OwningFormRow(*view, *entry);
      // A row that shows the drawing in several views counts once.
      if (owning == nullptr || owning == out.row ||
          std::find(out.others.begin(), out.others.end(), owning) != out.others.end()) {
        continue;
      }
      if (out.row != nullptr) {
        out.others.push_back(owning);
      } else {
        // The page of the first row replaces the page of the first view. If page A has only a view
        // without a row and page B has the row, form ends as B.
        out.form = page;
        out.row = owning;
      }
    }
  }
  // Only the further rows are sorted; row stays the first one found even if its order number is
  // higher. Rows with equal numbers keep the order in which they were found.
  std::stable_sort(out.others.begin(), out.others.end(), [](const kShape* a, const kShape* b) {
    return a->Qry_PropertyInt(kPropRowOrder) < b->Qry_PropertyInt(kPropRowOrder);
  });
  // Without a row the views and the form gathered so far are dropped too, so a caller never sees a
  // half-filled result.
  if (out.row == nullptr) out = DiagramRows{};
  return out.row != nullptr;
}
