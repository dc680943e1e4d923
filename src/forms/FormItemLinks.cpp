// References between form items, the value texts formulas and rules read, the preparation of
// formulas, the links through an intermediary image viewport and the scene an item shows.
#include <ctime>
#include <string>
#include <string_view>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/formula/BracketSelector.h"
#include "forms/formula/FormulaCycle.h"
#include "forms/formula/FtFormula.h"
#include "forms/formula/LocaleDate.h"
#include "forms/formula/ValueFormat.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiEvidLink.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "settings/EditTable.h"
#include "settings/Globals.h"
#include "settings/EditTableServices.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/PropertyTables.h"

namespace {

constexpr wchar_t kFormEntry[] = L"Form Entry";

bool StartsWithNoCase(std::wstring_view text, std::wstring_view word) {
  return text.size() >= word.size() && fw::EqualsNoCase(text.substr(0, word.size()), word);
}

// An empty text is not a number here, so an empty piece can't pass for a row index.
bool IsDigits(std::wstring_view text) {
  return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

// The name inside a "prop(" or "flag(" modifier: after its five characters, without trailing
// blanks and ")".
std::wstring ModifierTarget(std::wstring_view modifier) {
  // The modifier must have at least five characters, or substr throws. The callers ensure this by
  // testing for "prop(" or "flag(" first.
  std::wstring name(modifier.substr(5));
  while (!name.empty() && (name.back() == L' ' || name.back() == L')')) name.pop_back();
  return name;
}

// "%Y%m%d-%H%M%S".
std::wstring TimestampText(const std::tm& time) {
  // A date such as 5 March 2024, 14:07:09 becomes "20240305-140709", 15 characters, well within
  // the buffer. They are plain ASCII, so copying them one by one into a wide string is enough.
  char buffer[64];
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &time);
  return std::wstring(buffer, buffer + length);
}

formItem* FormEntryItemByName(kDrawing& page, std::wstring_view name, kParentResources* resources,
                              bool savedToo) {
  return AsFormItem(page.FindFormEntryItemByName(name, resources, savedToo));
}

}  // namespace

// Resolves "scene!item", or "item" alone on the current page, in two steps: first the page, then
// the item on it. Both outputs are set together with a result of 1; on failure both are null, the
// result is 0 and the reference is logged, so callers need not test them separately.
int formItem::Qry_LinkedDravelinItem(const std::wstring& reference, kParentResources* resources,
                                     kDrawing*& page, formItem*& item) const {
  page = nullptr;
  item = nullptr;
  kDrawing* current = resources != nullptr ? resources->drawing : nullptr;
  const std::wstring trimmed = fw::Trim(reference);
  std::wstring itemPart = trimmed;
  const std::size_t bang = trimmed.find(L'!');
  if (bang != std::wstring::npos) {
    const std::wstring scenePart = fw::TrimLeft(std::wstring_view(trimmed).substr(0, bang));
    itemPart = fw::TrimRight(std::wstring_view(trimmed).substr(bang + 1));
    // The current page is tried by its name in the form set before the wider search, so a
    // reference to the own form stays on this page even if another scene has the same name.
    if (current != nullptr &&
        fw::EqualsNoCase(scenePart, current->Qry_Property(kPropNameInFormset))) {
      page = current;
    } else {
      page = FindSceneByNameNear(scenePart, resources);
    }
  } else {
    page = current;
  }

  if (page != nullptr && !itemPart.empty()) {
    if (fw::Trim(Qry_Property(kPropRowKey)).empty()) {
      // A helper row replaces the bracket selector with its own occurrence index, but only on the
      // current page, since the index says nothing about rows on another page.
      if ((GetStateFlags() & kStateHelperRow) != 0 && page == current) {
        itemPart = ReplaceBracketSelector(itemPart, Qry_Property(kPropOccurIndex));
      }
      item = FormEntryItemByName(*page, itemPart, resources, true);
    } else {
      // An unqualified name used inside a row is looked up in that row first. With the qualifier
      // "Lines:2", "Total" is tried as "Lines:2:Total" and only then as plain "Total", so the
      // row's own item hides a page item of the same name.
      if (itemPart.find(L':') == std::wstring::npos && page == current) {
        item = FormEntryItemByName(*page, ResolveRelativeName(L":" + itemPart), resources, true);
      }
      if (item == nullptr) {
        std::wstring name = itemPart;
        if (name.front() == L'-' || name.front() == L':') {
          std::wstring absolute = ResolveRelativeName(name);
          // An empty result keeps the name as it was written, so the lookup below never gets an
          // empty name.
          if (!absolute.empty()) name = std::move(absolute);
        }
        // Saved names are searched only for a name without a colon; a qualified name has to match
        // without them.
        item = FormEntryItemByName(*page, name, resources, name.find(L':') == std::wstring::npos);
      }
    }
  }
  if (page != nullptr && item != nullptr) return 1;
  KLOG(Log::kErr, "formItem::Qry_LinkedDravelinItem",
       "formItem::Qry_LinkedDravelinItem failed to locate item: "
           << reference << " from item " << Qry_Property(kPropName) << " in form "
           << (current != nullptr ? current->Qry_Property(kDrawing::kPropLabel) : std::wstring()));
  page = nullptr;
  item = nullptr;
  return 0;
}

