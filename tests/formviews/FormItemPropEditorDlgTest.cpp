// Tests of the form item properties editor: the columns from the settings and the check-list
// (flag and property labels, the minimum width, "Value is Required" never offered), the cell
// keys written back only when every part is a whole number, and the dialog's road: the grid of
// the fixture form, Cancel asking only after an edit, OK renaming an item and clearing a flag.
#include "formviews/FormItemPropEditorDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

#include "FormDialogFixture.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "formviews/WndFormEntry.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "settings/PropertyTables.h"
#include "settings/SettingKeysDrawing.h"

namespace formviews_form_item_prop_editor_dlg_test {
namespace {

using Dlg = CFormItemPropEditorDlg;

constexpr std::int32_t kNameRight = 21600 + 9360 + 54000;

// The display label of a shape flag and of a shape property.
std::wstring FlagLabel(const wchar_t* name) { return FlagDisplayText(*FindFlagRowByName(name)); }
std::wstring PropertyLabel(std::uint16_t id) { return PropertyDisplayText(*FindPropertyRow(id)); }

class FormItemPropEditorDlgTest : public test::FormDialogFixture {
 protected:
  // Ticks the labels in the check-list once it shows, then OK.
  static void Choose(std::vector<std::wstring> labels) {
    WhenShown(QStringLiteral("Make Selections"), [labels](QDialog& checklist) {
      auto* list = checklist.findChild<QListWidget*>();
      ASSERT_NE(list, nullptr);
      for (int row = 0; row < list->count(); ++row) {
        for (const std::wstring& label : labels) {
          if (list->item(row)->text().toStdWString() == label)
            list->item(row)->setCheckState(Qt::Checked);
        }
      }
      Click(checklist, "OK");
    });
  }
  // The grid's cell of the name, or null.
  static formItem* Cell(Dlg& dialog, const std::wstring& name) {
    kDrawing* grid = dialog.FormWindow().Qry_FormDrawing();
    kLayer* layer = grid != nullptr ? grid->FindLayerByName(L"Form Entry") : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& shape : layer->Manager().Members()) {
      auto* item = dynamic_cast<formItem*>(shape.get());
      if (item != nullptr && item->Qry_Property(formItem::kPropName) == name) return item;
    }
    return nullptr;
  }
};

TEST_F(FormItemPropEditorDlgTest, ColumnsFollowTheChosenLabelsAndTheirWidths) {
  const std::wstring flag = FlagLabel(L"TextFitToRect");
  const std::wstring property = PropertyLabel(formItem::kPropLabel);
  struct Case {
    const char* name;
    std::vector<Dlg::GridSetting> settings;
    std::vector<std::wstring> chosen;
    std::int32_t key;  // of the fourth column; 1 for "none"
    std::int32_t width;
  };
  const std::vector<Case> cases = {
      {"flag of width 1", {{flag, L"1"}}, {flag}, 0, 14400},
      {"width below the minimum", {{flag, L"0.2"}}, {flag}, 0, 7200},
      {"property", {{property, L" 1.5"}}, {property}, formItem::kPropLabel, 21600},
      {"rounded to the nearest",
       {{property, L"0.5000694444"}},
       {property},
       formItem::kPropLabel,
       7201},
      {"label of neither", {{L"No such label", L"1"}}, {L"No such label"}, 1, 0},
      {"nothing chosen", {{flag, L"1"}}, {}, 1, 0},
      {"chosen label is matched exactly", {{flag, L"1"}}, {L"x" + flag}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Dlg::Columns columns = Dlg::BuildColumns(c.chosen, c.settings);
    ASSERT_GE(columns.keys.size(), 3u);
    EXPECT_EQ(std::vector<std::int32_t>(columns.keys.begin(), columns.keys.begin() + 3),
              (std::vector<std::int32_t>{Dlg::kTypeColumn, Dlg::kIdColumn, 17}));
    if (c.key == 1) {
      EXPECT_EQ(columns.keys.size(), 3u);
      continue;
    }
    ASSERT_EQ(columns.keys.size(), 4u);
    EXPECT_EQ(columns.keys[3], c.key);
    EXPECT_EQ(columns.rects[3], (LRect{kNameRight, Dlg::kRowHeight, kNameRight + c.width, 0}));
    if (c.key <= 0) {
      ASSERT_EQ(columns.flags.size(), 1u);
      EXPECT_EQ(columns.flags[0], (std::uint64_t{5} << 32) | 0x1);
    }
  }
}

TEST_F(FormItemPropEditorDlgTest, ValueIsRequiredIsNeverOffered) {
  const std::vector<Dlg::GridSetting> settings = {{L"Value is Required", L"1"},
                                                  {L"Label", L"1"},
                                                  {L"VALUE IS REQUIRED", L"2"},
                                                  {L"value is required ", L"1"}};
  EXPECT_EQ(Dlg::OfferedLabels(settings),
            (std::vector<std::wstring>{L"Label", L"value is required "}));
}

TEST_F(FormItemPropEditorDlgTest, CellKeysChangeTheItemOnlyWhenEveryPartIsANumber) {
  formItem* item = fixture.Item(L"Name");
  const std::wstring id = std::to_wstring(item->Qry_Id());
  item->SetFlag(5, 0x1 | 0x4, true);
  struct Case {
    const char* name;
    std::wstring key;
    std::wstring value;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"property", L"P:" + id + L";18", L"New label", true},
      {"lower-case prefix", L"p:" + id + L";18", L"New label", true},
      {"flag off", L"F:" + id + L";5;1", L"False", true},
      {"property id not a number", L"P:" + id + L";abc", L"zero", false},
      {"property id with a tail", L"P:" + id + L";18x", L"tail", false},
      {"property id beyond 16 bits", L"P:" + id + L";65554", L"wrapped", false},
      {"item id not a number", L"P:x" + id + L";18", L"other", false},
      {"item id of nobody", L"P:999999;18", L"nobody", false},
      {"missing property id", L"P:" + id, L"short", false},
      {"flag word not a number", L"F:" + id + L";five;1", L"False", false},
      {"flag mask not a number", L"F:" + id + L";5;one", L"False", false},
      {"signed mask", L"F:" + id + L";5;-1", L"False", false},
      {"other prefix", L"Q:" + id + L";18", L"other", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item->SetProperty(formItem::kPropLabel, L"Old label");
    item->SetFlag(5, 0x1 | 0x4, true);
    const std::wstring zero = item->Qry_Property(0);
    const bool changed = Dlg::ApplyCellValues({{c.key, c.value}}, {item});
    EXPECT_EQ(changed, c.changes);
    EXPECT_EQ(item->Qry_Property(0), zero);
    if (!c.changes) {
      EXPECT_EQ(item->Qry_Property(formItem::kPropLabel), L"Old label");
      EXPECT_EQ(item->Qry_Flag(5, 0x1 | 0x4), 0x1u | 0x4u);
    }
  }
  // True -> False clears exactly that mask in that word.
  const std::uint32_t main = item->Qry_Flag(1, 0xFFFFFFFF);
  EXPECT_TRUE(Dlg::ApplyCellValues({{L"F:" + id + L";5;1", L"False"}}, {item}));
  EXPECT_EQ(item->Qry_Flag(5, 0x1 | 0x4), 0x4u);
  EXPECT_EQ(item->Qry_Flag(1, 0xFFFFFFFF), main);
}

TEST_F(FormItemPropEditorDlgTest, TheGridRenamesAnItemAndClearsAFlagOnOk) {
  const std::wstring flag = FlagLabel(L"TextFitToRect");
  ASSERT_TRUE(setting::kGridColumn.Set(L"1", flag + L",1"));
  ASSERT_TRUE(setting::kGridColumn.Set(L"2", L"Value is Required,1"));
  formItem* name = fixture.Item(L"Name");
  name->SetFlag(5, 0x1 | 0x4, true);
  struct Case {
    const char* name;
    std::wstring rename;  // empty: no edit
    bool clearFlag;
    bool modified;
  };
  const std::vector<Case> cases = {
      {"no change", L"", false, false},
      {"renamed", L"Full name", false, true},
      {"flag cleared", L"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.Document().SetModifiedFlag(false);
    Dlg dialog(&fixture.Document(), &fixture.Form());
    Choose({flag});
    std::vector<std::wstring> offered;
    WhenShown(QStringLiteral("Form Item Properties Editor"), [&](QDialog& shown) {
      // Row 0 is the Name item: column 2 its Name, column 3 the flag.
      formItem* nameCell = Cell(dialog, L"col-2-row[0]");
      formItem* flagCell = Cell(dialog, L"col-3-row[0]");
      ASSERT_NE(nameCell, nullptr);
      ASSERT_NE(flagCell, nullptr);
      EXPECT_EQ(nameCell->GetValue(nullptr), L"Name");
      EXPECT_EQ(flagCell->GetValue(nullptr), L"True");
      if (!c.rename.empty()) nameCell->SetItemText(c.rename);
      if (c.clearFlag) {
        flagCell->SetProperty(formItem::kPropComboValueCode, L"F");
        flagCell->SetProperty(69, L"False");
      }
      Click(shown, "OK");
    });
    EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdOk);
    ASSERT_EQ(dialog.GridColumns().keys.size(), 4u);
    EXPECT_EQ(dialog.GridColumns().rects[3].right - dialog.GridColumns().rects[3].left, 14400);
    EXPECT_EQ(fixture.Document().IsModified(), c.modified);
    EXPECT_EQ(name->Qry_Property(formItem::kPropName), c.rename.empty() ? L"Name" : c.rename);
    EXPECT_EQ(name->Qry_Flag(5, 0x1 | 0x4), c.clearFlag ? 0x4u : 0x5u);
    if (!c.rename.empty()) name->SetProperty(formItem::kPropName, L"Name");
    name->SetFlag(5, 0x1 | 0x4, true);
  }
}

TEST_F(FormItemPropEditorDlgTest, CancelAsksOnlyAfterAnEditAndNoStays) {
  struct Case {
    const char* name;
    bool edit;
    std::size_t questions;
  };
  for (const Case& c : {Case{"no edit", false, 0}, Case{"one edit, No then Yes", true, 2}}) {
    SCOPED_TRACE(c.name);
    questions.clear();
    Dlg dialog(&fixture.Document(), &fixture.Form());
    Choose({});
    bool stayed = false;
    WhenShown(QStringLiteral("Form Item Properties Editor"), [&](QDialog& shown) {
      if (c.edit) {
        Cell(dialog, L"col-2-row[0]")->SetItemText(L"Edited");
        dialog.GridDocument()->SetModifiedFlag(true);
      }
      answer = fw::kIdNo;
      Click(shown, "Cancel");
      stayed = shown.isVisible();
      answer = fw::kIdYes;
      if (stayed) Click(shown, "Cancel");
    });
    EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdCancel);
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_EQ(stayed, c.edit);
    EXPECT_EQ(fixture.Item(L"Name")->Qry_Property(formItem::kPropName), L"Name");
  }
}

}  // namespace
}  // namespace formviews_form_item_prop_editor_dlg_test
