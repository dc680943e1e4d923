// The text box's value: typed text live and committed, recalculation, its check, its editor,
// print fields and linked copies, and the remembered value in the settings store.
#include <memory>
#include <regex>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/FormItemFixture.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/editors/EntryEditorFactory.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/XmlDocument.h"
#include "forms/SampleRandom.h"
#include "model/cmd/Event.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/shape/CloneContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace forms_items_text_value_test {
namespace {

using test::FormItemTest;

// Runs form items through the same events the entry window sends and checks their text together
// with the commands that the event leaves behind. Text puts an item on the fixture's layer,
// Machine gives it a command machine, and SetText sends a SETTEXT event whose key is empty while
// typing and FINAL for a commit. Undoable steps are then found in Commands and follow-up work in
// Deferred. Tests of print fields, validation and overflow copies skip the events and call the
// item with resources or a context they fill themselves. The fixture's sdc_->formDisplay is set to
// 1 where a test needs the entry window.
class TextValue : public FormItemTest {
 protected:
  // The base class sets up first. The combo and rich text classes are registered too because the
  // conversion test expects items of those classes to be made.
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::RegisterRuntimeClass(fiCombo::StaticClass());
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
  }

  // The text is set directly, with no event, so the item starts with a value and no command has
  // been recorded for it.
  fiText* Text(std::wstring_view name, const std::wstring& text) {
    fiText* item = Add<fiText>(name);
    item->SetItemText(text);
    return item;
  }

  // The old text in the event is whatever the item holds at the time of the call. After live
  // typing that is already the new text, so a commit that must know the text from before the
  // typing needs an event built by hand, as in the next test.
  int SetText(fiText& item, kCmdMachine& machine, const std::wstring& key,
              const std::wstring& value) {
    event_shapeAttrib event(&context_, L"SETTEXT", key, value, item.Qry_Text(), 0, 0, nullptr);
    return item.Exec_shapeAttrib(event, machine);
  }
};

TEST_F(TextValue, LiveTextRecordsNothingAndTheCommitOneUndoableStep) {
  fiText* item = Text(L"Make", L"Fo");
  // As loaded from a file (loading writes the validation rule).
  item->SerializeFromMemory(kShape::SerializeToMemory(*item).get());
  const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*item);
  sdc_->formDisplay = 1;
  auto machine = Machine(*item);
  SetText(*item, *machine, L"", L"For");
  SetText(*item, *machine, L"", L"Ford");
  EXPECT_EQ(item->Qry_Text(), L"Ford");
  // Two live changes have altered the text by now, yet neither left a command.
  EXPECT_TRUE(machine->Commands().empty());
  // The commit carries the text the editor started from.
  event_shapeAttrib commit(&context_, L"SETTEXT", L"FINAL", L"Ford", L"Fo", 0, 0, nullptr);
  item->Exec_shapeAttrib(commit, *machine);
  EXPECT_EQ(item->Qry_Text(), L"Ford");
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_NE(dynamic_cast<kCmdMorphShape*>(machine->Commands()[0].get()), nullptr);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5532");
  EXPECT_TRUE(machine->Deferred().empty());
  // The undo has to return to Fo, the text the commit event carries, not to For or Ford. Comparing
  // the serialized item also catches any other property the step might have left changed.
  machine->Commands()[0]->Undo(context_);
  EXPECT_EQ(*kShape::SerializeToMemory(*item), *before);
}

