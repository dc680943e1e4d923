// Form items in the case XML: element names and identity, each class written and read back, the
// reading rules of text boxes, combos, check boxes, buttons, image and diagram viewports, the
// diagrams a viewport brings along, and the schema types and elements checked by xmllint against
// what the writer writes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "forms/EditTableStub.h"
#include "forms/FormClasses.h"
#include "forms/FormItemFixture.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelHooks.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBkColl.h"
#include "shapes/picture/Image.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace forms_items_item_case_xml_test {
namespace {

// The log tests match on this scope string together with severity and message text, so a reader
// that logs under another scope makes the expected count of 1 come out as 0.
constexpr const char* kTextScope = "fiText::DravelinLoadFromImplicitXml";
constexpr const char* kViewScope = "fiDrView::DravelinLoadFromImplicitXml";
// The markup is compact, with no blanks between elements, because one test compares the written
// child data with it character by character. Its viewBox of 400 by 200 is what the read tests look
// for afterwards.
constexpr const wchar_t* kSvg =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 200\"><rect width=\"4\" "
    L"height=\"2\"/></svg>";

// The data of the element's child (markup of one element); "<none>" without it.
std::wstring ChildData(const std::wstring& element, const wchar_t* child = L"value") {
  fw::XmlDocument doc;
  if (!doc.SetDoc(element) || !doc.FindElem() || !doc.FindChildElem(child)) return L"<none>";
  return doc.GetChildData();
}

// A program around the documents whose attachment filter the test sets.
class FilterHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& /*text*/, unsigned /*flags*/) override {}
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  // Returns whatever the test last put into filter, so a test can change the answer between two
  // writes without installing the host again.
  std::wstring Qry_AttachmentFilterType() override { return filter; }
  std::wstring filter;
};

// Fixture for writing and reading single items. The items, page_, layer_, workbook_ and scale_ are
// inherited; this class adds the document, the edit tables and the resources that go into each
// store and load call. WriteAll and WriteOne cover the way out to a file, and Read covers the way
// back from markup.
class ItemCaseXml : public test::FormItemTest {
 protected:
  void SetUp() override {
    // Has to come before the rest, because the inherited page_ and layer_ are copied as plain
    // pointers into resources_ at the end of this method.
    FormItemTest::SetUp();
    InstallModelHooks();
    RegisterFormClasses();
    globals_.SetEditTableServices(tables_);
    // Rows are pairs of code and list text. XCARGO is there so that the code CARGO has no exact
    // match but is contained in a longer code, which the combo write test relies on.
    tables_->AddTable(L"Vehicles",
                      {{L"TRK", L"Truck"}, {L"CAR", L"Car"}, {L"XCARGO", L"Cargo van"}});
    // The resources hold pointers into the fixture and own nothing. Calls that take resources_ see
    // later changes, which is how one test takes the drawing away and another switches the
    // document's mobile flag.
    resources_.document = &document_;
    resources_.workbook = &workbook_;
    resources_.drawing = page_;
    resources_.layer = layer_;
  }
  void TearDown() override {
    // A test may have installed a host that lives on its own stack and is gone by now. Clearing
    // the pointer before the base tear-down keeps that code from calling into a destroyed object.
    CDravelinDocHost::Set(nullptr);
    FormItemTest::TearDown();
  }

  // An item whose saved and current Name are the name, with a text node for the text.
  template <typename Item>
  Item* AddNamed(const std::wstring& name, const std::wstring& text = L"") {
    // The order matters: the name is in place before the originals are saved, so saved and current
    // name start out equal and a test can change the current one later. SetItemText runs even for
    // an empty text, because a text box without a text node ignores the value it reads.
    Item* item = Add<Item>(name);
    item->SetItemText(text);
    item->Exec_SaveOriginalProps();
    return item;
  }

  // The items' elements under a "Form" root, as the file holds them.
  std::wstring WriteAll(const std::vector<formItem*>& items,
                        std::uint32_t options = CXmlWriter::kWriteIdentity |
                                                CXmlWriter::kWriteLinkedDiagram) {
    // Every call writes to the same path, so a second call replaces the first file. Whoever needs
    // the file itself, as the schema tests do, has to use it before the next write.
    std::wstring path = tree_.Path("case.xml");
    CXmlWriter writer;
    // The options are set before any item is stored, since the items decide by them which
    // attributes and children to write.
    writer.options = options;
    EXPECT_TRUE(writer.Open(path));
    writer.Doc().AddElem(L"Form");
    writer.Doc().IntoElem();
    // Elements appear in the order of the vector. The schema lists them in an xs:sequence, so a
    // test that validates must pass the same order to WriteSchema.
    for (formItem* item : items) item->DravelinStoreToImplicitXml(writer, &resources_);
    writer.Doc().OutOfElem();
    // The file is closed before it is loaded again below, so that the text returned is what really
    // reached the disk. These checks are EXPECT and not ASSERT because a fatal assertion cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(writer.Doc().Close());
    fw::XmlDocument doc;
    EXPECT_TRUE(doc.Load(path));
    lastPath_ = fw::WideToUtf8(path);
    return doc.GetDoc();
  }
  // The one item's element (empty when it wrote none), positioned in doc.
  bool WriteOne(formItem& item, fw::XmlDocument& doc,
                std::uint32_t options = CXmlWriter::kWriteIdentity |
                                        CXmlWriter::kWriteLinkedDiagram) {
    // The whole file is parsed into doc, replacing its earlier content, and the position moves
    // inside "Form". The last FindElem then either lands on the item's element or returns false,
    // and that false is how tests recognise an item that wrote nothing.
    EXPECT_TRUE(doc.SetDoc(WriteAll({&item}, options)));
    doc.FindElem(L"Form");
    doc.IntoElem();
    return doc.FindElem();
  }
  // Reads the element (markup of one element) into the item as the row reader would.
  void Read(formItem& item, const std::wstring& element) {
    // The element is wrapped in "Form" so that the item meets it as a child, with the reader
    // already standing on it. A failed ASSERT here leaves only this helper; the calling test runs
    // on and fails at its own checks.
    CXmlReader reader;
    ASSERT_TRUE(reader.OpenString(L"<Form>" + element + L"</Form>"));
    fw::XmlDocument& doc = reader.Doc();
    ASSERT_TRUE(doc.FindElem(L"Form"));
    doc.IntoElem();
    ASSERT_TRUE(doc.FindElem());
    // The tag is taken before the load, because the load moves through the children. Comparing
    // afterwards catches an item that goes into its element and does not come out again, which
    // would make a row reader continue from the wrong place.
    const std::wstring tag = doc.GetTagName();
    item.DravelinLoadFromImplicitXml(reader, &resources_);
    // The reader is left on the item's element.
    EXPECT_EQ(doc.GetTagName(), tag);
  }

  // Being static, it has no hidden this argument and fits directly into the value column of the
  // round-trip table.
  static std::wstring TextOf(formItem& item) { return item.Qry_Text(); }

  test::TempTree tree_;
  kGlobals globals_;
  // Shared with globals_, so a test can still add a table after SetUp and the items will find it
  // there.
  std::shared_ptr<test::EditTableStub> tables_ = std::make_shared<test::EditTableStub>();
  CDravelinDoc document_;
  kParentResources resources_;
  // UTF-8 path of the file from the latest WriteAll, in the form that the xmllint helper takes.
  std::string lastPath_;
};

// ---- Names and identity ----

