// The entry-time check of an item's value and the design checks of its settings, which report
// "ItemIssue" elements and change nothing in the item.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "forms/FormItem.h"
#include "forms/FormRuleXml.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiBtn.h"
#include "model/drawing/FormsetForms.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/GlobalProperties.h"
#include "settings/Globals.h"
#include "settings/PropertyTables.h"

namespace {

constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr std::int32_t kScriptValidate = 3;
// The property that tells what a button does. CheckOverflowAndRemember looks for "4" on the
// Remember Me button and "8" on a Remember List button.
constexpr std::uint16_t kPropBtnAction = 1301;
constexpr wchar_t kError[] = L"Error";
constexpr wchar_t kWarning[] = L"Warning";

// Link names that stand for print fields rather than items.
constexpr std::array<std::wstring_view, 7> kPrintFields = {
    L"PrintPageNumber",        L"ContinuedFromPageNumber", L"PrintCustomerName", L"PrintRowNumber",
    L"PrintRowClassification", L"PrintRowEntryTimestamp",  L"PrintDravelinName"};

bool StartsWithNoCase(std::wstring_view text, std::wstring_view word) {
  return text.size() >= word.size() && fw::EqualsNoCase(text.substr(0, word.size()), word);
}

bool HasAnyOf(std::wstring_view text, std::wstring_view characters) {
  return text.find_first_of(characters) != std::wstring_view::npos;
}

// The comparison is exact, case included, so a link name in other letters is looked up as an item.
bool IsPrintField(std::wstring_view name) {
  for (const std::wstring_view field : kPrintFields) {
    if (name == field) return true;
  }
  return false;
}

}  // namespace

// Returns the result of Qry_ValidationIssue for the item on the form layer, with its text in
// message. The message is cleared first, so text from an earlier call does not remain.
int formItem::Validate(kParentResources* resources, std::wstring& message) {
  message.clear();
  // The flag limits the warning to one per item; without it the log would fill up, since the check
  // runs again with each validation.
  if (GetScriptHandlers().count(kScriptValidate) != 0 && !validateScriptLogged_) {
    // WAITS(scripting): the item's "validate" handler runs.
    // Without script support the item's own check stands in for its "validate" handler.
    validateScriptLogged_ = true;
    KLOG(Log::kWrn, "formItem::Validate",
         "The validate handler of " << Qry_Property(kPropName)
                                    << " is not run (script support is not available); the "
                                       "item's own check is made");
  }
  // Without a drawing or its form layer there is nothing to check against; the result is 1 and the
  // message stays empty.
  if (resources == nullptr || resources->drawing == nullptr) return 1;
  kLayer* layer = resources->drawing->FindLayerByName(kFormEntry);
  if (layer == nullptr) return 1;
  return Qry_ValidationIssue(*layer, message);
}

// Value is passed in rather than read from property id, because a caller may report one property
// with the text of another, as CheckLink does with the intermediary.
void formItem::AddPropertyIssue(fw::XmlDocument& issues, const std::wstring& severity,
                                std::uint16_t id, const std::wstring& value,
                                const std::wstring& message) const {
  issues.AddElem(L"ItemIssue");
  issues.SetAttrib(L"Severity", severity);
  issues.SetAttrib(L"QualifiedName", Qry_Property(kPropName));
  issues.SetAttrib(L"ShortName", Qry_Property(kPropSavedName));
  issues.SetAttrib(L"ItemType", Qry_Name());
  issues.SetAttrib(L"PropertyOrFlag", kGlobalProperties::Qry_FormsetPropertyText(id));
  issues.SetAttrib(L"Value", value);
  issues.SetAttrib(L"Indication", message);
}

// Unlike a property issue, the value is read from the item itself and written as "True" or
// "False".
void formItem::AddFlagIssue(fw::XmlDocument& issues, const std::wstring& severity, int word,
                            std::uint32_t mask, const std::wstring& message) const {
  issues.AddElem(L"ItemIssue");
  issues.SetAttrib(L"Severity", severity);
  issues.SetAttrib(L"QualifiedName", Qry_Property(kPropName));
  issues.SetAttrib(L"ShortName", Qry_Property(kPropSavedName));
  issues.SetAttrib(L"ItemType", Qry_Name());
  issues.SetAttrib(L"PropertyOrFlag", LookupFlagText(word, mask));
  issues.SetAttrib(L"Value", Qry_Flag(word, mask) != 0 ? L"True" : L"False");
  issues.SetAttrib(L"Indication", message);
}

