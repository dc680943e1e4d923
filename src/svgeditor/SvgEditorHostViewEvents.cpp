// The SVG editor host view's page events about the diagram's views, its map, the favourite
// symbols and the template actions.
#include <memory>
#include <string>
#include <vector>

#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/svgDiagramView.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/OwnedPayload.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"
#include "svgeditor/SymbolFavorites.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView";
// Passed as the message's first parameter beside the JSON text when RequestViewActivation posts to
// the frame.
constexpr int kViewKindSvg = 16;
// The view key a diagram-view item shows.
constexpr std::uint16_t kPropItemViewKey = 2002;

}  // namespace

// ---- Views ----

void CSvgEditorHostView::StoreViewList(const std::wstring& views) {
  // Both flags are raised before the early return below, so the change is marked even when there
  // is no drawing to store the list in.
  activeViewsChanged_ = true;
  primaryViewsChanged_ = true;
  // The drawing stores the list and rebuilds the rows of the form that shows it.
  const std::shared_ptr<kParentResources> resources = MakeParentResources(*this);
  // MakeParentResources can come back empty. The active drawing then stands in, with a bare
  // resource set that names just the workbook and the drawing, so the list is still stored.
  kDrawing* drawing = resources ? resources->drawing : GetActiveDrawing();
  if (drawing == nullptr) return;
  kParentResources bare;
  bare.workbook = GetWorkbook();
  bare.drawing = drawing;
  static_cast<void>(drawing->SetDiagramViewsJson(resources ? *resources : bare, views));
}

// The list is stored first, so that the activation request is built on the drawing and the form as
// the new list left them. A null view asks with key 0, which names no view.
void CSvgEditorHostView::onViewAdded(std::shared_ptr<svgDiagramView> view,
                                     const std::wstring& views) {
  StoreViewList(views);
  if (GetActiveDrawing() != nullptr) RequestViewActivation(view ? view->key : 0);
}

// Asks with key 0, so the message carries no viewKey: the key of the deleted view is not passed
// on.
void CSvgEditorHostView::onViewDeleted(int /*key*/, const std::wstring& views) {
  StoreViewList(views);
  if (GetActiveDrawing() != nullptr) RequestViewActivation(0);
}

void CSvgEditorHostView::onViewStateChanged(std::shared_ptr<svgDiagramView> /*view*/,
                                            const std::wstring& views) {
  StoreViewList(views);
}

// Describes the dependent form and the drawing as JSON and posts it to the parent window. Nothing
// is sent without a drawing, a workbook and a parent, or when the query finds no dependent form.
void CSvgEditorHostView::RequestViewActivation(int key) {
  const kDrawing* drawing = GetActiveDrawing();
  const kWrkBk* workbook = GetWorkbook();
  fw::ui::Window* frame = Parent();
  if (drawing == nullptr || workbook == nullptr || frame == nullptr) return;
  kDrawing* form = nullptr;
  std::vector<kShape*> items;
  if (!drawing->Qry_DependentDiagramViews(*workbook, form, items)) return;
  JsonEntryList entries{{L"parentName", form->GetName()},
                        {L"parentID", std::to_wstring(form->Qry_Id())},
                        {L"objectName", drawing->GetName()},
                        {L"objectID", std::to_wstring(drawing->Qry_Id())}};
  // The viewKey entry is added only if one of the form's items holds that key. With items keyed 3
  // and 5, a request for 5 adds viewKey 5, while a request for 7 goes out with the four parent and
  // object entries alone.
  if (key > 0) {
    for (const kShape* item : items) {
      if (item->Qry_PropertyInt(kPropItemViewKey) == key) {
        entries.push_back({L"viewKey", std::int32_t{key}});
        break;
      }
    }
  }
  auto text = std::make_unique<std::wstring>(JsonUtil::EntriesToString(entries));
  // Ownership of the text travels inside the integer payload, and whoever receives the message has
  // to take it back. A post that fails has no receiver, so the text is taken back here and freed
  // at once; otherwise it would leak.
  const std::intptr_t payload = fw::ui::PassOwned(std::move(text));
  if (!frame->PostMessage(frame_msg::kEditorFromJson, kViewKindSvg, payload))
    static_cast<void>(fw::ui::TakeOwned<std::wstring>(payload));
}