TEST_F(ItemCaseXml, ElementNamesComeFromTheSavedNameMadeXmlSafe) {
  // The saved name wins, so "Driver:Copy" still gives "Driver". An empty saved name falls back to
  // the current one, and the blank in "Driver Name" is dropped. With the helper row flag the
  // current name wins instead. "Row[2]Name" loses the whole bracketed index, digit included, and
  // "2nd" gains an underscore because an XML name may not start with a digit. Two empty names give
  // an empty result.
  struct Case {
    const wchar_t* saved;
    const wchar_t* current;
    bool continuationCopy;
    const wchar_t* expected;
  } cases[] = {
      {L"Driver", L"Driver:Copy", false, L"Driver"},
      {L"", L"Driver Name", false, L"DriverName"},
      {L"Driver", L"Other", true, L"Other"},
      {L"Row[2]Name", L"x", false, L"RowName"},
      {L"2nd", L"x", false, L"_2nd"},
      {L"", L"", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << fw::WideToUtf8(c.saved) << "/" << fw::WideToUtf8(c.current));
    fiText* item = Add<fiText>(c.current);
    // The saved name is set directly and not through AddNamed, so that it can differ from the
    // current name or be empty.
    item->SetProperty(formItem::kPropSavedName, c.saved);
    if (c.continuationCopy) item->SetStateFlags(formItem::kStateHelperRow);
    EXPECT_EQ(item->Qry_ImplicitXmlName(), c.expected);
  }
}

// Writer and schema have to agree here: an element left out of one but present in the other would
// make the case XML fail validation.
TEST_F(ItemCaseXml, AnItemWithoutANameWritesNoElementAndNoSchemaElement) {
  const std::vector<std::function<formItem*()>> makers = {
      [this] { return Add<fiText>(L""); },
      [this] { return Add<fiRichText>(L""); },
      [this] { return Add<fiCombo>(L""); },
      [this] { return Add<fiCBox>(L""); },
      [this] { return Add<fiEvidLink>(L""); },
      [this] { return Add<fiDrView>(L""); },
      [this] {
        fiBtn* button = Add<fiBtn>(L"");
        // A button with this action and a name does get a schema element, as a later test shows,
        // so the missing element here is due to the empty name and not to the action.
        button->SetProperty(fiBtn::kPropBtnAction, L"10");
        return button;
      },
  };
  for (const auto& make : makers) {
    formItem* item = make();
    SCOPED_TRACE(item->GetRuntimeClass()->name);
    fw::XmlDocument doc;
    EXPECT_FALSE(WriteOne(*item, doc));
    fw::XmlDocument xsd;
    ASSERT_TRUE(xsd.SetDoc(L"<xs:schema/>"));
    ASSERT_TRUE(xsd.FindElem());
    xsd.IntoElem();
    item->StoreXsdElement(xsd, *layer_);
    xsd.OutOfElem();
    // The root tag itself does not contain this string, so a hit could come only from the item.
    EXPECT_EQ(xsd.GetDoc().find(L"xs:element"), std::wstring::npos);
  }
}

// The same item is written three times: plain, with both flags set, and without the identity
// option. The data type stays in the last case, while the GUID and the ignore mark go.
TEST_F(ItemCaseXml, IdentityAttributesOnlyUnderTheIdentityOption) {
  fiText* item = AddNamed<fiText>(L"Driver", L"Ann");
  item->SetProperty(formItem::kPropFormItemGuid, L"{G-1}");
  fw::XmlDocument doc;
  ASSERT_TRUE(WriteOne(*item, doc));
  EXPECT_EQ(doc.GetAttrib(L"datatype"), L"fiText");
  EXPECT_EQ(doc.GetAttrib(L"guid"), L"{G-1}");
  EXPECT_EQ(doc.GetAttrib(L"aeIgnore"), L"no");
  EXPECT_FALSE(doc.FindAttrib(L"modifiednavlabel").has_value());

  // The two flags live in different flag words, so each call has to name the right one; the same
  // bit in the other word would be a different flag.
  item->SetFlag(kShape::kFlagWordMain, formItem::kIgnoreItem, true);
  item->SetFlag(formItem::kItemFlagWord, formItem::kModifiedNavLabel, true);
  ASSERT_TRUE(WriteOne(*item, doc));
  EXPECT_EQ(doc.GetAttrib(L"aeIgnore"), L"yes");
  EXPECT_EQ(doc.GetAttrib(L"modifiednavlabel"), L"true");

  ASSERT_TRUE(WriteOne(*item, doc, CXmlWriter::kWriteLinkedDiagram));
  EXPECT_FALSE(doc.FindAttrib(L"guid").has_value());
  EXPECT_FALSE(doc.FindAttrib(L"aeIgnore").has_value());
  EXPECT_EQ(doc.GetAttrib(L"datatype"), L"fiText");
}

// ---- Every class written and read back ----

TEST_F(ItemCaseXml, EachClassReadsBackWhatItWrote) {
  // For each class, make(true) builds the source and make(false) the target, fill gives the source
  // a value that the target lacks, and value turns the state under test into one comparable
  // string.
  struct Case {
    const char* what;
    std::function<formItem*(bool source)> make;
    std::function<void(formItem&)> fill;
    std::function<std::wstring(formItem&)> value;
  };
  // The counter goes up only for a source, so the target made next gets the same name: the first
  // pair is Item1 and Item1, the second Item2 and Item2. Making the target first would break the
  // pairing.
  int n = 0;
  // Source and target share the element name; each pair gets its own.
  const auto named = [&n](bool source) { return L"Item" + std::to_wstring(source ? ++n : n); };
  const Case cases[] = {
      {"text", [&](bool source) { return AddNamed<fiText>(named(source), L"old"); },
       [](formItem& item) { item.SetItemText(L"Line 1\r\nLine 2 <&>"); }, TextOf},
      {"rich text", [&](bool source) { return AddNamed<fiRichText>(named(source), L"old"); },
       [](formItem& item) {
         // Written as RTF (RichFormatXml 1), so that it reads back the same.
         item.SetProperty(fiRichText::kPropRichFormatXml, L"1");
         item.SetItemText(L"{\\rtf1 bold}");
       },
       TextOf},
      {"combo",
       [&](bool source) {
         fiCombo* combo = AddNamed<fiCombo>(named(source));
         // Table and display setting belong to make and not to fill, because the target needs them
         // too: it looks the code up in the list when it reads.
         combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
         combo->SetProperty(fiCombo::kPropComboOutVisual, L"2");
         return combo;
       },
       [](formItem& item) {
         item.SetProperty(formItem::kPropComboValueCode, L"CAR");
         item.SetProperty(formItem::kPropComboValueText, L"Car");
       },
       [](formItem& item) {
         return item.Qry_Property(formItem::kPropComboValueCode) + L"|" +
                item.Qry_Property(formItem::kPropComboValueText);
       }},
      {"check box",
       [&](bool source) {
         fiCBox* box = AddNamed<fiCBox>(named(source));
         // With this select value a checked box writes "Yes", and the target checks itself when it
         // reads exactly that text.
         box->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");
         return box;
       },
       [](formItem& item) { item.SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true); },
       [](formItem& item) { return std::to_wstring(item.ItemFlags() & formItem::kCBoxChecked); }},
      {"button",
       [&](bool source) {
         fiBtn* button = AddNamed<fiBtn>(named(source));
         button->SetProperty(fiBtn::kPropBtnAction, L"11");
         return button;
       },
       [](formItem& item) { item.SetProperty(fiBtn::kPropBtnLastSelected, L"2023-Jun-15 14:30"); },
       [](formItem& item) { return item.Qry_Property(fiBtn::kPropBtnLastSelected); }},
      {"image viewport", [&](bool source) { return AddNamed<fiEvidLink>(named(source)); },
       [](formItem& item) {
         item.SetProperty(formItem::kPropLinkEvidGuid, L"{IMG}");
         item.SetProperty(fiEvidLink::kPropCustomImageTag, L"front");
       },
       [](formItem& item) {
         return item.Qry_Property(formItem::kPropLinkEvidGuid) + L"|" +
                item.Qry_Property(fiEvidLink::kPropCustomImageTag);
       }},
      {"diagram viewport", [&](bool source) { return AddNamed<fiDrView>(named(source)); },
       [](formItem& item) {
         item.SetProperty(formItem::kPropViewKey, L"3");
         item.SetProperty(fiDrView::kPropViewZoomTo, L"1,2,3,4");
       },
       [](formItem& item) {
         return item.Qry_Property(formItem::kPropViewKey) + L"|" +
                item.Qry_Property(fiDrView::kPropViewZoomTo);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    formItem* source = c.make(true);
    c.fill(*source);
    formItem* target = c.make(false);
    // Guards against an empty pass: if source and target were equal before the read, a reader that
    // does nothing would satisfy the last check.
    ASSERT_NE(c.value(*source), c.value(*target));
    fw::XmlDocument doc;
    ASSERT_TRUE(WriteOne(*source, doc));
    EXPECT_EQ(doc.GetAttrib(L"datatype"), fw::Utf8ToWide(source->GetRuntimeClass()->name));
    // WriteOne left doc on the item's element, so GetSubDoc hands over the markup of that one
    // element, which Read then wraps in a new root.
    Read(*target, doc.GetSubDoc());
    EXPECT_EQ(c.value(*target), c.value(*source));
  }
}

// All of these items have a name, so what keeps them out of the file is their class or, for the
// buttons, their action.
TEST_F(ItemCaseXml, ClassesWithoutAnElementWriteNothing) {
  std::vector<formItem*> items = {AddNamed<formItem>(L"Base"), AddNamed<fiFormRow>(L"Row"),
                                  AddNamed<fiHighlightRgn>(L"Light")};
  for (const wchar_t* action : {L"0", L"5", L"12"}) {
    fiBtn* button = AddNamed<fiBtn>(std::wstring(L"Button") + action);
    button->SetProperty(fiBtn::kPropBtnAction, action);
    items.push_back(button);
  }
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(WriteAll(items)));
  ASSERT_TRUE(doc.FindElem(L"Form"));
  // The root was found just before, so false here means an empty "Form" and not a document that
  // failed to parse.
  EXPECT_FALSE(doc.FindChildElem());
}

