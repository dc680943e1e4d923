// The combo box: shown text and value, previews and commits, checks and fills, cross references,
// lists of form items, formula targets, broadcasts, remembered and sample values, its editor and
// the conversion to a text box.
#include <memory>
#include <string>
#include <vector>

#include "forms/EditTableStub.h"
#include "forms/FormItemFixture.h"
#include "forms/SampleRandom.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/editors/EntryEditorFactory.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/DeviceContext.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace forms_items_combo_test {
namespace {

// The setting colours and the blank backdrop are seven different values, so a sampled pixel tells
// which setting painted it. kBlank is no setting: it is the white that EntryFills lays down before
// a combo paints, and finding it again means that nothing was filled.
constexpr std::uint32_t kValidationErr = 0x0000FF;
constexpr std::uint32_t kRequiredNo = 0xF0F0F0;
constexpr std::uint32_t kRequiredYes = 0xFFE0C0;
constexpr std::uint32_t kWarning = 0x99FFFF;
constexpr std::uint32_t kError = 0x9999FF;
constexpr std::uint32_t kRequiredForSave = 0x00FF00;
constexpr std::uint32_t kBlank = 0xFFFFFF;

// A colour setting (red in the low byte) as the image holds it (red above green and blue).
std::uint32_t Argb(std::uint32_t colour) {
  // Swaps the first and third bytes and keeps the middle one: 0xFFE0C0 becomes 0xC0E0FF. The top
  // byte of the result is zero, so the pixel compared with it has to be masked to 24 bits.
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Gives the tests a combo that can run without a real list source: an ini file with the colours, a
// settings store and a stub with three small tables. SetValue puts a combo into a state directly,
// while Send goes through the event path that previews and commits. The page, layer, event context
// and command machines come from FormItemTest.
class Combo : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiCombo::StaticClass());
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::RegisterRuntimeClass(fiFormRow::StaticClass());
    // The ini file has to be in place before RefreshIniSettings below, which loads the colours the
    // fills are compared with. The values are written in decimal, so kValidationErr goes in as
    // 255.
    fw::Profile::SetPath(tree_.WriteFile(
        "app.ini", "[Colors]\nFormItemBgValidationErr=" + std::to_string(kValidationErr) +
                       "\nFormItemBgRequiredNo=" + std::to_string(kRequiredNo) +
                       "\nFormItemBgRequiredYes=" + std::to_string(kRequiredYes) +
                       "\nFormItemBgIfInvalidWarning=" + std::to_string(kWarning) +
                       "\nFormItemBgIfInvalidError=" + std::to_string(kError) +
                       "\nFormItemBgRequiredForSave=" + std::to_string(kRequiredForSave) + "\n"));
    settings_ = std::make_unique<CKVSettings>();
    globals_.RefreshIniSettings();
    globals_.SetEditTableServices(tables_);
    // The columns are code, text and modifier. The property values 1 and 2 of a combo pick the
    // first and the second; the third is what Qry_ModifierText returns, "light" for CAR.
    tables_->AddTable(L"Vehicles", {{L"TRK", L"Truck", L"heavy"}, {L"CAR", L"Car", L"light"}});
    tables_->AddTable(L"Empty", {});
    // The list name of a model combo comes from the make's code.
    tables_->AddTable(L"MakeLists", {{L"F", L"FordModels"}, {L"V", L"VolvoModels"}});
  }

  // By default the combo shows the text and has the code as its value: with the row TRK it
  // displays Truck and yields TRK.
  fiCombo* AddCombo(std::wstring_view name, const std::wstring& table = L"Vehicles",
                    const wchar_t* visual = L"2", const wchar_t* data = L"1") {
    fiCombo* combo = Add<fiCombo>(name);
    combo->SetProperty(formItem::kPropEditTable, table);
    combo->SetProperty(fiCombo::kPropComboOutVisual, visual);
    combo->SetProperty(fiCombo::kPropComboOutData, data);
    return combo;
  }

  // Writes the two properties as given, with no event, no command and no lookup. The pair may
  // therefore be one the list lacks, such as BUS and Bus, and the item text is left for a test to
  // set when it matters.
  static void SetValue(fiCombo& combo, const std::wstring& code, const std::wstring& text) {
    combo.SetProperty(formItem::kPropComboValueCode, code);
    combo.SetProperty(formItem::kPropComboValueText, text);
  }

  static std::wstring CodeOf(const fiCombo& combo) {
    return combo.Qry_Property(formItem::kPropComboValueCode);
  }
  static std::wstring TextOf(const fiCombo& combo) {
    return combo.Qry_Property(formItem::kPropComboValueText);
  }

  // An empty key is a preview, as sent while the user moves through the list; the key FINAL is the
  // commit. What the event recorded is read from the machine afterwards, which is why the tests
  // drop the return value.
  int Send(fiCombo& combo, kCmdMachine& machine, const std::wstring& key, const std::wstring& code,
           const std::wstring& text) {
    event_shapeAttrib event(&context_, L"SETTEXT", key, code, text, 0, 0, nullptr);
    return combo.Exec_shapeAttrib(event, machine);
  }

  // Members are destroyed in reverse order, so the tree that holds app.ini goes after the settings
  // and the globals that were set up from it.
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  // Shared with the globals: the fixture keeps its own pointer and goes on adding tables after it
  // has handed the stub over.
  std::shared_ptr<test::EditTableStub> tables_ = std::make_shared<test::EditTableStub>();
};

