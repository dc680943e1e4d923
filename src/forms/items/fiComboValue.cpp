// The combo box's value: previews and commits from the editor, the conversion to a text box, the
// value read from XML, recalculation (lists of form items, cross references, formula targets),
// dependencies, the classification of a row, broadcasts, remembered and sample values.
#include <memory>
#include <random>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/SampleRandom.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

// A "*" code: six digits of the page id, six of the item id, then "_" and the item's GUID.
constexpr std::size_t kIdDigits = 6;
// The zero-based position of "_" in such a code, 12, which makes 13 the start of the GUID.
constexpr std::size_t kGuidMark = 2 * kIdDigits;

// The emptiness test comes first because front() on an empty string is undefined.
bool IsItemList(const std::wstring& table) { return !table.empty() && table.front() == L'*'; }

void RepaintOn(kParentResources* resources, const kShape& shape) {
  if (resources != nullptr) resources->InvalidateShape(shape);
}

}  // namespace

// ---- Previews and commits ----

int fiCombo::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // Command and key are compared in upper case, so "SetText" and "final" work too. Other commands
  // belong to the form item.
  if (fw::ToUpper(event.command) != L"SETTEXT") return formItem::Exec_shapeAttrib(event, machine);
  const std::wstring code = event.value;
  const std::wstring text = event.text2;
  const ShapeIdPath& path = machine.Qry_Path();
  if (fw::ToUpper(event.key) != L"FINAL") {
    // Just the first preview saves. With the value A and previews B and then C, the saved pair
    // remains A, which the commit needs for its undo step.
    if (!Qry_PreviewPending()) {
      StateFlags |= kStatePreview;
      savedCode_ = Code();
      savedText_ = Text();
    }
    StoreValue(code, text);
    ShowDisplayText(machine.Qry_Drawing(), &path);
    return 1;
  }
  // An unchanged value is skipped only while no preview is pending. After a preview the combo
  // usually holds the committed choice already, and returning here would lose the undo step and
  // leave the preview mark set.
  if (code == Code() && text == Text() && !Qry_PreviewPending()) return 1;
  // The extent is invalidated before the text changes, so the area the old text covered is
  // repainted as well.
  if (kEventContext* context = event.Qry_Context(); context != nullptr && event.number1 == 1) {
    context->InvalidateLogicalRect(Qry_ExtentRect(context->dc, 0));
  }
  // A commit without previews still needs a text node to show the choice in.
  EnsureFormText(machine.Qry_Drawing(), path);
  // The old value goes back in for the snapshot. With the value A, a preview B and the commit B,
  // the combo holds A when it is serialized and B again right after, so undo leads to A and not to
  // the preview.
  if (Qry_PreviewPending()) {
    StoreValue(savedCode_, savedText_);
    ShowDisplayText();
  }
  // This line must stay between restoring the old value and storing the new one. Moved down, it
  // would capture the new value and undo would change nothing.
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  StoreValue(code, text);
  ShowDisplayText();
  ResetFill(machine.Qry_Drawing());
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), path, std::move(snapshot),
                                                  std::wstring_view{}, kStrSetText));
  // A combo in a helper row or one with a row key can affect the form's rows, so their
  // recalculation is queued behind the value change.
  if ((StateFlags & kStateHelperRow) != 0 || !Qry_Property(kPropRowKey).empty()) {
    machine.AddCmd(std::make_unique<kCmdRecalcFormRows>(machine.Qry_Drawing(), path, 1));
  }
  // The saved pair is needed up to the restore above, so the preview ends only now.
  EndPreview();
  // Dependents are refreshed once the new value is in place. For a list of form items the choice
  // also names another item to follow, and NotifyFormula registers this combo with it.
  if (kParentResources* resources = event.Qry_Resources()) {
    RefreshDependents(resources);
    if (IsItemList(Qry_Property(kPropEditTable))) NotifyFormula(resources);
  }
  return 1;
}