// ---- Text boxes ----

TEST_F(ItemCaseXml, TextValuesReadWithTheirLineBreaks) {
  // A value without a carriage return gets its line feeds widened, so "A\nB" becomes "A\r\nB". One
  // that already holds a carriage return stays as it is, including the bare line feed before C.
  // The return is spelled &#13; because an XML parser turns a literal CR LF into LF. An empty
  // element clears the old text, the last of several values wins, and an unexpected child after
  // the value does not disturb it.
  struct Case {
    const wchar_t* element;
    const wchar_t* expected;
  } cases[] = {
      {L"<T><value>A\nB</value></T>", L"A\r\nB"},
      {L"<T><value>A&#13;\nB\nC</value></T>", L"A\r\nB\nC"},
      {L"<T/>", L""},
      {L"<T><value>first</value><value>second</value></T>", L"second"},
      {L"<T><value>kept</value><note>x</note></T>", L"kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.element));
    // The starting text "before" differs from each expected result, so a read that leaves the item
    // untouched is noticed.
    fiText* item = AddNamed<fiText>(L"T", L"before");
    Read(*item, c.element);
    EXPECT_EQ(item->Qry_Text(), c.expected);
  }
}

TEST_F(ItemCaseXml, AnUnexpectedChildIsLoggedAndSkipped) {
  fiText* item = AddNamed<fiText>(L"T", L"before");
  // The capture starts before the read, so the message falls within its lifetime.
  const test::LogCapture log;
  Read(*item, L"<T><note>x</note><value>after</value></T>");
  EXPECT_EQ(item->Qry_Text(), L"after");
  EXPECT_EQ(log.Count(Log::kErr, kTextScope, "Unexpected node found: note expected <value>"), 1);
}

// The presence of the attribute decides, not its value, hence the value "anything". The item loses
// its link and becomes read-only, and the value from the file is still taken.
TEST_F(ItemCaseXml, AModifiedNavigationLabelUnlinksTheText) {
  fiText* item = AddNamed<fiText>(L"T", L"before");
  item->SetProperty(formItem::kPropLinkItem, L"Other");
  Read(*item, L"<T modifiednavlabel=\"anything\"><value>mine</value></T>");
  EXPECT_EQ(item->Qry_Property(formItem::kPropLinkItem), L"");
  // Masking with both bits and comparing with both means that one flag alone does not pass.
  EXPECT_EQ(item->ItemFlags() & (formItem::kReadOnly | formItem::kModifiedNavLabel),
            formItem::kReadOnly | formItem::kModifiedNavLabel);
  EXPECT_EQ(item->Qry_Text(), L"mine");
}

TEST_F(ItemCaseXml, AnItemWithoutATextNodeReadsNothing) {
  // Plain Add leaves the item without the text node that AddNamed would create, so the value has
  // nowhere to go and is dropped.
  fiText* item = Add<fiText>(L"T");
  Read(*item, L"<T><value>ignored</value></T>");
  EXPECT_EQ(item->Qry_Text(), L"");
}

// ---- Combo boxes ----

TEST_F(ItemCaseXml, CombosWriteTheListTextOfTheirCode) {
  // The text attribute comes from the list whenever the code is found there, so "stale" never
  // reaches the file. The code attribute stays as stored: CARGO is written as CARGO although its
  // text "Cargo van" belongs to XCARGO. An empty or unknown code keeps the stored text.
  struct Case {
    const wchar_t* code;
    const wchar_t* stored;
    const wchar_t* text;
  } cases[] = {
      {L"CAR", L"stale", L"Car"},          // exact code
      {L"CARGO", L"stale", L"Cargo van"},  // first code holding it
      {L"NONE", L"typed", L"typed"},       // not in the list
      {L"", L"typed", L"typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.code));
    fiCombo* combo = AddNamed<fiCombo>(L"Vehicle");
    combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
    combo->SetProperty(formItem::kPropComboValueCode, c.code);
    combo->SetProperty(formItem::kPropComboValueText, c.stored);
    fw::XmlDocument doc;
    ASSERT_TRUE(WriteOne(*combo, doc));
    EXPECT_EQ(doc.GetAttrib(L"code"), c.code);
    EXPECT_EQ(doc.GetAttrib(L"text"), c.text);
    // A combo keeps its data in attributes, so its element has no children.
    EXPECT_FALSE(doc.FindChildElem());
  }
}

TEST_F(ItemCaseXml, CombosReadCodesAndTexts) {
  // Each combo starts with OLD and "Old". The null marker, in upper or lower case, leaves both
  // alone. A known code takes the list text over the one in the file, so TRK gives "Truck" and not
  // "anything"; an unknown code keeps the file's text. Without a code, the text is taken only when
  // the combo shows texts and is not limited to its list, and the old code then stays beside the
  // new text.
  struct Case {
    const char* what;
    const wchar_t* element;
    const wchar_t* visual;
    bool limitToList;
    const wchar_t* code;
    const wchar_t* text;
  } cases[] = {
      {"null code and text", L"<V code=\"(NULL)\" text=\"(null)\"/>", L"2", false, L"OLD", L"Old"},
      {"code in the list", L"<V code=\"TRK\" text=\"anything\"/>", L"2", false, L"TRK", L"Truck"},
      {"code not in the list", L"<V code=\"BUS\" text=\"Bus\"/>", L"2", false, L"BUS", L"Bus"},
      {"text shown", L"<V code=\"\" text=\"Tractor\"/>", L"2", false, L"OLD", L"Tractor"},
      {"code shown", L"<V text=\"Tractor\"/>", L"1", false, L"OLD", L"Old"},
      {"typed text refused", L"<V text=\"Tractor\"/>", L"2", true, L"OLD", L"Old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCombo* combo = AddNamed<fiCombo>(L"V", L"Old");
    combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
    combo->SetProperty(fiCombo::kPropComboOutVisual, c.visual);
    combo->SetFlag(formItem::kItemFlagWord, formItem::kLimitToList, c.limitToList);
    combo->SetProperty(formItem::kPropComboValueCode, L"OLD");
    combo->SetProperty(formItem::kPropComboValueText, L"Old");
    Read(*combo, c.element);
    EXPECT_EQ(combo->Qry_Property(formItem::kPropComboValueCode), c.code);
    EXPECT_EQ(combo->Qry_Property(formItem::kPropComboValueText), c.text);
  }
}

// With this display setting the item shows the code "CAR", while the stored list text is still
// resolved to "Car". The two are kept apart, so both are checked.
TEST_F(ItemCaseXml, ACodeShowsInTheComboText) {
  fiCombo* combo = AddNamed<fiCombo>(L"V", L"Old");
  combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
  combo->SetProperty(fiCombo::kPropComboOutVisual, L"1");
  Read(*combo, L"<V code=\"CAR\" text=\"\"/>");
  EXPECT_EQ(combo->Qry_Text(), L"CAR");
  EXPECT_EQ(combo->Qry_Property(formItem::kPropComboValueText), L"Car");
}

TEST_F(ItemCaseXml, AFormulaNamesTheComboListBeforeTheCodeIsLookedUp) {
  // T1 exists in this table and not in Vehicles. "Tipper" can therefore come out only if the
  // formula has switched the list before the lookup; the other order would find no match.
  tables_->AddTable(L"Trucks", {{L"T1", L"Tipper"}});
  fiCombo* combo = AddNamed<fiCombo>(L"V", L"Old");
  combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
  combo->SetProperty(fiCombo::kPropComboOutVisual, L"2");
  // The blanks in front are deliberate input: the formula has to be recognised in spite of them.
  combo->SetProperty(formItem::kPropFormula, L"  prop(EditTable) \"Trucks\"");
  Read(*combo, L"<V code=\"T1\" text=\"\"/>");
  EXPECT_EQ(combo->Qry_Property(formItem::kPropComboValueText), L"Tipper");
}

TEST_F(ItemCaseXml, OnlyAReadComboHandsItsClassificationOn) {
  fiFormRow* row = Add<fiFormRow>(L"Veh");
  row->SetProperty(formItem::kPropRowKey, L"1");
  // The combo's target row below refers to this saved name, not to the current name "Veh". The
  // edit table has the same spelling but is a separate thing.
  row->SetProperty(formItem::kPropSavedName, L"Vehicles");
  formItem* member = Add(L"Veh:Plate");
  // The member carries the same row key as the row and the combo, which places it in the row that
  // receives the classification.
  member->SetProperty(formItem::kPropRowKey, L"1");
  fiCombo* combo = AddNamed<fiCombo>(L"Veh:Kind", L"");
  combo->SetProperty(formItem::kPropRowKey, L"1");
  combo->SetProperty(formItem::kPropEditTable, L"Vehicles");
  combo->SetProperty(fiCombo::kPropClassTargetRow, L"Vehicles");
  // The combo already holds a code before the first read. If the null element still triggered the
  // hand-over, CAR would turn up in the member, and the check for an empty class code would fail.
  combo->SetProperty(formItem::kPropComboValueCode, L"CAR");
  Read(*combo, L"<Kind code=\"(null)\" text=\"(null)\"/>");
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassCode), L"");
  // The same combo now reads a real code, and the member receives both the code and the list text
  // found for it.
  Read(*combo, L"<Kind code=\"TRK\" text=\"\"/>");
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassCode), L"TRK");
  EXPECT_EQ(member->Qry_Property(formItem::kPropClassification), L"Truck");
}

