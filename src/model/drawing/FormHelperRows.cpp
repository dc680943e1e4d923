// kFormRowHelper: one band's shapes, renumbering, emptiness and XML.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"

namespace {

constexpr const wchar_t* kLayerRows = L"Form Rows";
constexpr const wchar_t* kLayerLines = L"Form Lines";
constexpr const wchar_t* kLayerEntry = L"Form Entry";

constexpr std::uint16_t kPropGroup = 52;
constexpr std::uint16_t kPropGuid = 60;
constexpr std::uint16_t kPropLinkEvidGuid = 61;
constexpr std::uint16_t kPropLinkItem = 84;
constexpr std::uint16_t kPropLinkIntermed = 93;
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropFormula = 1103;
constexpr std::uint16_t kPropRowIndex = 1108;
constexpr std::uint16_t kPropRowCount = 1109;
constexpr std::uint16_t kPropRowMax = 1110;
constexpr std::uint16_t kPropRememberGroup = 1113;
constexpr std::uint16_t kPropBtnAction = 1301;
constexpr std::uint16_t kPropEditTableXref = 1801;
constexpr std::uint16_t kPropAnchorRowMax = 11005;
constexpr std::int32_t kActionRowButton = 6;

kShape* Member(kDrawing& page, const wchar_t* layerName, std::uint32_t id) {
  kLayer* layer = page.FindLayerByName(layerName);
  kShape* shape = nullptr;
  if (layer == nullptr || !layer->Manager().Lookup(static_cast<std::int32_t>(id), shape)) {
    return nullptr;
  }
  return shape;
}

// The members of the layer with the ids, in id-list order; missing ids are skipped.
std::vector<kShape*> Members(kDrawing& page, const wchar_t* layerName,
                             const std::vector<std::uint32_t>& ids) {
  std::vector<kShape*> out;
  for (const std::uint32_t id : ids) {
    if (kShape* shape = Member(page, layerName, id)) out.push_back(shape);
  }
  return out;
}

// The properties a button's action addresses with a bracketed row index.
std::vector<std::uint16_t> ButtonTargets(std::int32_t action) {
  switch (action) {
    case 1:
    case 10:
    case 11:
      return {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324};
    case 2:
      return {1315, 1316, 1317, 1318};
    case 7:
      return {1323};
    case 12:
      return {1325};
    case 13:
      return {1326, 1327};
    default:
      return {};
  }
}

kRect ToRect(const LRect& r) {
  return kRect(SPoint{r.left + (r.right - r.left) / 2, r.bottom + (r.top - r.bottom) / 2},
               r.right - r.left, r.top - r.bottom, 0.0);
}

// The XML path of the row's GUID: the first non-empty item path, cut after its last "/", and
// "RowGuid"; empty when that path has no "/".
std::wstring RowGuidPath(const std::vector<kShape*>& items) {
  for (const kShape* item : items) {
    std::wstring path = item->Qry_Property(kPropXmlPath);
    if (path.empty()) continue;
    std::replace(path.begin(), path.end(), L'\\', L'/');
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos) return {};
    return path.substr(0, slash + 1) + L"RowGuid";
  }
  return {};
}

}  // namespace

void ReplaceBracketIndex(kShape& shape, std::uint16_t id, std::wstring_view text) {
  std::wstring value = shape.Qry_Property(id);
  const std::size_t open = value.rfind(L'[');
  if (open == std::wstring::npos) return;
  const std::size_t close = value.find(L']', open + 1);
  if (close == std::wstring::npos) return;
  if (std::wstring_view(value).substr(open + 1, close - open - 1) == text) return;
  value.replace(open + 1, close - open - 1, text);
  shape.SetProperty(id, value);
}

kFormRowHelper::kFormRowHelper(std::int32_t index, std::uint32_t anchor, const LRect& extent)
    : anchorId(anchor), rect(extent), rowIndex(index) {}

kShape* kFormRowHelper::Qry_RowShape(kDrawing& page) const {
  return anchorId != 0 ? Member(page, kLayerRows, anchorId) : nullptr;
}

std::wstring kFormRowHelper::Qry_RowGuid(kDrawing& page) const {
  const kShape* anchor = Qry_RowShape(page);
  return anchor != nullptr ? anchor->Qry_Property(kPropGuid) : std::wstring();
}

std::int32_t kFormRowHelper::Qry_RowMax(kDrawing& page) const {
  const kShape* anchor = Qry_RowShape(page);
  return anchor != nullptr ? anchor->Qry_PropertyInt(kPropAnchorRowMax) : 0;
}