TEST_F(TextValue, LiveTextRecalculatesTheFormulasThatReadIt) {
  CDravelinDoc document(std::make_unique<kWrkBk>());
  context_.document = &document;
  fiText* source = Text(L"Source", L"Fo");
  fiText* copy = Text(L"Copy", L"");
  // The formula reads Source by its item name and adds an exclamation mark, so For gives For! and
  // an empty Source gives just the mark.
  copy->SetProperty(formItem::kPropFormula, L"=concat(Source,\"!\")");
  kParentResources resources = Resources();
  std::wstring error;
  ASSERT_TRUE(copy->PrepareFormula(&resources, error)) << error;
  // PrepareFormula has to succeed before this call. From here on the test never asks Copy to
  // recalculate; the live events on Source alone must bring its text up to date.
  copy->NotifyFormula(&resources);
  sdc_->formDisplay = 1;
  auto machine = Machine(*source);
  SetText(*source, *machine, L"", L"For");
  EXPECT_EQ(copy->Qry_Text(), L"For!");
  // Emptying the source is a change like any other: the formula runs again and does not keep its
  // last result.
  SetText(*source, *machine, L"", L"");
  EXPECT_EQ(copy->Qry_Text(), L"!");
  // Neither the live text nor the recalculated copy counts as an undoable step.
  EXPECT_TRUE(machine->Commands().empty());
}

TEST_F(TextValue, ACommitOfTheSameTextAddsNoStepAndRowItemsRecalculateTheirRows) {
  fiText* same = Text(L"Same", L"abc");
  auto machine = Machine(*same);
  // The old text differs from the new one only by a trailing space and line break, and that does
  // not count as a change.
  event_shapeAttrib unchanged(&context_, L"SETTEXT", L"FINAL", L"abc", L"abc \r\n", 0, 0, nullptr);
  same->Exec_shapeAttrib(unchanged, *machine);
  EXPECT_TRUE(machine->Commands().empty());

  // This item has a row key, so its commit leaves the undoable step and also one deferred command
  // that recalculates rows.
  fiText* row = Text(L"Veh:Make", L"");
  row->SetProperty(formItem::kPropRowKey, L"1.2");
  auto rowMachine = Machine(*row);
  SetText(*row, *rowMachine, L"FINAL", L"Ford");
  EXPECT_EQ(rowMachine->Commands().size(), 1u);
  ASSERT_EQ(rowMachine->Deferred().size(), 1u);
  // The cast is to a reference, so a deferred command of another type throws and fails the test.
  // The size is asserted first because the line indexes the list.
  EXPECT_EQ(dynamic_cast<kCmdRecalcFormRows&>(*rowMachine->Deferred()[0]).Qry_RowCommand(), 1);
}

// Sum starts empty and shows 3 after one Recalc. An item without a formula goes through the same
// call and keeps its text.
TEST_F(TextValue, RecalcShowsTheFormulaResultOnce) {
  fiText* sum = Text(L"Sum", L"");
  sum->SetProperty(formItem::kPropFormula, L"=add(1,2)");
  kParentResources resources = Resources();
  std::wstring error;
  ASSERT_TRUE(sum->PrepareFormula(&resources, error));
  sum->Recalc(&resources);
  EXPECT_EQ(sum->Qry_Text(), L"3");
  fiText* plain = Text(L"Plain", L"kept");
  plain->Recalc(&resources);
  EXPECT_EQ(plain->Qry_Text(), L"kept");
}