// ---- Favourite symbols ----

void CSvgEditorHostView::SetSymbolFavorites(const std::wstring& argument) {
  CSymbolMgr* symbols = manager_.Symbols();
  if (symbols == nullptr) {
    KLOG(Log::kWrn, "CSvgEditorHostView::SetSymbolFavorites",
         "No symbol library: the page's favourites are not kept");
    return;
  }
  static_cast<void>(StoreSymbolFavorites(*symbols, argument));
}

// ---- Map ----

void CSvgEditorHostView::onMapServicesUpdate(const std::wstring& argument) {
  // An update replaces the whole list, so the old entries go first. An empty argument, or one that
  // is not a JSON array, leaves the list empty.
  mapServices_.clear();
  if (argument.empty()) return;
  mapServicesChanged_ = true;
  JsonDocument json;
  if (!JsonUtil::Parse(argument, json) || !json.IsArray()) return;
  for (const JsonValue& element : json.GetArray()) {
    MapServiceEntry entry;
    entry.label = JsonUtil::GetString(element, L"label", L"");
    // Skipped in whatever letter case it comes, so the "None" choice never becomes an entry that
    // onMapServiceChange could find.
    if (fw::EqualsNoCase(entry.label, L"None")) continue;
    entry.value = JsonUtil::GetInt(element, L"value", 0);
    entry.hasConfigDialog = JsonUtil::GetBool(element, L"data/hasConfigDialog", false);
    entry.selected = JsonUtil::GetBool(element, L"data/selected", false);
    // Keyed by the number, because onMapServiceChange is given the id and looks the label up here.
    mapServices_.emplace(entry.value, std::move(entry));
  }
}

// An id of -1 means no service and clears the label. An id that is not in the last service list
// changes mapServiceId_ alone: the label and the error text stay as they were.
void CSvgEditorHostView::onMapServiceChange(const std::wstring& /*value*/, int serviceId) {
  mapServiceId_ = serviceId;
  if (serviceId == -1) {
    mapServiceLabel_.clear();
    return;
  }
  const auto found = mapServices_.find(serviceId);
  if (found == mapServices_.end()) return;
  mapServiceLabel_ = found->second.label;
  // The error text was formatted with the name of the unavailable service. It is dropped when the
  // newly set service's label occurs in it, and an error about another service stays.
  if (mapServiceErrorText_.find(mapServiceLabel_) != std::wstring::npos)
    mapServiceErrorText_.clear();
}

void CSvgEditorHostView::onMapOpacityChange(double opacity) { mapOpacity_ = opacity; }

void CSvgEditorHostView::onMapUpdateEnd(const std::wstring& value) {
  mapUpdateText_ = value;
  PostMapNotice();
}

void CSvgEditorHostView::onMapServiceUnavailable(const std::wstring& value) {
  mapServiceErrorText_ = fw::StringTable::LoadFormat(ids::strings::kMapSourceUnavailable, {value});
  mapServiceLabel_.clear();
  PostMapNotice();
}

// The message carries no text, so callers set their members before they call this. It is posted
// only while the active drawing has a visible editor; an active drawing id of 0 means there is
// none.
void CSvgEditorHostView::PostMapNotice() {
  CFrameCommon* frame = FrameCommon();
  if (frame == nullptr || manager_.ActiveDrawingId() == 0) return;
  const CFrameSvgEditor* shown = manager_.GetEditor(manager_.ActiveDrawingId());
  if (shown != nullptr && shown->IsVisible()) frame->PostMessage(frame_msg::kNoticesChanged);
}

}  // namespace svg