std::uint32_t kFormRowHelper::Qry_RowButtonId(kDrawing& page) const {
  for (const kShape* item : Members(page, kLayerEntry, entryIds)) {
    if (item->IsKindOf("fiBtn") && item->Qry_PropertyInt(kPropBtnAction) == kActionRowButton) {
      return static_cast<std::uint32_t>(item->GetId());
    }
  }
  return 0;
}

int kFormRowHelper::Qry_RowIsEmpty(kDrawing& page, kParentResources* resources) const {
  if (page.FindLayerByName(kLayerEntry) == nullptr) return 1;
  kParentResources own;
  own.drawing = &page;
  own.layer = page.FindLayerByName(kLayerEntry);
  kParentResources& values = resources != nullptr ? *resources : own;
  for (kShape* item : Members(page, kLayerEntry, entryIds)) {
    if (!item->IsKindOf("formItem")) continue;
    if (item->IsKindOf("fiEvidLink")) {
      if (!item->Qry_Property(kPropLinkEvidGuid).empty()) return 0;
      continue;
    }
    if (!item->Qry_Property(kPropLinkItem).empty() || !item->Qry_Property(kPropFormula).empty()) {
      continue;
    }
    std::wstring text = form_items::Qry_ValueText(*item, values);
    const std::size_t end = text.find_last_not_of(L" \r\n\t");
    if (end != std::wstring::npos) return 0;
  }
  return 1;
}

void kFormRowHelper::Offset(kDrawing& page, std::int32_t dx, std::int32_t dy) {
  for (kShape* shape : Members(page, kLayerLines, lineIds)) shape->Offset(dx, dy);
  for (kShape* shape : Members(page, kLayerEntry, entryIds)) shape->Offset(dx, dy);
  kShape* anchor = Qry_RowShape(page);
  if (anchor != nullptr) anchor->Offset(dx, dy);
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
  if (const auto* wrap = dynamic_cast<const kCfWrap*>(anchor)) {
    if (wrap->Figure() != nullptr) rect = wrap->Figure()->Qry_BoundRect();
  }
}

void kFormRowHelper::BringToFront(kDrawing& page) {
  if (anchorId != 0 && Qry_RowShape(page) != nullptr) {
    page.FindLayerByName(kLayerRows)->BringShapeToFront(static_cast<std::int32_t>(anchorId));
  }
  if (kLayer* entry = page.FindLayerByName(kLayerEntry)) {
    for (const std::uint32_t id : entryIds) {
      if (entry->Manager().Contains(static_cast<std::int32_t>(id))) {
        entry->BringShapeToFront(static_cast<std::int32_t>(id));
      }
    }
  }
}

void kFormRowHelper::DeleteShapes(kDrawing& page) {
  const auto remove = [&page](const wchar_t* layerName, const std::vector<std::uint32_t>& ids) {
    kLayer* layer = page.FindLayerByName(layerName);
    if (layer == nullptr) return;
    for (const std::uint32_t id : ids) layer->RemoveShape(static_cast<std::int32_t>(id));
  };
  remove(kLayerLines, lineIds);
  remove(kLayerEntry, entryIds);
  if (anchorId != 0) remove(kLayerRows, {anchorId});
  lineIds.clear();
  entryIds.clear();
  anchorId = 0;
}

void kFormRowHelper::CloneShapesAt(kDrawing& page, std::int32_t top,
                                   std::vector<std::unique_ptr<kShape>>& lines,
                                   std::vector<std::unique_ptr<kShape>>& entries) const {
  const std::int32_t dy = top - rect.top;
  const auto clone = [dy](const std::vector<kShape*>& shapes,
                          std::vector<std::unique_ptr<kShape>>& out) {
    for (const kShape* shape : shapes) {
      std::unique_ptr<kShape> copy = shape->Clone(nullptr);
      if (copy == nullptr) continue;
      copy->Offset(0, dy);
      out.push_back(std::move(copy));
    }
  };
  clone(Members(page, kLayerLines, lineIds), lines);
  clone(Members(page, kLayerEntry, entryIds), entries);
}