int fiCombo::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  // The cast yields null for events that are not commands, and those go to the wrapper together
  // with the other command ids.
  const auto* command = dynamic_cast<event_cmd*>(&event);
  if (command == nullptr || command->commandId != kCmdConvertToText) {
    return kCfWrap::Ntfy_event(event, machine);
  }
  // The text box is built completely before the delete command is added, because its rectangle and
  // attributes are read from this combo.
  auto replacement = std::make_unique<fiText>(UprightRectOver(Qry_BoundRect()), L"");
  replacement->SetProperty(kPropName, L"");
  replacement->CopyAttributes(*this);
  replacement->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption, true);
  // The text box goes into the same container, under a new id.
  ShapeIdPath addPath = machine.Qry_Path();
  // Only the last id is cleared: a path of 7, 3, 25 becomes 7, 3, 0. The check is needed since
  // back() on an empty path is undefined.
  if (!addPath.empty()) addPath.back() = 0;
  // The delete is queued before the add, and both go to the same machine.
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path(),
                                              std::wstring_view{}, kStrConvertToText));
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), addPath,
                                                std::move(replacement), 1, 1, std::wstring_view{},
                                                kStrAddShape));
  return 1;
}

// ---- Values from outside ----

void fiCombo::LoadDataFromXml(fw::XmlDocument& xml, kParentResources* resources) {
  const std::wstring data = xml.GetData();
  const std::shared_ptr<kEditTable> table = FindList(resources);
  if (!table) return;
  // ComboOutData decides which column the data is compared with. Any value other than 1 or 2
  // selects no column and leaves the combo as it is.
  const std::int32_t output = Qry_PropertyInt(kPropComboOutData);
  const std::vector<std::wstring>* column = output == 1   ? &table->codes
                                            : output == 2 ? &table->items
                                                          : nullptr;
  if (column == nullptr) return;
  // The match is exact, and with duplicates the first row wins. Data that is not in the list
  // changes nothing. A match takes both code and text from its row, whichever column was searched.
  const auto found = std::find(column->begin(), column->end(), data);
  std::wstring code;
  std::wstring text;
  if (found == column->end() ||
      !table->Qry_Row(static_cast<int>(found - column->begin()), code, text)) {
    return;
  }
  StoreValue(code, text);
  ShowDisplayText();
}

void fiCombo::SetCode(const std::wstring& code, kParentResources* resources) {
  // A combo without a text node ignores the call, and setting the present code again has no
  // effect, so a script may repeat it without marking the document modified.
  if (Style.Qry_Text() == nullptr || code == Code()) return;
  const std::shared_ptr<kEditTable> table = FindList(resources);
  if (!table) return;
  StoreValue(code, table->Qry_ItemByCode(code));
  // The notice also ends a pending preview, so a later commit will not put the value saved before
  // this call into its snapshot.
  Ntfy_changed();
  ShowDisplayText();
  RepaintOn(resources, *this);
  // No command is added for this change, so the document is marked as modified directly.
  if (resources != nullptr && resources->document != nullptr) {
    CDravelinDoc::From(resources->document)->SetModifiedFlag();
  }
  const std::wstring target = Qry_Property(kPropClassTargetRow);
  if (!target.empty()) ApplyClassification(target, resources);
}

// ---- Recalculation and dependencies ----

formItem* fiCombo::Qry_ListedItem(kParentResources* resources) const {
  const std::wstring code = Code();
  if (code.empty() || resources == nullptr || resources->workbook == nullptr) return nullptr;
  // The code "000012000345" leads to page 12 and item 345. The length check matters because substr
  // throws when its start lies beyond the end; a code of six characters or fewer gives item id 0.
  const std::int32_t pageId = fw::LeadingIntSaturated(code.substr(0, kIdDigits));
  const std::int32_t itemId =
      code.size() > kIdDigits ? fw::LeadingIntSaturated(code.substr(kIdDigits, kIdDigits)) : 0;
  kDrawing* page = resources->workbook->FindSceneById(pageId);
  return page != nullptr ? AsFormItem(page->FindFormEntryItemById(itemId)) : nullptr;
}

void fiCombo::RecalcListedItem(kParentResources* resources) {
  const formItem* listed = Qry_ListedItem(resources);
  if (listed == nullptr) return;
  const std::wstring text = listed->Qry_Text();
  // An unchanged text ends the work here, before any property is set or repaint requested.
  if (text == Text()) return;
  SetProperty(kPropComboValueText, text);
  savedText_ = text;
  if (ksText* node = Style.Qry_Text(); node != nullptr && node->TheText != text) {
    node->SetText(text);
  }
  RepaintOn(resources, *this);
}

