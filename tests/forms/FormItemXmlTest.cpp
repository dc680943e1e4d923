// The XML binding of form items: writing values at their XmlPaths into one output document
// (instance selectors shared through the registry, prefixes, the error map) and reading them
// back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "forms/FormItem.h"
#include "forms/XmlInstance.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/Globals.h"
#include "FormItemFixture.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace test {
namespace forms_form_item_xml_test {
namespace {

using Errors = std::map<std::wstring, std::wstring>;

// One item written: the page (0 "Page", key 1; 1 "Photos", key 2), its XmlPath and value.
struct Write {
  int page;
  std::wstring path;
  std::wstring value;
  std::wstring prefix;
};

struct WriteCase {
  const char* name;
  std::wstring start;  // the output document before the writes; empty for none
  std::vector<Write> writes;
  std::wstring expected;  // the output after them, without declaration and indentation
  Errors errors;
  bool formset = false;  // the case document is a formset whose image form is "Photos"
};

// The items are named I0, I1, ... in write order.
const WriteCase kWriteCases[] = {
    {"SamePathTwice",
     L"",
     {{0, L"Case/Make", L"Ford", L""}, {0, L"Case/Make", L"Audi", L""}},
     L"<Case><Make>Audi</Make></Case>",
     {{L"Page:I1", L"XML path /Case/Make already exists in the output XML"}}},
    {"InstancesOfTwoPages",
     L"",
     {{0, L"/Case/Person[0]/Name", L"Ann", L""},
      {0, L"/Case/Person[1]/Name", L"Bob", L""},
      {1, L"/Case/Person[0]/Name", L"Cy", L""}},
     L"<Case><Person><Name>Ann</Name></Person><Person><Name>Bob</Name></Person>"
     L"<Person><Name>Cy</Name></Person></Case>",
     {}},
    {"PageWritesItsInstanceAgain",
     L"",
     {{0, L"/Case/Person[0]/Name", L"Ann", L""}, {0, L"/Case/Person[0]/Age", L"30", L""}},
     L"<Case><Person><Name>Ann</Name><Age>30</Age></Person></Case>",
     {}},
    {"ExistingInstancesComeFirst",
     L"<Case><Person/></Case>",
     {{0, L"/Case/Person[0]/Name", L"Ann", L""}},
     L"<Case><Person/><Person><Name>Ann</Name></Person></Case>",
     {}},
    {"Space",
     L"",
     {{0, L"/Case/First Name", L"Ann", L""}},
     L"",
     {{L"Page:I0", L"XML path contains one or more spaces"}}},
    {"RootMismatch",
     L"<Other/>",
     {{0, L"/Case/Make", L"Ford", L""}},
     L"<Other/>",
     {{L"Page:I0", L"Root element mismatch"}}},
    {"NoSecondSlash", L"", {{0, L"Case", L"x", L""}}, L"", {{L"Page:I0", L"Malformed XML path"}}},
    {"EmptyRoot",
     L"",
     {{0, L"//Make", L"x", L""}},
     L"",
     {{L"Page:I0", L"Root item name is empty"}}},
    {"RootSelector",
     L"",
     {{0, L"/Case[0]/Make", L"x", L""}},
     L"",
     {{L"Page:I0", L"Root item contains instance selector"}}},
    {"SelectorWithoutName",
     L"",
     {{0, L"/Case/[0]/Make", L"x", L""}},
     L"<Case/>",
     {{L"Page:I0", L"Element name begins with bracket"}}},
    {"SelectorBound",
     L"",
     {{0, L"/Case/Person[10001]/Name", L"x", L""}},
     L"<Case/>",
     {{L"Page:I0", L"Instance 10001 of element Person is out of range"}}},
    {"NegativeSelector",
     L"",
     {{0, L"/Case/Person[-1]/Name", L"x", L""}},
     L"<Case/>",
     {{L"Page:I0", L"Instance -1 of element Person is out of range"}}},
    {"InstanceOfAnotherName",
     L"",
     {{0, L"/Case/Person[0]/Name", L"Ann", L""},
      {0, L"/Case/Extra", L"e", L""},
      {0, L"/Case/Person[1]/Name", L"Bob", L""}},
     L"<Case><Person><Name>Ann</Name></Person><Extra>e</Extra></Case>",
     {{L"Page:I2", L"At line 1902 unable to locate instance 2 of element Person"}}},
    {"NameThatIsNoXmlNameWritesNothing",
     L"",
     {{0, L"/Case/1x[0]/Name", L"x", L""}, {0, L"/Case/Item/Na<me", L"y", L""}},
     L"",
     {{L"Page:I0", L"XML path /Case/1x[0]/Name holds no XML name"},
      {L"Page:I1", L"XML path /Case/Item/Na<me holds no XML name"}}},
    {"MiddleNameThatCannotBeAdded",
     L"",
     {{0, L"/Case//Make", L"Ford", L""}},
     L"<Case><Make>Ford</Make></Case>",
     {}},
    {"LastNameWithBracket", L"", {{0, L"/Case/Make[0]", L"x", L""}}, L"<Case/>", {}},
    {"NoLastName", L"", {{0, L"/Case/", L"x", L""}}, L"<Case/>", {}},
    {"Prefix",
     L"",
     {{0, L"/Case/Make", L"Ford", L"Report"}, {0, L"Case/Person[0]/Name", L"Ann", L"Report"}},
     L"<Report><Case><Make>Ford</Make><Person><Name>Ann</Name></Person></Case></Report>",
     {}},
    {"EscapedValue",
     L"",
     {{0, L"/Case/Note",
       L"a<b & \x1"
       L"c",
       L""}},
     L"<Case><Note>a&lt;b &amp; c</Note></Case>",
     {}},
    {"AttachmentFormOfAFormset",
     L"",
     {{1, L"/Meta/Photo", L"p.jpg", L""}, {0, L"/Meta/Photo", L"q.jpg", L""}},
     L"<Attachments><ImageList><Image><Meta><Photo>p.jpg</Photo></Meta></Image></ImageList>"
     L"</Attachments>",
     {{L"Page:I1", L"Root element mismatch"}},
     true},
    {"AttachmentFormNameOutsideAFormset",
     L"",
     {{1, L"/Meta/Photo", L"p.jpg", L""}},
     L"<Meta><Photo>p.jpg</Photo></Meta>",
     {}},
};

std::wstring Compact(const std::wstring& doc) {
  std::wstring text = std::regex_replace(doc, std::wregex(LR"(<\?xml[^>]*\?>)"), L"");
  text = std::regex_replace(text, std::wregex(LR"(>\s+<)"), L"><");
  return std::regex_replace(text, std::wregex(LR"(^\s+|\s+$)"), L"");
}

class FormItemXml : public FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    auto photos = std::make_unique<kDrawing>(L"Photos", scale_);
    photosLayer_ = photos->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    photos_ = photos.get();
    workbook_.AppendScene(std::move(photos));
    InstallFormsetServices(globals_);
  }
  void TearDown() override {
    globals_.SetFormsetServices(nullptr);
    FormItemTest::TearDown();
  }

