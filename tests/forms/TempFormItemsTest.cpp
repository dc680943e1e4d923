// The temporary form items of the case XML export: the FormGuid item, items defined by the
// form's TempFormItems XML (properties and flags by name in any case, unknown names skipped, a
// formula's value as text), their values written at their XmlPaths, and their removal.
#include "forms/TempFormItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormItemFixture.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "settings/PropertyTables.h"

namespace forms_temp_items_test {
namespace {

// Takes a page through the three steps that temporary items pass through: creation from the page's
// properties, writing of their values to an XML document, and deletion. Creation returns the ids
// of the new items in a list, and that same list is handed to the store and delete calls, so it is
// the link between the steps. The tests use it to find the items on the layer, and deletion must
// leave it empty. The last test repeats the steps through the form_items functions, which need
// InstallFormItems to have run first.
constexpr std::uint16_t kFormGuidXml = 1022;
constexpr std::uint16_t kTempFormItems = 504;

class TempFormItems : public test::FormItemTest {
 protected:
  // The outer loop walks the layer, so the result follows layer order and not the order of the
  // ids. An id without a member adds nothing, while a member that is no formItem adds a null
  // pointer.
  std::vector<formItem*> Items(const std::vector<std::int32_t>& ids) {
    std::vector<formItem*> items;
    for (const auto& member : layer_->Manager().Members()) {
      for (const std::int32_t id : ids) {
        if (member->Qry_Id() == id) items.push_back(dynamic_cast<formItem*>(member.get()));
      }
    }
    return items;
  }
  std::size_t Members() const { return layer_->Manager().Members().size(); }
};

TEST_F(TempFormItems, TheFormGuidItemCarriesTheFormsNameAtTheGuidPath) {
  page_->SetProperty(kFormGuidXml, L"/Case/FormGuid");
  kParentResources resources = Resources();
  std::vector<std::int32_t> ids;
  ASSERT_TRUE(CreateTempFormItems(*page_, resources, ids));
  ASSERT_EQ(ids.size(), 1u);
  // at() throws when the id has no member on the layer, so the test fails here instead of reading
  // past the end.
  formItem* item = Items(ids).at(0);
  ASSERT_NE(dynamic_cast<fiText*>(item), nullptr);
  EXPECT_EQ(item->Qry_Property(formItem::kPropName), L"FormGuid");
  EXPECT_EQ(item->Qry_Property(formItem::kPropXmlPath), L"/Case/FormGuid");

  fw::XmlDocument xml;
  StoreTempFormItems(*page_, ids, xml, nullptr, L"", nullptr, L"1", nullptr, nullptr);
  ASSERT_TRUE(xml.FindElem(L"/Case/FormGuid"));
  EXPECT_EQ(xml.GetData(), L"Page");

  DeleteTempFormItems(ids, *page_);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(Members(), 0u);
}

TEST_F(TempFormItems, DefinedItemsTakePropertiesFlagsAndFormulaValues) {
  // Word, mask and name come from the same table row, so the test holds for whichever flag stands
  // first. Lowering the name checks that case is ignored.
  const ShapeFlagRow& flag = ShapeFlagRows().front();
  const std::wstring flagName = fw::ToLower(std::wstring(flag.name));
  // The valid flag of the first item follows an unknown property, so it is set only if reading
  // goes on after a name that is not found. The second item gives the same flag the value 0.
  page_->SetProperty(kTempFormItems,
                     L"<Items><Item Name=\"Agency\">"
                     L"<Property ID=\"xmlpath\">/Case/Agency</Property>"
                     L"<Property ID=\"NoSuchProperty\">x</Property>"
                     L"<Flag ID=\"" +
                         flagName +
                         L"\">1</Flag><Flag ID=\"NoSuchFlag\">1</Flag>"
                         L"</Item><Item Name=\"Sum\"><Property ID=\"Formula\">=add(1,2)</Property>"
                         L"<Flag ID=\"" +
                         flagName + L"\">0</Flag></Item></Items>");
  kParentResources resources = Resources();
  std::vector<std::int32_t> ids;
  ASSERT_TRUE(CreateTempFormItems(*page_, resources, ids));
  const std::vector<formItem*> items = Items(ids);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Qry_Property(formItem::kPropName), L"Agency");
  EXPECT_EQ(items[0]->Qry_Property(formItem::kPropXmlPath), L"/Case/Agency");
  EXPECT_TRUE(items[0]->Qry_Flag(flag.word, flag.mask));
  EXPECT_FALSE(items[1]->Qry_Flag(flag.word, flag.mask));
  EXPECT_EQ(items[1]->Qry_Text(), L"3");
  // Without a FormGuidXml no FormGuid item is made.
  EXPECT_EQ(ids.size(), 2u);
  DeleteTempFormItems(ids, *page_);
  EXPECT_EQ(Members(), 0u);
}

TEST_F(TempFormItems, BrokenDefinitionsMakeOnlyTheGuidItemAndNoLayerMakesNone) {
  page_->SetProperty(kFormGuidXml, L"/Case/FormGuid");
  // Neither element is closed, so the XML cannot be parsed and item A is not made. The call still
  // succeeds because the guid path alone yields one item.
  page_->SetProperty(kTempFormItems, L"<Items><Item Name=\"A\">");
  kParentResources resources = Resources();
  std::vector<std::int32_t> ids;
  ASSERT_TRUE(CreateTempFormItems(*page_, resources, ids));
  EXPECT_EQ(ids.size(), 1u);
  DeleteTempFormItems(ids, *page_);

  page_->SetProperty(kFormGuidXml, L"");
  page_->SetProperty(kTempFormItems, L"");
  EXPECT_FALSE(CreateTempFormItems(*page_, resources, ids));

  // This drawing gets no layer. Its guid path is set so that the missing layer is what makes
  // creation fail.
  kDrawing bare(L"Bare", scale_);
  bare.SetProperty(kFormGuidXml, L"/Case/FormGuid");
  EXPECT_FALSE(CreateTempFormItems(bare, resources, ids));
  // No item with id 7 was put on this drawing, yet deletion must still empty the list.
  ids.push_back(7);
  DeleteTempFormItems(ids, bare);
  EXPECT_TRUE(ids.empty());
}

TEST_F(TempFormItems, TheModelReachesThemThroughTheInstalledServices) {
  // Has to come before the form_items calls, which reach the implementation through what is
  // installed here.
  InstallFormItems();
  page_->SetProperty(kFormGuidXml, L"/Case/FormGuid");
  kParentResources resources = Resources();
  std::vector<std::int32_t> ids;
  ASSERT_TRUE(form_items::CreateTempFormItems(*page_, resources, ids));
  fw::XmlDocument xml;
  form_items::StoreTempFormItems(*page_, ids, xml, nullptr, L"", nullptr, L"1", nullptr, nullptr);
  EXPECT_TRUE(xml.FindElem(L"/Case/FormGuid"));
  form_items::DeleteTempFormItems(ids, *page_);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(Members(), 0u);
}

}  // namespace
}  // namespace forms_temp_items_test