// Two settings act independently here: visual chooses what the user sees, data chooses what the
// item yields as its value. Settings outside the known range give empty text instead of falling
// back to a default.
TEST_F(Combo, ShownTextAndValue) {
  struct Case {
    const wchar_t* visual;
    const wchar_t* data;
    const wchar_t* format;
    const wchar_t* code;
    const wchar_t* text;
    bool limitToList;
    const wchar_t* shown;
    const wchar_t* value;
  };
  // With the format "%2 (%1), %1" the row TRK gives "Truck (TRK), TRK". When code and text are
  // both empty the result is empty and not the bare brackets " ()" of the format. The row whose
  // code is "%2" guards a single pass: replacing %1 first and %2 afterwards would turn "%1/%2"
  // into "T/T" instead of "%2/T".
  const Case cases[] = {
      {L"1", L"1", L"", L"TRK", L"Truck", false, L"TRK", L"TRK"},
      {L"2", L"2", L"", L"TRK", L"Truck", false, L"Truck", L"Truck"},
      // Display 3: without placeholders the code, a space and the text; with them, in place.
      {L"3", L"1", L"", L"TRK", L"Truck", false, L"TRK Truck", L"TRK"},
      {L"3", L"1", L"plain", L"TRK", L"Truck", false, L"TRK Truck", L"TRK"},
      {L"3", L"1", L"%2 (%1), %1", L"TRK", L"Truck", false, L"Truck (TRK), TRK", L"TRK"},
      {L"3", L"1", L"%2 (%1)", L"", L"", false, L"", L""},
      // A code holding a placeholder is not replaced again.
      {L"3", L"1", L"%1/%2", L"%2", L"T", false, L"%2/T", L"%2"},
      // Data 1 with an empty code: the typed text, unless only listed rows may be chosen.
      {L"1", L"1", L"", L"", L"typed", false, L"", L"typed"},
      {L"1", L"1", L"", L"", L"typed", true, L"", L""},
      {L"0", L"0", L"", L"TRK", L"Truck", false, L"", L""},
      {L"9", L"7", L"", L"TRK", L"Truck", false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.visual) + L"/" + c.data + L"/" + c.format));
    fiCombo* combo = AddCombo(L"Kind", L"Vehicles", c.visual, c.data);
    combo->SetProperty(formItem::kPropFormat, c.format);
    combo->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, c.limitToList);
    SetValue(*combo, c.code, c.text);
    EXPECT_EQ(combo->Qry_DisplayText(), c.shown);
    EXPECT_EQ(combo->GetDisplayText(nullptr), c.shown);
    EXPECT_EQ(combo->GetValue(nullptr), c.value);
    // The export name is matched without regard to case, as the upper-case CODE and the lower-case
    // text show. A name that is neither falls back to the same value GetValue returns.
    EXPECT_EQ(combo->GetExportValue(L"CODE"), c.code);
    EXPECT_EQ(combo->GetExportValue(L"text"), c.text);
    EXPECT_EQ(combo->GetExportValue(L"other"), c.value);
  }
}

TEST_F(Combo, ModifierTipAndResolvedListName) {
  fiCombo* combo = AddCombo(L"Veh:Kind");
  kParentResources resources = Resources();
  // No code yet, so there is no row to take a modifier from. The same empty result comes back
  // further down for BUS, a code that is set but not in the table; neither case is an error.
  EXPECT_EQ(combo->Qry_ModifierText(&resources), L"");
  SetValue(*combo, L"CAR", L"Car");
  EXPECT_EQ(combo->Qry_ModifierText(&resources), L"light");
  EXPECT_EQ(combo->Qry_ValueText(&resources, L"modifier"), L"light");
  SetValue(*combo, L"BUS", L"Bus");
  EXPECT_EQ(combo->Qry_ModifierText(&resources), L"");

  combo->SetProperty(formItem::kPropToolTip, L"Pick the kind");
  EXPECT_EQ(combo->GetToolTipProperty(), L"Pick the kind");
  // A suggestion holds two parts divided by a bar. The part after the bar takes precedence over
  // the tool tip property, which is still set at this point.
  combo->SetProperty(fiCombo::kPropComboSuggestion, L"Start typing|From the list");
  EXPECT_EQ(combo->GetToolTipProperty(), L"From the list");

  // "*:" and "*<" list names resolve against the combo's name scope; others stay.
  combo->SetProperty(formItem::kPropEditTable, L"*:Occ");
  EXPECT_EQ(combo->Qry_Property(formItem::kPropEditTable),
            L"*" + combo->ResolveRelativeName(L":Occ"));
  // The expected name above is built with ResolveRelativeName itself, so that check would also
  // pass if resolving returned its input. This one makes sure that the relative name really was
  // replaced.
  EXPECT_NE(combo->Qry_Property(formItem::kPropEditTable), L"*:Occ");
  combo->SetProperty(formItem::kPropEditTable, L"*Page!Occ");
  EXPECT_EQ(combo->Qry_Property(formItem::kPropEditTable), L"*Page!Occ");
}

