// The rebuild of the form rows that show a diagram when its view list changes: the views' texts
// read back from the row's XML, the further occurrences and view keys set right, and the row
// loaded from the "DiagramBody" XML of the new list.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DiagramViewXml.h"
#include "foundation/XmlReader.h"
#include "foundation/svgDiagramView.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

constexpr const wchar_t* kFormEntry = L"Form Entry";
// The transient state bit of a form row whose diagram's views were rebuilt.
constexpr std::uint32_t kStateViewsRebuilt = 0x800000;
// The view key and zoom rectangle a diagram-view item shows.
constexpr std::uint16_t kPropViewKey = 2002;
constexpr std::uint16_t kPropViewZoomTo = 2003;

// An attribute as a number; 0 when empty or not a number.
int NumberOf(const std::wstring& text) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  return end != text.c_str() ? static_cast<int>(value) : 0;
}

svgDiagramView* ViewWithKey(kDrawing::DiagramViews& views, int key) {
  for (const auto& view : views) {
    if (view->key == key) return view.get();
  }
  return nullptr;
}

// The data of the element at the path, searched from the top; nullopt when absent.
std::optional<std::wstring> TextAt(fw::XmlDocument& xml, const std::wstring& path) {
  xml.ResetPos();
  if (!xml.FindElem(path)) return std::nullopt;
  return xml.GetData();
}

std::optional<std::wstring> SubDocAt(fw::XmlDocument& xml, const std::wstring& path) {
  xml.ResetPos();
  if (!xml.FindElem(path)) return std::nullopt;
  return xml.GetSubDoc();
}

bool HasArea(const svgDiagramView& view) {
  return view.viewRect.width != 0 && view.viewRect.height != 0;
}

void MarkRebuilt(kShape& row) { row.SetStateFlags(row.GetStateFlags() | kStateViewsRebuilt); }

}  // namespace

bool kDrawing::SetDiagramViewsJson(kParentResources& context, std::wstring_view views) {
  if (Qry_Property(kPropDiagramViews) == views) return false;
  SetProperty(kPropDiagramViews, views);
  DiagramViews list;
  CollectDiagramEntries(list);
  DiagramRows rows;
  if (context.workbook == nullptr || !Qry_DependentDiagramRows(*context.workbook, rows)) {
    return true;
  }
  kParentResources form;
  form.context = context.context;
  form.document = context.document;
  form.workbook = context.workbook;
  form.drawing = rows.form;
  form.eventContext = context.eventContext;
  ReadViewTextsFromRowXml(*rows.form, form, *rows.row, list);
  UpdateViewRows(form, *rows.row, list, rows.views, rows.others);
  form_items::NotifyFormRebuild(form, false);
  rows.form->BuildDiagramBodyXml(form, *rows.row, list, *this);
  rows.form->Recalc(form, true);
  form_items::NotifyFormRebuild(form, true);
  MarkRebuilt(*rows.row);
  DiagramRows after;
  if (Qry_DependentDiagramRows(*context.workbook, after)) {
    for (kShape* other : after.others) MarkRebuilt(*other);
  }
  return true;
}

