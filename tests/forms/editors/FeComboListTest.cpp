// The choices a combo's editor offers: its code list as the globals give it, and for a combo
// unique across rows that list less the codes the other rows hold, over banded rows and over
// form rows of a pattern, keeping its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/EditTableStub.h"
#include "forms/FeItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCombo.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "settings/EditTable.h"
#include "settings/Globals.h"

namespace forms_editors_fe_combo_list_test {
namespace {

class PageHost : public feHost {
 public:
  // An editor reaches its page only through its host. The pointer is borrowed and stays null until
  // ComboPage sets it at the end of its constructor.
  kDrawing* Qry_FormDrawing() const override { return drawing; }
  kDrawing* drawing = nullptr;
};

// A page of combos over the list "Units", one per band of 100 units, each holding a code.
class ComboPage {
 public:
  ComboPage(const std::vector<std::pair<std::wstring, std::wstring>>& combos, bool banded) {
    RegisterModelClasses();
    InstallFormItems();
    tables_->AddTable(
        L"Units", {{L"A1", L"Alpha"}, {L"B2", L"Bravo"}, {L"C3", L"Charlie"}, {L"D4", L"Delta"}});
    globals_.SetEditTableServices(tables_);
    // Without bands neither this layer nor property 1017 exists, so the rows of such a page can be
    // told only by the names of the combos.
    kLayer* rows = banded ? page_.AddLayer(L"Form Rows") : nullptr;
    entry_ = page_.AddLayer(L"Form Entry");
    std::int32_t top = 0;
    for (const auto& [name, code] : combos) {
      if (rows != nullptr) {
        // The bands run downwards without gaps: the first covers y from 0 to -100, the second from
        // -100 to -200. Each combo is 60 high around the centre of its band, from -20 to -80 in
        // the first, so it lies wholly inside one band.
        auto anchor = std::make_unique<kCfWrap>(kRect(SPoint{500, top - 50}, 1000, 100, 0.0));
        anchor->SetProperty(kShape::kPropName, L"DYNROWCONTENT");
        rows->AddShape(std::move(anchor), 0);
      }
      auto combo = std::make_unique<fiCombo>(kRect(SPoint{300, top - 50}, 200, 60, 0.0), name);
      combo->SetProperty(formItem::kPropEditTable, L"Units");
      combo->SetPropertyInt(fiCombo::kPropComboOutData, 1);
      combo->SetProperty(formItem::kPropComboValueCode, code);
      // The text is a mere filler, since the checks compare codes only. A combo without a code
      // gets no text either, so that its row really counts as empty.
      combo->SetProperty(formItem::kPropComboValueText, code.empty() ? L"" : L"x");
      combo->SetFlag(formItem::kItemFlagWord, formItem::kDynamicUnique, true);
      entry_->AddShape(std::move(combo), 0);
      top -= 100;
    }
    if (banded) page_.SetPropertyInt(1017, static_cast<std::int32_t>(combos.size()));
    host_.drawing = &page_;
  }

  // The list the editor of the named combo offers.
  std::vector<std::wstring> Offered(const std::wstring& name, bool unique = true) {
    fiCombo* item = Item(name);
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return {};
    // The flag is written to the item itself and stays there after the call, so every call sets it
    // anew from its argument.
    item->SetFlag(formItem::kItemFlagWord, formItem::kDynamicUnique, unique);
    // The path is the id of the entry layer followed by the item's id; with the host's drawing it
    // leads the editor back to the combo.
    feCombo editor(item->Qry_BoundRect(), name, static_cast<std::uint32_t>(entry_->Qry_Id()),
                   static_cast<std::uint32_t>(item->Qry_Id()));
    editor.Attach(&host_, 0);
    editor.listName = item->Qry_Property(formItem::kPropEditTable);
    editor.valueCode = item->Qry_Property(formItem::kPropComboValueCode);
    kEditTable table;
    // The table starts with an old entry. BuildList has to replace it: if it only appended,
    // "stale" would turn up in the returned codes, also in the cases that expect an empty list.
    table.codes = {L"stale"};
    table.items = {L"stale"};
    table.groups = {L""};
    editor.BuildList(table, nullptr);
    // Codes, items and groups are parallel arrays in which one index means one choice, so their
    // lengths must agree even when the list is empty.
    EXPECT_EQ(table.items.size(), table.codes.size());
    EXPECT_EQ(table.groups.size(), table.codes.size());
    return table.codes;
  }