// The rule under test: previews change the combo at once but record nothing, the first preview
// saves the value to go back to, and the commit turns the whole series into one undoable step.
TEST_F(Combo, PreviewsThenOneCommitRecordOneStepThatUndoesToTheStateBefore) {
  fiCombo* combo = AddCombo(L"Kind");
  SetValue(*combo, L"CAR", L"Car");
  combo->SetItemText(L"Car");
  // The combo is loaded once from its own block before the snapshot is taken, so that "before"
  // describes a combo that has already been through a load. The comparison after Undo is made on
  // whole blocks and would notice any difference the round trip itself causes.
  combo->SerializeFromMemory(kShape::SerializeToMemory(*combo).get());
  const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*combo);
  auto machine = Machine(*combo);

  Send(*combo, *machine, L"", L"TRK", L"Truck");
  EXPECT_TRUE(combo->Qry_PreviewPending());
  EXPECT_EQ(combo->Qry_Text(), L"Truck");
  Send(*combo, *machine, L"", L"CAR", L"Car");
  // The second preview arrives while the combo holds TRK. The saved code is still CAR, so a later
  // preview must not overwrite what the first one saved; otherwise undo would return to a value
  // the user merely passed through.
  EXPECT_EQ(combo->SavedCode(), L"CAR");
  EXPECT_TRUE(machine->Commands().empty());

  // The commit carries the value the previews started from: still one step.
  Send(*combo, *machine, L"FINAL", L"CAR", L"Car");
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5532");
  // Nothing is deferred because this combo has no row key. The next test sets one and gets a
  // recalculation.
  EXPECT_TRUE(machine->Deferred().empty());
  EXPECT_FALSE(combo->Qry_PreviewPending());
  EXPECT_EQ(combo->SavedCode(), L"");

  // A real change after previews: the snapshot holds the value from before them.
  auto change = Machine(*combo);
  Send(*combo, *change, L"", L"CAR", L"Car");
  Send(*combo, *change, L"FINAL", L"TRK", L"Truck");
  ASSERT_EQ(change->Commands().size(), 1u);
  EXPECT_EQ(CodeOf(*combo), L"TRK");
  EXPECT_EQ(combo->Qry_Text(), L"Truck");
  // Undo has to skip the preview and return to the state from before it. Since the whole block is
  // compared, a leftover in the item text or in another serialized property would fail here, not
  // just a wrong code.
  change->Commands()[0]->Undo(context_);
  EXPECT_EQ(*kShape::SerializeToMemory(*combo), *before);

  // The current value again, with no preview pending, records nothing.
  auto again = Machine(*combo);
  // The same FINAL event with an unchanged value did record a step above, because a preview was
  // pending then. Without one, comparing the value with the current one is enough to drop it, so
  // leaving the field untouched adds no undo step.
  Send(*combo, *again, L"FINAL", CodeOf(*combo), TextOf(*combo));
  EXPECT_TRUE(again->Commands().empty());
}

// With a row key the commit has two effects in different places: the value change is an undoable
// command, and the recalculation of the rows waits in the deferred list.
TEST_F(Combo, CommitsOfRowItemsRecalculateTheRowsAndAChoiceWithoutPreviewIsKept) {
  fiCombo* combo = AddCombo(L"Veh:Kind");
  combo->SetProperty(formItem::kPropRowKey, L"1.2");
  // A precondition: the combo starts without a text style, and the commit must still leave Truck
  // as its shown text. Calling SetItemText beforehand would hide a failure to create the style.
  ASSERT_EQ(combo->GetStyle().Qry_Text(), nullptr);
  auto machine = Machine(*combo);
  Send(*combo, *machine, L"FINAL", L"TRK", L"Truck");
  EXPECT_EQ(CodeOf(*combo), L"TRK");
  EXPECT_EQ(combo->Qry_Text(), L"Truck");
  EXPECT_EQ(machine->Commands().size(), 1u);
  ASSERT_EQ(machine->Deferred().size(), 1u);
  // The cast is to a reference, so a deferred command of another type throws and fails the test
  // instead of giving a null pointer.
  EXPECT_EQ(dynamic_cast<kCmdRecalcFormRows&>(*machine->Deferred()[0]).Qry_RowCommand(), 1);
}

