// A single-file archive as the contents concern stores it: a formset takes its GUID and loses its
// lasso views before the property block is written, a case does neither, and the version stamps
// written with the block keep the version that created the document; a "Contents" of versions 155
// to 157 reads the custom lists it carries and what follows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/WrkBk.h"
#include "support/TempTree.h"

namespace document_contents_doc_contents_test {
namespace {

class DocContentsTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DocContentsTest, TheStoredPropertyBlockHoldsWhatTheStoreChanged) {
  struct Case {
    const char* what;
    int type;
    bool formset;
  };
  const Case cases[] = {
      {"formset", CDravelinDoc::kTypeFormset, true},
      {"case", CDravelinDoc::kTypeCase, false},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    ASSERT_NE(doc.GetWorkbook(), nullptr);
    doc.SetPropertyInt(docprop::kDocType, c.type);
    doc.SetPropertyInt(docprop::kFsLassoViews, 3);
    doc.SetProperty(docprop::kDocVerCreated, L"1.0.0");

    SharedMemFile file(test::ArchiveBytes(doc));
    CDravelinDoc loaded;
    std::wstring error;
    ASSERT_TRUE(loaded.LoadFromFile(file, error)) << c.what << ": " << fw::WideToUtf8(error);

    EXPECT_EQ(loaded.GetProperty(docprop::kFsGuid).size(), c.formset ? 36u : 0u) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kFsGuid), doc.GetProperty(docprop::kFsGuid)) << c.what;
    EXPECT_EQ(loaded.GetPropertyInt(docprop::kFsLassoViews), c.formset ? 0 : 3) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kDocVerCreated), L"1.0.0") << c.what;
    EXPECT_FALSE(loaded.GetProperty(docprop::kDocVerLastSave).empty()) << c.what;
    EXPECT_EQ(loaded.GetProperty(docprop::kDocVerLastSave),
              doc.GetProperty(docprop::kDocVerLastSave))
        << c.what;
  }
}

// The header of a "Contents" of the version, as that version wrote it: version, family "KVD",
// the family's marker, product name (32), product version (12), capability mask, long product
// version (32) and the header text.
void WriteHeader(fw::Archive& archive, std::uint8_t version) {
  const std::uint8_t start[] = {version, 'K',  'V',  'D',  0x77, 0xF6,
                                0x85,    0x3E, 0xBF, 0x6A, 0xD2, 0x11};
  archive.WriteBytes(start, sizeof start);
  auto fixed = [&archive](const std::string& text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    for (std::size_t i = 0; i < text.size() && i < size; ++i) {
      bytes[i] = static_cast<std::uint8_t>(text[i]);
    }
    archive.WriteBytes(bytes.data(), bytes.size());
  };
  fixed("Pyrelta", 32);
  fixed("7.2", 12);
  archive << std::uint32_t{3};
  fixed("7.2.0.900", 32);
  archive.WriteString(L"");
}

// The custom-list block: collection schema 2, one list of one item, then the links block with
// one link of schema 2.
void WriteCustomLists(fw::Archive& archive) {
  archive.WriteByte(2);
  archive.WriteCount(1);
  kCustomList list;
  list.id = L"L1";
  list.code = L"VEH";
  list.name = L"Vehicle makes";
  list.description = L"Makes seen in the county";
  auto item = std::make_unique<kCustomListItem>();
  item->itemId = L"1";
  item->itemCode = L"FD";
  item->itemName = L"Ford";
  list.Items().Append(std::move(item));
  archive.WriteObject(&list);
  archive.WriteByte(1);
  archive.WriteCount(1);
  kShapeListLink link;
  link.linkKey = L"K7";
  link.linkValue1 = 4;
  link.linkText1 = L"Ford";
  archive.WriteObject(&link);
}

TEST_F(DocContentsTest, OlderContentsWithCustomListsOpenWithWhatFollowsThem) {
  constexpr std::uint16_t kPropCaseNumber = 3;
  for (const std::uint8_t version : {155, 156, 157}) {
    SCOPED_TRACE(static_cast<int>(version));
    fw::MemoryArchiveStream stream;
    {
      fw::Archive archive(stream, fw::Archive::Mode::kStore);
      WriteHeader(archive, version);
      kWrkBk workbook;
      workbook.SetProperty(kWrkBk::kPropDescription, L"older case");
      archive.WriteObject(&workbook);
      WriteCustomLists(archive);
      // The property block: no archive value, one property.
      archive.WriteByte(0);
      archive.WriteByte(1);
      archive.WriteCount(1);
      archive << kPropCaseNumber;
      archive.WriteString(L"2009-0412");
      archive.Close();
    }
    const std::wstring path = tree_.Path("older-" + std::to_string(version) + ".qtv");
    {
      std::unique_ptr<fw::Storage> root;
      ASSERT_EQ(fw::Storage::Create(
                    path, fw::kStgmCreate | fw::kStgmReadWrite | fw::kStgmShareExclusive, root),
                fw::kStgOk);
      test::WriteStreamBytes(*root, L"Contents", stream.TakeData());
      ASSERT_EQ(root->Commit(), fw::kStgOk);
    }
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareExclusive, root), fw::kStgOk);
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) << fw::WideToUtf8(error);
    ASSERT_NE(doc.Workbook(), nullptr);
    EXPECT_EQ(doc.Workbook()->Qry_Property(kWrkBk::kPropDescription), L"older case");
    EXPECT_EQ(doc.GetProperty(kPropCaseNumber), L"2009-0412");
    ASSERT_NE(doc.CustomLists(), nullptr);
    ASSERT_EQ(doc.CustomLists()->Count(), 1);
    const kCustomList* list = doc.CustomLists()->At(0);
    EXPECT_EQ(list->name, L"Vehicle makes");
    EXPECT_EQ(list->description, L"Makes seen in the county");
    ASSERT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(list->Items().At(0)->itemName, L"Ford");
    ASSERT_EQ(doc.CustomLists()->Links().Count(), 1);
    EXPECT_EQ(doc.CustomLists()->Links().At(0)->linkValue1, 4);
    // A case of today's layout holds none.
    doc.DeleteContents();
    EXPECT_EQ(doc.CustomLists(), nullptr);
  }
}

}  // namespace
}  // namespace document_contents_doc_contents_test