// ---- Check boxes ----

TEST_F(ItemCaseXml, AGroupWithSelectValuesWritesOnceFromItsFirstBox) {
  // The three boxes share a group, and each has its own select value. The one element for the
  // group is named after the first box, but its value is that of the checked box: here ColourRed
  // contains "Green".
  std::vector<fiCBox*> boxes;
  for (const wchar_t* value : {L"Red", L"Green", L"Blue"}) {
    fiCBox* box = AddNamed<fiCBox>(std::wstring(L"Colour") + value);
    box->SetProperty(formItem::kPropGroup, L"Colour");
    box->SetProperty(fiCBox::kPropCboxSelValue, value);
    boxes.push_back(box);
  }
  boxes[1]->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(WriteAll({boxes[0], boxes[1], boxes[2]})));
  ASSERT_TRUE(doc.FindElem(L"Form"));
  ASSERT_TRUE(doc.FindChildElem());
  EXPECT_EQ(doc.GetChildTagName(), L"ColourRed");
  doc.IntoElem();
  // Taken before the next FindElem, which may move the position away from this element.
  const std::wstring element = doc.GetSubDoc();
  EXPECT_FALSE(doc.FindElem(L"ColourGreen"));
  EXPECT_EQ(ChildData(element), L"Green");

  // The check is removed first, so that it can come back only through the read. The element is
  // given to the first box, yet the box whose select value matches is the one that ends up
  // checked.
  boxes[1]->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, false);
  Read(*boxes[0], element);
  EXPECT_EQ(boxes[0]->ItemFlags() & formItem::kCBoxChecked, 0u);
  EXPECT_NE(boxes[1]->ItemFlags() & formItem::kCBoxChecked, 0u);
  EXPECT_EQ(boxes[2]->ItemFlags() & formItem::kCBoxChecked, 0u);
}

TEST_F(ItemCaseXml, CheckBoxesWriteTheirStateText) {
  // An unchecked box writes "False" whether or not it has a select value. A checked one writes its
  // select value or, without one, "AutoChecked".
  struct Case {
    const char* what;
    const wchar_t* group;
    const wchar_t* select;
    bool checked;
    const wchar_t* expected;
  } cases[] = {
      {"only member, unchecked", L"Alone", L"Yes", false, L"False"},
      {"only member, checked", L"Alone", L"Yes", true, L"Yes"},
      {"grouped, no select value, checked", L"Alone", L"", true, L"AutoChecked"},
      {"grouped, no select value, unchecked", L"Alone", L"", false, L"False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCBox* box = AddNamed<fiCBox>(L"Box");
    box->SetProperty(formItem::kPropGroup, c.group);
    box->SetProperty(fiCBox::kPropCboxSelValue, c.select);
    box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, c.checked);
    fw::XmlDocument doc;
    ASSERT_TRUE(WriteOne(*box, doc));
    EXPECT_EQ(ChildData(doc.GetSubDoc()), c.expected);
    // Empties the layer so that the next box is again the only member of the group "Alone".
    // Otherwise the second pass would see a group of two. The box pointer must not be used after
    // this.
    layer_->Manager().DeleteAll();
  }
}