// Runs the design checks one after another and adds their findings to the output document; a
// finding does not stop the later checks. Without an output document nothing is checked.
void formItem::ValidateProperties(kBroadcastResources* resources) {
  if (resources == nullptr || resources->outputXml == nullptr) return;
  fw::XmlDocument& issues = *resources->outputXml;
  // The checks work on a local copy, so they get a pointer that is not null even if no resources
  // were given. Its drawing, document and workbook may still be null, and the checks test them
  // before use.
  kParentResources parent;
  if (const kParentResources* given = resources->ParentResources()) parent = *given;
  const bool inRow = !Qry_Property(kPropRowKey).empty();

  const std::wstring savedName = Qry_Property(kPropSavedName);
  // Brackets are refused only inside a row, where names carry selectors such as "[2]": "Amt[1]"
  // passes outside a row and is an error in one. The colon is refused in both cases because it
  // separates the parts of a qualified name.
  if (HasAnyOf(savedName, L"()'\\/\"*:#") || (inRow && HasAnyOf(savedName, L"[]"))) {
    AddPropertyIssue(issues, kError, kPropName, savedName,
                     L"Invalid character(s) in name property");
  }

  const std::wstring formula = Qry_Property(kPropFormula);
  if (!formula.empty()) {
    if (formula.front() != L'=' && !StartsWithNoCase(formula, L"prop(") &&
        !StartsWithNoCase(formula, L"flag(")) {
      AddPropertyIssue(issues, kError, kPropFormula, formula,
                       L"A formula must start with \"=\" or \"prop\" or \"flag\"");
    } else {
      // Parsing into a separate formula leaves the item's own parsed formula untouched. A result
      // of 0 means failure, and error then holds the text to report.
      ftFormula check;
      std::wstring error;
      if (check.Parse(formula, &parent, this, error) == 0) {
        AddPropertyIssue(issues, kError, kPropFormula, formula, error);
      }
    }
  }

  CheckEnableRule(issues, &parent);
  CheckLink(issues, &parent);
  CheckXmlPath(issues, &parent, resources->map1);
  CheckOverflowAndRemember(issues, &parent);

  const std::wstring guid = Qry_Property(kPropFormItemGuid);
  if (guid.empty()) {
    AddPropertyIssue(issues, kError, kPropFormItemGuid, guid, L"Form Item's GUID is empty");
  } else if (!IsGuidString(guid)) {
    AddPropertyIssue(issues, kError, kPropFormItemGuid, guid, L"Form Item's GUID is invalid");
  }
}

// Checks that the rule exists and that its source items can be found. It splits Dep with the same
// SplitDep as the code that applies the rule, so both look for the same reference.
void formItem::CheckEnableRule(fw::XmlDocument& issues, kParentResources* resources) {
  const std::wstring name = Qry_Property(kPropEnableRule);
  if (name.empty()) return;
  fw::XmlDocument rule;
  if (!form_rules::CopyEditingRule(resources, name, rule)) {
    AddPropertyIssue(issues, kError, kPropEnableRule, name,
                     L"Enablement rule not found in formset");
    return;
  }
  form_rules::ForEachRuleset(rule, [&](fw::XmlDocument& ruleset) {
    ruleset.ResetChildPos();
    while (ruleset.FindChildElem(L"Rule")) {
      const std::wstring reference = form_rules::SplitDep(ruleset.GetChildAttrib(L"Dep")).reference;
      // A rule without a reference is not reported, and each missing source gets its own issue, so
      // one enablement rule can add several.
      if (!reference.empty() && FindLinkedItem(reference, resources) == nullptr) {
        AddPropertyIssue(issues, kError, kPropEnableRule, name,
                         L"Enablement rule source item is not found. Rule term is " + reference);
      }
    }
  });
}

// Checks that the source of the link exists and, if it does, that this item is fit to be linked.
// Print field names have no source item and end the check at once.
void formItem::CheckLink(fw::XmlDocument& issues, kParentResources* resources) {
  const std::wstring linkItem = Qry_Property(kPropLinkItem);
  if (linkItem.empty() || IsPrintField(linkItem)) return;
  const std::wstring intermediary = Qry_Property(kPropLinkIntermed);
  // With an intermediary, its presence alone is checked; the link item is not looked up. The issue
  // is filed under the link item property but shows the intermediary's name.
  if (!intermediary.empty()) {
    if (resources->drawing == nullptr || Qry_LinkIntermediary(*resources->drawing) == nullptr) {
      AddPropertyIssue(issues, kError, kPropLinkItem, intermediary,
                       L"Link intermediary item is not found");
    }
    return;
  }
  const std::wstring scene = Qry_Property(kPropLinkScene);
  // A scene is put in front with "!", so scene "Page2" and item "Amount" give "Page2!Amount";
  // without a scene the item name stands alone.
  const std::wstring reference = scene.empty() ? linkItem : scene + L"!" + linkItem;
  if (FindLinkedItem(reference, resources) != nullptr) {
    // At most one of these three problems is reported, in this order: items that depend on this
    // one, hidden in the editor, not printed.
    if (!Dependents().empty()) {
      std::wstring message =
          L"A linked item cannot be reliably used as a source item for a formula or enablement "
          L"rule.\r\nDependent form items:";
      for (const kDep& dep : Dependents()) {
        kDrawing* page = resources->workbook != nullptr
                             ? resources->workbook->FindSceneById(dep.pageId)
                             : nullptr;
        const kShape* item = page != nullptr ? page->FindFormEntryItemById(dep.itemId) : nullptr;
        // An entry whose page or item no longer exists is left out of the list, but the issue is
        // still reported, even if no name remains to be shown.
        if (item == nullptr) continue;
        message += L"\r\n\t" + item->Qry_Property(kPropSavedName) + L" in form " +
                   page->Qry_Property(kPropNameInFormset);
      }
      AddPropertyIssue(issues, kError, kPropLinkItem, reference, message);
    } else if ((Flags & kHideInFrmEditor) != 0) {
      AddPropertyIssue(issues, kError, kPropLinkItem, reference,
                       L"A linked item cannot be hidden in the form editor.");
    } else if ((Flags & kSuppressPrint) != 0) {
      AddPropertyIssue(issues, kError, kPropLinkItem, reference,
                       L"A linked item cannot be hidden in the print/pdf output.");
    }
    return;
  }
  // A reference with "[" may pick its item by row, which the plain lookup above does not find.
  // Qry_RowSelectedItemExists gets the last word before the link is reported as missing.
  if (reference.find(L'[') != std::wstring::npos &&
      Qry_RowSelectedItemExists(reference, resources)) {
    return;
  }
  AddPropertyIssue(issues, kError, kPropLinkItem, reference, L"Link source item is not found");
}