  formItem* AddTo(int page, const std::wstring& name) {
    if (page == 0) return Add(name);
    auto item = std::make_unique<formItem>(kRect(SPoint{0, 0}, 100, 40, 0.0), name);
    formItem* raw = item.get();
    photosLayer_->AddShape(std::move(item), 0);
    return raw;
  }

  // xmllint accepts the document as Save writes it.
  void ExpectLintAccepts(fw::XmlDocument& xml) {
    if (!xml.HasRoot()) return;
    const std::wstring path = tree_.Path("out.xml");
    ASSERT_TRUE(xml.Save(path));
    EXPECT_TRUE(XmlLintAccepts(fw::WideToUtf8(path)));
  }

  kGlobals globals_;
  TempTree tree_;
  kDrawing* photos_ = nullptr;
  kLayer* photosLayer_ = nullptr;
};

TEST_F(FormItemXml, WritesEachCaseOfTheTable) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.name);
    CDravelinDoc document;
    if (c.formset) {
      document.SetPropertyInt(22, CDravelinDoc::kTypeFormset);
      document.SetProperty(16, L"Photos");
    }
    fw::XmlDocument xml;
    if (!c.start.empty()) {
      ASSERT_TRUE(xml.SetDoc(c.start));
    }
    kXmlInstanceList instances;
    Errors errors;
    int index = 0;
    for (const Write& write : c.writes) {
      formItem* item = AddTo(write.page, L"I" + std::to_wstring(index++));
      item->SetProperty(formItem::kPropXmlPath, write.path);
      item->SetItemText(write.value);
      item->StoreToXmlPath(xml, &document, write.page == 0 ? page_ : photos_, write.prefix,
                           &instances, write.page == 0 ? L"1" : L"2", nullptr, &errors);
    }
    EXPECT_EQ(Compact(xml.GetDoc()), c.expected);
    EXPECT_EQ(errors, c.errors);
    ExpectLintAccepts(xml);
  }
}

