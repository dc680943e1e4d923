// A new identity for a document that holds no case file: nothing can be stored, so the call fails
// with the save text and the document keeps its case GUID and the model its GUIDs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "model/cmd/BroadcastResources.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "support/TempTree.h"

namespace document_guids_doc_guids_test {
namespace {

class DocGuidsTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DocGuidsTest, WithoutACaseFileTheOldIdentityStays) {
  CDravelinDoc doc;
  ASSERT_NE(doc.GetWorkbook(), nullptr);
  doc.SetProperty(docprop::kDocDravelinId, L"OLD-ID");
  ASSERT_EQ(doc.RootStorage(), nullptr);

  CDravelinDoc::GuidMap map{{L"A", L"B"}};
  std::wstring error;
  EXPECT_FALSE(doc.GuidsReplace(map, error));
  EXPECT_EQ(error.rfind(L"Storage file save failed: ", 0), 0u) << fw::WideToUtf8(error);
  EXPECT_EQ(doc.GetProperty(docprop::kDocDravelinId), L"OLD-ID");
  // The caller's map is as it was handed in.
  EXPECT_EQ(map, (CDravelinDoc::GuidMap{{L"A", L"B"}}));
}

}  // namespace
}  // namespace document_guids_doc_guids_test
