// The form broadcasts as every item answers them: GUIDs, Remember-Me, document renames,
// recalculation, case notes and briefing items, localisation of system forms, design checks and
// creation from XML.
#include <algorithm>
#include <string>

#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "foundation/RtfText.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/geom/LRect.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ResourcePath.h"

namespace {

constexpr std::int32_t kScriptClick = 5;
constexpr std::int32_t kScriptChange = 7;
constexpr std::int32_t kScriptRowManagement = 9;
constexpr std::int32_t kBriefingRow = 5;

bool IsOneOf(const kShape& shape, std::initializer_list<const char*> classes) {
  for (const char* name : classes) {
    if (shape.IsKindOf(name)) return true;
  }
  return false;
}

// Invalidates the item's bounds in the editor context when it shows the broadcast's drawing.
void InvalidateIn(const kBroadcastResources* payload, const kShape& item) {
  if (payload == nullptr || payload->editorContext == nullptr) return;
  kEventContext& context = *payload->editorContext;
  if (payload->drawing != nullptr && context.drawing != payload->drawing) return;
  context.InvalidateLogicalRect(item.Qry_BoundRect());
}

// The label of case notes and briefings: a check box's group label, else the Label.
std::wstring ReportLabel(const formItem& item) {
  std::wstring label;
  if (item.IsKindOf("fiCBox")) label = item.Qry_Property(formItem::kPropCBoxGroupLabel);
  if (label.empty()) label = item.Qry_Property(formItem::kPropLabel);
  return label;
}

}  // namespace

int formItem::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                             kBroadcastResources* payload) {
  kParentResources* parent =
      payload != nullptr ? const_cast<kParentResources*>(payload->ParentResources()) : nullptr;
  if (name == L"ASSIGN_GUIDS") {
    if (Qry_Property(kPropFormItemGuid).empty()) {
      SetProperty(kPropFormItemGuid, CreateGuidString());
    }
  } else if (name == L"DC_IGNORE") {
    if (IsOneOf(*this, {"fiEvidLink", "fiBtn", "fiHighlightRgn", "fiDrView"}) ||
        (Flags & kHideInFrmEditor) != 0) {
      Flags |= kIgnoreItem;
    }
  } else if (name == L"REMEMBERSAVE" || name == L"PREPARE_FIRSTUSE" || name == L"FORGETME") {
    const std::wstring itemName = Qry_Property(kPropName);
    if ((itemFlags_ & kRememberMe) != 0 && !text.empty() && !itemName.empty()) {
      const int mode = name == L"REMEMBERSAVE" ? 0 : name == L"PREPARE_FIRSTUSE" ? 1 : 2;
      RememberValue(mode, L"RememberMe_" + text, itemName, payload);
      if (mode == 1) InvalidateIn(payload, *this);
    }
    if (name == L"PREPARE_FIRSTUSE") {
      if (parent != nullptr && (!Qry_Property(kPropLinkItem).empty() ||
                                !Qry_Property(kPropEnableRule).empty() || formula_)) {
        Recalc(parent);
        ApplyEnableRule(parent);
      }
      return 0;
    }
  } else if (name == L"DOCNAME_CHANGE") {
    if (fw::EqualsNoCase(Qry_Property(kPropLinkItem), L"PrintDravelinName")) {
      kResourcePath path;
      if (!text.empty() && path.SetPath(text) && path.title != Qry_Text()) {
        SetItemText(path.title);
      }
      InvalidateIn(payload, *this);
    }
    return 0;
  } else if (name == L"RECALC") {
    if (parent != nullptr && (!Qry_Property(kPropLinkItem).empty() ||
                              !Qry_Property(kPropEnableRule).empty() || formula_)) {
      Recalc(parent);
      ApplyEnableRule(parent);
    }
    return 0;
  } else if (name == L"FORMROW_POSTLOAD") {
    if (parent != nullptr) Ntfy_scriptEvent(kScriptChange, parent);
    return 0;
  } else if (name == L"CASENOTES_GET") {
    if (payload != nullptr && payload->outputXml != nullptr && (itemFlags_ & kCaseNote) != 0) {
      const std::wstring value = parent != nullptr ? GetDisplayText(parent) : Qry_Text();
      const std::wstring label = ReportLabel(*this);
      if (!label.empty() || !value.empty()) {
        fw::XmlDocument& xml = *payload->outputXml;
        xml.AddChildElem(L"Item");
        xml.SetChildAttrib(L"Name", Qry_Property(kPropName));
        xml.SetChildAttrib(L"Label", label);
        xml.SetChildAttrib(L"Text", value);
      }
    }
  } else if (name == L"BRIEFING_ITEMS_GET" || name == L"TITLE_PPT_BRIEFING_ITEMS_GET") {
    if (payload != nullptr && payload->outputXml != nullptr) AddBriefingItem(name, *payload);
  } else if (name == L"LOCALIZE_SYSTEM_FORM") {
    LocalizeSystemForm();
  } else if (name == L"FORM_VALIDATE_PROPERTIES") {
    ValidateProperties(payload);
  } else if (name == L"CREATING_DRAVELIN_FROM_XML") {
    if (auto* button = dynamic_cast<fiBtn*>(this)) {
      const std::int32_t action = Qry_PropertyInt(fiBtn::kPropBtnAction);
      if ((action == 10 || action == 11 || action == 1) &&
          !Qry_Property(fiBtn::kPropBtnLastSelected).empty()) {
        button->Exec_SetDateTimeFormats(parent);
      }
      Ntfy_scriptEvent(kScriptClick, parent);
    }
    Ntfy_scriptEvent(kScriptRowManagement, parent);
    Ntfy_scriptEvent(kScriptChange, parent);
  }
  return kCfWrap::Ntfy_broadcast(name, text, payload);
}