TEST_F(ItemCaseXml, CheckBoxesNeedTheFormEntryLayerToWrite) {
  fiCBox* box = AddNamed<fiCBox>(L"Box");
  // The box has a name and could be written otherwise, so the missing drawing alone suppresses its
  // element.
  resources_.drawing = nullptr;
  fw::XmlDocument doc;
  EXPECT_FALSE(WriteOne(*box, doc));
}

TEST_F(ItemCaseXml, CheckBoxesReadTheirValue) {
  // For a box without a group the select value is compared with case, so "yes" does not check a
  // box that expects "Yes". The value "1" counts as checked only when the document came from a
  // mobile device.
  struct Case {
    const char* what;
    const wchar_t* select;
    bool fromMobile;
    const wchar_t* value;
    bool checked;
  } cases[] = {
      {"select value", L"Yes", false, L"Yes", true}, {"other case", L"Yes", false, L"yes", false},
      {"mobile one", L"Yes", true, L"1", true},      {"one elsewhere", L"Yes", false, L"1", false},
      {"empty", L"Yes", false, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiCBox* box = AddNamed<fiCBox>(L"Box");
    box->SetProperty(fiCBox::kPropCboxSelValue, c.select);
    // Starts from the opposite of the expected state, so that a read which changes nothing fails
    // in both directions.
    box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, !c.checked);
    document_.m_bFromMobile = c.fromMobile;
    Read(*box, std::wstring(L"<Box><value>") + c.value + L"</value></Box>");
    EXPECT_EQ((box->ItemFlags() & formItem::kCBoxChecked) != 0, c.checked);
  }
}

TEST_F(ItemCaseXml, GroupedCheckBoxesReadTheGroupValue) {
  // The value goes to the first box but may change another member. "autochecked" in any case
  // checks the member without a select value, and "b" checks the one with "B", so case does not
  // matter here, unlike for a box without a group. In the last row, A was checked and the value is
  // "B": both end up checked, because a match adds a check and does not clear the others.
  struct Case {
    const char* what;
    const wchar_t* value;
    // Select values of the members ('-' for none), which are checked before, after.
    std::vector<const wchar_t*> selects;
    std::vector<bool> before;
    std::vector<bool> after;
  } cases[] = {
      {"only member by reference", L"autochecked", {L"-"}, {false}, {true}},
      {"only member cleared", L"False", {L"Yes"}, {true}, {false}},
      {"auto checked", L"AutoChecked", {L"-", L"B"}, {false, false}, {true, false}},
      {"empty unchecks", L"", {L"-", L"B"}, {true, false}, {false, false}},
      {"by select value, any case", L"b", {L"A", L"B"}, {false, false}, {false, true}},
      {"checked members stay", L"B", {L"A", L"B"}, {true, false}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case uses the group "G" again, so the boxes of the case before have to go first or they
    // would count as members.
    layer_->Manager().DeleteAll();
    std::vector<fiCBox*> boxes;
    for (std::size_t i = 0; i < c.selects.size(); ++i) {
      fiCBox* box = AddNamed<fiCBox>(L"Box" + std::to_wstring(i));
      box->SetProperty(formItem::kPropGroup, L"G");
      // A dash means that the property is not set at all; it is never passed on as a select value.
      if (std::wstring(c.selects[i]) != L"-") {
        box->SetProperty(fiCBox::kPropCboxSelValue, c.selects[i]);
      }
      box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, c.before[i]);
      boxes.push_back(box);
    }
    Read(*boxes[0], std::wstring(L"<Box0><value>") + c.value + L"</value></Box0>");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ((boxes[i]->ItemFlags() & formItem::kCBoxChecked) != 0, c.after[i]) << i;
    }
  }
}

// ---- Buttons and image viewports ----

TEST_F(ItemCaseXml, ButtonsAndImageViewportsLogOtherChildren) {
  fiBtn* button = AddNamed<fiBtn>(L"When");
  button->SetProperty(fiBtn::kPropBtnAction, L"1");
  // Old values are put in place so that the checks can tell a cleared property from one that was
  // never touched.
  button->SetProperty(fiBtn::kPropBtnLastSelected, L"old");
  fiEvidLink* image = AddNamed<fiEvidLink>(L"Photo");
  image->SetProperty(formItem::kPropLinkEvidGuid, L"{OLD}");
  image->SetProperty(fiEvidLink::kPropCustomImageTag, L"old");
  const test::LogCapture log;
  // The known child appears twice, first with "a" and then empty. The empty one comes last and
  // wins, so the result is empty and neither "a" nor "old".
  Read(*button,
       L"<When><x/><valueLastSelected>a</valueLastSelected>"
       L"<valueLastSelected></valueLastSelected></When>");
  Read(*image, L"<Photo><customImageTag>side</customImageTag><y/></Photo>");
  EXPECT_EQ(button->Qry_Property(fiBtn::kPropBtnLastSelected), L"");
  // The element has no image GUID child, and the old "{OLD}" is gone all the same: the absent
  // child clears the property instead of leaving it.
  EXPECT_EQ(image->Qry_Property(formItem::kPropLinkEvidGuid), L"");
  EXPECT_EQ(image->Qry_Property(fiEvidLink::kPropCustomImageTag), L"side");
  EXPECT_EQ(log.Count(Log::kErr, "fiBtn::DravelinLoadFromImplicitXml",
                      "Unexpected node found: x expected <valueLastSelected>"),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "fiEvidLink::DravelinLoadFromImplicitXml",
                      "Unexpected node found: y expected <imageGuid>"),
            1);
}

TEST_F(ItemCaseXml, ImageViewportsWriteBothChildrenWhenEmpty) {
  fiEvidLink* image = AddNamed<fiEvidLink>(L"Photo");
  fw::XmlDocument doc;
  ASSERT_TRUE(WriteOne(*image, doc));
  EXPECT_EQ(ChildData(doc.GetSubDoc(), L"imageGuid"), L"");
  EXPECT_EQ(ChildData(doc.GetSubDoc(), L"customImageTag"), L"");
}

// ---- Diagram viewports ----

class DiagramView : public ItemCaseXml {
 protected:
  void SetUp() override {
    ItemCaseXml::SetUp();
    view_ = AddNamed<fiDrView>(L"Sketch");
    // Group name and id are set on the page that holds the viewport. A diagram read through the
    // viewport is expected to take them over.
    page_->SetProperty(kDrawing::kPropFormGroupName, L"Crash");
    page_->SetProperty(kDrawing::kPropFormGroupId, L"4");
  }
  // The scene the view links after a read.
  kDrawing* Linked() const {
    // Looks the scene up by the name stored in the view's link property, so after a further read
    // it returns the newly linked diagram.
    return workbook_.FindSceneByName(view_->Qry_Property(formItem::kPropLinkScene));
  }
  // The workbook already has one scene when a test starts, so a count of 1 means that no diagram
  // was added.
  int SceneCount() const { return static_cast<int>(workbook_.Qry_SceneIds().size()); }

  fiDrView* view_ = nullptr;
};