// Without an intermediary the scene name comes from this item. With one it comes from the viewport
// instead, and this works only in a case document and not during an export; elsewhere the result
// is null.
kDrawing* formItem::Qry_LinkedScene(kParentResources* resources, bool forExport) const {
  if (resources == nullptr) return nullptr;
  std::wstring scene = Qry_Property(kPropLinkScene);
  const std::wstring intermediary = Qry_Property(kPropLinkIntermed);
  if (!intermediary.empty()) {
    kCaseDocument* document = resources->document;
    if (forExport || document == nullptr ||
        CDravelinDoc::From(document)->GetDocType() != CDravelinDoc::kTypeCase) {
      return nullptr;
    }
    kDrawing* page = nullptr;
    formItem* via = nullptr;
    // Just one hop is followed: the intermediary must be a "fiDrView" without an intermediary of
    // its own, which also keeps two viewports that name each other from leading round in a circle.
    if (Qry_LinkedDravelinItem(intermediary, resources, page, via) == 0 ||
        !via->IsKindOf("fiDrView") || !via->Qry_Property(kPropLinkIntermed).empty()) {
      return nullptr;
    }
    scene = via->Qry_Property(kPropLinkScene);
  }
  if (scene.empty() || resources->workbook == nullptr) return nullptr;
  return resources->workbook->FindSceneByName(scene);
}

// For callers that don't need the page. Null covers each kind of failure, which has been logged by
// then.
formItem* formItem::FindLinkedItem(const std::wstring& reference, kParentResources* resources) {
  kDrawing* page = nullptr;
  formItem* item = nullptr;
  return Qry_LinkedDravelinItem(reference, resources, page, item) != 0 ? item : nullptr;
}

// Where several scenes share a name, the order of search decides: the current page, then back to
// the first, then forward from the next. From position 3 of 6 that is 3, 2, 1, 0, 4, 5, so an
// earlier page wins over a later one.
kDrawing* formItem::FindSceneByNameNear(const std::wstring& name,
                                        kParentResources* resources) const {
  const std::wstring wanted = fw::Trim(name);
  if (wanted.empty() || resources == nullptr || resources->workbook == nullptr) return nullptr;
  kWrkBk& workbook = *resources->workbook;
  const auto matches = [&](const kDrawing& scene) {
    return fw::EqualsNoCase(scene.GetName(), wanted) ||
           fw::EqualsNoCase(scene.Qry_Property(kPropNameInFormset), wanted);
  };
  int at = 0;
  if (resources->drawing != nullptr &&
      workbook.GetSceneIndex(resources->drawing->Qry_Id(), at).Code() == 1) {
    const int count = static_cast<int>(workbook.Scenes().GetCount());
    for (int position = at; position >= 0; --position) {
      kDrawing* scene = nullptr;
      if (workbook.GetScene(position, scene).Code() == 1 && scene != nullptr && matches(*scene)) {
        return scene;
      }
    }
    for (int position = at + 1; position < count; ++position) {
      kDrawing* scene = nullptr;
      if (workbook.GetScene(position, scene).Code() == 1 && scene != nullptr && matches(*scene)) {
        return scene;
      }
    }
  }
  // Reached when the walk found no match or when the current page has no position in this
  // workbook.
  return workbook.FindSceneByName(wanted);
}