// The registry keeps one record per path and page key; its base and highest ordinal say where
// the page's instances lie.
TEST_F(FormItemXml, RecordsTheInstancesOfEachPage) {
  fw::XmlDocument xml;
  kXmlInstanceList instances;
  const std::pair<const wchar_t*, const wchar_t*> writes[] = {{L"/Case/Person[0]/Name", L"1"},
                                                              {L"/Case/Person[2]/Name", L"1"},
                                                              {L"/Case/Person[0]/Name", L"2"},
                                                              {L"/Case/Vehicle[0]/Make", L"2"}};
  for (const auto& [path, key] : writes) {
    formItem* item = Add(L"I");
    item->SetProperty(formItem::kPropXmlPath, path);
    item->StoreToXmlPath(xml, nullptr, page_, L"", &instances, key, nullptr, nullptr);
  }
  ASSERT_EQ(instances.GetCount(), 3U);
  const auto expect = [&](std::size_t at, const wchar_t* path, int key, int base, int max) {
    SCOPED_TRACE(at);
    EXPECT_EQ(instances.At(at).path, path);
    EXPECT_EQ(instances.At(at).key, key);
    EXPECT_EQ(instances.At(at).base, base);
    EXPECT_EQ(instances.At(at).maxOrdinal, max);
    EXPECT_STREQ(instances.At(at).GetRuntimeClass()->name, "kXmlInstance");
  };
  expect(0, L"/case/person", 1, 1, 3);
  expect(1, L"/case/person", 2, 4, 4);
  expect(2, L"/case/vehicle", 2, 1, 1);
  ExpectLintAccepts(xml);
}

// The highest selector still writes: instance 10,000 is the 10,001st element.
TEST_F(FormItemXml, TheHighestSelectorWrites) {
  fw::XmlDocument xml;
  kXmlInstanceList instances;
  Errors errors;
  formItem* item = Add(L"I");
  item->SetProperty(formItem::kPropXmlPath, L"/Case/Person[10000]/Name");
  item->SetItemText(L"last");
  item->StoreToXmlPath(xml, nullptr, page_, L"", &instances, L"1", nullptr, &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(xml.FindElem(L"/Case/Person[10001]/Name"));
  EXPECT_EQ(xml.GetData(), L"last");
  EXPECT_FALSE(xml.FindElem(L"/Case/Person[10002]"));
}

// Reads the value element's text when LoadFromXmlPath reaches it.
class ReadingItem : public formItem {
 public:
  using formItem::formItem;
  void LoadDataFromXml(fw::XmlDocument& xml, kParentResources* /*resources*/) override {
    read = xml.GetData();
  }
  std::optional<std::wstring> read;
};

struct ReadCase {
  const char* name;
  std::wstring path;
  std::wstring prefix;
  std::optional<std::wstring> read;
};

TEST_F(FormItemXml, ReadsEachCaseOfTheTable) {
  fw::XmlDocument xml;
  ASSERT_TRUE(
      xml.SetDoc(L"<Case><Make>Ford</Make><Person><Name>Ann</Name></Person>"
                 L"<Person><Name>Bob</Name></Person><Extra/><Person><Name>Cy</Name></Person>"
                 L"<Vehicle><Make>Audi</Make></Vehicle></Case>"));
  const ReadCase cases[] = {
      {"Plain", L"/Case/Make", L"", L"Ford"},
      {"WithoutLeadingSlash", L"Case/Vehicle/Make", L"", L"Audi"},
      {"FirstInstance", L"/Case/Person[0]/Name", L"", L"Ann"},
      {"SecondInstance", L"/Case/Person[1]/Name", L"", L"Bob"},
      {"InstanceAtAnotherName", L"/Case/Person[2]/Name", L"", std::nullopt},
      {"InstancePastTheLast", L"/Case/Person[5]/Name", L"", std::nullopt},
      {"SelectorWithoutClose", L"/Case/Person[1/Name", L"", std::nullopt},
      {"SelectorWithoutName", L"/Case/[1]/Name", L"", std::nullopt},
      {"RootNameNotCompared", L"/Other/Make", L"", L"Ford"},
      {"RootSelector", L"/Case[0]/Make", L"", std::nullopt},
      {"MissingMiddle", L"/Case/Trailer/Make", L"", std::nullopt},
      {"MissingLast", L"/Case/Model", L"", std::nullopt},
      {"NoSecondSlash", L"/Case", L"", std::nullopt},
      {"Prefix", L"/Make", L"Case", L"Ford"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* item = Add<ReadingItem>(L"R");
    item->SetProperty(formItem::kPropXmlPath, c.path);
    item->LoadFromXmlPath(xml, nullptr, c.prefix);
    EXPECT_EQ(item->read, c.read);
  }
}

// Reading [1] of a document with one instance leaves the item's value as it was.
TEST_F(FormItemXml, ReadingAMissingInstanceKeepsTheValue) {
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(L"<Case><Person><Name>Ann</Name></Person></Case>"));
  formItem* item = Add(L"R");
  item->SetProperty(formItem::kPropXmlPath, L"/Case/Person[1]/Name");
  item->SetItemText(L"kept");
  item->LoadFromXmlPath(xml, nullptr, L"");
  EXPECT_EQ(item->GetValue(nullptr), L"kept");
}

}  // namespace
}  // namespace forms_form_item_xml_test
}  // namespace test