// The copy takes over the previewed value TRK but neither the pending mark nor the saved code.
// With the mark it would treat its next commit as the end of a preview it never had, and record a
// step even for an unchanged value.
TEST_F(Combo, CopiesAndGeometryChangesEndAPreview) {
  fiCombo* combo = AddCombo(L"Kind");
  auto machine = Machine(*combo);
  Send(*combo, *machine, L"", L"TRK", L"Truck");
  const std::unique_ptr<kShape> copy = combo->Clone(nullptr);
  const auto& copied = dynamic_cast<const fiCombo&>(*copy);
  EXPECT_FALSE(copied.Qry_PreviewPending());
  EXPECT_EQ(copied.SavedCode(), L"");
  EXPECT_EQ(CodeOf(copied), L"TRK");
  // For the original a change notice is what ends the preview. The value stays as previewed; the
  // pending mark goes.
  combo->Ntfy_changed();
  EXPECT_FALSE(combo->Qry_PreviewPending());
}

// The result is 0 for an issue and 1 for none. Typed text without a code is an issue when the list
// is binding, but not when the combo is read-only.
TEST_F(Combo, ValidationIssuesAndTheirMessages) {
  struct Case {
    bool limitToList;
    bool readOnly;
    const wchar_t* code;
    const wchar_t* text;
    const wchar_t* rule;
    const wchar_t* tip;
    int expected;
    const wchar_t* message;
  };
  // Two things are missing in the last row, a required entry and a choice from the list, and the
  // list message #8301 wins over #8300. A tool tip replaces the built-in message, as "Choose one"
  // does in the second row.
  const Case cases[] = {
      {true, false, L"", L"typed", L"0", L"", 0, L"#8301"},
      {true, false, L"", L"typed", L"0", L"Choose one", 0, L"Choose one"},
      {true, true, L"", L"typed", L"0", L"", 1, L""},
      {false, false, L"", L"typed", L"0", L"", 1, L""},
      {false, false, L"", L"", L"32", L"", 0, L"#8300"},
      {false, false, L"", L"", L"16", L"", 1, L""},
      {false, false, L"TRK", L"Truck", L"32", L"", 1, L""},
      // Required, only listed rows, nothing chosen: the list message.
      {true, false, L"", L"", L"32", L"", 0, L"#8301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.code) + L"/" + c.text + L"/" + c.rule));
    fiCombo* combo = AddCombo(L"Kind");
    combo->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, c.limitToList);
    combo->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, c.readOnly);
    combo->SetProperty(formItem::kPropValidationRule, c.rule);
    combo->SetProperty(formItem::kPropToolTip, c.tip);
    SetValue(*combo, c.code, c.text);
    // Starts with a text no case expects, so the rows without an issue also prove that the message
    // is emptied and not simply left alone.
    std::wstring message = L"stale";
    EXPECT_EQ(combo->Qry_ValidationIssue(*layer_, message), c.expected);
    EXPECT_EQ(message, c.message);
  }
}

// Paints the highlight of one combo at a time into the shared image and samples its centre.
TEST_F(Combo, EntryFills) {
  struct Case {
    bool limitToList;
    bool readOnly;
    const wchar_t* code;
    const wchar_t* text;
    const wchar_t* rule;
    std::uint32_t fill;
  };
  // In hex the rules are easier to compare: 32 is 0x20 and gives the error fill on an empty combo,
  // while 96 (0x60) and 112 (0x70) also carry 0x40 and give the fill for saving. The first row has
  // 0x40 as well, but typed text off the list is decided before the rule is looked at. Read-only
  // leaves the backdrop untouched. With a value chosen, 32 gives the fill of a required field and
  // 16 or 0 that of an optional one.
  const Case cases[] = {
      // Off the list: the validation error fill, whatever the rule.
      {true, false, L"", L"typed", L"64", kValidationErr},
      {true, true, L"", L"typed", L"0", kBlank},
      // Rule fills: an issue under 0x10 alone warns, unlike other items.
      {false, false, L"", L"", L"144", kWarning},
      {false, false, L"", L"", L"32", kError},
      {false, false, L"", L"", L"96", kRequiredForSave},
      {false, false, L"", L"", L"112", kRequiredForSave},
      {false, false, L"TRK", L"Truck", L"16", kRequiredNo},
      {false, false, L"TRK", L"Truck", L"32", kRequiredYes},
      {false, false, L"TRK", L"Truck", L"0", kRequiredNo},
  };
  sdc_->formDisplay = 1;
  sdc_->workbook = &workbook_;
  sdc_->sceneId = page_->Qry_Id();
  fw::DeviceContext& device = *sdc_->Dc();
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.code) + L"/" + c.text + L"/" + c.rule));
    // The combos of all cases are painted into the same image, so the colour of the previous case
    // has to be wiped first. The case that expects kBlank depends on it.
    device.FillSolidRect(fw::Rect{-1000, -1000, 1000, 1000}, kBlank);
    fiCombo* combo = AddCombo(L"Kind");
    combo->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    combo->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, c.limitToList);
    combo->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, c.readOnly);
    combo->SetProperty(formItem::kPropValidationRule, c.rule);
    SetValue(*combo, c.code, c.text);
    combo->PaintValidationHighlight(*sdc_);
    // Pending drawing has to reach the image before its memory is read below.
    device.Flush();
    const LRect bounds = combo->Qry_BoundRect();
    // The bounds are in logical units and the image is addressed in device pixels, so the centre
    // is converted through the same context that painted it.
    const int x = sdc_->LPtoDPX((bounds.left + bounds.right) / 2);
    const int y = sdc_->LPtoDPY((bounds.top + bounds.bottom) / 2);
    EXPECT_EQ(image_->Pixel(x, y) & 0xFFFFFF, Argb(c.fill));
    // Takes the combo off the layer so that the next one is alone there. The pointer must not be
    // used after this.
    layer_->RemoveShape(combo->Qry_Id());
  }
}