bool fiCombo::ParseEditTableXref(const std::wstring& reference, XrefParts& parts) {
  // The parts are cleared first, but a false result may still leave some of them filled, so
  // callers must test the result before using them.
  parts = {};
  if (reference.empty() || reference.front() != L'#') return false;
  // Searching from index 2 guarantees a table name of at least one character: "##Country" is
  // refused. "#Lists#Page2!Country" gives the table "Lists", the scene "Page2" and the item
  // "Country".
  const std::size_t second = reference.find(L'#', 2);
  if (second == std::wstring::npos) return false;
  parts.table = reference.substr(1, second - 1);
  const std::wstring rest = reference.substr(second + 1);
  // The first "!" divides scene and item, so a further one stays in the item name. Without any,
  // the scene is empty and FindXrefSource searches the current page.
  if (const std::size_t bang = rest.find(L'!'); bang != std::wstring::npos) {
    parts.scene = rest.substr(0, bang);
    parts.item = rest.substr(bang + 1);
  } else {
    parts.item = rest;
  }
  return !parts.table.empty() && !parts.item.empty();
}

fiCombo* fiCombo::FindXrefSource(const std::wstring& reference, kParentResources* resources) const {
  XrefParts parts;
  if (!ParseEditTableXref(reference, parts) || resources == nullptr) return nullptr;
  kDrawing* page = resources->drawing;
  if (!parts.scene.empty()) {
    // The scene is resolved with the id of the current page as its starting point, or 0 when there
    // is no page. A scene that can't be resolved ends the search instead of falling back to the
    // current page.
    page = resources->workbook != nullptr ? resources->workbook->ResolveSceneReference(
                                                parts.scene, page != nullptr ? page->Qry_Id() : 0)
                                          : nullptr;
  }
  if (page == nullptr) return nullptr;
  kShape* found = page->FindFormEntryItem(formItem::StaticClass(), kPropName, parts.item);
  // The cast gives null both when no item has the name and when the item found is not a combo.
  return dynamic_cast<fiCombo*>(found);
}

void fiCombo::RecalcXref(kParentResources* resources) {
  // The new list name is worked out in steps. With "#Lists#Country" and the value "DE" in the
  // combo Country, the row "DE" of the table "Lists" supplies its text, say "German towns", as
  // this combo's EditTable. If any step fails, the name stays empty and so does the list.
  const std::wstring reference = formItem::Qry_Property(kPropEditTableXref);
  std::wstring name;
  XrefParts parts;
  if (ParseEditTableXref(reference, parts)) {
    if (fiCombo* source = FindXrefSource(reference, resources)) {
      const std::wstring value = source->GetValue(resources);
      const std::shared_ptr<kEditTable> xref =
          value.empty() ? nullptr : FindEditTable(resources, parts.table);
      const int row = xref ? xref->FindCode(value) : -1;
      if (row >= 0 && static_cast<std::size_t>(row) < xref->items.size()) {
        name = xref->items[static_cast<std::size_t>(row)];
      }
    }
  }
  // This comparison protects the user's choice: as long as the list stays the same, recalculating
  // must not reach ClearValue below.
  if (name == formItem::Qry_Property(kPropEditTable)) return;
  SetProperty(kPropEditTable, name);
  // The old value was chosen from the old list, so it is cleared once the new name is set.
  // Dependents are refreshed last and see the new list with an empty value.
  ClearValue();
  RefreshDependents(resources);
  RepaintOn(resources, *this);
}

void fiCombo::RecalcFormulaTarget(kParentResources* resources) {
  const ftFormula* formula = CompiledFormula();
  // A formula without a modifier has no target property and is not handled here.
  if (formula == nullptr || formula->modifier.empty()) return;
  const std::wstring value = Qry_ValueText(resources, L"");
  // Only the code needs special care, because its text must be fetched from the list and stored
  // with it. Other targets take the computed value as it is.
  if (!fw::EqualsNoCase(formula->modifier, L"prop(ComboValueCode)")) {
    ApplyTargetValue(resources, value, formula->modifier);
    return;
  }
  // An unchanged code stops here, so repeated recalculation does not refresh the dependents again.
  if (value == Code()) return;
  const std::shared_ptr<kEditTable> table = FindList(resources);
  if (!table) return;
  StoreValue(value, table->Qry_ItemByCode(value));
  // The preview ends because the value saved for it no longer precedes the code the formula has
  // just set.
  EndPreview();
  ShowDisplayText();
  RepaintOn(resources, *this);
  RefreshDependents(resources);
}