TEST_F(DiagramView, WritesTheDiagramOnlyUnderTheDiagramOption) {
  auto scene = std::make_unique<kDrawing>(L"Diagram A", scale_);
  scene->SetSvgText(resources_, kSvg);
  scene->SetProperty(kDrawing::kPropDiagramViews, L"[{\"key\":1}]");
  // Ownership passes to the workbook and the local pointer is empty from here on, so the SVG and
  // the views are set beforehand. The view refers to the scene by name.
  workbook_.AppendScene(std::move(scene));
  view_->SetProperty(formItem::kPropLinkScene, L"Diagram A");
  view_->SetProperty(formItem::kPropViewKey, L"2");
  view_->SetProperty(fiDrView::kPropViewZoomTo, L"0,10,20,0");

  fw::XmlDocument doc;
  ASSERT_TRUE(WriteOne(*view_, doc));
  EXPECT_EQ(doc.GetAttrib(L"viewKey"), L"2");
  EXPECT_EQ(doc.GetAttrib(L"viewZoomTo"), L"0,10,20,0");
  ASSERT_TRUE(doc.FindChildElem(L"diagramSvg"));
  EXPECT_EQ(doc.GetChildAttrib(L"views"), L"[{\"key\":1}]");
  EXPECT_EQ(doc.GetChildData(), kSvg);
  // The child data reads the same for escaped text and for CDATA, so only the raw markup can show
  // which form was written.
  EXPECT_NE(doc.GetSubDoc().find(L"<![CDATA[<svg"), std::wstring::npos);

  // Identity without the diagram option: the element is still written, but it has no child at all.
  ASSERT_TRUE(WriteOne(*view_, doc, CXmlWriter::kWriteIdentity));
  EXPECT_FALSE(doc.FindChildElem());

  // A key of 0 stands for no key, so the attribute is left out rather than written as 0.
  view_->SetProperty(formItem::kPropViewKey, L"0");
  ASSERT_TRUE(WriteOne(*view_, doc));
  EXPECT_FALSE(doc.FindAttrib(L"viewKey").has_value());
}

TEST_F(DiagramView, AViewThroughAnotherViewWritesNoDiagram) {
  document_.SetPropertyInt(22, CDravelinDoc::kTypeCase);
  auto scene = std::make_unique<kDrawing>(L"Diagram A", scale_);
  scene->SetSvgText(resources_, kSvg);
  workbook_.AppendScene(std::move(scene));
  fiDrView* main = AddNamed<fiDrView>(L"Main");
  main->SetProperty(formItem::kPropLinkScene, L"Diagram A");
  view_->SetProperty(formItem::kPropLinkIntermed, L"Main");
  // The case shows the diagram through the other view; its export leaves it to that view.
  ASSERT_NE(view_->Qry_LinkedScene(&resources_, false), nullptr);
  fw::XmlDocument doc;
  ASSERT_TRUE(WriteOne(*view_, doc));
  EXPECT_FALSE(doc.FindChildElem(L"diagramSvg"));
  ASSERT_TRUE(WriteOne(*main, doc));
  EXPECT_TRUE(doc.FindChildElem(L"diagramSvg"));
}

TEST_F(DiagramView, TheFormOnlyFilterWritesNothing) {
  // The host lives on the stack of this test, and the fixture's TearDown removes the pointer to
  // it.
  FilterHost host;
  host.filter = L"formOnly";
  CDravelinDocHost::Set(&host);
  fw::XmlDocument doc;
  EXPECT_FALSE(WriteOne(*view_, doc));
  // The same view is written again under another filter, which shows that the filter value and not
  // the view was the reason for the missing element.
  host.filter = L"imagesOnly";
  EXPECT_TRUE(WriteOne(*view_, doc));
}

TEST_F(DiagramView, ReadsTheDiagramAsTextCDataOrMarkup) {
  // Replacing "<" first is harmless to the second step, because "&lt;" contains no ">". The SVG
  // has no ampersand, so none needs escaping.
  const std::wstring escaped = fw::ReplaceAll(fw::ReplaceAll(kSvg, L"<", L"&lt;"), L">", L"&gt;");
  const std::wstring forms[] = {
      L"<diagramSvg views=\"V\">" + escaped + L"</diagramSvg>",
      L"<diagramSvg views=\"V\"><![CDATA[" + std::wstring(kSvg) + L"]]></diagramSvg>",
      L"<diagramSvg views=\"V\">" + std::wstring(kSvg) + L"</diagramSvg>",
  };
  for (const std::wstring& form : forms) {
    SCOPED_TRACE(fw::WideToUtf8(form));
    // Counted anew for each form, because every read adds another diagram to the workbook and
    // links it in place of the last.
    const int before = SceneCount();
    Read(*view_, L"<Sketch><imageGuid>{A-1}</imageGuid>" + form + L"</Sketch>");
    ASSERT_EQ(SceneCount(), before + 1);
    kDrawing* diagram = Linked();
    ASSERT_NE(diagram, nullptr);
    // The SVG is parsed and its viewBox compared instead of the whole text, so the check does not
    // depend on how a form that arrived as markup was turned back into text.
    fw::XmlDocument svg;
    ASSERT_TRUE(svg.SetDoc(diagram->Qry_SvgText()));
    ASSERT_TRUE(svg.FindElem(L"svg"));
    EXPECT_EQ(svg.GetAttrib(L"viewBox"), L"0 0 400 200");
    EXPECT_EQ(diagram->Qry_Property(kDrawing::kPropDiagramViews), L"V");
    EXPECT_EQ(diagram->Qry_Property(fiDrView::kPropFormDrawingName), L"Page");
    EXPECT_EQ(diagram->Qry_Property(fiDrView::kPropViewItemName), L"Sketch");
    EXPECT_EQ(diagram->Qry_Property(kDrawing::kPropFormGroupName), L"Crash");
    EXPECT_EQ(diagram->Qry_Property(kDrawing::kPropFormGroupId), L"4");
    EXPECT_FALSE(diagram->Qry_Property(kDrawing::kPropSvgId).empty());
    EXPECT_FALSE(view_->Qry_Property(fiDrView::kPropDrawingBBox).empty());
  }
  // The first took the image GUID; the others found it taken and got new GUIDs.
  ASSERT_NE(workbook_.FindSceneByName(L"{A-1}"), nullptr);
  EXPECT_TRUE(kDrawing::IsGuidShaped(Linked()->GetName()));
}

TEST_F(DiagramView, EmptyOrMalformedSvgIsLoggedAndLoadsEmpty) {
  // Accepted SVG has one closed root and no document type; the entity case is refused for its
  // DOCTYPE. In all four cases the view still gets a linked diagram, with a generated GUID as its
  // name, but without SVG, without the views attribute "V" and without a bounding box.
  struct Case {
    const char* what;
    std::wstring svg;
    int severity;
    const char* log;
  } cases[] = {
      {"empty", L"", Log::kWrn, "Loaded <diagramSvg> is empty."},
      {"two roots", L"<![CDATA[<svg/><svg/>]]>", Log::kErr,
       "Loaded <diagramSvg> is not well formed."},
      {"unclosed", L"<![CDATA[<svg>]]>", Log::kErr, "Loaded <diagramSvg> is not well formed."},
      {"document type", L"<![CDATA[<!DOCTYPE svg [<!ENTITY e \"x\">]><svg>&e;</svg>]]>", Log::kErr,
       "Loaded <diagramSvg> is not well formed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created inside the loop so that the count covers one case only; three cases share the same
    // message.
    const test::LogCapture log;
    Read(*view_, L"<Sketch><diagramSvg views=\"V\">" + c.svg + L"</diagramSvg></Sketch>");
    kDrawing* diagram = Linked();
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->Qry_SvgText(), L"");
    EXPECT_EQ(diagram->Qry_Property(kDrawing::kPropDiagramViews), L"");
    EXPECT_TRUE(kDrawing::IsGuidShaped(diagram->GetName()));
    EXPECT_EQ(view_->Qry_Property(fiDrView::kPropDrawingBBox), L"");
    EXPECT_EQ(log.Count(c.severity, kViewScope, c.log), 1);
  }
}

