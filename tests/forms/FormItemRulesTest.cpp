// Enablement rules, targets, the refresh of dependents, entry validation and the design checks
// of form items, on a workbook of form pages with the formset's rules from a fake table service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "formula/FormulaFixture.h"
#include "forms/EditTableStub.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "support/FormsetServicesStub.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "TestTreePaths.h"

namespace forms_form_item_rules_test {
namespace {

namespace fs = std::filesystem;

// Holds the expected report that the last test compares byte for byte.
const fs::path kFixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "forms";

// The formset's rules as one XML text, and the edit table "Vehicles".
class RuleServices : public test::EditTableStub {
 public:
  // Each row gives code, text and modifier. The combo test relies on TRK having the modifier
  // "heavy", and on "light" belonging to another code.
  RuleServices() {
    AddTable(L"Vehicles", {{L"TRK", L"Truck", L"heavy"}, {L"CAR", L"Car", L"light"}});
  }
};

// The formset's form "Overflow", with an item "Carried" on its "Form Entry" layer.
class OverflowForms : public test::FormsetServicesStub {
 public:
  // Returning null for other names lets the checks tell a missing form from a form that lacks the
  // item. Each call builds a new drawing, which lives as long as the returned pointer is held.
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& /*doc*/,
                                            const std::wstring& name) override {
    if (name != L"Overflow") return nullptr;
    auto form = std::make_shared<kDrawing>(
        L"Overflow", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    kLayer* layer = form->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    layer->AddShape(std::make_unique<formItem>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Carried"), 0);
    return form;
  }
};

// Records the page of each Recalc and the value its formula then gives.
class RecalcProbe : public formItem {
 public:
  using formItem::formItem;
  // Replaces the base recalculation without calling it, so the probe only records. The page name
  // comes from the resources passed in, which shows whether the caller switched to the dependent's
  // own page.
  void Recalc(kParentResources* resources) override {
    recalcs.push_back(resources->drawing->GetName() + L"=" + Qry_ValueText(resources, {}));
  }
  std::vector<std::wstring> recalcs;
};

// An item whose own check always fails.
class FailingCheck : public formItem {
 public:
  using formItem::formItem;
  // Returns 0 for a failed check, and a message that no other source in these tests produces, so
  // the result can be traced to this override.
  int Qry_ValidationIssue(kLayer& /*layer*/, std::wstring& message) override {
    message = L"own check";
    return 0;
  }
};

// Adds the rule service, a document and a first page to the formula fixture, which supplies the
// workbook and the helpers for pages and items. Tests set rules, build items on the page's entry
// layer and then call the item directly.
class FormRulesTest : public test::FormulaTest {
 protected:
  // The base set-up comes first because the page is added with its helper. The string provider
  // answers each id with its number, for example 12 gives "#12", so no string resources are
  // needed. The page has the name "Page1", but references to it use "First".
  void SetUp() override {
    test::FormulaTest::SetUp();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    globals_.SetEditTableServices(services_);
    page_ = AddPage(L"Page1", L"First");
  }
  // The provider is static state, so it is taken away here lest it reach tests that run later.
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // Returns the resources by value; callers keep them in a local variable, because the item
  // methods take a pointer.
  kParentResources Res(kDrawing& page) {
    kParentResources resources = Resources(page);
    resources.document = &doc_;
    return resources;
  }

  // Hands over a complete rule text with its root element, so tests pass only the rulesets and can
  // call this again between steps.
  void Rules(const std::wstring& body) { services_->SetRules(L"<Rules>" + body + L"</Rules>"); }

  void ApplyRule(formItem& item, kDrawing& page) {
    kParentResources resources = Res(page);
    item.ApplyEnableRule(&resources);
  }

  // Compares with 0 because Qry_Flag gives the flag as a value to be tested, not as a bool.
  static bool IsReadOnly(const formItem& item) {
    return item.Qry_Flag(formItem::kItemFlagWord, formItem::kReadOnly) != 0;
  }

  // The "ItemIssue" elements the item's design checks write, as "Indication|Value" texts.
  std::vector<std::wstring> Issues(formItem& item, kBroadcastResources::TextMap* errors = nullptr) {
    // The root is created and entered first, so that the issue elements written by the checks
    // become its children.
    fw::XmlDocument xml;
    xml.AddElem(L"Issues");
    xml.IntoElem();
    kBroadcastResources payload(Res(*page_));
    payload.outputXml = &xml;
    // Stays null unless a test passes errors, so most callers run the checks without messages from
    // an earlier output.
    payload.map1 = errors;
    payload.RefreshParentResources();
    item.ValidateProperties(&payload);
    std::vector<std::wstring> issues;
    // Reading starts over from the top: the first FindElem lands on the root, IntoElem steps
    // inside, and the loop then visits each "ItemIssue" in document order. Tests that compare
    // whole lists depend on that order.
    xml.ResetPos();
    xml.FindElem();
    xml.IntoElem();
    while (xml.FindElem(L"ItemIssue")) {
      issues.push_back(xml.GetAttrib(L"Indication") + L"|" + xml.GetAttrib(L"Value"));
    }
    return issues;
  }

  // Looks for an entry that starts with the indication and the separator. Including the "|"
  // demands the whole indication, so a text that merely begins the same way does not count.
  static bool Holds(const std::vector<std::wstring>& issues, const std::wstring& indication) {
    for (const std::wstring& issue : issues) {
      if (issue.rfind(indication + L"|", 0) == 0) return true;
    }
    return false;
  }

  kGlobals globals_;
  // The globals receive this same shared object in SetUp, so rules set through it later are the
  // ones the items look up.
  std::shared_ptr<RuleServices> services_ = std::make_shared<RuleServices>();
  CDravelinDoc doc_;
  // Not owned: the pointer refers to the page that AddPage put in the workbook.
  kDrawing* page_ = nullptr;
};

// Each row pairs a ruleset and a source text with the read-only state and text expected of the
// target. Action names match in any case, but values do not: "YES" fails against "yes". In the
// third row the first rule wants "no" and is passed over, so the second rule's EWP "false" decides
// and "old" stays.
TEST_F(FormRulesTest, ProtectAndUnprotectRulesSetReadOnlyAndEraseUnlessEwpIsFalse) {
  struct Case {
    const wchar_t* rules;
    const wchar_t* source;
    bool readOnly;
    const wchar_t* value;
  };
  const Case cases[] = {
      // protect: the first matching rule decides; EWP "false" in any case keeps the value.
      {LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Source" Value="yes" EWP="FALSE"/></Ruleset>)",
       L"yes", true, L"old"},
      {LR"(<Ruleset Name="R" Action="Protect"><Rule Dep="Source" Value="yes"/></Ruleset>)", L"yes",
       true, L""},
      {LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Source" Value="no" EWP="x"/>)"
       LR"(<Rule Dep="Source" Value="yes" EWP="false"/></Ruleset>)",
       L"yes", true, L"old"},
      {LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Source" Value="yes"/></Ruleset>)", L"YES",
       false, L"old"},
      // A source that does not resolve never matches.
      {LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Nobody" Value=""/></Ruleset>)", L"yes",
       false, L"old"},
      // unprotect: read-only unless a rule matches; no rule at all keeps the value.
      {LR"(<Ruleset Name="R" Action="unprotect"><Rule Dep="Source" Value="yes"/></Ruleset>)",
       L"yes", false, L"old"},
      {LR"(<Ruleset Name="R" Action="UNPROTECT"><Rule Dep="Source" Value="yes"/></Ruleset>)", L"no",
       true, L""},
      {LR"(<Ruleset Name="R" Action="unprotect"/>)", L"no", true, L"old"},
      // Without an Action on the rule, each child ruleset applies in turn.
      {LR"(<Ruleset Name="R"><Ruleset Action="protect"><Rule Dep="Source" Value="no"/></Ruleset>)"
       LR"(<Ruleset Action='setprop(Label)'><Rule Dep="Source" Value="yes" Prop="L"/></Ruleset>)"
       LR"(</Ruleset>)",
       L"yes", false, L"old"},
      // An unknown action does nothing.
      {LR"(<Ruleset Name="R" Action="hide"><Rule Dep="Source" Value="yes"/></Ruleset>)", L"yes",
       false, L"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.rules));
    Rules(c.rules);
    // New items in each round give the target its starting text and a cleared read-only flag,
    // whatever the row before did to them.
    formItem* source = AddItem(*page_, L"Source", c.source);
    formItem* target = AddItem(*page_, L"Target", L"old");
    target->SetProperty(formItem::kPropEnableRule, L"R");
    ApplyRule(*target, *page_);
    EXPECT_EQ(IsReadOnly(*target), c.readOnly);
    EXPECT_EQ(target->Qry_Text(), c.value);
    // Both go before the next round, so that "Source" names one item only when the rule looks it
    // up.
    Entry(*page_).RemoveShape(target->Qry_Id());
    Entry(*page_).RemoveShape(source->Qry_Id());
  }
}

// Dependents are recalculated because the value was erased, not because the flag changed. The
// three calls cover protection that keeps the value, protection that erases it, and a target that
// is already protected.
TEST_F(FormRulesTest, ProtectingWithErasureRecalculatesTheDependentsOnlyThen) {
  formItem* source = AddItem(*page_, L"Source", L"yes");
  formItem* target = AddItem(*page_, L"Target", L"old");
  auto probe = std::make_unique<RecalcProbe>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Probe");
  RecalcProbe* raw = probe.get();
  Entry(*page_).AddShape(std::move(probe), 0);
  target->SetProperty(formItem::kPropEnableRule, L"R");
  // A dependent is stored as page id and item id, not as a pointer, so the probe must already be
  // on the page to have an id that can be found.
  target->AddDependent(kDep{page_->Qry_Id(), raw->Qry_Id()});

  // EWP "false" keeps the text "old", so the target turns read-only while the probe records
  // nothing.
  Rules(
      LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Source" Value="yes" EWP="false"/></Ruleset>)");
  ApplyRule(*target, *page_);
  EXPECT_TRUE(raw->recalcs.empty());

  // The flag has to be cleared by hand: a target that is already read-only is left alone, and the
  // second rule would then have no effect.
  target->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, false);
  Rules(LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Source" Value="yes"/></Ruleset>)");
  ApplyRule(*target, *page_);
  // The probe has neither text nor formula, so its entry is the page name, "=" and nothing more.
  // The text is the probe's value, not the target's.
  EXPECT_EQ(raw->recalcs, std::vector<std::wstring>{L"Page1="});
  // Already read-only: nothing happens again.
  ApplyRule(*target, *page_);
  EXPECT_EQ(raw->recalcs.size(), 1u);
  // The rule finds the source by name on the page; the cast only marks the variable as used.
  static_cast<void>(source);
}

// In the first row the source is "b", so the rule for "a" is passed over and the label becomes
// "B". With source "z" no rule matches and the Default "D" is taken.
TEST_F(FormRulesTest, SetPropRulesTakeTheMatchingPropElseTheDefault) {
  struct Case {
    const wchar_t* ruleset;
    const wchar_t* source;
    // An empty optional means that the property must be gone from the map, which differs from
    // being present with an empty text.
    std::optional<std::wstring> label;
  };
  const Case cases[] = {
      {LR"(Action='setprop(Label)'><Rule Dep="Source" Value="a" Prop="A"/>)"
       LR"(<Rule Dep="Source" Value="b" Prop="B"/>)",
       L"b", L"B"},
      {LR"(Action='SetProp(label)' Default="D"><Rule Dep="Source" Value="a" Prop="A"/>)", L"z",
       L"D"},
      // Default absent and no match: the property goes.
      {LR"(Action='setprop(Label)'><Rule Dep="Source" Value="a" Prop="A"/>)", L"z", std::nullopt},
      // An unknown property name changes nothing.
      {LR"(Action='setprop(NoSuchProperty)' Default="D">)", L"z", L"before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.ruleset));
    // The row text begins inside the opening tag and brings its own ">", so only the name and the
    // closing tag are added here.
    Rules(std::wstring(L"<Ruleset Name=\"R\" ") + c.ruleset + L"</Ruleset>");
    formItem* source = AddItem(*page_, L"Source", c.source);
    formItem* target = AddItem(*page_, L"Target");
    // A label that is neither a Prop nor a Default shows whether the rule replaced it, removed it
    // or left it alone.
    target->SetProperty(formItem::kPropLabel, L"before");
    target->SetProperty(formItem::kPropEnableRule, L"R");
    ApplyRule(*target, *page_);
    if (c.label) {
      EXPECT_EQ(target->Qry_Property(formItem::kPropLabel), *c.label);
    } else {
      // Counts the map entry, because reading the property could not tell an absent one from an
      // empty one.
      EXPECT_EQ(target->GetProperties().count(formItem::kPropLabel), 0u);
    }
    Entry(*page_).RemoveShape(target->Qry_Id());
    Entry(*page_).RemoveShape(source->Qry_Id());
  }
}

// A combo box has a code, a text and, through its edit table, a modifier, and the rule chooses
// which one is compared. The bare name gives "Truck" here, so "TRK" matches only with ".code".
// With Mod, code TRK leads to "heavy": "light" fails although Value fits, and "heavy" matches
// although Value is "no".
TEST_F(FormRulesTest, ComboSourcesCompareByModifierCodeOrModColumn) {
  auto combo = std::make_unique<fiCombo>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Vehicle");
  combo->SetItemText(L"Truck");
  combo->SetProperty(formItem::kPropComboValueCode, L"TRK");
  combo->SetProperty(formItem::kPropComboValueText, L"Truck");
  // Names the table in which the Mod rows look up the code TRK.
  combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
  combo->SetProperty(fiCombo::kPropComboOutData, L"2");  // the value is the text
  Entry(*page_).AddShape(std::move(combo), 0);
  formItem* target = AddItem(*page_, L"Target", L"old");
  target->SetProperty(formItem::kPropEnableRule, L"R");
  const std::pair<const wchar_t*, bool> cases[] = {
      {LR"(Dep="Vehicle.code" Value="TRK")", true},
      {LR"(Dep="Vehicle" Value="TRK")", false},
      {LR"(Dep="Vehicle" Value="Truck")", true},
      {LR"(Dep="Vehicle.text" Value="Truck")", true},
      // Mod compares the edit table's modifier entry of the code instead of Value.
      {LR"(Dep="Vehicle" Value="Truck" Mod="light")", false},
      {LR"(Dep="Vehicle" Value="no" Mod="heavy")", true},
  };
  for (const auto& [rule, readOnly] : cases) {
    SCOPED_TRACE(fw::WideToUtf8(rule));
    // EWP "false" leaves the target's text alone, so one target can serve all rows.
    Rules(std::wstring(LR"(<Ruleset Name="R" Action="protect"><Rule EWP="false" )") + rule +
          L"/></Ruleset>");
    // Without this reset, a row that protects the target would leave the flag set and the next row
    // expecting false would fail.
    target->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, false);
    ApplyRule(*target, *page_);
    EXPECT_EQ(IsReadOnly(*target), readOnly);
  }
}

// The rule names BoxA, which is not checked, yet it has to match "BoxB-value": naming one box of a
// group asks for the value of the group's checked box.
TEST_F(FormRulesTest, CheckBoxSourcesOfAGroupGiveTheFirstCheckedBoxValue) {
  fw::RegisterRuntimeClass(fiCBox::StaticClass());
  for (const wchar_t* name : {L"BoxA", L"BoxB"}) {
    auto box = std::make_unique<fiCBox>(kRect(SPoint{0, 0}, 10, 10, 0.0), name);
    box->SetProperty(formItem::kPropGroup, L"G");
    // Values differ by box, so a match proves which of the two was read.
    box->SetProperty(fiCBox::kPropCboxSelValue, std::wstring(name) + L"-value");
    if (std::wstring(name) == L"BoxB")
      box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
    Entry(*page_).AddShape(std::move(box), 0);
  }
  formItem* target = AddItem(*page_, L"Target", L"old");
  target->SetProperty(formItem::kPropEnableRule, L"R");
  Rules(
      LR"(<Ruleset Name="R" Action="protect"><Rule Dep="BoxA" Value="BoxB-value" EWP="false"/></Ruleset>)");
  ApplyRule(*target, *page_);
  EXPECT_TRUE(IsReadOnly(*target));
}

// A target is written as flag(name) or prop(name), with the flag name in any case. Switching
// read-only on also empties the text, while switching it off, or leaving it off, keeps "v". The
// last three rows, with an empty name, a missing bracket and a bare name, must change nothing.
TEST_F(FormRulesTest, TargetsSetPropertiesAndFlagsByName) {
  struct Case {
    const wchar_t* target;
    const wchar_t* value;
    bool readOnlyBefore;
    bool readOnly;
    const wchar_t* text;
    const wchar_t* label;
  };
  const Case cases[] = {
      {L"flag(ReadOnly)", L"1", false, true, L"", L""},
      {L"FLAG(readonly)", L"0", false, false, L"v", L""},
      {L"flag(ReadOnly)", L"0", true, false, L"v", L""},
      {L"prop(Label)", L"New", false, false, L"v", L"New"},
      {L"prop()", L"New", false, false, L"v", L""},
      {L"prop(Label", L"New", false, false, L"v", L""},
      {L"Label", L"New", false, false, L"v", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.target));
    formItem* item = AddItem(*page_, L"Item", L"v");
    // The starting state matters: "0" on a read-only item must clear the flag, and on an editable
    // item must leave it as it is.
    item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, c.readOnlyBefore);
    kParentResources resources = Res(*page_);
    // The value comes before the target, and both are strings, so swapped arguments would compile.
    item->ApplyTargetValue(&resources, c.value, c.target);
    EXPECT_EQ(IsReadOnly(*item), c.readOnly);
    EXPECT_EQ(item->Qry_Text(), c.text);
    EXPECT_EQ(item->Qry_Property(formItem::kPropLabel), c.label);
    Entry(*page_).RemoveShape(item->Qry_Id());
  }
}

// Follows one change across pages: the source on the first page has a formula dependent and a rule
// dependent on the second. Both must be registered before the refresh, because the refresh goes by
// the source's list of dependents.
TEST_F(FormRulesTest, ACommittedValueRecalculatesFormulaAndRuleDependentsOnAnotherPage) {
  kDrawing* second = AddPage(L"Page2", L"Second");
  formItem* source = AddItem(*page_, L"Source", L"no");
  auto probe = std::make_unique<RecalcProbe>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Probe");
  RecalcProbe* formulaItem = probe.get();
  Entry(*second).AddShape(std::move(probe), 0);
  formItem* guarded = AddItem(*second, L"Guarded", L"kept");
  // The rule for this item sits in a nested ruleset and names its source with the page, so
  // registration has to look inside nested rulesets and across pages.
  guarded->SetProperty(formItem::kPropEnableRule, L"R");
  Rules(
      LR"(<Ruleset Name="R"><Ruleset Action="protect">)"
      LR"(<Rule Dep="First!Source" Value="yes" EWP="false"/></Ruleset></Ruleset>)");

  // Formula preparation needs the resources of the page that holds the formula, not of the page
  // that holds the source.
  kParentResources onSecond = Res(*second);
  std::wstring error;
  formulaItem->SetProperty(formItem::kPropFormula, L"=First!Source");
  ASSERT_TRUE(formulaItem->PrepareFormula(&onSecond, error)) << fw::WideToUtf8(error);
  // Enters the formula item in the source's list; the call after it does the same for the item
  // with the enablement rule. Together they make the two dependents expected below.
  formulaItem->NotifyFormula(&onSecond);
  second->Form_RegisterRuleDeps(&doc_, workbook_);
  // Stops the test here if a registration is missing, since the later expectations would then fail
  // for a less obvious reason.
  ASSERT_EQ(source->Dependents().size(), 2u);

  source->SetItemText(L"yes");
  kParentResources onFirst = Res(*page_);
  // Called with the first page's resources, yet the probe must report "Page2": the refresh has to
  // switch to each dependent's page. The value "yes" is the new source text seen through the
  // formula.
  source->RefreshDependents(&onFirst);
  EXPECT_EQ(formulaItem->recalcs, std::vector<std::wstring>{L"Page2=yes"});
  EXPECT_TRUE(IsReadOnly(*guarded));
  // EWP is "false" in this rule, so the item is protected but keeps its text.
  EXPECT_EQ(guarded->Qry_Text(), L"kept");

  // Entries whose item is gone are skipped.
  Entry(*second).RemoveShape(guarded->Qry_Id());
  // The source still lists the removed item. The refresh must pass over that entry and still reach
  // the probe, whose count goes from 1 to 2.
  source->RefreshDependents(&onFirst);
  EXPECT_EQ(formulaItem->recalcs.size(), 2u);
}

// Source A appears in two rules, once plainly and once as "A.code", but both refer to the same
// item, so the target is listed there only once. B shows that a second source is registered as
// well, and "Missing" that a name without an item is passed over.
TEST_F(FormRulesTest, RuleRegistrationListsEachSourceOnce) {
  formItem* a = AddItem(*page_, L"A", L"1");
  formItem* b = AddItem(*page_, L"B", L"1");
  formItem* target = AddItem(*page_, L"Target");
  target->SetProperty(formItem::kPropEnableRule, L"R");
  Rules(
      LR"(<Ruleset Name="R" Action="protect"><Rule Dep="A" Value="1"/><Rule Dep="A.code"/>)"
      LR"(<Rule Dep="B" Value="2"/><Rule Dep="Missing"/></Ruleset>)");
  page_->Form_RegisterRuleDeps(&doc_, workbook_);
  const std::vector<kDep> expected{kDep{page_->Qry_Id(), target->Qry_Id()}};
  EXPECT_EQ(a->Dependents(), expected);
  EXPECT_EQ(b->Dependents(), expected);
  // Registration goes from source to target only; the item that has the rule gets no entry of its
  // own.
  EXPECT_TRUE(target->Dependents().empty());
}

// With a handler name set but no script support, Validate still has to return the item's own
// result, here 0 with "own check". Two calls may log only one warning.
TEST_F(FormRulesTest, AValidateHandlerWithoutScriptSupportFallsBackToTheItemsOwnCheck) {
  auto item = std::make_unique<FailingCheck>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Checked");
  FailingCheck* checked = item.get();
  Entry(*page_).AddShape(std::move(item), 0);
  checked->GetScriptHandlers()[3] = L"OnValidate";
  // Started before the first Validate, so that the single warning falls within the capture.
  const test::LogCapture log;
  kParentResources resources = Res(*page_);
  // A leftover text shows that Validate overwrites the message; the same trick is used below for
  // the valid case.
  std::wstring message = L"stale";
  EXPECT_EQ(checked->Validate(&resources, message), 0);
  EXPECT_EQ(message, L"own check");
  EXPECT_EQ(checked->Validate(&resources, message), 0);
  EXPECT_EQ(log.Count(Log::kWrn, "formItem::Validate", "Checked"), 1);

  // No "Form Entry" layer: valid.
  kDrawing* bare = AddPage(L"Bare");
  bare->DeleteLayer(L"Form Entry");
  // Starts from the first page's resources and changes only the drawing, so the missing layer is
  // the difference that counts.
  kParentResources onBare = Res(*page_);
  onBare.drawing = bare;
  message = L"stale";
  // The result is 1 although the item's own check would fail, and the message is emptied, so
  // without an entry layer that check does not decide.
  EXPECT_EQ(checked->Validate(&onBare, message), 1);
  EXPECT_TRUE(message.empty());
}

// Each name is checked twice, first on a plain item and then with a row key. "Row[1]" passes the
// first time and fails the second, because brackets are refused only on row items; the other names
// give the same answer both times.
TEST_F(FormRulesTest, NameCharactersAreCheckedOnTheSavedName) {
  const std::pair<const wchar_t*, bool> plain[] = {
      {L"Good_Name", false}, {L"Bad:Name", true}, {L"Bad(Name", true},  {L"Bad'Name", true},
      {L"Bad\\Name", true},  {L"Bad/Name", true}, {L"Bad\"Name", true}, {L"Bad*Name", true},
      {L"Bad#Name", true},   {L"Row[1]", false},
  };
  for (const auto& [name, issue] : plain) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    formItem* item = AddItem(*page_, L"Item");
    // The item itself is called "Item" throughout, so a reported character can only come from the
    // saved name.
    item->SetProperty(formItem::kPropSavedName, name);
    // No GUID is set on these items, so the test looks for this one indication instead of
    // comparing the whole list.
    EXPECT_EQ(Holds(Issues(*item), L"Invalid character(s) in name property"), issue);
    item->SetProperty(formItem::kPropRowKey, L"1");
    // Repeats the row rule in the test: an issue already expected stays, and an opening bracket
    // adds one.
    const bool rowIssue = issue || std::wstring(name).find(L'[') != std::wstring::npos;
    EXPECT_EQ(Holds(Issues(*item), L"Invalid character(s) in name property"), rowIssue);
    Entry(*page_).RemoveShape(item->Qry_Id());
  }
}