// Reports a path error already recorded for this item, then looks for forbidden characters. The
// map may be null, in which case just the item's own settings are checked.
void formItem::CheckXmlPath(fw::XmlDocument& issues, kParentResources* resources,
                            const std::map<std::wstring, std::wstring>* errors) {
  const std::wstring path = Qry_Property(kPropXmlPath);
  bool recorded = false;
  if (errors != nullptr && resources->drawing != nullptr) {
    // The key is the page caption, a colon and the item's qualified name, such as "Intake:Amount".
    // Whoever fills the map must build the same text, or the error is not found.
    const auto found =
        errors->find(resources->drawing->Qry_Caption() + L":" + Qry_Property(kPropName));
    recorded = found != errors->end();
    if (recorded) AddPropertyIssue(issues, kError, kPropXmlPath, path, found->second);
  }
  const bool inRow = !Qry_Property(kPropRowKey).empty();
  // In a row the saved part is examined, because the full path also contains the path of the row.
  // Brackets and "*" are refused there, while outside a row "List[2]/Amt" is accepted.
  const std::wstring searched = inRow ? Qry_Property(kPropSavedXmlPath) : path;
  // A recorded error suppresses this test, so that the same path is not reported twice.
  if (!recorded && HasAnyOf(searched, inRow ? L"()'\":\\[]*" : L"()'\":\\")) {
    AddPropertyIssue(issues, kError, kPropXmlPath, searched,
                     L"Invalid character(s) in XML path property");
  }
  // This is just a warning: the path has no use while its output is suppressed, but nothing is
  // broken.
  if ((itemFlags_ & kSuppressXmlVal) != 0 && !path.empty()) {
    AddFlagIssue(issues, kWarning, kItemFlagWord, kSuppressXmlVal,
                 L"Suppress XML Output flag is True but the XML Path property is not empty");
  }
}

// Checks that the overflow form holds a partner for this item and that the remember settings have
// the buttons they need.
void formItem::CheckOverflowAndRemember(fw::XmlDocument& issues, kParentResources* resources) {
  const std::wstring overflow = Qry_Property(kPropOverflowFrmNam);
  if (!overflow.empty()) {
    // The pointer is declared outside the inner block so that the form stays alive for the search
    // below. If the globals or the document are missing it stays null, and the form is reported as
    // not found.
    std::shared_ptr<kDrawing> form;
    if (kGlobals* globals = kGlobals::Current();
        globals != nullptr && resources->document != nullptr) {
      form = kFormsetForms::Of(*globals).Qry_FormsetForm(*resources->document, overflow);
    }
    const std::wstring name = Qry_Property(kPropName);
    if (!form) {
      AddPropertyIssue(issues, kError, kPropOverflowFrmNam, overflow,
                       L"Overflow form not found in formset");
    } else if (form->FindFormEntryItem(formItem::StaticClass(), kPropName, name) == nullptr) {
      AddPropertyIssue(issues, kError, kPropOverflowFrmNam, overflow,
                       L"Overflow item (" + name + L") not found in overflow form");
    }
  }

  kDrawing* page = resources->drawing;
  // A missing page counts as a page without the button, so the warning is given in that case too.
  if ((itemFlags_ & kRememberMe) != 0 &&
      (page == nullptr ||
       page->FindFormEntryItem(fiBtn::StaticClass(), kPropBtnAction, L"4") == nullptr)) {
    AddFlagIssue(issues, kWarning, kItemFlagWord, kRememberMe,
                 L"Remember Me flag is True but form has no Remember Me button");
  }
  const std::wstring group = Qry_Property(kPropRememberGroup);
  if (!group.empty()) {
    const kShape* button =
        page != nullptr ? page->FindFormEntryItem(fiBtn::StaticClass(), kPropRememberGroup, group)
                        : nullptr;
    // The button must carry the same group name and also have action "8"; a button of that group
    // with another action does not count.
    if (button == nullptr || button->Qry_Property(kPropBtnAction) != L"8") {
      AddPropertyIssue(issues, kWarning, kPropRememberGroup, group,
                       L"Form has no Remember List button with the specified Remember Group Name");
    }
  }
}