namespace {

// The current page's "Form Entry" layer when the item is a check box; null otherwise.
kLayer* CheckBoxLayer(formItem& item, kParentResources* resources) {
  if (!item.IsKindOf(fiCBox::StaticClass()) || resources == nullptr ||
      resources->drawing == nullptr) {
    return nullptr;
  }
  return resources->drawing->FindLayerByName(kFormEntry);
}

}  // namespace

// Gets the base value from the formula, the check box group or the item itself, then applies the
// modifier. A modifier that is unknown, names no known property or flag, or fails to parse leaves
// the base value as it is.
std::wstring formItem::Qry_ValueText(kParentResources* resources, const std::wstring& modifier) {
  std::wstring value;
  if (formula_) {
    // An item that is asked for its value during its own evaluation yields an empty value and a
    // log entry, which breaks the recursion of a formula that refers back to itself.
    if (formula::IsBeingEvaluated(*this)) {
      formula::LogCycleOnce(*this, true);
    } else {
      // The mark has to be set before Evaluate and to last through it, because Evaluate can come
      // back to this item through other formulas. Leaving the block ends its lifetime.
      const formula::EvaluationMark mark(*this);
      formula_->Evaluate(resources, value);
    }
    const std::wstring format = Qry_Property(kPropFormat);
    // A formula with its own modifier keeps its result unformatted. The text case belongs to this
    // step as well, so without a format neither upper case (1) nor lower case (2) is applied.
    if (formula_->modifier.empty() && !value.empty() && !format.empty()) {
      value = FormatValueText(format, value);
      const std::int32_t textCase = Qry_PropertyInt(kPropTextCase);
      if (textCase == 1) value = fw::ToUpper(value);
      if (textCase == 2) value = fw::ToLower(value);
    }
  } else if (kLayer* layer = CheckBoxLayer(*this, resources)) {
    // Check boxes answer for their group, so the value can come from another box on the layer. The
    // cast holds because CheckBoxLayer returns a layer only for a check box.
    value = fiCBox::Qry_GroupValue(static_cast<fiCBox&>(*this), *layer);
  } else {
    value = GetValue(resources);
  }

  if (modifier.empty()) return value;
  if (fw::EqualsNoCase(modifier, L"astimestamp")) {
    // Text that can't be read as a date in the locale's form stays unchanged.
    std::tm time{};
    if (ParseLocaleDateTime(value, time)) value = TimestampText(time);
  } else if (StartsWithNoCase(modifier, L"prop(")) {
    const std::wstring name = ModifierTarget(modifier);
    if (const ShapePropertyRow* row = name.empty() ? nullptr : FindPropertyRowByName(name)) {
      value = Qry_Property(row->id);
    }
  } else if (StartsWithNoCase(modifier, L"flag(")) {
    const std::wstring name = ModifierTarget(modifier);
    if (const ShapeFlagRow* row = name.empty() ? nullptr : FindFlagRowByName(name)) {
      value = Qry_Flag(row->word, row->mask) != 0 ? L"1" : L"0";
    }
  } else if (IsKindOf(fiCombo::StaticClass())) {
    if (fw::EqualsNoCase(modifier, L"code")) {
      value = Qry_Property(kPropComboValueCode);
    } else if (fw::EqualsNoCase(modifier, L"text")) {
      value = Qry_Property(kPropComboValueText);
    } else if (fw::EqualsNoCase(modifier, L"modifier")) {
      value = static_cast<const fiCombo*>(this)->Qry_ModifierText(resources);
    }
  }
  return value;
}

