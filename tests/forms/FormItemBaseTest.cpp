// The form item base: its flag word and copy rules, renaming from the keyboard, its attribute
// commands and the form broadcasts.
#include <memory>
#include <string>

#include "FormItemFixture.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/items/fiEvidLink.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/style/StyleText.h"

namespace forms_form_item_base_test {
namespace {

using test::FormItemTest;

// The document without its line breaks.
std::wstring OneLine(const fw::XmlDocument& xml) {
  // Only line breaks are removed. Blanks stay, so the spacing between attributes still has to
  // match the expected text exactly.
  std::wstring text = xml.GetDoc();
  std::erase(text, L'\r');
  std::erase(text, L'\n');
  return text;
}

class FormItemBase : public FormItemTest {
 protected:
  // The base SetUp has to run first, as it builds the page, layer and context used by every test
  // here. It registers formItem alone, so the class of the viewport item is added afterwards.
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiEvidLink::StaticClass());
  }

  // Sends one character to the item as a keyboard event and returns the item's answer. The event
  // carries the fixture's context, so a change to sdc_ before the call, such as formDisplay,
  // affects how the key is handled.
  int Type(formItem& item, wchar_t ch, kCmdMachine& machine) {
    event_keyboard key(&context_, event_keyboard::kCharacter, ch, 1, 0);
    return item.Ntfy_keyboard(key, machine);
  }

  // Each call replaces the previous payload and destroys it, so a reference from an earlier call
  // becomes invalid. A test that sets outputXml therefore calls this once and reuses the
  // reference; a second call would also lose that setting.
  kBroadcastResources& Payload() {
    payload_ = std::make_unique<kBroadcastResources>(nullptr, nullptr);
    payload_->workbook = &workbook_;
    payload_->drawing = page_;
    return *payload_;
  }

  std::unique_ptr<kBroadcastResources> payload_;
};

TEST_F(FormItemBase, ItemFlagWordIsWordSixAndOtherWordsPassOn) {
  formItem* item = Add(L"A");
  // Word 6 is the item's own flag word, while word 1 ends up in the shape flags that GetFlags
  // returns. Setting different bits in both shows that neither leaks into the other.
  item->SetFlag(6, formItem::kReadOnly | formItem::kCaseNote, true);
  item->SetFlag(1, formItem::kSuppressPrint, true);
  EXPECT_EQ(item->Qry_Flag(6, 0xFFFFFFFF), formItem::kReadOnly | formItem::kCaseNote);
  EXPECT_EQ(item->GetFlags(), formItem::kSuppressPrint);
  // Clearing one bit must leave the other one set in the same word.
  item->SetFlag(6, formItem::kReadOnly, false);
  EXPECT_EQ(item->ItemFlags(), formItem::kCaseNote);
  EXPECT_EQ(item->Qry_Flag(5, kCfWrap::kFlagFitText), 0u);
}

TEST_F(FormItemBase, CopiesStartWithoutTheFlagWordButClonesBringIt) {
  formItem* item = Add(L"Speed");
  item->SetFlag(6, formItem::kRememberMe, true);
  // A made-up cache id, so that the -1 expected below shows a reset and not merely the starting
  // value.
  item->linkCacheId = 7;
  // The copy constructor takes the properties but neither the flag word nor the link cache. Clone
  // adds the flag word; the cache stays unresolved there too, so a clone has to look its link up
  // again.
  const formItem copy(*item);
  EXPECT_EQ(copy.ItemFlags(), 0u);
  EXPECT_EQ(copy.linkCacheId, -1);
  EXPECT_EQ(copy.Qry_Property(formItem::kPropName), L"Speed");
  const std::unique_ptr<kShape> clone = item->Clone(nullptr);
  const formItem* cloned = AsFormItem(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->ItemFlags(), formItem::kRememberMe);
  EXPECT_EQ(cloned->linkCacheId, -1);
  EXPECT_EQ(cloned->Qry_BoundRect(), item->Qry_BoundRect());
}

