// The enablement rules of the formset (protect, unprotect, setprop), properties and flags set by
// name, and the refresh and registration of the items that depend on an item.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "forms/FormRuleXml.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/PropertyTables.h"

namespace {

constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr std::int32_t kScriptChange = 7;

bool StartsWithNoCase(std::wstring_view text, std::wstring_view word) {
  return text.size() >= word.size() && fw::EqualsNoCase(text.substr(0, word.size()), word);
}

// The text between the first "(" and the first ")" after it; empty without one.
std::wstring NameInParentheses(const std::wstring& text) {
  // "setprop(Colour)" gives "Colour". Empty parentheses and a missing bracket both give an empty
  // name, which the callers treat as nothing to do.
  const std::size_t open = text.find(L'(');
  if (open == std::wstring::npos) return {};
  const std::size_t close = text.find(L')', open + 1);
  if (close == std::wstring::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

}  // namespace

namespace form_rules {

// Fills rule with the caller's own copy of the named rule, because walking its rulesets moves the
// position inside the document. Rule is cleared first, so a failed lookup does not leave an
// earlier rule in it.
bool CopyEditingRule(const kParentResources* resources, const std::wstring& name,
                     fw::XmlDocument& rule) {
  rule.Clear();
  kGlobals* globals = kGlobals::Current();
  if (name.empty() || resources == nullptr || resources->document == nullptr ||
      globals == nullptr) {
    return false;
  }
  fw::XmlDocument* rules = nullptr;
  if (globals->EditTables().Qry_EditingRule(*resources->document, name, rules).Code() != 1 ||
      rules == nullptr) {
    return false;
  }
  return rule.SetDoc(rules->GetSubDoc());
}

// Splits at the last dot: "a.b.c" gives reference "a.b" and modifier "c". Without a dot the whole
// text is the reference and the modifier is empty.
RuleDep SplitDep(const std::wstring& dep) {
  const std::size_t dot = dep.rfind(L'.');
  if (dot == std::wstring::npos) return {dep, {}};
  return {dep.substr(0, dot), dep.substr(dot + 1)};
}

}  // namespace form_rules

// Runs the rulesets of the item's rule one after another on the same item, so a later ruleset can
// override a flag or property set by an earlier one. An item without a rule that can be found
// stays as it is.
void formItem::ApplyEnableRule(kParentResources* resources) {
  fw::XmlDocument rule;
  if (!form_rules::CopyEditingRule(resources, Qry_Property(kPropEnableRule), rule)) return;
  form_rules::ForEachRuleset(rule,
                             [&](fw::XmlDocument& ruleset) { ApplyRuleset(resources, ruleset); });
}

void formItem::ApplyRuleset(kParentResources* resources, fw::XmlDocument& ruleset) {
  const std::wstring action = ruleset.GetAttrib(L"Action");
  if (fw::EqualsNoCase(action, L"protect")) {
    ApplyProtectRules(resources, ruleset, true);
  } else if (fw::EqualsNoCase(action, L"unprotect")) {
    // Other actions are compared whole, but "setprop" only as a prefix, since the property name
    // follows in parentheses.
    ApplyProtectRules(resources, ruleset, false);
  } else if (StartsWithNoCase(action, L"setprop")) {
    const std::wstring name = NameInParentheses(action);
    if (name.empty()) return;
    // The property name is tried first and its display text second. An id of 0 means neither is
    // known, and the ruleset is ignored.
    std::uint16_t id = PropertyIdFromName(name);
    if (id == 0) id = PropertyIdFromDisplayText(name);
    if (id != 0) ApplySetPropRules(resources, ruleset, id);
  }
}

void formItem::ApplyProtectRules(kParentResources* resources, fw::XmlDocument& ruleset, bool on) {
  bool matched = false;
  // The EWP of the deciding rule: the matching one, else the last one read. Without any rule
  // nothing asks for the value to be erased.
  std::wstring keepValue = L"false";
  ruleset.ResetChildPos();
  // The first matching rule decides, so the order of the rules in the document matters.
  while (!matched && ruleset.FindChildElem(L"Rule")) {
    const form_rules::RuleDep dep = form_rules::SplitDep(ruleset.GetChildAttrib(L"Dep"));
    const std::wstring expected = ruleset.GetChildAttrib(L"Value");
    const std::wstring mod = ruleset.GetChildAttrib(L"Mod");
    keepValue = ruleset.GetChildAttrib(L"EWP");
    kDrawing* page = nullptr;
    formItem* source = nullptr;
    // A rule whose source item is not found cannot match, but its EWP has already been read and
    // counts if no later rule replaces it.
    if (Qry_LinkedDravelinItem(dep.reference, resources, page, source) == 0) continue;
    std::wstring value;
    std::wstring modifierValue;
    // A check box is compared by the value of its group on its own page. Without the layer the
    // group cannot be read, so only a box outside a group still supplies its own value.
    if (source->IsKindOf(fiCBox::StaticClass())) {
      kLayer* layer = page->FindLayerByName(kFormEntry);
      if (layer != nullptr) {
        value = fiCBox::Qry_GroupValue(static_cast<fiCBox&>(*source), *layer);
      } else if (source->Qry_Property(kPropGroup).empty()) {
        value = source->GetValue(nullptr);
      }
    } else {
      value = source->GetExportValue(dep.modifier);
      if (source->IsKindOf(fiCombo::StaticClass())) {
        modifierValue = static_cast<fiCombo*>(source)->Qry_ModifierText(resources);
      }
    }
    // With a Mod, the Value of the rule is not looked at and the combo's modifier text decides.
    // For other kinds of source that text is empty, so a rule with a Mod does not match them.
    matched = mod.empty() ? expected == value : mod == modifierValue;
  }

  // "protect" makes the item read-only on a match. "unprotect" is the reverse: a match opens the
  // item, and without a match it becomes read-only.
  const bool readOnly = on ? matched : !matched;
  // Going on without a change would clear the value and refresh the dependents again on every
  // recalculation.
  if ((Qry_Flag(kItemFlagWord, kReadOnly) != 0) == readOnly) return;
  SetFlag(kItemFlagWord, kReadOnly, readOnly);
  // The value is cleared only on the change to read-only, and for an EWP other than "false", an
  // empty one included. Clearing comes before the refresh so that the dependents see the emptied
  // value.
  if (readOnly && !fw::EqualsNoCase(keepValue, L"false")) {
    ClearValue();
    RefreshDependents(resources);
  }
  if (resources != nullptr) resources->InvalidateShape(*this);
}

void formItem::ApplySetPropRules(kParentResources* resources, fw::XmlDocument& ruleset,
                                 std::uint16_t id) {
  // Default applies unless a rule matches; the first match supplies its Prop and ends the search.
  // Rules whose source is missing are passed over.
  std::wstring result = ruleset.GetAttrib(L"Default");
  ruleset.ResetChildPos();
  while (ruleset.FindChildElem(L"Rule")) {
    const form_rules::RuleDep dep = form_rules::SplitDep(ruleset.GetChildAttrib(L"Dep"));
    kDrawing* page = nullptr;
    formItem* source = nullptr;
    if (Qry_LinkedDravelinItem(dep.reference, resources, page, source) == 0) continue;
    if (source->GetExportValue(dep.modifier) == ruleset.GetChildAttrib(L"Value")) {
      result = ruleset.GetChildAttrib(L"Prop");
      break;
    }
  }
  if (result == Qry_Property(id)) return;
  SetProperty(id, result);
  // The value was entered under the former edit table, so it is dropped when the table changes. An
  // unchanged result has already returned above and keeps the value.
  if (id == kPropEditTable) ClearValue();
  if (resources != nullptr) resources->InvalidateShape(*this);
}

// Writes value to a property or flag of this item, named by a target such as "prop(Name)" or
// "flag(Name)". Other targets and unknown names do nothing, and a value already in place returns
// early, without a refresh.
void formItem::ApplyTargetValue(kParentResources* resources, const std::wstring& value,
                                const std::wstring& target) {
  const bool isProp = StartsWithNoCase(target, L"prop(");
  if (!isProp && !StartsWithNoCase(target, L"flag(")) return;
  const std::wstring name = NameInParentheses(target);
  if (name.empty()) return;
  if (isProp) {
    const std::uint16_t id = PropertyIdFromName(name);
    if (id == 0 || Qry_Property(id) == value) return;
    if (id == kPropEditTable) ClearValue();
    SetProperty(id, value);
    RefreshDependents(resources);
    if (resources != nullptr) resources->InvalidateShape(*this);
    return;
  }
  const ShapeFlagRow* row = FindFlagRowByName(name);
  if (row == nullptr) return;
  // The flag follows the leading number of the text: "1" and "-1" turn it on, while "0", an empty
  // text and "yes" turn it off.
  const bool on = std::wcstol(value.c_str(), nullptr, 10) != 0;
  if ((Qry_Flag(row->word, row->mask) != 0) == on) return;
  SetFlag(row->word, row->mask, on);
  if (on && fw::EqualsNoCase(row->name, L"ReadOnly")) ClearValue();
  RefreshDependents(resources);
  if (resources != nullptr) resources->InvalidateShape(*this);
}

// Sends the change event, then recalculates the items registered on this one. The event goes out
// even without resources, but the dependents need the workbook to be found.
void formItem::RefreshDependents(kParentResources* resources) {
  Ntfy_scriptEvent(kScriptChange, resources);
  if (resources == nullptr || resources->workbook == nullptr) return;
  // A dependent's refresh may change this list (a cleared value refreshes its own dependents).
  const std::vector<kDep> dependents = dependents_;
  for (const kDep& dep : dependents) {
    kDrawing* page = resources->workbook->FindSceneById(dep.pageId);
    // Dependents are held as ids, not pointers, so an entry may outlast its page or item; such an
    // entry is skipped.
    if (page == nullptr) continue;
    formItem* item = AsFormItem(page->FindFormEntryItemById(dep.itemId));
    if (item == nullptr) continue;
    if (page == resources->drawing) {
      // The rule comes after the new value, so that a rule that makes the item read-only and
      // clears it has the last word.
      item->Recalc(resources);
      item->ApplyEnableRule(resources);
      continue;
    }
    // A dependent on another page gets a copy of the resources that points to its own page and
    // layer. The caller's resources stay unchanged for the rest of the loop.
    kParentResources other = *resources;
    other.drawing = page;
    other.layer = page->FindLayerByName(kFormEntry);
    item->Recalc(&other);
    item->ApplyEnableRule(&other);
  }
}

// Enters this item as a dependent of each source item that the rules name and that can be found.
// RefreshDependents of the source relies on these entries to apply the rule again when the source
// changes.
void formItem::RegisterRuleDependents(kParentResources* resources, fw::XmlDocument& ruleset) {
  if (resources == nullptr || resources->drawing == nullptr) return;
  const kDep dep{resources->drawing->Qry_Id(), Qry_Id()};
  ruleset.ResetChildPos();
  while (ruleset.FindChildElem(L"Rule")) {
    const form_rules::RuleDep rule = form_rules::SplitDep(ruleset.GetChildAttrib(L"Dep"));
    if (formItem* source = FindLinkedItem(rule.reference, resources)) source->AddDependent(dep);
  }
}
