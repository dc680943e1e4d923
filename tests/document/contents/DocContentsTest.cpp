// A single-file archive as the contents concern stores it: a formset takes its GUID and loses its
// lasso views before the property block is written, a case does neither, and the version stamps
// written with the block keep the version that created the document.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Text.h"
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

}  // namespace
}  // namespace document_contents_doc_contents_test