void fiCombo::Recalc(kParentResources* resources) {
  // A list of form items takes precedence, and EditTableXref is then not looked at. NotifyFormula
  // uses the same order and the two must agree, or the combo would follow one source and be
  // registered with another.
  if (IsItemList(Qry_Property(kPropEditTable))) {
    RecalcListedItem(resources);
  } else if (!formItem::Qry_Property(kPropEditTableXref).empty()) {
    RecalcXref(resources);
  }
  // The formula comes last because a code it sets is looked up in the list, which RecalcXref may
  // just have replaced.
  RecalcFormulaTarget(resources);
}

void fiCombo::NotifyFormula(kParentResources* resources) {
  // A dependency is the pair of page id and item id, with page 0 when no drawing is given. It is
  // handed to the item this combo reads from, so that the source knows whom to refresh.
  const kDep dep{
      resources != nullptr && resources->drawing != nullptr ? resources->drawing->Qry_Id() : 0,
      Qry_Id()};
  if (IsItemList(Qry_Property(kPropEditTable))) {
    if (formItem* listed = Qry_ListedItem(resources)) listed->AddDependent(dep);
  } else if (const std::wstring reference = formItem::Qry_Property(kPropEditTableXref);
             !reference.empty()) {
    if (fiCombo* source = FindXrefSource(reference, resources)) source->AddDependent(dep);
  }
  formItem::NotifyFormula(resources);
}

void fiCombo::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  formItem::CopyIdentityFrom(other, selector);
  QualifyNameProperty(kPropEditTableXref, other);
}

void fiCombo::RefreshDependents(kParentResources* resources) {
  // The classification travels with every refresh of the dependents, so code that stores a value
  // and calls this method need not hand it on separately.
  formItem::RefreshDependents(resources);
  const std::wstring target = Qry_Property(kPropClassTargetRow);
  if (!target.empty()) ApplyClassification(target, resources);
}

// ---- Classification of a row ----

void fiCombo::ApplyClassification(const std::wstring& target, kParentResources* resources) {
  if (resources == nullptr || resources->drawing == nullptr) return;
  kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry");
  if (layer == nullptr) return;
  const std::wstring table = Qry_Property(kPropEditTable);
  // A matching row on the page's "Form Entry" layer takes the choice, and the search ends there.
  // The workbook is tried only when no such row exists.
  if (formItem* row = Qry_AncestorRowByOrigName(*layer, target)) {
    row->ApplyRowClassification(resources, table, Code(), Text());
    viColor line;
    ksText* node = Style.Qry_Text();
    if (node != nullptr && row->GetStyle().Qry_LineColor(line)) {
      // The combo's text takes the row's line color. A line that is white or has no color gives
      // black text instead.
      const bool plain = line.Color == viColor::kNone || line.Color == viColor::kWhite;
      node->SetTextColor(plain ? viColor(viColor::kBlack, 0) : line);
    }
    return;
  }
  CDravelinDoc* document = CDravelinDoc::From(resources->document);
  kWrkBk* main = document != nullptr ? document->GetWorkbook() : nullptr;
  // When the main workbook is the one this combo lies in, there is no attachment to report and
  // nothing is sent.
  if (main == nullptr || main == resources->workbook || resources->workbook == nullptr) return;
  kBroadcastResources payload(*resources);
  payload.text1 = table;
  payload.text2 = Code();
  payload.text3 = Text();
  payload.document = document;
  // The broadcast carries the GUID of the attachment's workbook as its text, which tells the
  // receiver where the choice was made; table, code and text travel in the payload.
  main->Ntfy_broadcast(L"ATTACH_CLASS_CHANGE", resources->workbook->Qry_Property(kWrkBk::kPropGuid),
                       payload);
}