TEST_F(FormItemBase, IdentStringsAndTextPropertyIds) {
  formItem* item = Add(L"N");
  item->SetProperty(formItem::kPropLabel, L"L");
  item->SetProperty(formItem::kPropXmlPath, L"/C/N");
  EXPECT_EQ(item->Qry_IdentString(0), L"N");
  EXPECT_EQ(item->Qry_IdentString(1), L"L");
  EXPECT_EQ(item->Qry_IdentString(2), L"/C/N");
  // An index past the three known strings gives an empty text, not an error.
  EXPECT_EQ(item->Qry_IdentString(3), L"");
  std::vector<std::uint16_t> ids;
  item->Qry_TextPropertyIds(ids);
  // Only the last position is checked: the label id comes after whatever else the list holds.
  EXPECT_EQ(ids.back(), formItem::kPropLabel);
}

TEST_F(FormItemBase, SaveOriginalPropsKeepsTheDesignValues) {
  formItem* item = Add(L"Make");
  item->SetProperty(formItem::kPropRowKey, L"1.2");
  item->SetProperty(formItem::kPropXmlPath, L"Make");
  item->SetProperty(formItem::kPropLinkIntermed, L"Photo");
  item->SetProperty(formItem::kPropBriefingOutput, L"5");
  item->Exec_SaveOriginalProps();
  // The ids are written as numbers, which pins the distance between a property and its saved copy.
  // Name 17 is saved as 34481 and the XML path 1101 as 35565, both 34464 higher. Changing that
  // distance would break the lookup in stored forms.
  EXPECT_EQ(item->Qry_Property(34972), L"1.2");
  EXPECT_EQ(item->Qry_Property(34481), L"Make");
  EXPECT_EQ(item->Qry_Property(35565), L"Make");
  EXPECT_EQ(item->Qry_Property(34557), L"Photo");
  EXPECT_EQ(item->Qry_Property(35579), L"5");
}

TEST_F(FormItemBase, TypingRenamesTheItemInOneUndoableStep) {
  formItem* item = Add(L"Speed");
  auto machine = Machine(*item);
  // The character goes to the end of the name, and the answer 1 reports the key as handled.
  EXPECT_EQ(Type(*item, L'X', *machine), 1);
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"SpeedX");
  ASSERT_EQ(machine->Commands().size(), 1u);
  // The rename has to arrive as a single morph command, because the machine's command list is what
  // makes it one undoable step.
  EXPECT_NE(dynamic_cast<kCmdMorphShape*>(machine->Commands()[0].get()), nullptr);
  // The fixture's string provider answers "#" and the id, so this checks that the label is string
  // 5532 without depending on its wording.
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#5532");
  EXPECT_FALSE(window_.invalidated.empty());

  // A new machine for the second key keeps its commands apart from those of the first.
  auto backspaces = Machine(*item);
  // Character 8 is backspace; it takes the last character off again, from SpeedX to Speed.
  Type(*item, 8, *backspaces);
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"Speed");
}

TEST_F(FormItemBase, BackspaceOnAnEmptyNameAddsNoStep) {
  formItem* item = Add(L"");
  auto machine = Machine(*item);
  Type(*item, 8, *machine);
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"");
  // Nothing changed, so there must be no command; otherwise the user would get an undo step
  // without effect.
  EXPECT_TRUE(machine->Commands().empty());
}

TEST_F(FormItemBase, TheEntryWindowKeepsItsOwnKeyboardHandling) {
  formItem* item = Add(L"Speed");
  // With formDisplay set, the same key that renames the item in the design view must leave the
  // name alone.
  sdc_->formDisplay = 1;
  auto machine = Machine(*item);
  Type(*item, L'X', *machine);
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"Speed");
}