// A result of 0 reports an issue and 1 means there is none. Under rule 32 an empty text and one of
// spaces alone are both reported, while x passes. The same empty text passes under rule 0, in a
// read-only item under 32, and in an item linked to another; under 96 the read-only item is
// reported as well.
TEST_F(TextValue, ValidationIssues) {
  struct Case {
    const wchar_t* text;
    const wchar_t* rule;
    bool readOnly;
    const wchar_t* link;
    int expected;
  };
  const Case cases[] = {
      {L"", L"32", false, L"", 0},      {L"   ", L"32", false, L"", 0},
      {L"x", L"32", false, L"", 1},     {L"", L"0", false, L"", 1},
      {L"", L"32", true, L"", 1},       {L"", L"96", true, L"", 0},
      {L"", L"32", false, L"Other", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    fiText* item = Text(L"Make", c.text);
    item->SetProperty(formItem::kPropValidationRule, c.rule);
    // An empty link counts as no link, so the property can be set for every case.
    item->SetProperty(formItem::kPropLinkItem, c.link);
    item->SetProperty(formItem::kPropToolTip, L"Give the make");
    if (c.readOnly) item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    // The stale start value shows that the message is written both ways: it becomes the tooltip
    // when there is an issue and is emptied when there is none.
    std::wstring message = L"stale";
    EXPECT_EQ(item->Qry_ValidationIssue(*layer_, message), c.expected);
    EXPECT_EQ(message, c.expected == 0 ? L"Give the make" : L"");
  }
}

TEST_F(TextValue, TheEditorTakesTheItemsSettings) {
  fiText* item = Text(L"Make", L"");
  item->SetProperty(fiText::kPropMaxChars, L"20");
  item->SetProperty(formItem::kPropTextCase, L"1");
  item->SetFlag(formItem::kItemFlagWord, formItem::kTextMultiline, true);
  // The alignment sits on the style's text node, not among the item's properties, and must still
  // reach the editor.
  item->GetStyle().Qry_Text()->SetAlignHorz(ksText::kAlignRight);
  EXPECT_EQ(item->CreateEntryControl(*layer_, nullptr), nullptr);  // no window, no editor
  // From here on the same call returns an editor; without this object it returned null just above.
  test::EntryEditors editors;
  const std::unique_ptr<feItem> editor = item->CreateEntryControl(*layer_, nullptr);
  fiText* linked = Text(L"Copy", L"");
  linked->SetProperty(formItem::kPropLinkItem, L"Make");
  // This item has no link; its name alone makes it a print field, and a print field gets no
  // editor.
  fiText* pageNumber = Text(L"printpagenumber", L"");
  const bool noLinked = linked->CreateEntryControl(*layer_, nullptr) == nullptr;
  const bool noPageNumber = pageNumber->CreateEntryControl(*layer_, nullptr) == nullptr;
  const auto* text = dynamic_cast<feText*>(editor.get());
  ASSERT_NE(text, nullptr);
  // The path leads from the layer's id to the item's id. The ids are cast because the path holds
  // unsigned numbers.
  EXPECT_EQ(text->ItemPath(),
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                        static_cast<std::uint32_t>(item->Qry_Id())}));
  EXPECT_EQ(text->alignment, ksText::kAlignRight);
  EXPECT_TRUE(text->multiline);
  EXPECT_EQ(text->maxChars, 20);
  EXPECT_EQ(text->textCase, 1);
  EXPECT_TRUE(noLinked);
  EXPECT_TRUE(noPageNumber);
}

// Three kinds of link are resolved in one pass. The first takes its text from the item's own
// classification property, the second from the item Make on the scene called page, and the third
// names a scene that does not exist.
TEST_F(TextValue, PrintFieldsAndLinkedCopies) {
  fiText* make = Text(L"Make", L"Ford");
  fiText* classified = Text(L"Class", L"");
  classified->SetProperty(formItem::kPropLinkItem, L"PrintRowClassification");
  classified->SetProperty(formItem::kPropClassification, L"Restricted");
  fiText* copy = Text(L"Copy", L"old");
  copy->SetProperty(formItem::kPropLinkItem, L"Make");
  copy->SetProperty(formItem::kPropLinkScene, L"page");
  fiText* lost = Text(L"Lost", L"old");
  lost->SetProperty(formItem::kPropLinkItem, L"Make");
  lost->SetProperty(formItem::kPropLinkScene, L"Nowhere");
  kParentResources resources = Resources();
  for (fiText* field : {classified, copy, lost}) field->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(classified->Qry_Text(), L"Restricted");
  EXPECT_EQ(copy->Qry_Text(), L"Ford");
  // Resolving also leaves the id of the source item in the copy.
  EXPECT_EQ(copy->linkCacheId, make->Qry_Id());
  // A link that finds nothing empties the text; the old value must not stay, or it would be
  // printed as if it were current.
  EXPECT_EQ(lost->Qry_Text(), L"");
  // A print field's clone starts empty.
  EXPECT_EQ(copy->Clone(nullptr)->Qry_Text(), L"");
  // Make has no link, so its clone keeps the text.
  EXPECT_EQ(make->Clone(nullptr)->Qry_Text(), L"Ford");
}