// ---- Broadcasts, remembered and sample values ----

int fiCombo::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                            kBroadcastResources* payload) {
  if (name == L"GUIDS_NOW_REPLACE" && payload != nullptr && payload->map1 != nullptr &&
      IsItemList(Qry_Property(kPropEditTable))) {
    const std::wstring code = Code();
    // The length test keeps the index valid and also requires at least the mark itself. A code of
    // just twelve digits has no GUID and stays as it is.
    if (code.size() > kGuidMark && code[kGuidMark] == L'_') {
      const auto found = payload->map1->find(code.substr(kGuidMark + 1));
      if (found != payload->map1->end()) {
        // The first 13 characters, both ids and the "_", are kept and only the GUID behind them is
        // exchanged. A GUID missing from the map leaves the code alone.
        const std::wstring replaced = code.substr(0, kGuidMark + 1) + found->second;
        SetProperty(kPropComboValueCode, replaced);
        if (!savedCode_.empty()) savedCode_ = replaced;
      }
    }
  }
  const int result = formItem::Ntfy_broadcast(name, text, payload);
  // The form item has handled the broadcast by now. A combo without a code is passed over, so an
  // empty choice does not classify the row.
  if (name == L"PREPARE_FIRSTUSE" && payload != nullptr && payload->ParentResources() != nullptr) {
    const std::wstring target = Qry_Property(kPropClassTargetRow);
    if (!target.empty() && !Code().empty()) {
      // ApplyClassification gets a local copy of the resources, so the payload's own object is not
      // passed on.
      kParentResources resources = *payload->ParentResources();
      ApplyClassification(target, &resources);
    }
  }
  return result;
}

void fiCombo::RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                            kBroadcastResources* resources) {
  CKVSettings* settings = CKVSettings::Instance();
  if (settings == nullptr) return;
  const std::wstring codeKey = key + L"_code";
  const std::wstring textKey = key + L"_text";
  // Mode 0 writes the value to the settings, 1 reads it back and 2 forgets it. Any other mode does
  // nothing.
  switch (mode) {
    case 0:
      static_cast<void>(settings->WriteString(section, codeKey, Code()));
      static_cast<void>(settings->WriteString(section, textKey, Text()));
      break;
    case 1: {
      const std::wstring code = settings->GetString(section, codeKey, L"");
      const std::wstring text = settings->GetString(section, textKey, L"");
      // Nothing remembered keeps the value the form came with.
      if (code.empty() && text.empty()) break;
      if (code == Code() && text == Text()) break;
      StoreValue(code, text);
      ShowDisplayText();
      // The remembered value is stored and shown in any case; only the refresh of the dependents
      // needs the parent resources.
      if (resources != nullptr && resources->ParentResources() != nullptr) {
        kParentResources parent = *resources->ParentResources();
        RefreshDependents(&parent);
      }
      break;
    }
    case 2: {
      const std::wstring text = settings->GetString(section, textKey, L"");
      // The combo is emptied only if it still shows the remembered text. A value entered since
      // then survives, while the settings are cleared either way.
      if (text == Text()) {
        StoreValue(L"", L"");
        ShowDisplayText();
      }
      // The keys are overwritten with empty strings, which mode 1 treats as nothing remembered.
      static_cast<void>(settings->WriteString(section, codeKey, L""));
      static_cast<void>(settings->WriteString(section, textKey, L""));
      break;
    }
    default:
      break;
  }
}

void fiCombo::MakeSampleValue(const std::wstring& /*tag*/, kParentResources* resources) {
  if (!Code().empty()) return;
  const std::shared_ptr<kEditTable> table = FindList(resources);
  // The check for an empty list protects the next line, where size() - 1 would wrap around to a
  // huge index.
  if (!table || table->codes.empty()) return;
  // Both bounds are inclusive, so a list of five rows yields indexes 0 to 4.
  std::uniform_int_distribution<std::size_t> pick(0, table->codes.size() - 1);
  std::wstring code;
  std::wstring text;
  if (!table->Qry_Row(static_cast<int>(pick(SampleRandom())), code, text)) return;
  StoreValue(code, text);
  ShowDisplayText();
  RefreshDependents(resources);
}