TEST_F(FormItemBase, SetCustomTextByKind) {
  struct Case {
    int kind;
    std::uint16_t property;  // 0: nothing changes
  };
  const Case cases[] = {{0, formItem::kPropName},
                        {1, formItem::kPropLabel},
                        {2, formItem::kPropXmlPath},
                        {3, 0},
                        {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    formItem* item = Add(L"Old");
    auto machine = Machine(*item);
    // The kind travels in the numeric argument behind the texts, and the new text in the fourth
    // argument.
    event_shapeAttrib event(&context_, L"setcustomtext", L"", L"New", L"", c.kind, 0, nullptr);
    // The answer is 1 for kinds 3 and -1 as well: an unknown kind counts as handled but leaves no
    // command and no change.
    EXPECT_EQ(item->Exec_shapeAttrib(event, *machine), 1);
    if (c.property == 0) {
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"Old");
    } else {
      EXPECT_EQ(item->Qry_Property(c.property), L"New");
      EXPECT_EQ(machine->Commands().size(), 1u);
    }
  }
}

TEST_F(FormItemBase, FormRowQueuesADeferredRecalculation) {
  formItem* item = Add(L"Row");
  auto machine = Machine(*item);
  event_shapeAttrib event(&context_, L"FORMROW", L"", L"", L"", 40112, 0, nullptr);
  item->Exec_shapeAttrib(event, *machine);
  // The recalculation must not be among the ordinary commands; it waits in the deferred list with
  // the row command 40112 it was asked for.
  EXPECT_TRUE(machine->Commands().empty());
  ASSERT_EQ(machine->Deferred().size(), 1u);
  const auto* recalc = dynamic_cast<kCmdRecalcFormRows*>(machine->Deferred()[0].get());
  ASSERT_NE(recalc, nullptr);
  EXPECT_EQ(recalc->Qry_RowCommand(), 40112);
  EXPECT_EQ(recalc->IsDeferred(), 1);
}

TEST_F(FormItemBase, ValueIsEmptyRules) {
  formItem* item = Add(L"A");
  // An item without a text object counts as empty, and so does one whose text is nothing but
  // blanks, tabs and line breaks.
  EXPECT_TRUE(item->Qry_ValueIsEmpty());
  item->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L" \t\r\n");
  EXPECT_TRUE(item->Qry_ValueIsEmpty());
  item->GetStyle().Qry_Text()->SetText(L"x ");
  EXPECT_FALSE(item->Qry_ValueIsEmpty());
  // This flag makes the item count as empty although its text is still "x ".
  item->SetFlag(1, formItem::kExcludeRowEmpty, true);
  EXPECT_TRUE(item->Qry_ValueIsEmpty());
  item->SetFlag(1, formItem::kExcludeRowEmpty, false);
  item->SetFlag(1, formItem::kHideInFrmEditor, true);
  EXPECT_FALSE(item->Qry_ValueIsEmpty());
  // The hide flag from the step above is still set. Hidden alone does not make a filled item
  // empty; hidden together with suppressed printing does.
  item->SetFlag(1, formItem::kSuppressPrint, true);
  EXPECT_TRUE(item->Qry_ValueIsEmpty());
}

TEST_F(FormItemBase, ShownAndXmlOutput) {
  formItem* item = Add(L"A");
  EXPECT_TRUE(item->Qry_IsShown());
  EXPECT_TRUE(item->Qry_HasXmlOutput());
  // The row key that collapsed the item hides it, while the flag below takes it out of the XML.
  // Both are set before the checks, so each result must come from its own setting.
  item->SetProperty(formItem::kPropCollapsedByRowKey, L"1");
  item->SetFlag(1, formItem::kSuppressXmlOut, true);
  EXPECT_FALSE(item->Qry_IsShown());
  EXPECT_FALSE(item->Qry_HasXmlOutput());
}

