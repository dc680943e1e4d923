/*
 * Puts short-lived text items on a drawing's form entry layer, has them write their values into an
 * XML document and takes them off again. The caller's id list ties the steps together: creation
 * appends to it, storing looks each id up on the layer again, and deletion removes those shapes
 * and empties it. Between the steps items are known by id alone, while the layer holds the shapes.
 * A drawing without the layer passes through the steps with its shapes unchanged.
 */
#include "forms/TempFormItems.h"

#include <memory>
#include <string>

#include "forms/FormItem.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/ShapePropertyNames.h"
#include "settings/PropertyTables.h"

namespace {

constexpr const wchar_t* kFormEntry = L"Form Entry";
constexpr std::uint16_t kPropFormGuidXml = 1022;
constexpr std::uint16_t kPropTempFormItems = 504;

std::unique_ptr<fiText> NewItem(const std::wstring& name) {
  return std::make_unique<fiText>(kRect(SPoint{0, 0}, 0, 0, 0.0), name);
}

kShape* FindMember(kLayer& layer, std::int32_t id) {
  for (const auto& member : layer.Manager().Members()) {
    if (member->Qry_Id() == id) return member.get();
  }
  return nullptr;
}

// The decimal integer at the start of the text (C library rule: 0 without digits).
long LeadingInteger(const std::wstring& text) {
  // stol throws both for text without digits and for a number outside the range of long, and
  // either ends as 0. "12abc" gives 12, "abc" gives 0.
  try {
    return std::stol(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                         std::vector<std::int32_t>& ids) {
  static_cast<void>(drawing.Layers());
  kLayer* layer = drawing.FindLayerByName(kFormEntry);
  if (layer == nullptr) return false;
  const std::size_t before = ids.size();

  const std::wstring guidPath = drawing.Qry_Property(kPropFormGuidXml);
  if (!guidPath.empty()) {
    auto item = NewItem(L"FormGuid");
    // The pointer is taken before the move, because item is empty once AddShape has received it.
    fiText* raw = item.get();
    ids.push_back(layer->AddShape(std::move(item), 0));
    raw->SetItemText(drawing.GetName());
    raw->SetProperty(formItem::kPropXmlPath, guidPath);
  }

  const std::wstring definitions = drawing.Qry_Property(kPropTempFormItems);
  fw::XmlDocument xml;
  if (!definitions.empty() && xml.SetDoc(definitions) && xml.FindElem()) {
    // FindElem stands on the root element; stepping into it lets the loop walk the "Item" elements
    // below.
    xml.IntoElem();
    while (xml.FindElem(L"Item")) {
      auto item = NewItem(xml.GetAttrib(L"Name"));
      while (xml.FindChildElem(L"Property")) {
        const ShapePropertyName* row = ShapePropertyNames::FindByName(xml.GetChildAttrib(L"ID"));
        if (row != nullptr) item->SetProperty(row->id, xml.GetChildData());
      }
      // The property loop has run the child position to its end. Without the reset, flags standing
      // before or among the properties would be missed.
      xml.ResetChildPos();
      while (xml.FindChildElem(L"Flag")) {
        const ShapeFlagRow* row = FindFlagRowByName(xml.GetChildAttrib(L"ID"));
        // A number other than 0 sets the flag; "0", an empty text or a word clears it.
        if (row != nullptr)
          item->SetFlag(row->word, row->mask, LeadingInteger(xml.GetChildData()) != 0);
      }
      fiText* raw = item.get();
      const std::int32_t id = layer->AddShape(std::move(item), 0);
      if (!raw->Qry_Property(formItem::kPropFormula).empty()) {
        // The formula reads the page it stands on.
        kDrawing* const savedDrawing = resources.drawing;
        // The resources belong to the caller, so their drawing and layer are saved here and put
        // back once the formula is evaluated.
        kLayer* const savedLayer = resources.layer;
        resources.drawing = &drawing;
        resources.layer = layer;
        std::wstring error;
        const bool compiled = raw->PrepareFormula(&resources, error);
        const std::wstring value = compiled ? raw->Qry_ValueText(&resources, L"") : L"";
        resources.drawing = savedDrawing;
        resources.layer = savedLayer;
        if (compiled) {
          // An empty result leaves the item's text as its definition set it.
          if (!value.empty()) raw->SetItemText(value);
        } else {
          KLOG(Log::kWrn, "CreateTempFormItems",
               L"Formula of " << raw->Qry_Name() << L": " << error);
        }
      }
      ids.push_back(id);
    }
  }
  // Compared with the size on entry, so ids the caller already had in the list do not count as
  // items made.
  return ids.size() > before;
}

void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                        fw::XmlDocument& xml, CDravelinDoc* document, const std::wstring& prefix,
                        kXmlInstanceList* instances, const std::wstring& instanceKey,
                        kParentResources* values, std::map<std::wstring, std::wstring>* errors) {
  kLayer* layer = drawing.FindLayerByName(kFormEntry);
  if (layer == nullptr) return;
  for (const std::int32_t id : ids) {
    // An id whose shape has left the layer gives null, and so does a shape that is no form item;
    // both are skipped.
    if (auto* item = dynamic_cast<formItem*>(FindMember(*layer, id))) {
      item->StoreToXmlPath(xml, document, &drawing, prefix, instances, instanceKey, values, errors);
    }
  }
}

void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing) {
  if (kLayer* layer = drawing.FindLayerByName(kFormEntry)) {
    for (const std::int32_t id : ids) static_cast<void>(layer->RemoveShape(id));
  }
  // Emptied even when the layer is not found, so a second call has nothing to remove.
  ids.clear();
}