TEST_F(DiagramView, ReadsTheViewKey) {
  // The old key and zoom let the first read show that they are cleared and not just left alone.
  view_->SetProperty(formItem::kPropViewKey, L"5");
  view_->SetProperty(fiDrView::kPropViewZoomTo, L"1,1,1,1");
  // With a key of 0 the zoom in the file is not used either: the result is empty, neither
  // "2,2,2,2" nor the old "1,1,1,1". In the second read the key 7 brings its zoom along.
  Read(*view_, L"<Sketch viewKey=\"0\" viewZoomTo=\"2,2,2,2\"/>");
  EXPECT_EQ(view_->Qry_Property(formItem::kPropViewKey), L"");
  EXPECT_EQ(view_->Qry_Property(fiDrView::kPropViewZoomTo), L"");
  Read(*view_, L"<Sketch viewKey=\"7\" viewZoomTo=\"2,2,2,2\"><other/></Sketch>");
  EXPECT_EQ(view_->Qry_PropertyInt(formItem::kPropViewKey), 7);
  EXPECT_EQ(view_->Qry_Property(fiDrView::kPropViewZoomTo), L"2,2,2,2");
  // The unknown child adds no diagram, so the page is still the only scene.
  EXPECT_EQ(SceneCount(), 1);
}

// A drawing stored as an archive record, in Base64.
std::wstring StoredBase64(const fw::Serializable& object) {
  // The archive is closed, and its block left, before the bytes are taken from the stream, so
  // nothing can still be waiting in the archive when they are encoded.
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&object);
    archive.Close();
  }
  return FileContent::EncodeBase64(stream.Data());
}

TEST_F(DiagramView, ADrawingStreamIsAttachedAtOnce) {
  kDrawing stored(L"Stored", scale_);
  stored.AddLayer(L"Streets");
  // The second stream element is empty and has to be passed over: the count below allows for the
  // page and one diagram only, and the link still leads to the drawing from the first.
  Read(*view_, L"<Sketch><drawingStream>" + StoredBase64(stored) +
                   L"</drawingStream><drawingStream/></Sketch>");
  ASSERT_EQ(SceneCount(), 2);
  kDrawing* diagram = Linked();
  ASSERT_NE(diagram, nullptr);
  // The drawing keeps the name it was stored with, unlike a diagram from SVG, which is named by a
  // GUID.
  EXPECT_EQ(diagram->GetName(), L"Stored");
  EXPECT_NE(diagram->FindLayerByName(L"Streets"), nullptr);
  EXPECT_EQ(diagram->Qry_Property(fiDrView::kPropViewItemName), L"Sketch");
}

TEST_F(DiagramView, ADrawingStreamReadsItsPictures) {
  // Each case runs in a process of its own: nothing has registered the picture class before.
  kDrawing stored(L"Stored", scale_);
  stored.AddLayer(L"Photos")->AddShape(std::make_unique<kImage>(), 0);
  Read(*view_, L"<Sketch><drawingStream>" + StoredBase64(stored) + L"</drawingStream></Sketch>");
  kDrawing* diagram = Linked();
  ASSERT_NE(diagram, nullptr);
  kLayer* photos = diagram->FindLayerByName(L"Photos");
  ASSERT_NE(photos, nullptr);
  // The layer alone would also be found if its content were lost, so the count is what shows that
  // the picture was rebuilt from the archive.
  EXPECT_EQ(photos->Manager().GetCount(), 1u);
}

TEST_F(DiagramView, ADamagedDrawingStreamFailsTheReadAndAttachesNothing) {
  kDrawing stored(L"Stored", scale_);
  const std::wstring good = StoredBase64(stored);
  const auto bytes = FileContent::DecodeBase64(good);
  ASSERT_TRUE(bytes.has_value());
  const std::vector<std::uint8_t> cut(bytes->begin(), bytes->begin() + bytes->size() / 2);
  kLayer layer(L"Not a drawing");
  // Three kinds of damage: text that is not Base64, valid Base64 of a record cut off halfway, and
  // a complete record of the wrong class.
  const std::wstring cases[] = {
      L"not base64 !",
      FileContent::EncodeBase64(cut),
      StoredBase64(layer),
  };
  for (const std::wstring& data : cases) {
    SCOPED_TRACE(fw::WideToUtf8(data.substr(0, 40)));
    // The reader is set up here and not through Read, because the exception would skip the
    // position check at the end of that helper. A new reader for each case also keeps them
    // independent.
    CXmlReader reader;
    ASSERT_TRUE(
        reader.OpenString(L"<Sketch><drawingStream>" + data + L"</drawingStream></Sketch>"));
    ASSERT_TRUE(reader.Doc().FindElem(L"Sketch"));
    try {
      view_->DravelinLoadFromImplicitXml(reader, &resources_);
      ADD_FAILURE() << "no archive exception";
    } catch (const fw::ArchiveException& error) {
      // The message has to name the element, so that the damaged item can be found in a large
      // file.
      EXPECT_NE(error.ErrorMessage().find(L"Sketch"), std::wstring::npos);
    }
    // Even when the load throws, the reader is back on the item's element, no scene has been added
    // and the view has no link, so nothing half-read remains.
    EXPECT_EQ(reader.Doc().GetTagName(), L"Sketch");
    EXPECT_EQ(SceneCount(), 1);
    EXPECT_EQ(view_->Qry_Property(formItem::kPropLinkScene), L"");
  }
}

// ---- Schema ----