TEST_F(FormItemBase, AssignGuidsFillsOnlyAnEmptyGuid) {
  formItem* fresh = Add(L"A");
  formItem* kept = Add(L"B");
  // An existing id has to survive the broadcast, or references to this item would no longer find
  // it.
  kept->SetProperty(formItem::kPropFormItemGuid, L"KEEP");
  fresh->Ntfy_broadcast(L"ASSIGN_GUIDS", L"", &Payload());
  kept->Ntfy_broadcast(L"ASSIGN_GUIDS", L"", &Payload());
  const std::wstring guid = fresh->Qry_Property(formItem::kPropFormItemGuid);
  // 36 characters are 32 hexadecimal digits and 4 hyphens. The next check rules out braces and
  // lower-case digits.
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid.find_first_of(L"{}abcdef"), std::wstring::npos);
  EXPECT_EQ(kept->Qry_Property(formItem::kPropFormItemGuid), L"KEEP");
}

TEST_F(FormItemBase, DcIgnoreMarksImageViewportsAndHiddenItemsOnly) {
  formItem* text = Add(L"T");
  // Carries no flag at all: it is marked because of its class, whereas the hidden item is marked
  // because of its flag. The plain item has neither and stays unmarked.
  formItem* viewport = Add<fiEvidLink>(L"V");
  formItem* hidden = Add(L"H");
  hidden->SetFlag(1, formItem::kHideInFrmEditor, true);
  for (formItem* item : {text, viewport, hidden}) item->Ntfy_broadcast(L"DC_IGNORE", L"", nullptr);
  EXPECT_EQ(text->GetFlags() & formItem::kIgnoreItem, 0u);
  EXPECT_NE(viewport->GetFlags() & formItem::kIgnoreItem, 0u);
  EXPECT_NE(hidden->GetFlags() & formItem::kIgnoreItem, 0u);
}

TEST_F(FormItemBase, DocnameChangeShowsTheFileTitle) {
  formItem* field = Add(L"Case");
  // This link name is what selects the item for the broadcast; the second item lacks it and keeps
  // its empty text. The title drops both folder and extension, so C:\Cases\Crash 12.tvf becomes
  // Crash 12.
  field->SetProperty(formItem::kPropLinkItem, L"printdravelinname");
  formItem* other = Add(L"Other");
  field->Ntfy_broadcast(L"DOCNAME_CHANGE", L"C:\\Cases\\Crash 12.tvf", &Payload());
  other->Ntfy_broadcast(L"DOCNAME_CHANGE", L"C:\\Cases\\Crash 12.tvf", &Payload());
  EXPECT_EQ(field->Qry_Text(), L"Crash 12");
  EXPECT_EQ(other->Qry_Text(), L"");
}

TEST_F(FormItemBase, CaseNotesCollectMarkedItemsWithText) {
  fw::XmlDocument xml;
  // Items add their elements below the current one, so the document needs a root before the
  // broadcast.
  ASSERT_TRUE(xml.AddElem(L"Notes"));
  kBroadcastResources& payload = Payload();
  payload.outputXml = &xml;
  formItem* noted = Add(L"Make");
  noted->SetProperty(formItem::kPropLabel, L"Vehicle make");
  noted->SetFlag(6, formItem::kCaseNote, true);
  noted->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"Ford");
  formItem* unmarked = Add(L"Model");
  // Has text but no case note flag, which shows that text alone is not enough.
  unmarked->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"T");
  noted->Ntfy_broadcast(L"CASENOTES_GET", L"", &payload);
  unmarked->Ntfy_broadcast(L"CASENOTES_GET", L"", &payload);
  EXPECT_EQ(OneLine(xml),
            L"<Notes><Item Name=\"Make\" Label=\"Vehicle make\" Text=\"Ford\"/></Notes>");
}

