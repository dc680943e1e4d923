// The legacy loaders on bytes held in memory: what is no document of the family loads nothing,
// leaves the document empty and says why; a cut archive is a failed load, not an exception.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "model/drawing/WrkBk.h"
#include "support/TempTree.h"

namespace document_legacy_doc_legacy_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

class DocLegacyTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DocLegacyTest, BytesThatAreNoDocumentLoadNothingAndSayWhy) {
  Bytes wrapped = kCompoundSignature;
  wrapped.resize(72, 0);
  const std::string text = "not a document of the family, only some text";
  struct Case {
    const char* what;
    Bytes bytes;
    std::wstring error;  // empty: any text
  };
  const std::vector<Case> cases = {
      {"the compound-file signature before bytes that are no compound file", wrapped,
       L"Failed to create OLE storage on ILockBytes memory object. The OLE data store may be "
       L"malformed. (72)"},
      {"bytes of no product family", Bytes(text.begin(), text.end()), L""},
      {"no bytes", Bytes{}, L""},
  };
  for (const Case& c : cases) {
    CDravelinDoc doc;
    SharedMemFile file(c.bytes);
    std::wstring error = L"left from before";
    EXPECT_FALSE(doc.LoadFromFile(file, error)) << c.what;
    EXPECT_NE(error, L"left from before") << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error) << c.what;
    }
    EXPECT_EQ(doc.Workbook(), nullptr) << c.what << ": nothing was loaded";
  }
}

TEST_F(DocLegacyTest, ADocumentArchiveLoadsAndACutOneFailsWithoutThrowing) {
  CDravelinDoc source;
  ASSERT_NE(source.GetWorkbook(), nullptr);
  source.SetProperty(docprop::kFsVersion, L"4.2.1");
  const Bytes whole = test::ArchiveBytes(source);

  CDravelinDoc loaded;
  SharedMemFile file(whole);
  std::wstring error;
  ASSERT_TRUE(loaded.LoadFromFile(file, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(loaded.GetProperty(docprop::kFsVersion), L"4.2.1");
  ASSERT_NE(loaded.Workbook(), nullptr);

  // The same archive cut short: the loader answers false and the exception stays inside.
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() - 3));
  fw::MemoryArchiveStream stream(cut);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  CDravelinDoc damaged;
  bool answer = true;
  EXPECT_NO_THROW(answer = damaged.LoadFromArchive(archive));
  EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace document_legacy_doc_legacy_test