void kFormRowHelper::Renumber(kDrawing& page, std::int32_t index, std::int32_t count) {
  for (kShape* line : Members(page, kLayerLines, lineIds)) line->SetFlag(1, kFlagRowMember, true);
  if (kShape* anchor = Qry_RowShape(page)) anchor->SetFlag(1, kFlagRowMember, true);
  const std::int32_t max = Qry_RowMax(page);
  const std::wstring number = std::to_wstring(index);
  for (kShape* item : Members(page, kLayerEntry, entryIds)) {
    item->SetFlag(1, kFlagRowMember, true);
    item->SetPropertyInt(kPropRowIndex, index);
    item->SetPropertyInt(kPropRowCount, count);
    item->SetPropertyInt(kPropRowMax, max);
    ReplaceBracketIndex(*item, kShape::kPropName, number);
    ReplaceBracketIndex(*item, kPropLinkIntermed, number);
    ReplaceBracketIndex(*item, kPropXmlPath, L"+" + number);
    std::vector<std::uint16_t> targets;
    if (item->IsKindOf("fiCBox")) {
      targets = {kPropGroup};
    } else if (item->IsKindOf("fiCombo")) {
      targets = {kPropEditTableXref};
    } else if (item->IsKindOf("fiBtn")) {
      targets = ButtonTargets(item->Qry_PropertyInt(kPropBtnAction));
    }
    for (const std::uint16_t id : targets) ReplaceBracketIndex(*item, id, number);
  }
}

void kFormRowHelper::ApplyEnableRules(kDrawing& page, kParentResources& resources) {
  for (kShape* item : Members(page, kLayerEntry, entryIds)) {
    if (item->IsKindOf("formItem")) form_items::ApplyEnableRule(*item, resources);
  }
}

void kFormRowHelper::StoreToXml(kDrawing& page, fw::XmlDocument& xml, const std::wstring& group,
                                kCaseDocument* document, const std::wstring& root,
                                std::int32_t targetIndex, kXmlInstanceHandle* instances,
                                int /*flag*/, const std::wstring& text,
                                std::map<std::wstring, std::wstring>* errors) {
  kLayer* entry = page.FindLayerByName(kLayerEntry);
  if (entry == nullptr) return;
  const std::wstring target = L"+" + std::to_wstring(targetIndex);
  const std::wstring own = L"+" + std::to_wstring(rowIndex);
  const std::vector<kShape*> items = Members(page, kLayerEntry, entryIds);
  const auto store = [&](kShape& item) {
    if (targetIndex == rowIndex) {
      form_items::StoreToXmlPath(item, xml, document, &page, root, instances, text, errors);
      return;
    }
    ReplaceBracketIndex(item, kPropXmlPath, target);
    form_items::StoreToXmlPath(item, xml, document, &page, root, instances, text, errors);
    ReplaceBracketIndex(item, kPropXmlPath, own);
  };

  std::int32_t guidItemId = 0;
  const std::wstring guid = Qry_RowGuid(page);
  if (group.empty() && !guid.empty()) {
    const std::wstring path = RowGuidPath(items);
    std::unique_ptr<kShape> temp =
        path.empty() ? nullptr : form_items::NewTextItem(ToRect(rect), L"_TEMP_");
    if (temp != nullptr) {
      temp->SetProperty(kShape::kPropName, L"_TEMP_");
      temp->SetProperty(kPropXmlPath, path);
      kShape* added = temp.get();
      guidItemId = entry->AddShape(std::move(temp), 0);
      form_items::SetItemText(*added, guid);
      store(*added);
    }
  }
  for (kShape* item : items) {
    const bool stored = group.empty() ? form_items::Qry_AcceptsInput(*item) : false;
    if (stored || fw::EqualsNoCase(item->Qry_Property(kPropRememberGroup), group)) store(*item);
  }
  if (guidItemId != 0) entry->RemoveShape(guidItemId);
}

void kFormRowHelper::LoadFromXml(kDrawing& page, fw::XmlDocument& xml, const std::wstring& group,
                                 kParentResources* resources, const std::wstring& root) {
  for (kShape* item : Members(page, kLayerEntry, entryIds)) {
    if (!item->IsKindOf("formItem")) continue;
    if (!group.empty() && !fw::EqualsNoCase(item->Qry_Property(kPropRememberGroup), group)) {
      continue;
    }
    form_items::LoadFromXmlPath(*item, xml, resources, root);
  }
}

std::unique_ptr<kShape> kFormHelper::CloneSection(const std::wstring& band,
                                                  std::vector<std::unique_ptr<kShape>>& lines,
                                                  std::vector<std::unique_ptr<kShape>>& entries) {
  std::unique_ptr<kShape> anchor;
  if (!CopyRowTemplate(band, 0, lines, entries, anchor)) return nullptr;
  return anchor;
}