TEST_F(TextValue, RememberedValuesRoundTripThroughTheSettings) {
  test::TempTree tree;
  const auto ini = tree.WriteFile("app.ini", "");
  // The profile is pointed at a file in the temporary tree before anything is stored, so the test
  // does not write to the user's settings.
  fw::Profile::SetPath(ini);
  CKVSettings settings;
  // The last character lies outside the 16-bit range and takes two UTF-16 code units, so the round
  // trip also covers surrogate pairs.
  fiText* item = Text(L"Officer", L"Zoë Ångström 𝄞");
  // The first argument chooses the action: 0 stores the value, 1 brings it back and 2 forgets it.
  item->RememberValue(0, L"RememberMe_Patrol", L"Officer", nullptr);
  const std::wstring stored = settings.GetString(L"RememberMe_Patrol", L"Officer", L"");
  // A line break would end the value in an ini file and cut the stored text short.
  EXPECT_EQ(stored.find_first_of(L"\r\n"), std::wstring::npos);
  EXPECT_FALSE(stored.empty());
  {
    // Another reader of the file decodes the same text: Base64 of UTF-16LE code units.
    PYR_REQUIRE_TOOL(python, "python3");
    // With validate=True Python rejects characters outside the Base64 alphabet, which it would
    // otherwise skip. The result is written as UTF-8 bytes to the raw output, so the console's
    // encoding cannot change it.
    const test::ToolResult decoded = test::RunTool(
        {python, "-c",
         "import base64, configparser, sys\n"
         "ini = configparser.ConfigParser(interpolation=None)\n"
         "ini.read(sys.argv[1], encoding='utf-8')\n"
         "text = base64.b64decode(ini['RememberMe_Patrol']['Officer'], validate=True)\n"
         "sys.stdout.buffer.write(text.decode('utf-16-le').encode('utf-8'))\n",
         fw::WideToUtf8(ini)});
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(fw::Utf8ToWide(decoded.out), L"Zoë Ångström 𝄞");
  }
  // The item is emptied first, so the text found after the recall can only have come from the
  // settings.
  item->SetItemText(L"");
  item->RememberValue(1, L"RememberMe_Patrol", L"Officer", nullptr);
  EXPECT_EQ(item->Qry_Text(), L"Zoë Ångström 𝄞");
  // A forget after the user changed the text keeps the text and still clears the value.
  item->SetItemText(L"changed");
  item->RememberValue(2, L"RememberMe_Patrol", L"Officer", nullptr);
  EXPECT_EQ(item->Qry_Text(), L"changed");
  // The default passed here is also empty, so the check holds for a removed value as well as for
  // one stored empty.
  EXPECT_EQ(settings.GetString(L"RememberMe_Patrol", L"Officer", L""), L"");
}

TEST_F(TextValue, RichTextTypedIntoAnItemWithoutATextNodeIsKept) {
  fiRichText* item = Add<fiRichText>(L"Remarks");
  // This is the condition the test depends on: with a text node already present it would pass
  // without trying the case it is for.
  ASSERT_EQ(item->GetStyle().Qry_Text(), nullptr);
  auto machine = Machine(*item);
  const std::wstring rtf = L"{\\rtf1 Hose line}";
  // The 9 is the length of the plain text, Hose line, without the RTF codes around it. The commit
  // has to store it next to the markup.
  event_shapeAttrib commit(&context_, L"SETTEXT", L"FINAL", rtf, L"", 9, 0, nullptr);
  item->Exec_shapeAttrib(commit, *machine);
  EXPECT_EQ(item->Qry_Text(), rtf);
  EXPECT_EQ(item->Qry_PropertyInt(fiRichText::kPropRichTextLength), 9);
}

