// A form page with one item of every class in a case file: written by the case document,
// listed by Python's olefile, read back into items whose records are the stored ones byte for
// byte. A page whose item names a foreign class does not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FormRecordBytes.h"
#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "support/OlefileListing.h"
#include "support/Sha256.h"
#include "support/TempTree.h"

namespace forms_form_page_case_file_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr const wchar_t* kPageName = L"Vehicle Form";
constexpr const wchar_t* kEntryLayer = L"Form Entry";

// One item of the class over its own band of the page, with a Name, a ValidationRule (so the
// load leaves it as it is) and a value of its kind.
template <typename Item>
std::unique_ptr<Item> MakeItem(int row, const wchar_t* name) {
  auto item = std::make_unique<Item>(kRect(SPoint(500, 300 + 250 * row), 900, 200, 0.0), name);
  const bool required = row % 2 != 0;
  item->SetPropertyInt(formItem::kPropValidationRule, required ? 32 : 0);
  item->SetFlag(formItem::kItemFlagWord, formItem::kValueRequired, required);
  item->SetProperty(formItem::kPropXmlPath, L"/Case/" + std::wstring(name));
  return item;
}

// A text node with the default label font.
void SetText(kShape& item, const std::wstring& text) {
  fw::LogFont font;
  InitDefaultLogFont(font);
  item.GetStyle().GetOrAddText(font, 0, 0)->SetText(text);
}

std::vector<std::unique_ptr<formItem>> EveryClass() {
  std::vector<std::unique_ptr<formItem>> items;
  auto text = MakeItem<fiText>(0, L"Driver");
  SetText(*text, L"Ann Smith");
  text->lines = {L"Ann Smith"};
  items.push_back(std::move(text));
  auto rich = MakeItem<fiRichText>(1, L"Narrative");
  SetText(*rich, L"{\\rtf1 Wet road}");
  items.push_back(std::move(rich));
  auto combo = MakeItem<fiCombo>(2, L"Colour");
  combo->SetProperty(formItem::kPropEditTable, L"Colors");
  combo->SetProperty(formItem::kPropComboValueCode, L"R");
  combo->SetProperty(formItem::kPropComboValueText, L"Red");
  items.push_back(std::move(combo));
  auto box = MakeItem<fiCBox>(3, L"Injured");
  box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
  items.push_back(std::move(box));
  auto photo = MakeItem<fiEvidLink>(4, L"Photo");
  photo->SetProperty(formItem::kPropLinkEvidGuid, L"0A1B2C3D-0000-4000-8000-000000000001");
  items.push_back(std::move(photo));
  auto lights = MakeItem<fiLtSeq>(5, L"Signal");
  lights->layout = fiLtSeq::kLayoutCluster;
  lights->lamps = {0x0003, 0x0302, 0x0001};
  items.push_back(std::move(lights));
  auto button = MakeItem<fiBtn>(6, L"Now");
  button->SetProperty(1301, L"1");
  items.push_back(std::move(button));
  auto view = MakeItem<fiDrView>(7, L"Sketch");
  view->SetProperty(formItem::kPropLinkScene, L"Scene 1");
  items.push_back(std::move(view));
  auto row = MakeItem<fiFormRow>(8, L"Vehicles");
  row->SetFlag(fiFormRow::kRowFlagWord, fiFormRow::kRowGuidInXml | fiFormRow::kRowSupPrint, true);
  row->SetProperty(fiFormRow::kPropFormRowAutoAdd, L"10");
  items.push_back(std::move(row));
  auto region = MakeItem<fiHighlightRgn>(9, L"Alert");
  region->GetStyle().SetFillRgb(0x0000FF, 1, 0);
  items.push_back(std::move(region));
  return items;
}

class FormPageCaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFormClasses(); }

  // Writes a case whose form page holds the items and commits it.
  void WriteCase(const std::wstring& path, std::vector<std::unique_ptr<formItem>> items) {
    CDravelinDoc doc;
    auto page = test::MakeScene(kPageName, kDrawing::kKindForm);
    kLayer* layer = page->AddLayer(kEntryLayer);
    ASSERT_NE(layer, nullptr);
    for (auto& item : items) layer->AddShape(std::move(item), 0);
    doc.GetWorkbook()->AppendScene(std::move(page));
    for (const auto& member : layer->Manager().Members()) {
      records_.push_back(forms_test::WriteShape(*member));
    }

    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }

  // The items of the page's entry layer in the case file, read back.
  kLayer* ReadEntryLayer(const std::wstring& path, CDravelinDoc& doc) {
    std::unique_ptr<fw::Storage> root;
    EXPECT_EQ(fw::Storage::Open(path, kOpen, root), fw::kStgOk);
    if (!root) return nullptr;
    std::wstring error;
    EXPECT_TRUE(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) << error;
    kDrawing* page =
        doc.Workbook() != nullptr ? doc.Workbook()->FindSceneByName(kPageName) : nullptr;
    EXPECT_NE(page, nullptr);
    return page != nullptr ? page->FindLayerByName(kEntryLayer) : nullptr;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::vector<forms_test::Bytes> records_;
};