// A reference has the form #table#item or #table#scene!item. The combo looks up the code of the
// named source combo in that table and takes the text of the row as the name of its own list.
TEST_F(Combo, CrossReferencesChooseTheList) {
  struct Parse {
    const wchar_t* text;
    bool ok;
    const wchar_t* table;
    const wchar_t* scene;
    const wchar_t* item;
  };
  // A table and an item are both required, as is the leading mark; the scene may be left out and
  // comes back empty. "#MakeLists#Page!" fails because a scene without an item names no source.
  const Parse parses[] = {
      {L"#MakeLists#Make", true, L"MakeLists", L"", L"Make"},
      {L"#MakeLists#Page!Make", true, L"MakeLists", L"Page", L"Make"},
      {L"#MakeLists#", false, L"", L"", L""},
      {L"#MakeLists#Page!", false, L"", L"", L""},
      {L"MakeLists#Make", false, L"", L"", L""},
      {L"##Make", false, L"", L"", L""},
      {L"#MakeLists", false, L"", L"", L""},
  };
  for (const Parse& p : parses) {
    SCOPED_TRACE(fw::WideToUtf8(p.text));
    fiCombo::XrefParts parts;
    EXPECT_EQ(fiCombo::ParseEditTableXref(p.text, parts), p.ok);
    // The parts are compared just for references that parse, so nothing is fixed about their
    // content after a failure.
    if (p.ok) {
      EXPECT_EQ(parts.table, p.table);
      EXPECT_EQ(parts.scene, p.scene);
      EXPECT_EQ(parts.item, p.item);
    }
  }

  fiCombo* make = AddCombo(L"Make", L"Makes", L"1", L"1");
  fiCombo* model = AddCombo(L"Model", L"Vehicles");
  model->SetProperty(fiCombo::kPropEditTableXref, L"#MakeLists#Page!Make");
  SetValue(*model, L"TRK", L"Truck");
  kParentResources resources = Resources();
  // The source's code is a row of the table: its text names the list, the value goes.
  SetValue(*make, L"V", L"Volvo");
  // Make holds V, whose row in MakeLists reads VolvoModels, and that becomes the list name. TRK
  // was chosen from the former list, so the code is cleared along with the change.
  model->Recalc(&resources);
  // The qualified call bypasses an override in fiCombo and reads the list name as formItem holds
  // it, without resolving relative names.
  EXPECT_EQ(model->formItem::Qry_Property(formItem::kPropEditTable), L"VolvoModels");
  EXPECT_EQ(CodeOf(*model), L"");
  // A code the table lacks empties the list name.
  SetValue(*model, L"X", L"x");
  SetValue(*make, L"Q", L"Quux");
  model->Recalc(&resources);
  EXPECT_EQ(model->formItem::Qry_Property(formItem::kPropEditTable), L"");
  EXPECT_EQ(CodeOf(*model), L"");
  // A reference that does not parse empties a list name too.
  model->SetProperty(formItem::kPropEditTable, L"Vehicles");
  model->SetProperty(fiCombo::kPropEditTableXref, L"#MakeLists#");
  model->Recalc(&resources);
  EXPECT_EQ(model->formItem::Qry_Property(formItem::kPropEditTable), L"");

  // The source hears of the combo that reads it, once.
  model->SetProperty(fiCombo::kPropEditTableXref, L"#MakeLists#Make");
  // Called twice on purpose: registering is repeated whenever formulas are announced, and a second
  // entry would make the source notify the same combo twice. The reference has no scene part, so
  // the source is found on the page given in the resources.
  model->NotifyFormula(&resources);
  model->NotifyFormula(&resources);
  ASSERT_EQ(make->Dependents().size(), 1u);
  EXPECT_EQ(make->Dependents()[0], (kDep{page_->Qry_Id(), model->Qry_Id()}));
  // A text box of that name is no source.
  formItem* textBox = Add<fiText>(L"NotACombo");
  // Marks the pointer as used; the text box just has to exist on the page under that name.
  static_cast<void>(textBox);
  EXPECT_EQ(model->FindXrefSource(L"#MakeLists#NotACombo", &resources), nullptr);
}