TEST_F(TextValue, ConvertingIsOneUndoableAction) {
  struct Case {
    int command;
    const char* className;
    const wchar_t* label;
  };
  const Case cases[] = {{fiText::kCmdConvertToCombo, "fiCombo", L"#7124"},
                        {fiText::kCmdConvertToRichText, "fiRichText", L"#7125"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // The undone item of the first pass is still on the layer when the second begins, so each pass
    // works with its own item and finds it by id.
    fiText* item = Text(L"Make", L"Ford");
    item->SetProperty(formItem::kPropXmlPath, L"/Case/Make");
    const std::int32_t id = item->Qry_Id();
    auto machine = Machine(*item);
    event_cmd command(&context_, c.command);
    // The event only has to leave two commands on the machine; Run below carries them out and Undo
    // takes both back as one action.
    ASSERT_EQ(item->Ntfy_event(command, *machine), 1);
    ASSERT_EQ(machine->Commands().size(), 2u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), c.label);
    ASSERT_EQ(machine->Run(context_), 1);
    // The new shape is expected last in the layer. The pointer is not used after the undo, which
    // takes that shape away again.
    const kShape* made = layer_->Manager().Members().back().get();
    EXPECT_TRUE(made->IsKindOf(c.className));
    // Binding path and name have to survive the change of class, since other parts of a form refer
    // to an item by them.
    EXPECT_EQ(made->Qry_Property(formItem::kPropXmlPath), L"/Case/Make");
    EXPECT_EQ(made->Qry_Property(formItem::kPropName), L"Make");
    // The new item does not take over the old id.
    EXPECT_FALSE(layer_->Manager().Contains(id));
    if (c.command == fiText::kCmdConvertToCombo) {
      EXPECT_EQ(made->Qry_Property(66), L"1");
      EXPECT_EQ(made->Qry_Property(67), L"1");
      EXPECT_EQ(made->Qry_Property(64), L"2");
      EXPECT_EQ(made->Qry_Property(65), L"2");
      EXPECT_NE(made->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText), 0u);
      EXPECT_NE(made->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption), 0u);
    }
    machine->Undo(context_);
    kShape* back = nullptr;
    // The undo brings the item back under its old id, with its class and its text.
    ASSERT_TRUE(layer_->Manager().Lookup(id, back));
    EXPECT_TRUE(back->IsKindOf("fiText"));
    EXPECT_EQ(back->Qry_Text(), L"Ford");
  }
}

// The setting for allowed characters decides the form of the sample. With 4 and a maximum of 5 the
// result is A1B2C, cut to five characters. With no setting it is built from the item's name, the
// T1 passed in and a number, and here the text case turns Speed into SPEED.
TEST_F(TextValue, SampleValuesByAllowedCharacters) {
  struct Case {
    const wchar_t* allowed;
    const wchar_t* maxChars;
    const wchar_t* textCase;
    const wchar_t* pattern;  // a regular expression
  };
  const Case cases[] = {
      {L"2", L"", L"", L"[1-9]"},           {L"3", L"", L"2", L"abcdefg"},
      {L"4", L"5", L"", L"A1B2C"},          {L"5", L"", L"", L"[0-9]+\\.[0-9][0-9]"},
      {L"", L"", L"1", L"SPEED-T1-[0-9]+"},
  };
  // A fixed seed makes the random samples the same on each run.
  SeedSampleRandom(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed);
    fiText* item = Text(L"Speed", L"");
    item->SetProperty(fiText::kPropTextAllowed, c.allowed);
    item->SetProperty(fiText::kPropMaxChars, c.maxChars);
    item->SetProperty(formItem::kPropTextCase, c.textCase);
    item->MakeSampleValue(L"T1", nullptr);
    // regex_match has to match the whole text, so extra characters before or after the sample fail
    // as well.
    EXPECT_TRUE(
        std::regex_match(fw::WideToUtf8(item->Qry_Text()), std::regex(fw::WideToUtf8(c.pattern))))
        << fw::WideToUtf8(item->Qry_Text());
  }
  // A box that already has text keeps it; samples only fill empty ones.
  fiText* filled = Text(L"Kept", L"typed");
  filled->MakeSampleValue(L"T1", nullptr);
  EXPECT_EQ(filled->Qry_Text(), L"typed");
}