void kDrawing::ReadViewTextsFromRowXml(kDrawing& form, kParentResources& context, kShape& row,
                                       DiagramViews& views) {
  kLayer* entry = form.FindLayerByName(kFormEntry);
  if (entry == nullptr) return;
  const std::wstring text = form_items::RowImplicitXml(row, *entry, &context);
  fw::XmlDocument xml;
  if (text.empty() || !xml.SetDoc(text)) return;
  // Views the row's XML does not name come right after the primary one.
  for (const auto& view : views) view->order = 0;

  std::optional<int> primaryKey;
  xml.ResetPos();
  if (xml.FindElem(L"/DiagramBody/Thumbnail/Diagram")) {
    primaryKey = NumberOf(xml.GetAttrib(L"viewKey"));
    const std::wstring description =
        TextAt(xml, L"/DiagramBody/Thumbnail/DiagramDescription/value").value_or(L"");
    if (svgDiagramView* view = ViewWithKey(views, *primaryKey)) {
      view->description = description;
      view->order = 0;
    }
    if (*primaryKey == 0) rememberedDescription_ = description;
  }
  for (int n = 1;; ++n) {
    const std::wstring body = L"/DiagramBody/Views/ViewBody[" + std::to_wstring(n) + L"]";
    xml.ResetPos();
    if (!xml.FindElem(body + L"/Thumbnail/Diagram")) break;
    const int key = NumberOf(xml.GetAttrib(L"viewKey"));
    if (key < 1) continue;
    svgDiagramView* view = ViewWithKey(views, key);
    if (view == nullptr) continue;
    view->description = TextAt(xml, body + L"/Thumbnail/ViewDescription/value").value_or(L"");
    view->order = n + 1;
    if (std::optional<std::wstring> legend = SubDocAt(xml, body + L"/Legend")) {
      view->legend = std::move(*legend);
    }
  }
  if (std::optional<std::wstring> legend = SubDocAt(xml, L"/DiagramBody/Legend");
      legend && primaryKey) {
    if (svgDiagramView* view = ViewWithKey(views, *primaryKey)) view->legend = *legend;
    if (*primaryKey == 0) rememberedLegend_ = std::move(*legend);
  }
  if (!views.empty() && views.front()->key == 0) {
    rememberedDescription_ = views.front()->description;
    rememberedLegend_ = views.front()->legend;
  }
  if (views.size() > 1) {
    std::stable_sort(views.begin() + 1, views.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
  }
}

void kDrawing::UpdateViewRows(kParentResources& context, kShape& row, const DiagramViews& views,
                              const std::vector<kShape*>& items, std::vector<kShape*>& others) {
  if (!others.empty()) {
    for (std::size_t i = others.size() - 1; i >= 1; --i) form_items::DeleteRow(*others[i], context);
    form_items::DeleteExtraViewRows(row, context);
    form_items::ClearRowValues(*others.front(), context);
    others.clear();
    return;
  }
  const svgDiagramView* first = views.empty() ? nullptr : views.front().get();
  const bool zoomed = first != nullptr && first->key > 0 && HasArea(*first);
  for (kShape* item : items) {
    item->SetProperty(kPropViewKey, L"");
    item->SetProperty(kPropViewZoomTo, L"");
    if (!zoomed) continue;
    item->SetPropertyInt(kPropViewKey, first->key);
    item->SetProperty(kPropViewZoomTo, first->viewRect.ToZoomText());
  }
}

std::wstring kDrawing::DiagramBodyXml(const DiagramViews& views) const {
  if (views.empty()) return {};
  fw::XmlDocument xml;
  xml.AddElem(L"DiagramBody");
  xml.IntoElem();
  const svgDiagramView& primary = *views.front();
  if (HasArea(primary)) {
    WriteDiagramThumbnailXml(primary, xml, rememberedDescription_);
  } else {
    // A rectangle without area is nothing to zoom to: the row shows the whole diagram, with
    // the description the numbered view would have had.
    svgDiagramView whole = primary;
    if (whole.key > 0 && whole.description.empty()) whole.description = rememberedDescription_;
    whole.key = 0;
    WriteDiagramThumbnailXml(whole, xml, rememberedDescription_);
  }
  const std::wstring& legend =
      primary.key > 0 && primary.isPrimary ? primary.legend : rememberedLegend_;
  // A legend that does not parse is left out; the rest of the body stands.
  if (!legend.empty()) static_cast<void>(xml.AddSubDoc(legend));
  if (views.size() > 1) {
    xml.AddElem(L"Views");
    xml.IntoElem();
    for (std::size_t i = 1; i < views.size(); ++i) {
      static_cast<void>(WriteViewBodyXml(*views[i], xml));
    }
    xml.OutOfElem();
  }
  xml.OutOfElem();
  return xml.GetDoc();
}

void kDrawing::BuildDiagramBodyXml(kParentResources& context, kShape& row,
                                   const DiagramViews& views, const kDrawing& remembered) {
  if (FindLayerByName(kFormEntry) == nullptr) return;
  CXmlReader reader;
  if (!reader.OpenString(remembered.DiagramBodyXml(views))) return;
  fw::XmlDocument& doc = reader.Doc();
  if (!doc.FindElem()) return;
  doc.IntoElem();
  form_items::LoadRowFromMasterXml(row, reader, context);
  doc.OutOfElem();
}