void formItem::LocalizeSystemForm() {
  const std::wstring itemName = Qry_Property(kPropName);
  if (!itemName.empty()) {
    if (CKVSettings* settings = CKVSettings::Instance()) {
      const std::wstring label = settings->GetFormLabel(itemName);
      if (!label.empty()) {
        const std::wstring shown = fw::TrimRight(label) + L" ";
        SetProperty(kPropLabel, shown);
        SetItemText(shown);
        StateFlags |= kStateLabelLocalised;
      }
    }
  }
  const std::wstring link = Qry_Property(kPropLinkItem);
  if (!link.empty()) {
    if (const kGlobals* globals = kGlobalOptions::Current()) {
      const std::wstring format = globals->GetRazString(L"SystemForm_Format", link, L"");
      if (!format.empty()) SetProperty(kPropFormat, format);
    }
  }
}

void formItem::AddBriefingItem(const std::wstring& command, kBroadcastResources& payload) {
  const bool titles = command == L"TITLE_PPT_BRIEFING_ITEMS_GET";
  if (fw::EqualsNoCase(Qry_Property(kPropClass), L"PptTitle") != titles) return;
  const std::int32_t output = Qry_PropertyInt(kPropBriefingOutput);
  if (output < 1) return;
  const bool helperRow = (StateFlags & kStateHelperRow) != 0;
  kParentResources* values = const_cast<kParentResources*>(payload.ParentResources());
  if (output == kBriefingRow && helperRow && payload.drawing != nullptr) {
    // Rows of a form-row helper that report themselves empty are left out.
    kDrawing& page = *payload.drawing;
    for (const auto& row : page.GetFormHelper().RowHelpers()) {
      if (!row) continue;
      const auto& ids = row->entryIds;
      if (std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(Id)) == ids.end()) continue;
      if (row->Qry_RowIsEmpty(page, values) != 0) return;
      break;
    }
  }
  std::wstring richText;
  std::wstring value;
  if (IsKindOf("fiRichText")) {
    value = RtfText::ToPlainText(Qry_Text());
  } else {
    value = values != nullptr ? GetDisplayText(values) : Qry_Text();
  }
  std::wstring label = ReportLabel(*this);
  if (label.empty()) label = Qry_Property(kPropSavedName);
  if (label.empty() && value.empty()) return;

  std::wstring itemName = Qry_Property(kPropLegacyName);
  if (itemName.empty()) {
    itemName = Qry_Property(kPropName);
    if (itemName.find(L':') != std::wstring::npos) itemName = Qry_Property(kPropSavedName);
  }
  fw::XmlDocument& xml = *payload.outputXml;
  xml.AddChildElem(L"Item");
  xml.SetChildAttrib(L"Name", itemName);
  xml.SetChildAttrib(L"Label", label);
  xml.SetChildAttrib(L"Text", value);
  xml.SetChildAttrib(L"ClassificationCode", Qry_Property(kPropClassCode));
  xml.SetChildAttrib(L"ClassificationText", Qry_Property(kPropClassification));
  if (!richText.empty()) xml.SetChildAttrib(L"RichText", richText);
  xml.SetChildAttrib(L"OutputType", Qry_Property(kPropBriefingOutput));
  xml.SetChildAttrib(L"ItemType", fw::Utf8ToWide(GetRuntimeClass()->name));

  std::int32_t row = 0;
  if (output == kBriefingRow && helperRow) {
    row = Qry_PropertyInt(kPropOccurIndex) + 1;
  } else if (!Qry_Property(kPropRowKey).empty() && !Qry_Property(kPropRowItemIndex).empty() &&
             output == kBriefingRow) {
    row = Qry_PropertyInt(kPropRowItemIndex) + 1;
  }
  if (row > 0) {
    xml.SetChildAttrib(L"Row", std::to_wstring(row));
    const std::size_t close = itemName.find(L']');
    if (close != std::wstring::npos) {
      const std::wstring after = itemName.substr(close + 1);
      const std::int32_t column = fw::LeadingIntSaturated(after);
      if (column > 0 || (!after.empty() && after.front() == L'0')) {
        xml.SetChildAttrib(L"Column", std::to_wstring(column));
      }
      const std::size_t open = itemName.find(L'[');
      constexpr std::wstring_view kTable = L"table-";
      if (open != std::wstring::npos && open >= 7 &&
          fw::EqualsNoCase(std::wstring_view(itemName).substr(0, kTable.size()), kTable)) {
        xml.SetChildAttrib(L"TableName", itemName.substr(kTable.size(), open - kTable.size()));
      }
    }
  }
  if (IsKindOf("fiEvidLink") && !Qry_Property(kPropLinkEvidGuid).empty()) {
    xml.SetChildAttrib(L"LinkId", Qry_Property(kPropLinkEvidGuid));
  }
  // A diagram view names the diagram it shows, and its saved view, unless it sits in a view-body
  // row without one.
  const std::int32_t viewKey = Qry_PropertyInt(kPropViewKey);
  if (IsKindOf("fiDrView") && values != nullptr && (viewKey > 0 || !Qry_InViewBodyRow(values))) {
    const kDrawing* scene = Qry_LinkedScene(values, false);
    const LRect extent = scene != nullptr ? scene->Qry_SvgExtent() : LRect{};
    if (extent.right - extent.left > 0 || extent.top - extent.bottom > 0) {
      std::wstring link = scene->GetName();
      if (viewKey > 0) link += L"-" + std::to_wstring(viewKey);
      xml.IntoElem();
      xml.AddChildElem(L"DgmLink", link);
      xml.OutOfElem();
    }
  }
}