// The other text goes before or after the existing one, joined by a carriage return and line feed.
// An empty source is refused: the call returns false, leaves the target as it was and gives a
// message.
TEST_F(TextValue, InsertingAnotherItemsText) {
  fiText* source = Text(L"Notes", L"line");
  // The label is set to show that it does not get into the inserted text.
  source->SetProperty(formItem::kPropLabel, L"Narrative");
  fiText* empty = Text(L"Blank", L"");
  struct Case {
    fiText* source;
    const wchar_t* position;
    bool result;
    const wchar_t* text;
    const wchar_t* message;
  };
  const Case cases[] = {
      {source, L"START", true, L"line\r\nold", L""},
      {source, L"end", true, L"old\r\nline", L""},
      {empty, L"end", false, L"old", L"#5229"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    fiText* target = Text(L"Target", L"old");
    std::wstring message;
    EXPECT_EQ(target->LinkWithItem(*c.source, c.position, &context_, message), c.result);
    EXPECT_EQ(target->Qry_Text(), c.text);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(TextValue, PageNumbersCountWithinTheirSection) {
  // Pages: the fixture's page, then B (restarts), C, hidden H, D; a diagram X in between.
  const auto addPage = [this](const wchar_t* name, bool restart, bool hidden, int kind) {
    auto page = std::make_unique<kDrawing>(name, scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    if (restart) page->SetFlag(2, 0x40, true);
    if (hidden) page->SetFlag(1, 0x2000, true);
    // The raw pointer is taken before the page is moved into the workbook. It stays good
    // afterwards because the workbook then owns the same object.
    kDrawing* raw = page.get();
    raw->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    workbook_.AppendScene(std::move(page));
    return raw;
  };
  page_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  kDrawing* b = addPage(L"B", true, false, kDrawing::kKindForm);
  kDrawing* c = addPage(L"C", false, false, kDrawing::kKindForm);
  addPage(L"X", false, false, 3);
  addPage(L"H", false, true, kDrawing::kKindForm);
  kDrawing* d = addPage(L"D", false, false, kDrawing::kKindForm);
  struct Case {
    kDrawing* page;
    const wchar_t* link;
    const wchar_t* format;
    const wchar_t* expected;
  };
  // B starts a new section, so the fixture's page is 1 of 1. X is of another kind and H is hidden,
  // so neither counts, and B, C and D are 1, 2 and 3 of 3. For D the continued-from number is that
  // of the counted page before it, C, which is 2. In the format the first # is the page and the
  // second the total; a percent sign stays as it is, a format without # is used unchanged, and an
  // empty format gives a space and the number.
  const Case cases[] = {
      {nullptr, L"PrintPageNumber", L"Page # of #", L"Page 1 of 1"},
      {b, L"PrintPageNumber", L"Page # of #", L"Page 1 of 3"},
      {c, L"PrintPageNumber", L"Page # of #", L"Page 2 of 3"},
      {d, L"printpagenumber", L"Page # of #", L"Page 3 of 3"},
      {d, L"PrintPageNumber", L"", L" 3"},
      {d, L"PrintPageNumber", L"100% #", L"100% 3"},
      {d, L"ContinuedFromPageNumber", L"from page #", L"from page 2"},
      {d, L"ContinuedFromPageNumber", L"see before", L"see before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A null page in the table stands for the fixture's own page.
    kDrawing* page = c.page != nullptr ? c.page : page_;
    // The item is on no page at all; which page it counts from comes only from resources.drawing.
    auto item = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 40, 0.0), L"N");
    item->SetItemText(L"stale");
    item->SetProperty(formItem::kPropLinkItem, c.link);
    item->SetProperty(formItem::kPropFormat, c.format);
    kParentResources resources;
    resources.workbook = &workbook_;
    resources.drawing = page;
    item->ResolvePrintField(*sdc_, &resources);
    EXPECT_EQ(item->Qry_Text(), c.expected);
  }
  // The entry window shows no continuation.
  auto continued = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 40, 0.0), L"N");
  continued->SetItemText(L"stale");
  continued->SetProperty(formItem::kPropLinkItem, L"ContinuedFromPageNumber");
  kParentResources resources;
  resources.workbook = &workbook_;
  resources.drawing = d;
  sdc_->formDisplay = 1;
  continued->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(continued->Qry_Text(), L"");
}

TEST_F(TextValue, AutoGrowBoxesAreCheckedForWhatTheyNeed) {
  fw::RegisterRuntimeClass(fiFormRow::StaticClass());
  fiFormRow* row = Add<fiFormRow>(L"Notes");
  row->SetProperty(formItem::kPropRowKey, L"1");
  row->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
  // Validates one item into a fresh XML document and returns how often the phrase about auto-grow
  // boxes occurs in it, so findings of other kinds do not count.
  const auto issuesOf = [this](fiText& item) {
    fw::XmlDocument xml;
    xml.AddElem(L"Issues");
    // Moves inside the Issues element, so that what the item reports is added below it.
    xml.IntoElem();
    kBroadcastResources payload(nullptr, nullptr);
    payload.workbook = &workbook_;
    payload.drawing = page_;
    payload.outputXml = &xml;
    item.ValidateProperties(&payload);
    std::wstring doc = xml.GetDoc();
    int count = 0;
    for (std::size_t at = doc.find(L"auto-grow text box"); at != std::wstring::npos;
         at = doc.find(L"auto-grow text box", at + 1)) {
      ++count;
    }
    return count;
  };
  // This box is marked auto-grow but has no row key, is not multiline and has fit-text switched
  // on, which gives three findings.
  fiText* wrong = Text(L"Free", L"");
  wrong->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
  wrong->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  EXPECT_EQ(issuesOf(*wrong), 3);
  fiText* right = Text(L"Notes:Text", L"");
  // The key is the same as that of the auto-grow row above, and with multiline set and fit-text
  // off there is nothing to report.
  right->SetProperty(formItem::kPropRowKey, L"1");
  right->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline, true);
  EXPECT_EQ(issuesOf(*right), 0);
  // Fit-text alone is no finding; the check concerns auto-grow boxes only.
  fiText* plain = Text(L"Plain", L"");
  plain->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  EXPECT_EQ(issuesOf(*plain), 0);
}