// A list name that starts with a star lists form items instead of table rows. The code then points
// at an item, and Recalc replaces the stored text with what that item says now.
TEST_F(Combo, ListsOfFormItemsFollowTheItemsText) {
  fiText* person = Add<fiText>(L"Person");
  person->SetItemText(L"Ann Lee");
  fiCombo* pick = AddCombo(L"Pick", L"*Page!Person");
  wchar_t code[32];
  // The code is the scene id and the item id, six digits each and padded with zeros, then an
  // underscore and a GUID: scene 1 and item 2 give 000001000002_GUID-1. With ids of that width it
  // takes 19 characters, which fits the buffer with its terminator.
  std::swprintf(code, 32, L"%06d%06d_GUID-1", page_->Qry_Id(), person->Qry_Id());
  SetValue(*pick, code, L"old name");
  pick->SetItemText(L"old name");
  kParentResources resources = Resources();
  pick->Recalc(&resources);
  // Both copies have to follow, the stored value text and the text the item shows, since each was
  // set to the old name above.
  EXPECT_EQ(TextOf(*pick), L"Ann Lee");
  EXPECT_EQ(pick->Qry_Text(), L"Ann Lee");
  pick->NotifyFormula(&resources);
  ASSERT_EQ(person->Dependents().size(), 1u);
  EXPECT_EQ(person->Dependents()[0].itemId, pick->Qry_Id());
  // Codes of no item change nothing.
  SetValue(*pick, L"999999999999", L"kept");
  pick->Recalc(&resources);
  EXPECT_EQ(TextOf(*pick), L"kept");
}

TEST_F(Combo, GuidReplacementTouchesOnlyTheGuidPartOfItemListCodes) {
  struct Case {
    const wchar_t* table;
    const wchar_t* code;
    const wchar_t* expected;
  };
  // Replacement needs a star list, twelve digits, the underscore and a GUID that matches a key
  // exactly. OTHER is not in the map, the third code has no GUID part, the fourth has eleven
  // digits so its underscore comes one place early, and Vehicles is an ordinary table whose codes
  // may look like anything.
  const Case cases[] = {
      {L"*Page!Person", L"000001000002_OLD", L"000001000002_NEW"},
      {L"*Page!Person", L"000001000002_OTHER", L"000001000002_OTHER"},
      {L"*Page!Person", L"000001000002", L"000001000002"},
      {L"*Page!Person", L"00000100000_OLD", L"00000100000_OLD"},
      {L"Vehicles", L"000001000002_OLD", L"000001000002_OLD"},
  };
  kBroadcastResources::TextMap guids{{L"OLD", L"NEW"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.table) + L" " + c.code));
    fiCombo* combo = AddCombo(L"Pick", c.table);
    SetValue(*combo, c.code, L"Ann");
    kBroadcastResources payload(nullptr, nullptr);
    // The payload points at the local map and does not own it, so the map is declared outside the
    // loop and outlives the broadcasts.
    payload.map1 = &guids;
    combo->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", &payload);
    EXPECT_EQ(CodeOf(*combo), c.expected);
  }
}

// The first argument picks the action: 0 stores, 1 loads and 2 forgets. The third is the stem of
// the setting names, to which _code and _text are added, so code and text are kept separately. The
// umlaut checks that text outside ASCII survives.
TEST_F(Combo, RememberedValues) {
  fiCombo* combo = AddCombo(L"Kind");
  combo->SetItemText(L"");
  SetValue(*combo, L"TRK", L"Trück");
  combo->RememberValue(0, L"RememberMe_Patrol", L"Kind", nullptr);
  EXPECT_EQ(settings_->GetString(L"RememberMe_Patrol", L"Kind_code", L""), L"TRK");
  EXPECT_EQ(settings_->GetString(L"RememberMe_Patrol", L"Kind_text", L""), L"Trück");

  fiCombo* fresh = AddCombo(L"Kind2");
  fresh->SetItemText(L"");
  // The combo is called Kind2 but asks for Kind, so it loads what the first combo stored: the name
  // passed in counts here, not that of the item.
  fresh->RememberValue(1, L"RememberMe_Patrol", L"Kind", nullptr);
  EXPECT_EQ(CodeOf(*fresh), L"TRK");
  EXPECT_EQ(fresh->Qry_Text(), L"Trück");
  // Nothing remembered keeps the value the form came with.
  SetValue(*fresh, L"CAR", L"Car");
  fresh->RememberValue(1, L"RememberMe_Patrol", L"Nothing", nullptr);
  EXPECT_EQ(CodeOf(*fresh), L"CAR");

  // Forgetting a value the user changed keeps it, and still erases what was remembered.
  fresh->RememberValue(2, L"RememberMe_Patrol", L"Kind", nullptr);
  EXPECT_EQ(CodeOf(*fresh), L"CAR");
  EXPECT_EQ(settings_->GetString(L"RememberMe_Patrol", L"Kind_code", L""), L"");
  EXPECT_EQ(settings_->GetString(L"RememberMe_Patrol", L"Kind_text", L""), L"");
  // Forgetting the remembered value empties the combo.
  combo->RememberValue(0, L"RememberMe_Patrol", L"Kind", nullptr);
  combo->RememberValue(2, L"RememberMe_Patrol", L"Kind", nullptr);
  EXPECT_EQ(CodeOf(*combo), L"");
  EXPECT_EQ(TextOf(*combo), L"");

  // Through the broadcasts of an item flagged to remember.
  combo->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
  SetValue(*combo, L"CAR", L"Car");
  // The broadcast supplies Patrol and the item adds the rest: the section becomes
  // RememberMe_Patrol and the stem is the item's own name, Kind.
  combo->Ntfy_broadcast(L"REMEMBERSAVE", L"Patrol", nullptr);
  EXPECT_EQ(settings_->GetString(L"RememberMe_Patrol", L"Kind_code", L""), L"CAR");
}