// Each row sets one property and expects either no issue or exactly one. "PrintPageNumber" is
// accepted as a link source although no item has that name, and a formula may start with "prop("
// instead of "=". Of the two sources in rule R, "Other" exists and "Ghost.code" does not; the
// message gives the name without its suffix.
TEST_F(FormRulesTest, DesignChecksOfLinksFormulasRulesAndGuids) {
  struct Case {
    const wchar_t* name;
    std::uint16_t id;
    const wchar_t* value;
    const wchar_t* indication;  // null: no issue of the property
  };
  // Stays on the page for all rows, as the source that the link and the rule can find.
  AddItem(*page_, L"Other", L"x");
  Rules(
      LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Other"/><Rule Dep="Ghost.code"/></Ruleset>)");
  const Case cases[] = {
      {L"PrintPageNumber", formItem::kPropLinkItem, L"PrintPageNumber", nullptr},
      {L"link", formItem::kPropLinkItem, L"Ghost", L"Link source item is not found"},
      {L"link", formItem::kPropLinkItem, L"Other", nullptr},
      {L"formula", formItem::kPropFormula, L"Other", L"A formula must start with"},
      {L"formula", formItem::kPropFormula, L"prop(Label)=1", nullptr},
      {L"rule", formItem::kPropEnableRule, L"Nope", L"Enablement rule not found in formset"},
      {L"rule", formItem::kPropEnableRule, L"R",
       L"Enablement rule source item is not found. Rule term is Ghost"},
      {L"guid", formItem::kPropFormItemGuid, L"not-a-guid", L"Form Item's GUID is invalid"},
      {L"guid", formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.value));
    formItem* item = AddItem(*page_, L"Item");
    // A valid GUID keeps the GUID check quiet in the other rows; the guid rows overwrite it in the
    // next statement.
    item->SetProperty(formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E");
    item->SetProperty(c.id, c.value);
    const std::vector<std::wstring> issues = Issues(*item);
    if (c.indication == nullptr) {
      EXPECT_TRUE(issues.empty()) << fw::WideToUtf8(issues.empty() ? L"" : issues.front());
    } else {
      // Exactly one issue is required, which also makes the call to front() on the next line
      // valid.
      ASSERT_EQ(issues.size(), 1u);
      // Compares only the beginning, because the entry goes on with the separator and the
      // property's value.
      EXPECT_EQ(issues.front().rfind(c.indication, 0), 0u) << fw::WideToUtf8(issues.front());
    }
    Entry(*page_).RemoveShape(item->Qry_Id());
  }
}