// Returns true for an item without a formula as well, so false always means a parse error,
// described in the error text.
bool formItem::PrepareFormula(kParentResources* resources, std::wstring& error) {
  error.clear();
  // Done before the early returns, so dependents are dropped on each call, even when the compiled
  // formula is kept.
  ClearDependents();
  std::wstring text = fw::Trim(Qry_Property(kPropFormula));
  if (text.empty()) return true;
  // A formula with a bracket, or one inside a row, depends on the row it is compiled for and is
  // therefore compiled anew each time. Others are compiled once and reused.
  if (text.find(L'[') != std::wstring::npos || !Qry_Property(kPropRowKey).empty()) {
    formula_.reset();
  } else if (formula_) {
    return true;
  }
  const std::wstring occurIndex = Qry_Property(kPropOccurIndex);
  // Empty brackets stand for the item's own occurrence: with index 3, "Qty[]*2" is parsed as
  // "Qty[3]*2".
  if (!occurIndex.empty()) text = fw::ReplaceAll(text, L"[]", L"[" + occurIndex + L"]");
  auto compiled = std::make_unique<ftFormula>();
  // The new formula is installed only after a successful parse. An older one was already released
  // or never existed by this point, so a failure leaves the item without a formula.
  if (compiled->Parse(text, resources, this, error) == 0) return false;
  formula_ = std::move(compiled);
  return true;
}

// Does nothing until PrepareFormula has compiled a formula, so it has to be called after that.
void formItem::NotifyFormula(kParentResources* resources) {
  if (formula_) formula_->RegisterDependent(resources, Qry_Id());
}

// The cached id is tried first, with -1 meaning none; an id that no longer leads to an item falls
// back to the search by name. The cache is only read here, so storing the found id is up to the
// caller.
formItem* formItem::Qry_CachedLinkedItem(kDrawing& scene, const std::wstring& name) const {
  formItem* found =
      linkCacheId != -1 ? AsFormItem(scene.FindFormEntryItemById(linkCacheId)) : nullptr;
  if (found == nullptr) {
    found = AsFormItem(scene.FindFormEntryItem(formItem::StaticClass(), kPropName, name));
  }
  return found;
}

// The counter is cut to 32 bits, so stamps suit a test for equality, not for which is newer.
std::int32_t formItem::Qry_LinkStamp(kDrawing& scene) {
  return static_cast<std::int32_t>(scene.History().Qry_ChangeCounter());
}

// An intermediary counts only together with a link item; if either is blank after trimming, the
// result is null.
formItem* formItem::Qry_LinkIntermediary(kDrawing& page) const {
  const std::wstring intermediary = fw::Trim(Qry_Property(kPropLinkIntermed));
  if (fw::Trim(Qry_Property(kPropLinkItem)).empty() || intermediary.empty()) return nullptr;
  return AsFormItem(page.FindFormEntryItem(fiEvidLink::StaticClass(), kPropName, intermediary));
}

// Follows viewport, attachment workbook, scene, "Form Entry" layer and item in turn. The outputs
// are filled only when the whole chain holds, so a false result leaves both null.
bool formItem::ResolveThroughIntermediary(kDrawing& page, kWrkBkColl& attachments, kLayer*& layer,
                                          formItem*& item) const {
  layer = nullptr;
  item = nullptr;
  const formItem* viewport = Qry_LinkIntermediary(page);
  const std::wstring sceneName = fw::Trim(Qry_Property(kPropLinkScene));
  if (viewport == nullptr || sceneName.empty()) return false;
  kWrkBk* attachment = nullptr;
  // The viewport supplies only the attachment's guid; the names of the scene and the item come
  // from this item's own link properties.
  if (!attachments.FindByProperty(kPropAttachmentGuid, viewport->Qry_Property(kPropLinkEvidGuid),
                                  attachment) ||
      attachment == nullptr) {
    return false;
  }
  kDrawing* scene = attachment->FindSceneByName(sceneName);
  if (scene == nullptr) return false;
  kLayer* entry = scene->FindLayerByName(kFormEntry);
  if (entry == nullptr) return false;
  formItem* found =
      AsFormItem(entry->FindFormItemByName(fw::Trim(Qry_Property(kPropLinkItem)), false));
  if (found == nullptr) return false;
  layer = entry;
  item = found;
  return true;
}