TEST_F(Combo, SampleValues) {
  // A fixed seed makes the draw repeatable, yet the test accepts either row, so it doesn't depend
  // on which one the generator picks.
  SeedSampleRandom(7);
  fiCombo* chosen = AddCombo(L"Kind");
  chosen->SetItemText(L"");
  chosen->MakeSampleValue(L"T1", nullptr);
  const std::wstring code = CodeOf(*chosen);
  EXPECT_TRUE(code == L"TRK" || code == L"CAR") << fw::WideToUtf8(code);
  // Code and text must come from the same row; drawing them separately could pair TRK with Car.
  EXPECT_EQ(TextOf(*chosen), code == L"TRK" ? L"Truck" : L"Car");
  EXPECT_EQ(chosen->Qry_Text(), TextOf(*chosen));

  fiCombo* kept = AddCombo(L"Kept");
  // A sample value fills an empty combo but never replaces one that is there, even when its code
  // is not in the list.
  SetValue(*kept, L"OWN", L"Own");
  kept->MakeSampleValue(L"T1", nullptr);
  EXPECT_EQ(CodeOf(*kept), L"OWN");

  // With no rows there is nothing to draw from, and the combo stays empty.
  fiCombo* empty = AddCombo(L"None", L"Empty");
  empty->MakeSampleValue(L"T1", nullptr);
  EXPECT_EQ(CodeOf(*empty), L"");
  EXPECT_EQ(TextOf(*empty), L"");
}

TEST_F(Combo, ValuesFromXmlAndFromFormulas) {
  struct Case {
    const wchar_t* data;
    const wchar_t* output;
    const wchar_t* code;
    const wchar_t* text;
  };
  // The data setting also says which column incoming data is matched against. "Car" is found with
  // 2, by text, and sets the code CAR; with 1 it is sought among the codes, is not found, and the
  // old value stays. Setting 0 matches no column, so even a valid code is ignored.
  const Case cases[] = {
      {L"CAR", L"1", L"CAR", L"Car"}, {L"Car", L"2", L"CAR", L"Car"},
      {L"Car", L"1", L"OLD", L"Old"}, {L"CAR", L"2", L"OLD", L"Old"},
      {L"CAR", L"0", L"OLD", L"Old"}, {L"BUS", L"1", L"OLD", L"Old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.data) + L"/" + c.output));
    fiCombo* combo = AddCombo(L"Kind", L"Vehicles", L"2", c.output);
    SetValue(*combo, L"OLD", L"Old");
    fw::XmlDocument xml;
    ASSERT_TRUE(xml.SetDoc(L"<Kind>" + std::wstring(c.data) + L"</Kind>"));
    // LoadDataFromXml reads the element the document is positioned on, so it has to be found
    // first.
    ASSERT_TRUE(xml.FindElem(L"Kind"));
    combo->LoadDataFromXml(xml, nullptr);
    EXPECT_EQ(CodeOf(*combo), c.code);
    EXPECT_EQ(TextOf(*combo), c.text);
  }

  // A formula aimed at the code sets code and text from the list.
  formItem* source = Add(L"Source");
  source->SetItemText(L"CAR");
  fiCombo* target = AddCombo(L"Target");
  target->SetProperty(formItem::kPropFormula, L"prop(ComboValueCode)=Source");
  kParentResources resources = Resources();
  std::wstring error;
  // The formula must be prepared before Recalc can evaluate it. Source holds CAR; aimed at the
  // code, that is looked up in the list, which also supplies the text Car.
  ASSERT_TRUE(target->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  target->Recalc(&resources);
  EXPECT_EQ(CodeOf(*target), L"CAR");
  EXPECT_EQ(TextOf(*target), L"Car");
  // Another target goes through the rule targets.
  fiCombo* labelled = AddCombo(L"Labelled");
  labelled->SetProperty(formItem::kPropFormula, L"prop(Label)=Source");
  ASSERT_TRUE(labelled->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  labelled->Recalc(&resources);
  EXPECT_EQ(labelled->Qry_Property(formItem::kPropLabel), L"CAR");
  // The result went into the label, so the code must remain empty even though CAR is a valid row.
  EXPECT_EQ(CodeOf(*labelled), L"");
}

TEST_F(Combo, TheChoiceClassifiesTheNamedRow) {
  fiFormRow* row = Add<fiFormRow>(L"Veh");
  row->SetProperty(formItem::kPropRowKey, L"1");
  // The combo names its target by this saved name, not by the item name Veh. That it equals the
  // name of the edit table has no bearing on the lookup.
  row->SetProperty(formItem::kPropSavedName, L"Vehicles");
  row->GetStyle().SetLineColor(viColor(0x123456, 0));
  formItem* member = Add(L"Veh:Plate");
  member->SetProperty(formItem::kPropRowKey, L"1");
  fiCombo* combo = AddCombo(L"Veh:Kind");
  combo->SetProperty(formItem::kPropRowKey, L"1");
  combo->SetProperty(fiCombo::kPropClassTargetRow, L"Vehicles");
  // Gives the combo a text style, whose pointer is null in a combo that never had text and is
  // dereferenced for the colour checks below.
  combo->SetItemText(L"");
  kParentResources resources = Resources();
  combo->SetCode(L"TRK", &resources);
  EXPECT_EQ(TextOf(*combo), L"Truck");
  // The class goes to the member of the row, which shares the row key 1, and not just to the row.
  // The code and the text of the choice arrive as two properties, and the combo takes the row's
  // outline as its text colour.
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassCode), L"TRK");
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassification), L"Truck");
  EXPECT_EQ(combo->GetStyle().Qry_Text()->TextColor.Color, 0x123456);
  // A white row outline gives black text.
  row->GetStyle().SetLineColor(viColor(viColor::kWhite, 0));
  combo->SetCode(L"CAR", &resources);
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassCode), L"CAR");
  EXPECT_EQ(combo->GetStyle().Qry_Text()->TextColor, viColor(viColor::kBlack, 0));
}