TEST_F(FormItemBase, BriefingItemsByClassRowAndColumn) {
  struct Case {
    const wchar_t* command;
    const wchar_t* className;  // property 21
    const wchar_t* name;
    const wchar_t* briefing;
    const wchar_t* rowKey;
    const wchar_t* rowItemIndex;
    const wchar_t* expected;  // empty: no element
  };
  // Output "0" gives no element. Class PptTitle keeps an item out of the plain command, and the
  // title command accepts the class in lower case. Row and Column appear in the cases with output
  // 5: table-Veh[2]3 gives row 2, column 3 and table Veh, and tbl[1]0 gives row 1, column 0 and no
  // table name. With output 1, x[1] gets neither, although it has a row key too.
  const Case cases[] = {
      {L"BRIEFING_ITEMS_GET", L"", L"Make", L"1", L"", L"",
       L"<Item Name=\"Make\" Label=\"L\" Text=\"v\" ClassificationCode=\"\" "
       L"ClassificationText=\"\" "
       L"OutputType=\"1\" ItemType=\"formItem\"/>"},
      {L"BRIEFING_ITEMS_GET", L"", L"Make", L"0", L"", L"", L""},
      {L"BRIEFING_ITEMS_GET", L"PptTitle", L"Make", L"1", L"", L"", L""},
      {L"TITLE_PPT_BRIEFING_ITEMS_GET", L"ppttitle", L"Title", L"1", L"", L"",
       L"<Item Name=\"Title\" Label=\"L\" Text=\"v\" ClassificationCode=\"\" "
       L"ClassificationText=\"\" OutputType=\"1\" ItemType=\"formItem\"/>"},
      {L"BRIEFING_ITEMS_GET", L"", L"table-Veh[2]3", L"5", L"1.2", L"1",
       L"<Item Name=\"table-Veh[2]3\" Label=\"L\" Text=\"v\" ClassificationCode=\"\" "
       L"ClassificationText=\"\" OutputType=\"5\" ItemType=\"formItem\" Row=\"2\" Column=\"3\" "
       L"TableName=\"Veh\"/>"},
      {L"BRIEFING_ITEMS_GET", L"", L"tbl[1]0", L"5", L"1", L"0",
       L"<Item Name=\"tbl[1]0\" Label=\"L\" Text=\"v\" ClassificationCode=\"\" "
       L"ClassificationText=\"\" OutputType=\"5\" ItemType=\"formItem\" Row=\"1\" Column=\"0\"/>"},
      {L"BRIEFING_ITEMS_GET", L"", L"x[1]", L"1", L"1", L"4",
       L"<Item Name=\"x[1]\" Label=\"L\" Text=\"v\" ClassificationCode=\"\" "
       L"ClassificationText=\"\" OutputType=\"1\" ItemType=\"formItem\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case, so an element written by one case cannot satisfy the next.
    fw::XmlDocument xml;
    ASSERT_TRUE(xml.AddElem(L"B"));
    kBroadcastResources& payload = Payload();
    payload.outputXml = &xml;
    formItem* item = Add(c.name);
    item->SetProperty(formItem::kPropClass, c.className);
    item->SetProperty(formItem::kPropLabel, L"L");
    item->SetProperty(formItem::kPropBriefingOutput, c.briefing);
    item->SetProperty(formItem::kPropRowKey, c.rowKey);
    item->SetProperty(formItem::kPropRowItemIndex, c.rowItemIndex);
    item->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"v");
    item->Ntfy_broadcast(c.command, L"", &payload);
    const std::wstring expected = c.expected;
    // A root without children is written in the short form, so "no element" has to be compared
    // with <B/>.
    EXPECT_EQ(OneLine(xml), expected.empty() ? L"<B/>" : L"<B>" + expected + L"</B>");
  }
}

TEST_F(FormItemBase, RecalcNeedsParentResourcesAndSomethingToRecalculate) {
  // The base Recalc does nothing; ApplyEnableRule logs once it is not available. Without a
  // link, a rule or a formula the broadcast does not even reach them.
  formItem* item = Add(L"A");
  item->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(L"kept");
  // The payload has a workbook and a drawing, so the answer 0 comes from the item having nothing
  // to recalculate.
  EXPECT_EQ(item->Ntfy_broadcast(L"RECALC", L"", &Payload()), 0);
  EXPECT_EQ(item->Qry_Text(), L"kept");
}

}  // namespace
}  // namespace forms_form_item_base_test