// The overflow check looks up the item's own name in the overflow form, so the name column
// matters: "Carried" is there and "Dropped" is not. "Elsewhere" has no form at all and gets a
// different message.
TEST_F(FormRulesTest, OverflowRememberAndIntermediaryChecks) {
  globals_.SetFormsetServices(std::make_shared<OverflowForms>());
  fw::RegisterRuntimeClass(fiBtn::StaticClass());
  // Row 0 is the only row on the page. "Rows[3]:Cell" is accepted through it, while "Rows[x]:Cell"
  // has no row number and is reported as not found.
  AddItem(*page_, L"Rows[0]:Cell");
  struct Case {
    const wchar_t* name;
    std::uint16_t id;
    const wchar_t* value;
    std::vector<std::wstring> issues;
  };
  const Case cases[] = {
      {L"Carried", formItem::kPropOverflowFrmNam, L"Overflow", {}},
      {L"Dropped",
       formItem::kPropOverflowFrmNam,
       L"Overflow",
       {L"Overflow item (Dropped) not found in overflow form|Overflow"}},
      {L"Item",
       formItem::kPropOverflowFrmNam,
       L"Elsewhere",
       {L"Overflow form not found in formset|Elsewhere"}},
      {L"Item",
       formItem::kPropLinkIntermed,
       L"Viewport",
       {L"Link intermediary item is not found|Viewport"}},
      // A row-selected link resolves through its first row.
      {L"Item", formItem::kPropLinkItem, L"Rows[3]:Cell", {}},
      {L"Item",
       formItem::kPropLinkItem,
       L"Rows[x]:Cell",
       {L"Link source item is not found|Rows[x]:Cell"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name) + " " + fw::WideToUtf8(c.value));
    formItem* item = AddItem(*page_, c.name);
    item->SetProperty(formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E");
    // The intermediary is checked together with a link. "Far" is not an item on this page, but the
    // expected list holds only the issue of the intermediary.
    if (c.id == formItem::kPropLinkIntermed) item->SetProperty(formItem::kPropLinkItem, L"Far");
    item->SetProperty(c.id, c.value);
    // Whole lists are compared, so an additional issue fails the row as well.
    EXPECT_EQ(Issues(*item), c.issues);
    Entry(*page_).RemoveShape(item->Qry_Id());
  }

  // Remember-Me wants a button of action 4; a remember group the first button of that group
  // with action 8.
  formItem* remembered = AddItem(*page_, L"Remembered");
  remembered->SetProperty(formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E");
  // Flag and group are both set, so the item needs both buttons added below; no issue may remain
  // once they are there.
  remembered->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
  remembered->SetProperty(formItem::kPropRememberGroup, L"G");
  for (const wchar_t* action : {L"4", L"8"}) {
    auto button = std::make_unique<fiBtn>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Button");
    button->SetProperty(1301, action);
    // Only the button with action 8 gets the group; the one with action 4 must satisfy the flag
    // without it.
    if (std::wstring(action) == L"8") button->SetProperty(formItem::kPropRememberGroup, L"G");
    Entry(*page_).AddShape(std::move(button), 0);
  }
  EXPECT_TRUE(Issues(*remembered).empty());
}

// The path "/Case/A:B" is refused for its colon. A message in the map replaces that general text
// only if its key fits this page and item: "Other:Item" is ignored, "First:Item" is used. The
// suppress flag adds its own issue after it in both cases.
TEST_F(FormRulesTest, XmlPathChecksPreferTheLastOutputsMessage) {
  formItem* item = AddItem(*page_, L"Item");
  item->SetProperty(formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E");
  item->SetProperty(formItem::kPropXmlPath, L"/Case/A:B");
  item->SetFlag(formItem::kItemFlagWord, formItem::kSuppressXmlVal, true);
  kBroadcastResources::TextMap errors{{L"Other:Item", L"elsewhere"}};
  EXPECT_EQ(Issues(*item, &errors),
            (std::vector<std::wstring>{
                L"Invalid character(s) in XML path property|/Case/A:B",
                L"Suppress XML Output flag is True but the XML Path property is not empty|True"}));
  // The key is the page caption (here its name in the formset) and the Name.
  errors[L"First:Item"] = L"duplicate path";
  EXPECT_EQ(Issues(*item, &errors),
            (std::vector<std::wstring>{
                L"duplicate path|/Case/A:B",
                L"Suppress XML Output flag is True but the XML Path property is not empty|True"}));
  // A row item's saved path is searched, for brackets and the asterisk too.
  item->SetFlag(formItem::kItemFlagWord, formItem::kSuppressXmlVal, false);
  item->SetProperty(formItem::kPropXmlPath, L"/Case/Row[2]/A");
  // Brackets are accepted while the item has no row key, so the same path without the suppress
  // flag gives an empty list.
  EXPECT_TRUE(Issues(*item).empty());
  item->SetProperty(formItem::kPropRowKey, L"2");
  // With a row key the saved path is checked, and the issue also shows that path instead of
  // "/Case/Row[2]/A".
  item->SetProperty(formItem::kPropSavedXmlPath, L"/Case/Row[*]/A");
  EXPECT_EQ(Issues(*item),
            std::vector<std::wstring>{L"Invalid character(s) in XML path property|/Case/Row[*]/A"});
}

// Runs the checks through the page's broadcast rather than on one item, and compares the complete
// report. One item collects many problems at once, so a change in the order or wording of the
// issues shows up here.
TEST_F(FormRulesTest, ValidatePropertiesBroadcastWritesTheIssueReport) {
  Rules(LR"(<Ruleset Name="R" Action="protect"><Rule Dep="Ghost"/></Ruleset>)");
  fw::RegisterRuntimeClass(fiBtn::StaticClass());
  formItem* source = AddItem(*page_, L"Source", L"x");
  source->SetProperty(formItem::kPropSavedName, L"Source");
  source->SetProperty(formItem::kPropFormItemGuid, L"0F8FAD5B-D9CB-469F-A165-70867728950E");
  formItem* linked = AddItem(*page_, L"Linked");
  // The colon makes the saved name invalid, while the item's own name "Linked" stays valid.
  linked->SetProperty(formItem::kPropSavedName, L"Linked:1");
  linked->SetProperty(formItem::kPropLinkItem, L"Source");
  linked->SetProperty(formItem::kPropEnableRule, L"R");
  linked->SetProperty(formItem::kPropXmlPath, L"/Case/Bad:Path");
  linked->SetProperty(formItem::kPropRememberGroup, L"Group1");
  linked->SetFlag(formItem::kItemFlagWord, formItem::kSuppressXmlVal, true);
  linked->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
  // This flag lies in word 1, not in the item flag word used by the two lines before it.
  linked->SetFlag(1, formItem::kHideInFrmEditor, true);
  linked->AddDependent(kDep{page_->Qry_Id(), source->Qry_Id()});
  // No item was added with the id 999, so next to the valid entry there is one that may lead
  // nowhere.
  linked->AddDependent(kDep{page_->Qry_Id(), 999});
  auto button = std::make_unique<fiBtn>(kRect(SPoint{0, 0}, 10, 10, 0.0), L"Remember");
  button->SetProperty(formItem::kPropSavedName, L"Remember");
  // The action is neither 4 nor 8, so this button does not count as the one that the remember flag
  // or the group asks for, although its group matches.
  button->SetProperty(1301, L"7");
  button->SetProperty(formItem::kPropRememberGroup, L"Group1");
  button->SetProperty(formItem::kPropFormItemGuid, L"1F8FAD5B-D9CB-469F-A165-70867728950E");
  button->SetProperty(formItem::kPropOverflowFrmNam, L"Overflow");
  Entry(*page_).AddShape(std::move(button), 0);

  fw::XmlDocument report;
  report.AddElem(L"PropertyIssues");
  // The position must be inside the root before the broadcast, so that the items write their
  // issues below it.
  report.IntoElem();
  kBroadcastResources payload(Res(*page_));
  // The items write into this document through the payload, so it has to be set before the
  // broadcast goes out.
  payload.outputXml = &report;
  payload.RefreshParentResources();
  page_->Ntfy_broadcast(L"FORM_VALIDATE_PROPERTIES", {}, &payload);

  const test::TempTree tree;
  // The saved copy is only for the XML syntax check; the comparison at the end uses the document
  // in memory.
  ASSERT_TRUE(report.Save(tree.Path("issues.xml")));
  EXPECT_TRUE(test::XmlLintAccepts(tree.Root().string() + "/issues.xml"));
  // Binary mode keeps the line ends as they are in the file, which a comparison of bytes needs.
  std::ifstream golden(kFixtures / "validate-properties.xml", std::ios::binary);
  // Without this stop a missing fixture would read as an empty text and look like a wrong report.
  ASSERT_TRUE(golden.good());
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string expected((std::istreambuf_iterator<char>(golden)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(report.GetDocBytes(), expected);
}

}  // namespace
}  // namespace forms_form_item_rules_test