// "PrintPhotoNumber" is a reserved word, not the name of an item: it gives the exhibit label of
// the viewport's attachment. It is tested first because an ordinary lookup would search for an
// item of that name. A broken link gives empty text.
std::wstring formItem::Qry_IntermediaryValueText(kDrawing& page, kAttachColl& attachments) {
  const std::wstring linkItem = fw::Trim(Qry_Property(kPropLinkItem));
  if (fw::EqualsNoCase(linkItem, L"PrintPhotoNumber")) {
    const formItem* viewport = Qry_LinkIntermediary(page);
    if (viewport == nullptr) return {};
    return attachments.Qry_ExhibitLabel(viewport->Qry_Property(kPropLinkEvidGuid), false);
  }
  kLayer* layer = nullptr;
  formItem* item = nullptr;
  if (!ResolveThroughIntermediary(page, attachments, layer, item)) return {};
  // The linked item lies in another workbook, so it gets a context with its own layer instead of
  // this page's resources.
  kParentResources context;
  context.layer = layer;
  return item->GetDisplayText(&context);
}

// Tests row 0 in place of the given row: "Line[12]Qty" splits into "Line", "12" and "Qty" and is
// looked up as "Line[0]Qty". The answer thus says that such an item exists, not that row 12 does.
// A reference without "[" is false at once.
bool formItem::Qry_RowSelectedItemExists(const std::wstring& reference,
                                         kParentResources* resources) {
  if (reference.find(L'[') == std::wstring::npos) return false;
  std::wstring joined;
  std::size_t start = 0;
  while (start <= reference.size()) {
    std::size_t end = reference.find_first_of(L"[]", start);
    if (end == std::wstring::npos) end = reference.size();
    const std::wstring_view piece = std::wstring_view(reference).substr(start, end - start);
    if (!piece.empty()) {
      if (IsDigits(piece)) {
        joined += L"[0]";
      } else {
        joined += piece;
      }
    }
    // After the last piece end equals the size, so start moves one past it and the loop ends.
    start = end + 1;
  }
  return FindLinkedItem(joined, resources) != nullptr;
}

// With the scope "A:B:C", ":X" gives "A:B:C:X", "-:X" drops one level to "A:B:X", and "-2:X" gives
// "A:X". What follows the digits is appended as it stands, so the reference brings its own colon.
// Other names come back unchanged.
std::wstring formItem::ResolveRelativeName(const std::wstring& reference) const {
  if (reference.empty()) return reference;
  const std::wstring scope = Qry_NameQualifier();
  if (reference.front() == L':') return scope + reference;
  if (reference.front() != L'-') return reference;
  std::size_t at = 1;
  long long levels = 0;
  while (at < reference.size() && reference[at] >= L'0' && reference[at] <= L'9') {
    // Further digits are skipped but not added once the count reaches a million, so a long number
    // can't overflow; the loop below stops anyway when the scope is used up.
    if (levels < 1000000) levels = levels * 10 + (reference[at] - L'0');
    ++at;
  }
  // A bare "-" means one level, whereas "-0" has a digit and stays in the current scope.
  if (at == 1) levels = 1;
  const std::wstring rest = reference.substr(at);
  std::wstring result = scope;
  for (long long level = 0; level < levels && !result.empty(); ++level) {
    const std::size_t colon = result.rfind(L':');
    result.erase(colon == std::wstring::npos ? 0 : colon);
  }
  // Going up past the outermost level leaves a page-level name without its leading colons: "-3:X"
  // from "A:B:C" gives "X". If nothing but colons is left, min turns npos into the length and the
  // result is empty.
  if (result.empty()) return rest.substr(std::min(rest.find_first_not_of(L':'), rest.size()));
  return result + rest;
}

// Without resources the lookup runs with an empty context. Null stands for missing settings as
// well as for a failed lookup, so callers have to test the result.
std::shared_ptr<kEditTable> FindEditTable(kParentResources* resources, const std::wstring& name) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  std::shared_ptr<kEditTable> table;
  const kParentResources none;
  if (globals->EditTables()
          .Qry_EditTableByName(resources != nullptr ? *resources : none, name, table)
          .Code() != 1) {
    return nullptr;
  }
  return table;
}