// The schema frame: the item types, then a "Form" element of the items' elements in order.
std::string WriteSchema(const std::vector<formItem*>& items, kLayer& layer,
                        const std::wstring& path) {
  fw::XmlDocument xsd;
  EXPECT_TRUE(
      xsd.SetDoc(L"<xs:schema xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 L"attributeFormDefault=\"unqualified\" elementFormDefault=\"qualified\" "
                 L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>"));
  EXPECT_TRUE(xsd.FindElem());
  xsd.IntoElem();
  // Called inside the schema root, so that the types stand at the top level beside "Form", where
  // the item elements can refer to them.
  caseXml::StoreXsdItemTypes(xsd);
  xsd.AddElem(L"xs:element");
  xsd.SetAttrib(L"name", L"Form");
  xsd.IntoElem();
  xsd.AddElem(L"xs:complexType");
  xsd.IntoElem();
  xsd.AddElem(L"xs:sequence");
  xsd.IntoElem();
  // The sequence fixes the order of the elements, so the items have to come in the order in which
  // WriteAll gets them. Items without an element add nothing.
  for (formItem* item : items) item->StoreXsdElement(xsd, layer);
  xsd.OutOfElem();
  xsd.OutOfElem();
  xsd.OutOfElem();
  xsd.OutOfElem();
  EXPECT_TRUE(xsd.Save(path));
  return fw::WideToUtf8(path);
}

TEST_F(ItemCaseXml, TheSchemaValidatesWhatTheItemsWrite) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  fiText* text = AddNamed<fiText>(L"Driver", L"Ann\r\nLee");
  // This flag and the GUID below bring out the optional attributes, so that the schema is tested
  // with them as well as without.
  text->SetFlag(formItem::kItemFlagWord, formItem::kModifiedNavLabel, true);
  text->SetProperty(formItem::kPropFormItemGuid, L"{G}");
  fiRichText* rich = AddNamed<fiRichText>(L"Notes", L"{\\rtf1 x}");
  fiCombo* combo = AddNamed<fiCombo>(L"Vehicle");
  combo->SetProperty(formItem::kPropComboValueCode, L"CAR");
  std::vector<fiCBox*> boxes;
  // Two boxes in one group write a single element under the first one's name. The schema must not
  // ask for a second one, or the file would not validate.
  for (const wchar_t* value : {L"A", L"B"}) {
    fiCBox* box = AddNamed<fiCBox>(std::wstring(L"Pick") + value);
    box->SetProperty(formItem::kPropGroup, L"Pick");
    box->SetProperty(fiCBox::kPropCboxSelValue, value);
    boxes.push_back(box);
  }
  fiCBox* single = AddNamed<fiCBox>(L"Agree");
  std::vector<formItem*> buttons;
  // The last of these actions writes no element, so the list also tests that writer and schema
  // leave out the same button.
  for (const wchar_t* action : {L"1", L"10", L"11", L"5"}) {
    fiBtn* button = AddNamed<fiBtn>(std::wstring(L"Date") + action);
    button->SetProperty(fiBtn::kPropBtnAction, action);
    button->SetProperty(fiBtn::kPropBtnLastSelected, L"2024-Jan-01 00:00:00");
    buttons.push_back(button);
  }
  fiEvidLink* image = AddNamed<fiEvidLink>(L"Photo");
  auto scene = std::make_unique<kDrawing>(L"Diagram A", scale_);
  scene->SetSvgText(resources_, kSvg);
  workbook_.AppendScene(std::move(scene));
  fiDrView* view = AddNamed<fiDrView>(L"Sketch");
  view->SetProperty(formItem::kPropLinkScene, L"Diagram A");
  view->SetProperty(formItem::kPropViewKey, L"1");
  // Has neither diagram nor view key, so it covers the smallest element a diagram viewport can
  // write next to the full one above.
  fiDrView* bare = AddNamed<fiDrView>(L"Bare");
  fiHighlightRgn* region = AddNamed<fiHighlightRgn>(L"Light");

  std::vector<formItem*> items = {text, rich, combo, boxes[0], boxes[1], single};
  items.insert(items.end(), buttons.begin(), buttons.end());
  items.insert(items.end(), {image, view, bare, region});
  // Written once and used for both option sets, so identity attributes and the embedded diagram
  // have to be optional in it.
  const std::string schema = WriteSchema(items, *layer_, tree_.Path("form.xsd"));
  for (const std::uint32_t options :
       {CXmlWriter::kWriteIdentity | CXmlWriter::kWriteLinkedDiagram, std::uint32_t{0}}) {
    SCOPED_TRACE(options);
    const std::wstring written = WriteAll(items, options);
    // Makes sure that the first pass really contains a diagram and the second does not; otherwise
    // both passes could validate the same simple file.
    EXPECT_EQ(written.find(L"diagramSvg") != std::wstring::npos, options != 0);
    EXPECT_TRUE(test::XmlLintValidates(schema, lastPath_)) << fw::WideToUtf8(written);
  }
}

TEST_F(ItemCaseXml, TheCaseXmlOfLinkedImageViewportsMeetsTheSchema) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  const std::wstring guid = L"0A1B2C3D-0000-4000-8000-0000000000D1";
  auto photo = std::make_unique<kWrkBk>();
  photo->SetProperty(kWrkBk::kPropGuid, guid);
  photo->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  ASSERT_TRUE(document_.Attachments().InsertAt(std::move(photo), 0));
  fiEvidLink* linked = AddNamed<fiEvidLink>(L"Photo1");
  linked->SetProperty(formItem::kPropLinkEvidGuid, guid);
  fiEvidLink* tagged = AddNamed<fiEvidLink>(L"Signature");
  tagged->SetProperty(formItem::kPropLinkEvidGuid, guid);
  // The ampersand and angle brackets have to be escaped by the writer, or the file would not even
  // be well formed for xmllint.
  tagged->SetProperty(fiEvidLink::kPropCustomImageTag, L"Sig & <Stamp>");
  fiText* number = AddNamed<fiText>(L"PhotoNo", L"1");
  const std::vector<formItem*> items = {linked, tagged, number};
  const std::string schema = WriteSchema(items, *layer_, tree_.Path("form.xsd"));
  const std::wstring written = WriteAll(items);
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(written));
  // The path leads straight to the GUID of the first viewport, which shows that the link reached
  // the file before the schema is applied.
  ASSERT_TRUE(doc.FindElem(L"/Form/Photo1/imageGuid"));
  EXPECT_EQ(doc.GetData(), guid);
  EXPECT_TRUE(test::XmlLintValidates(schema, lastPath_)) << fw::WideToUtf8(written);
}

TEST_F(ItemCaseXml, SchemaElementsAreNamedAsTheWriterNamesTheElements) {
  fiText* renamed = AddNamed<fiText>(L"Driver", L"Ann");
  // Changes the current name only. The saved name is still "Driver", and both the case element and
  // the schema element have to follow it.
  renamed->SetProperty(formItem::kPropName, L"Driver Renamed");
  fw::XmlDocument doc;
  ASSERT_TRUE(WriteOne(*renamed, doc));
  fw::XmlDocument xsd;
  ASSERT_TRUE(xsd.SetDoc(L"<xs:schema/>"));
  ASSERT_TRUE(xsd.FindElem());
  xsd.IntoElem();
  renamed->StoreXsdElement(xsd, *layer_);
  ASSERT_TRUE(xsd.FindElem(L"//xs:element"));
  EXPECT_EQ(xsd.GetAttrib(L"name"), doc.GetTagName());
  EXPECT_EQ(xsd.GetAttrib(L"name"), L"Driver");
}

TEST_F(ItemCaseXml, SchemaElementsOfGroupsAndButtons) {
  // First and Second share a group, so the schema gets one element for them, named after the
  // first. Of the two buttons only the one whose action writes a value gets an element, which
  // leaves First and Today.
  fiCBox* first = AddNamed<fiCBox>(L"First");
  first->SetProperty(formItem::kPropGroup, L"G");
  fiCBox* second = AddNamed<fiCBox>(L"Second");
  second->SetProperty(formItem::kPropGroup, L"G");
  fiBtn* rowButton = AddNamed<fiBtn>(L"AddRow");
  rowButton->SetProperty(fiBtn::kPropBtnAction, L"6");
  fiBtn* dateButton = AddNamed<fiBtn>(L"Today");
  dateButton->SetProperty(fiBtn::kPropBtnAction, L"10");
  fw::XmlDocument xsd;
  ASSERT_TRUE(xsd.SetDoc(L"<xs:schema/>"));
  ASSERT_TRUE(xsd.FindElem());
  xsd.IntoElem();
  for (formItem* item : std::vector<formItem*>{first, second, rowButton, dateButton}) {
    item->StoreXsdElement(xsd, *layer_);
  }
  // Storing the elements has moved the position, so the search starts over from the root to
  // collect every element in document order.
  xsd.ResetPos();
  ASSERT_TRUE(xsd.FindElem());
  xsd.IntoElem();
  std::vector<std::wstring> names;
  while (xsd.FindElem(L"xs:element")) names.push_back(xsd.GetAttrib(L"name"));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L"Today"}));
}

}  // namespace
}  // namespace forms_items_item_case_xml_test