TEST_F(Combo, ValueChangesRepaintTheItemInTheWindowShowingItsPage) {
  fiCombo* combo = AddCombo(L"Kind");
  combo->SetItemText(L"");
  kParentResources resources = Resources();
  resources.eventContext = &context_;
  combo->SetCode(L"TRK", &resources);
  EXPECT_EQ(window_.invalidated.size(), 1u);
  // A window showing another page is left alone; so is a change without a window.
  kDrawing other(L"Other", scale_);
  context_.drawing = &other;
  // The code goes from TRK to CAR and back to TRK, so both calls are real changes. That the count
  // stays at one is due to the other page and the absent context, not to an unchanged value.
  combo->SetCode(L"CAR", &resources);
  resources.eventContext = nullptr;
  combo->SetCode(L"TRK", &resources);
  EXPECT_EQ(window_.invalidated.size(), 1u);
  EXPECT_EQ(CodeOf(*combo), L"TRK");
}

TEST_F(Combo, TheEditorTakesTheComboSettings) {
  fiCombo* combo = AddCombo(L"Kind", L"Vehicles", L"3");
  combo->SetProperty(fiCombo::kPropComboEditShow, L"1");
  // Seven is outside the accepted range and ends up as 0 in the editor, whereas the other settings
  // arrive as given.
  combo->SetProperty(fiCombo::kPropComboComplete, L"7");
  combo->SetProperty(fiCombo::kPropMaxChars, L"12");
  combo->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, true);
  test::EntryEditors editors;
  const std::unique_ptr<feItem> editor = combo->CreateEntryControl(*layer_, nullptr);
  const auto* edit = dynamic_cast<feCombo*>(editor.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Name(), L"Kind");
  EXPECT_EQ(edit->listName, L"Vehicles");
  EXPECT_EQ(edit->showMode, 1);
  EXPECT_EQ(edit->completeMode, 0);  // out of range
  EXPECT_EQ(edit->displayMode, 3);
  EXPECT_TRUE(edit->limitToList);
  EXPECT_EQ(edit->maxChars, 12);
}

TEST_F(Combo, ConvertingToATextBoxIsOneAction) {
  fiCombo* combo = AddCombo(L"Kind");
  combo->SetProperty(formItem::kPropLabel, L"Vehicle kind");
  auto machine = Machine(*combo);
  event_cmd command(&context_, fiCombo::kCmdConvertToText);
  EXPECT_EQ(combo->Ntfy_event(command, *machine), 1);
  const auto& commands = machine->Commands();
  // The test leaves open how the two commands are split between the lists and fixes just their
  // total. The lists are then joined in this order, immediate commands before deferred ones, so
  // the delete has to come ahead of the add.
  ASSERT_EQ(commands.size() + machine->Deferred().size(), 2u);
  // Plain pointers for looking at the commands in one sequence; the machine still owns them.
  std::vector<kCmd*> all;
  for (const auto& cmd : commands) all.push_back(cmd.get());
  for (const auto& cmd : machine->Deferred()) all.push_back(cmd.get());
  EXPECT_NE(dynamic_cast<kCmdDelete*>(all[0]), nullptr);
  auto* add = dynamic_cast<kCmdAddShape*>(all[1]);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Qry_Label(), L"#5559");
}

}  // namespace
}  // namespace forms_items_combo_test