TEST_F(TextValue, OverflowCopiesOfContinuedPageNumbersNeedARowPlacedBefore) {
  struct Case {
    const wchar_t* link;
    const wchar_t* placedOn;  // null: no row in the context
    bool copied;
  };
  // Only the continued-from link depends on the row: it is copied when the context has an overflow
  // row whose page id is not empty, here 12. Its lower-case spelling is treated the same way. An
  // item with another link, or with none, is copied with or without a row.
  const Case cases[] = {
      {L"ContinuedFromPageNumber", L"12", true},
      {L"continuedfrompagenumber", L"", false},
      {L"ContinuedFromPageNumber", nullptr, false},
      {L"PrintPageNumber", L"", true},
      {L"", nullptr, true},
  };
  for (const Case& c : cases) {
    // The null check comes first because a wide string must not be built from a null pointer.
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.link) + L"/" + (c.placedOn ? c.placedOn : L"-")));
    fiText* item = Text(L"Header", L"Page 2");
    item->SetProperty(formItem::kPropLinkItem, c.link);
    // The context only points at the row, so the row is declared first and outlives it.
    fiFormRow row(kRect(SPoint{0, 0}, 100, 40, 0.0), L"Block");
    CloneContext context;
    if (c.placedOn != nullptr) {
      row.SetProperty(fiFormRow::kPropContinuedFromPageId, c.placedOn);
      context.overflowRow = &row;
    }
    kLayer target(L"Form Entry");
    item->Form_OverflowCopy(&context, 10, -20, 0, &target);
    ASSERT_EQ(target.Manager().Members().size(), c.copied ? 1u : 0u);
    if (c.copied) {
      const LRect from = item->Qry_BoundRect();
      const LRect to = target.Manager().Members()[0]->Qry_BoundRect();
      // The two numbers passed to the copy are an offset from the source: 10 in x and -20 in y.
      EXPECT_EQ(to.left - from.left, 10);
      EXPECT_EQ(to.top - from.top, -20);
    }
    // The item is removed again, so each pass has just one Header on the layer.
    layer_->RemoveShape(item->Qry_Id());
  }
}

}  // namespace
}  // namespace forms_items_text_value_test
