// The case document's validation findings: appended to what the caller's list holds, from the
// validation source while one is set, and none (said once in the log) without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/ValidationItem.h"
#include "foundation/Log.h"
#include "support/LogFile.h"

namespace document_validation_items_test {
namespace {

// Checks how a case document fills the caller's list of validation findings. A source set on the
// document gets the mask and the list and appends to it, so earlier items stay in front. The tests
// read the list through its messages and watch the log for a warning that must not come.
std::vector<std::wstring> Messages(const CDravelinDoc::ValidationItems& items) {
  std::vector<std::wstring> out;
  for (const auto& item : items) out.push_back(item->message);
  return out;
}

TEST(ValidationItems, WithoutASourceTheWalkOfACaseWithoutFormsFindsNothing) {
  test::LogCapture log;
  CDravelinDoc doc;
  CDravelinDoc::ValidationItems items;
  items.push_back(std::make_unique<kValidationItem>(kValidationItem{3, {1, 2}, L"earlier"}));
  EXPECT_TRUE(doc.CollectValidationItems(CDravelinDoc::kValidateAll, items));
  EXPECT_TRUE(doc.CollectValidationItems(CDravelinDoc::kValidateEssential, items));
  EXPECT_EQ(Messages(items), std::vector<std::wstring>{L"earlier"});
  EXPECT_EQ(log.Count(Log::kWrn, "CDravelinDoc::CollectValidationItems", "not available"), 0);
}

TEST(ValidationItems, TheSourceAppendsForTheMaskUntilItIsRemoved) {
  test::LogCapture log;
  CDravelinDoc doc;
  std::vector<int> masks;
  // Records the masks it is called with, which shows later both what was passed on and how often.
  doc.SetValidationSource([&masks](int mask, CDravelinDoc::ValidationItems& out) {
    masks.push_back(mask);
    out.push_back(std::make_unique<kValidationItem>(
        kValidationItem{7, {4, 9}, L"found " + std::to_wstring(mask)}));
  });
  CDravelinDoc::ValidationItems items;
  items.push_back(std::make_unique<kValidationItem>(kValidationItem{3, {1, 2}, L"earlier"}));
  EXPECT_TRUE(doc.CollectValidationItems(CDravelinDoc::kValidateEssential, items));
  EXPECT_TRUE(doc.CollectValidationItems(CDravelinDoc::kValidateAll, items));
  // The essential mask arrives as 64 and the full one as 32, in the order of the calls and behind
  // the item already there.
  EXPECT_EQ(Messages(items), (std::vector<std::wstring>{L"earlier", L"found 64", L"found 32"}));
  EXPECT_EQ(masks, (std::vector<int>{64, 32}));
  EXPECT_EQ(items[1]->sceneId, 7u);
  EXPECT_EQ(items[1]->idPath, (std::vector<std::uint32_t>{4, 9}));
  EXPECT_EQ(log.Count(Log::kWrn, "CDravelinDoc::CollectValidationItems", "not available"), 0);

  // An empty function takes the source away. The next call still succeeds but adds nothing,
  // leaving three items and two recorded masks.
  doc.SetValidationSource({});
  EXPECT_TRUE(doc.CollectValidationItems(CDravelinDoc::kValidateAll, items));
  EXPECT_EQ(items.size(), 3u);
  EXPECT_EQ(masks.size(), 2u);
}

}  // namespace
}  // namespace document_validation_items_test
