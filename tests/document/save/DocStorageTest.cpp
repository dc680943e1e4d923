// The storage concern's "Contents" stream, called on the concern itself: a second, shorter store
// leaves none of the first archive's bytes behind it, so the stream reads back as the new
// document and is byte for byte what a fresh stream would hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/save/DocStorage.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "support/TempTree.h"

namespace document_save_doc_storage_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

class DocStorageTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DocStorageTest, AShorterStoreLeavesNoOldBytesInContents) {
  std::unique_ptr<fw::Storage> reused;
  std::unique_ptr<fw::Storage> fresh;
  ASSERT_EQ(fw::Storage::CreateMemory(kCreate, reused), fw::kStgOk);
  ASSERT_EQ(fw::Storage::CreateMemory(kCreate, fresh), fw::kStgOk);
  std::wstring error;

  CDravelinDoc large;
  ASSERT_NE(large.GetWorkbook(), nullptr);
  large.SetProperty(docprop::kFsVersion, std::wstring(4000, L'9'));
  ASSERT_TRUE(document::DocStorage::StoreWorkbookToContents(large, *reused, error))
      << fw::WideToUtf8(error);
  const std::size_t largeSize = test::ReadStreamBytes(*reused, kContentsStream).size();

  CDravelinDoc small;
  ASSERT_NE(small.GetWorkbook(), nullptr);
  small.SetProperty(docprop::kFsVersion, L"1.2");
  ASSERT_TRUE(document::DocStorage::StoreWorkbookToContents(small, *reused, error))
      << fw::WideToUtf8(error);
  ASSERT_TRUE(document::DocStorage::StoreWorkbookToContents(small, *fresh, error))
      << fw::WideToUtf8(error);

  const std::vector<std::uint8_t> rewritten = test::ReadStreamBytes(*reused, kContentsStream);
  EXPECT_LT(rewritten.size(), largeSize);
  EXPECT_EQ(rewritten, test::ReadStreamBytes(*fresh, kContentsStream));

  CDravelinDoc loaded;
  ASSERT_TRUE(document::DocStorage::LoadWorkbookFromContents(loaded, *reused, error))
      << fw::WideToUtf8(error);
  EXPECT_EQ(loaded.GetProperty(docprop::kFsVersion), L"1.2");
}

}  // namespace
}  // namespace document_save_doc_storage_test