  fiCombo* Item(const std::wstring& name) {
    for (const auto& shape : entry_->Manager().Members()) {
      auto* combo = dynamic_cast<fiCombo*>(shape.get());
      if (combo != nullptr && combo->Qry_Property(formItem::kPropName) == name) return combo;
    }
    return nullptr;
  }

  kDrawing& Page() { return page_; }
  test::EditTableStub& Tables() { return *tables_; }

 private:
  kGlobals globals_;
  std::shared_ptr<test::EditTableStub> tables_ = std::make_shared<test::EditTableStub>();
  // The scale must stay declared before the page: members are initialised in the order of
  // declaration, and the page's initialiser uses the scale.
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kDrawing page_{L"Crew Page", scale_};
  kLayer* entry_ = nullptr;
  PageHost host_;
};

using Codes = std::vector<std::wstring>;

TEST(FeComboList, UniqueAcrossRowsOffersNoOtherRowsCodeButItsOwn) {
  // The offered codes keep the order of the table. In the first case A1 and C3 are held by other
  // rows and drop out, B2 stays as the row's own, and D4 is free. In the pattern case only Unit[1]
  // counts against Unit[2], so D4 is offered although Other[1] holds it. A code held by two rows
  // at once stays in the list of the row asking, because it is also its own.
  struct Case {
    const char* what;
    bool banded;
    std::vector<std::pair<std::wstring, std::wstring>> combos;
    std::wstring asked;
    bool unique;
    Codes offered;
  } const cases[] = {
      {"banded rows, the middle row",
       true,
       {{L"Crew[0]", L"A1"}, {L"Crew[1]", L"B2"}, {L"Crew[2]", L"C3"}},
       L"Crew[1]",
       true,
       {L"B2", L"D4"}},
      {"banded rows, an empty row offers what no row holds",
       true,
       {{L"Crew[0]", L"A1"}, {L"Crew[1]", L""}, {L"Crew[2]", L"D4"}},
       L"Crew[1]",
       true,
       {L"B2", L"C3"}},
      {"banded rows, not unique",
       true,
       {{L"Crew[0]", L"A1"}, {L"Crew[1]", L"B2"}},
       L"Crew[1]",
       false,
       {L"A1", L"B2", L"C3", L"D4"}},
      {"form rows of a pattern",
       false,
       {{L"Unit[1]", L"A1"}, {L"Unit[2]", L"C3"}, {L"Other[1]", L"D4"}},
       L"Unit[2]",
       true,
       {L"B2", L"C3", L"D4"}},
      {"two rows holding the same code keep it",
       false,
       {{L"Unit[1]", L"B2"}, {L"Unit[2]", L"B2"}},
       L"Unit[1]",
       true,
       {L"A1", L"B2", L"C3", L"D4"}},
      {"a name without brackets is its own row set",
       false,
       {{L"Lead", L"A1"}, {L"Unit[1]", L"C3"}},
       L"Lead",
       true,
       {L"A1", L"B2", L"C3", L"D4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds a page of its own, so neither the codes nor the flag changed by Offered
    // carry over to the next one.
    ComboPage page(c.combos, c.banded);
    EXPECT_EQ(page.Offered(c.asked, c.unique), c.offered);
  }
}

TEST(FeComboList, ABandMemberIsMatchedByItsOwnNameAndNoListGivesNothing) {
  ComboPage page({{L"Crew[0]", L"A1"}, {L"Crew[1]", L"B2"}}, true);
  // Renumbered rows carry the member flag: the name itself names the row set.
  page.Item(L"Crew[1]")->SetFlag(kShape::kFlagWordMain, kFormRowHelper::kFlagRowMember, true);
  // Only A1, held by Crew[0], drops out, just as it would without the member flag. The extra
  // parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(page.Offered(L"Crew[1]"), (Codes{L"B2", L"C3", L"D4"}));

  // An unknown list name and an empty one both end in an empty table; the old entry that Offered
  // puts in must go in either case.
  page.Item(L"Crew[0]")->SetProperty(formItem::kPropEditTable, L"Missing");
  EXPECT_EQ(page.Offered(L"Crew[0]"), Codes{});
  page.Item(L"Crew[0]")->SetProperty(formItem::kPropEditTable, L"");
  EXPECT_EQ(page.Offered(L"Crew[0]"), Codes{});

  // Without a window the editor offers nothing.
  feCombo unattached(LRect{}, L"Crew[0]", 1, 2);
  unattached.listName = L"Units";
  kEditTable table;
  unattached.BuildList(table, nullptr);
  EXPECT_TRUE(table.codes.empty());
}

}  // namespace
}  // namespace forms_editors_fe_combo_list_test