TEST_F(FormPageCaseFileTest, EveryItemClassReadsBackByteForByte) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, EveryClass());
  ASSERT_EQ(records_.size(), 10u);

  // The outside reader sees the page's stream with the bytes the case holds.
  const std::vector<std::string> listing = test::OlefileListing(tree_, path);
  const auto contents = std::find_if(listing.begin(), listing.end(), [](const std::string& line) {
    return line.rfind("stream Contents ", 0) == 0;
  });
  ASSERT_NE(contents, listing.end()) << ::testing::PrintToString(listing);
  {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Open(path, kOpen, root), fw::kStgOk);
    const std::vector<std::uint8_t> bytes = test::ReadStreamBytes(*root, L"Contents");
    ASSERT_FALSE(bytes.empty());
    test::Sha256 sha;
    sha.Update(bytes.data(), bytes.size());
    EXPECT_EQ(*contents, "stream Contents " + std::to_string(bytes.size()) + " " + sha.Hex());
  }

  CDravelinDoc doc;
  kLayer* layer = ReadEntryLayer(path, doc);
  ASSERT_NE(layer, nullptr);
  const auto members = layer->Manager().Members();
  ASSERT_EQ(members.size(), records_.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_NE(AsFormItem(members[i].get()), nullptr) << i;
    EXPECT_EQ(forms_test::WriteShape(*members[i]), records_[i])
        << i << " " << members[i]->GetRuntimeClass()->name;
  }
  const auto* lights = dynamic_cast<const fiLtSeq*>(members[5].get());
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(lights->lamps, (std::vector<std::uint16_t>{0x0003, 0x0302, 0x0001}));
  EXPECT_EQ(members[3]->Qry_Flag(formItem::kItemFlagWord, formItem::kCBoxChecked),
            formItem::kCBoxChecked);
  EXPECT_EQ(members[8]->Qry_Flag(fiFormRow::kRowFlagWord, 0xFFFFFFFFu), 0x9u);
}

// A shape class this program never registers: a reader meets its name as an unknown class.
class kForeignShape : public kShape {
  FW_DECLARE_SERIAL(kForeignShape)
};

FW_IMPLEMENT_SERIAL(kForeignShape, kShape, 1)

TEST_F(FormPageCaseFileTest, AnUnknownItemClassFailsThePageWithItsName) {
  const std::wstring path = tree_.Path("case.qtv");
  {
    CDravelinDoc doc;
    auto page = test::MakeScene(kPageName, kDrawing::kKindForm);
    kLayer* layer = page->AddLayer(kEntryLayer);
    layer->AddShape(MakeItem<fiText>(0, L"Driver"), 0);
    layer->AddShape(std::make_unique<kForeignShape>(), 0);
    doc.GetWorkbook()->AppendScene(std::move(page));
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // The page's layers are read when first used: that read fails with the class's name.
  CDravelinDoc doc;
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Open(path, kOpen, root), fw::kStgOk);
  std::wstring error;
  static_cast<void>(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error));
  kDrawing* page = doc.Workbook() != nullptr ? doc.Workbook()->FindSceneByName(kPageName) : nullptr;
  ASSERT_NE(page, nullptr);
  try {
    static_cast<void>(page->FindLayerByName(kEntryLayer));
    FAIL() << "the page with an unknown class was read";
  } catch (const fw::ArchiveException& failure) {
    EXPECT_EQ(failure.GetCause(), fw::ArchiveException::kBadClass);
    EXPECT_NE(failure.ErrorMessage().find(L"Unknown class in archive: kForeignShape"),
              std::wstring::npos)
        << fw::WideToUtf8(failure.ErrorMessage());
  }
}

}  // namespace
}  // namespace forms_form_page_case_file_test
