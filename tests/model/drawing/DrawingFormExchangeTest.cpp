// The form data document of a page: values stored under the root named by the first path, the
// rest of each path as nested elements (indices counted from 0), items without a path or before
// the root skipped; values read back with the indices counted from 1, the label in front for
// items with flag 0x4000, and a round trip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleText.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_form_exchange_test {
namespace {

constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropLabel = 18;
// A bit of the main flag word. It needs a label to have an effect, and a label without it isn't
// shown.
constexpr std::uint32_t kFlagLabelBeforeValue = 0x4000;

// One form page whose "Form Entry" layer holds the items. Form_ExchangeData works in both
// directions: 1 writes the items' texts into the document, 0 reads them back.
class DrawingFormExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    page_.SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    entry_ = page_.AddLayer(L"Form Entry");
  }

  // A form item with the path and the value as its text.
  kShape* Item(const std::wstring& path, const std::wstring& value, const Props& props = {}) {
    // The style's text is created if it is missing, so loading later has one to replace. The layer
    // takes over the item, and the returned pointer is good until the layer is emptied.
    auto item = Named(L"", props);
    item->SetProperty(kPropXmlPath, path);
    item->GetStyle().GetOrAddText(fw::LogFont{}, 0, 0)->SetText(value);
    return Add(*entry_, std::move(item));
  }

  std::wstring Stored() {
    fw::XmlDocument xml;
    page_.Form_ExchangeData(xml, 1);
    // Without the writer's line breaks.
    std::wstring text;
    // Only line breaks are dropped; blanks stay, since they may belong to a value such as "Mill
    // Road".
    for (const wchar_t c : xml.GetDoc()) {
      if (c != L'\r' && c != L'\n') text += c;
    }
    return text;
  }

  RecordingFormItemServices services_;
  kDrawing page_{L"Person page", kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 100)};
  kLayer* entry_ = nullptr;
};

// The second Address path must find the element made by the first, so that City and Street end up
// under one Address.
TEST_F(DrawingFormExchangeTest, StoringNamesTheRootByTheFirstPathAndNestsTheRest) {
  Item(L"/Person/Name", L"Ann Lee");
  Item(L"/Person/Address/City", L"Leeds");
  Item(L"/Person/Address/Street", L"Mill Road");
  EXPECT_EQ(Stored(),
            L"<Person><Name>Ann Lee</Name><Address><City>Leeds</City><Street>Mill "
            L"Road</Street></Address></Person>");
}

// "/NoRoot" has a single step and so doesn't name the root; that falls to the first path with more
// steps. Vehicle[1] is stored before Vehicle[0], yet comes second in the document, so the index
// decides the place and not the order of the items.
TEST_F(DrawingFormExchangeTest, StoringSkipsItemsWithoutAPathOrBeforeTheRoot) {
  Item(L"", L"no path");
  Item(L"/NoRoot", L"before the root");
  Add(*page_.AddLayer(L"Form Lines"), Named(L"", {{kPropXmlPath, L"/Person/Elsewhere"}}));
  Item(L"/Person/Vehicle[1]/Make", L"Ford");
  Item(L"/Person/Vehicle[0]/Make", L"Audi");
  EXPECT_EQ(Stored(),
            L"<Person><Vehicle><Make>Audi</Make></Vehicle><Vehicle><Make>Ford</Make></Vehicle>"
            L"</Person>");
}

// An index in a path counts from 0, so Vehicle[1] must show Ford, the second element. A path that
// isn't in the document leaves the item's text as it was instead of clearing it.
TEST_F(DrawingFormExchangeTest, LoadingReadsIndicesFromOneAndPutsTheFlaggedLabelInFront) {
  struct Case {
    const char* name;
    std::wstring path;
    Props props;
    bool labelFlag;
    std::wstring shown;
  };
  const std::vector<Case> cases = {
      {"plain", L"/Person/Name", {}, false, L"Ann Lee"},
      {"nested", L"/Person/Address/City", {}, false, L"Leeds"},
      {"index 0 is the first", L"/Person/Vehicle[0]/Make", {}, false, L"Audi"},
      {"index 1 is the second", L"/Person/Vehicle[1]/Make", {}, false, L"Ford"},
      {"label flag", L"/Person/Name", {{kPropLabel, L"Name: "}}, true, L"Name: Ann Lee"},
      {"label without the flag", L"/Person/Name", {{kPropLabel, L"Name: "}}, false, L"Ann Lee"},
      {"flag without a label", L"/Person/Name", {}, true, L"Ann Lee"},
      {"not in the document", L"/Person/Phone", {}, false, L"kept"},
  };
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(
      L"<Person><Name>Ann Lee</Name><Address><City>Leeds</City></Address>"
      L"<Vehicle><Make>Audi</Make></Vehicle><Vehicle><Make>Ford</Make></Vehicle></Person>"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's item, so one item is loaded at a time. The pointer from the last
    // pass is invalid from here on.
    entry_->Manager().DeleteAll();
    kShape* item = Item(c.path, L"kept", c.props);
    item->SetFlag(kShape::kFlagWordMain, kFlagLabelBeforeValue, c.labelFlag);
    page_.Form_ExchangeData(xml, 0);
    EXPECT_EQ(item->Qry_Text(), c.shown);
  }
}

TEST_F(DrawingFormExchangeTest, StoredValuesLoadBackIntoTheSameItems) {
  // A braced list is evaluated from left to right, so Officer is added first and its path names
  // the root.
  std::vector<kShape*> items = {
      Item(L"/Case/Officer", L"Sgt Reed"), Item(L"/Case/Scene/Road", L"A61"),
      Item(L"/Case/Witness[0]/Name", L"Kim"), Item(L"/Case/Witness[1]/Name", L"Raj")};
  fw::XmlDocument xml;
  page_.Form_ExchangeData(xml, 1);
  // Cleared between storing and loading, so the texts compared below can only have come from the
  // document.
  for (kShape* item : items) item->GetStyle().Qry_Text()->SetText(L"");
  page_.Form_ExchangeData(xml, 0);
  std::vector<std::wstring> texts;
  for (kShape* item : items) texts.push_back(item->Qry_Text());
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Sgt Reed", L"A61", L"Kim", L"Raj"}));
}

}  // namespace
}  // namespace model_drawing_drawing_form_exchange_test
