// Legacy input: every input form, by path and as text, read from fixtures written by the
// program's own case-document writers, and every failure with its message.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/StorageError.h"
#include "plotvane/LegacyInput.h"
#include "plotvane/StradelDoc.h"
#include "document/DocTestSupport.h"
#include "plotvane/PlotvaneFixtures.h"

namespace plotvane_legacy_input_test {
namespace {

using plotvane::CStradelDoc;
using plotvane::kResult;

// The comment, the double blank, the mixed quotes and the bare line feeds are there to be lost by
// a parse and rewrite. Equality with this text shows that the stored SVG comes back character for
// character.
const std::wstring kSvg =
    L"<?xml version=\"1.0\"?>\n<!-- kept as written -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
    L"viewBox=\"0 0 10 10\">  <rect width='4' height=\"4\"/>\n</svg>\n";

// A view without a copy, valid only while the vector lives. Passing a temporary is fine within one
// full expression, as the calls to Write do.
std::string_view Chars(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// UTF-32 big-endian with its byte-order mark.
std::string Utf32Be(std::wstring_view text) {
  // The length is needed because the mark starts with zero bytes; without it the string would end
  // before its first character.
  std::string bytes("\0\0\xFE\xFF", 4);
  // Highest byte first: U+20AC gives 00 00 20 AC. Each wchar_t becomes one unit, which suits the
  // characters used here.
  for (const wchar_t c : text) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes += static_cast<char>((static_cast<std::uint32_t>(c) >> shift) & 0xFF);
    }
  }
  return bytes;
}

// Every test gets a fresh fixture with its own archive and case file, both holding the same SVG.
// The tests then wrap, rename or break copies of these bytes.
class LegacyInputTest : public testing::Test {
 protected:
  void SetUp() override {
    // A case of one scene holding stored SVG, by the case document's writers.
    CDravelinDoc doc;
    auto scene = test::MakeScene(L"Scene", 0);
    kParentResources resources;
    resources.drawing = scene.get();
    scene->SetSvgText(resources, kSvg);
    doc.GetWorkbook()->AppendScene(std::move(scene));
    archive_ = test::ArchiveBytes(doc);

    casePath_ = tree_.Path("case.qtv");
    constexpr std::uint32_t kCreate =
        fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
    std::unique_ptr<fw::Storage> root;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-written case.
    ASSERT_EQ(fw::Storage::Create(casePath_, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    // The storage is open for exclusive use, so it is committed and closed before the file is read
    // back as plain bytes.
    root.reset();
    std::ifstream in(tree_.Root() / "case.qtv", std::ios::binary);
    caseBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Returns the full path of the new file, which the tests both open and expect to find in
  // messages.
  std::wstring Write(std::string_view relative, std::string_view bytes) const {
    return tree_.WriteFile(relative, bytes);
  }

  // The case file with one structure field broken.
  enum class Break { kCyclicDirectory, kOverlongStream, kHugeFatCount };
  // Works on a copy, so caseBytes_ stays intact for the other cases. The offsets are those of the
  // compound file format, whose numbers are little-endian.
  std::vector<std::uint8_t> Broken(Break what) const {
    std::vector<std::uint8_t> b = caseBytes_;
    const auto get32 = [&](std::size_t at) {
      return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
             std::uint32_t{b[at + 3]} << 24;
    };
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // The header stores the sector size as a power of two: a shift of 9 means 512 bytes.
    const std::size_t sectorSize = std::size_t{1} << (b[0x1E] | b[0x1F] << 8);
    const std::uint32_t directory = get32(0x30);
    switch (what) {
      case Break::kCyclicDirectory:  // the directory's first sector follows itself
        // The header fills the first sector-sized slot, so sector n starts at (n + 1) *
        // sectorSize. 0x4C names the first FAT sector, where each sector has a four-byte entry
        // holding its successor. Writing the directory's own number there makes the chain endless.
        put32(sectorSize + get32(0x4C) * sectorSize + directory * 4, directory);
        break;
      case Break::kOverlongStream:  // "Contents" claims far more than the file holds
        // Directory entries are 128 bytes long, and the bound keeps each read inside the file.
        // Names are UTF-16, so the letters stand two bytes apart; type 2 at 0x42 is a stream, and
        // its size is at 0x78. The inner break leaves the loop, the outer one the switch.
        for (std::size_t at = (directory + 1) * sectorSize; at + 128 <= b.size(); at += 128) {
          if (b[at] == 'C' && b[at + 2] == 'o' && b[at + 4] == 'n' && b[at + 0x42] == 2) {
            put32(at + 0x78, 0x7FFFFFF0);
            break;
          }
        }
        break;
      case Break::kHugeFatCount:
        put32(0x2C, 0x7FFFFFFF);
        break;
    }
    return b;
  }

  // The marker tells a workbook without scenes from a scene whose text is empty, which
  // BadSvgLeavesANewDrawingWithoutText expects.
  static std::wstring StoredSvg(CStradelDoc& doc) {
    kWrkBk* workbook = doc.GetWorkbook();
    if (workbook->Scenes().GetCount() == 0) return L"<no scene>";
    return workbook->Qry_SceneAt(0)->Qry_SvgText();
  }

  // Declared before documents_, which is built from it, and so also destroyed after it.
  test::TempTree tree_;
  test::DocumentEnvironment documents_{tree_};
  test::PlotvaneEnvironment environment_;
  std::vector<std::uint8_t> archive_;    // a single-file archive
  std::vector<std::uint8_t> caseBytes_;  // a case compound file
  std::wstring casePath_;
};

TEST_F(LegacyInputTest, EveryFormGivesTheStoredSvg) {
  const std::string base64 = test::Base64(caseBytes_);
  const std::string wrapped = [&] {
    std::string text;  // line breaks every 76 characters, as mail and editors break it
    for (std::size_t i = 0; i < base64.size(); i += 76) text += base64.substr(i, 76) + "\r\n";
    return text;
  }();
  // The same bytes under different extensions, or under none, must open alike, so a misleading
  // name such as case.svg may not decide the form on its own.
  const struct {
    const char* name;
    std::wstring path;  // by path, else the text
    std::string text;
  } cases[] = {
      {"case file", casePath_, ""},
      {"case file named .txt", Write("case.txt", Chars(caseBytes_)), ""},
      {"case file named .svg", Write("case.svg", Chars(caseBytes_)), ""},
      {"archive file", Write("drawing.kvd", Chars(archive_)), ""},
      {"archive file without extension", Write("drawing", Chars(archive_)), ""},
      {"text file of base64", Write("encoded.TXT", base64), ""},
      {"text file of letter pairs", Write("pairs.txt", test::LetterPairs(archive_)), ""},
      {"base64 of a case", L"", base64},
      {"base64 with line breaks", L"", wrapped},
      {"upper-case data URI of a case", L"", "DATA:image/x;base64," + base64},
      {"data URI of an archive", L"",
       "data:application/octet-stream;base64," + test::Base64(archive_)},
      {"letter pairs", L"", test::LetterPairs(archive_)},
  };
  for (const auto& c : cases) {
    CStradelDoc doc;
    // Starts as a failure, so the checks pass only when the opener itself writes success and
    // clears the message id.
    kResult result = PV_FAILURE(7914);
    if (!c.path.empty()) {
      plotvane::OpenLegacyFile(result, doc, c.path);
    } else {
      plotvane::OpenLegacyString(result, doc, c.text);
    }
    EXPECT_TRUE(result.Ok()) << c.name << ": " << fw::WideToUtf8(result.message);
    EXPECT_EQ(result.messageId, 0) << c.name;
    EXPECT_EQ(StoredSvg(doc), kSvg) << c.name;
  }
}

TEST_F(LegacyInputTest, SvgFileBecomesTheNewDrawingsText) {
  // The byte-order mark selects the decoding and must not reach the stored text: "marked.svg"
  // starts with the UTF-8 mark, yet the wanted text starts with "<svg>".
  const struct {
    const char* relative;
    std::string bytes;
    std::wstring want;
  } cases[] = {
      {"plain.svg", fw::WideToUtf8(kSvg), kSvg},
      {"CAPITALS.SVG", fw::WideToUtf8(kSvg), kSvg},
      {"marked.svg", "\xEF\xBB\xBF" + fw::WideToUtf8(L"<svg>\u00e9</svg>"), L"<svg>\u00e9</svg>"},
      {"utf32.svg", Utf32Be(L"<svg>\u20ac</svg>"), L"<svg>\u20ac</svg>"},
      {"wide.svg", std::string("\xFF\xFE") + fw::WideToUtf16LeBytes(L"<svg>\u20ac</svg>"),
       L"<svg>\u20ac</svg>"},
  };
  for (const auto& c : cases) {
    CStradelDoc doc;
    kResult result = kResult::Success();
    plotvane::OpenLegacyFile(result, doc, Write(c.relative, c.bytes));
    EXPECT_TRUE(result.Ok()) << c.relative << ": " << fw::WideToUtf8(result.message);
    // Asserted because StoredSvg looks at the first scene only; a second one would otherwise pass
    // unseen.
    ASSERT_EQ(doc.GetWorkbook()->Scenes().GetCount(), 1u) << c.relative;
    EXPECT_EQ(StoredSvg(doc), c.want) << c.relative;
  }
}

TEST_F(LegacyInputTest, BadSvgLeavesANewDrawingWithoutText) {
  CStradelDoc doc;
  kResult result = kResult::Success();
  plotvane::OpenLegacyFile(result, doc, Write("bad.svg", "<svg><g></svg>"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.messageId, 7914);
  // Only the start is compared, as the rest is the parser's own account of the error.
  EXPECT_TRUE(result.message.starts_with(L"Dravelin document content is invalid. <parse_error"))
      << fw::WideToUtf8(result.message);
  // The new drawing stays in the workbook after the failure, so the number of scenes says nothing
  // about success; only the result does.
  ASSERT_EQ(doc.GetWorkbook()->Scenes().GetCount(), 1u);
  EXPECT_EQ(StoredSvg(doc), L"");
}

TEST_F(LegacyInputTest, FileFailures) {
  const std::wstring missing = tree_.Path("missing.kvd");
  // The lambda keeps the workbook alive while its raw pointer is used to build the bytes.
  const std::wstring later = [&] {
    const auto workbook = test::Workbook();
    return Write("later.kvd",
                 Chars(test::DocumentBytes(test::HeaderBytes(164), workbook.get(), {})));
  }();
  const std::wstring noContents = Write("bare.qtv", Chars(test::CompoundBytes(nullptr)));
  const std::wstring cyclic = Write("cyclic.qtv", Chars(Broken(Break::kCyclicDirectory)));
  // Messages contain the full path, which differs from run to run, so they are put together here.
  // An empty text file gets the short message, while an empty archive file is named in its own.
  const struct {
    const char* name;
    std::wstring path;
    int id;
    std::wstring message;
  } cases[] = {
      {"missing file", missing, 5195,
       L"File open error: 2, 2.  (" + missing + L") . Opening failed: " + missing +
           L": No such file or directory"},
      {"missing text file", tree_.Path("missing.txt"), 5195,
       L"File open error: 2, 2.  (" + tree_.Path("missing.txt") + L") . Opening failed: " +
           tree_.Path("missing.txt") + L": No such file or directory"},
      {"empty text file", Write("empty.txt", ""), 7914, L"Dravelin document content is invalid"},
      {"later version", later, 7914,
       L"Dravelin document content is invalid. KVDWeb is unable to open " + later +
           L" due to version incompatibilities. This file was last saved by Pyrelta version "
           L"8.0.2"},
      {"empty archive file", Write("empty.kvd", ""), 7914,
       L"Dravelin document content is invalid. KVDWeb is unable to load the contents of " +
           tree_.Path("empty.kvd") + L" - it is empty."},
      {"case with a cyclic chain", cyclic, 7917,
       L"File '" + cyclic + L"' open failed - " + fw::StorageErrorText(fw::kStgDocfileCorrupt)},
      {"case without contents", noContents, 7906,
       L"Unable to open the workbook contents stream (" + noContents + L")"},
  };
  for (const auto& c : cases) {
    CStradelDoc doc;
    kResult result = kResult::Success();
    plotvane::OpenLegacyFile(result, doc, c.path);
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_EQ(result.messageId, c.id) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_NE(result.detail.find(L"LegacyInput.cpp"), std::wstring::npos) << c.name;
  }
}

// A case held by another user fails the storage test, as on the system the files come from,
// and the archive reader's open names the sharing violation.
TEST_F(LegacyInputTest, LockedCaseFileIsASharingViolation) {
  // Must stay open until OpenLegacyFile has returned; closing it sooner would let the case open
  // normally.
  std::unique_ptr<fw::Storage> holder;
  ASSERT_EQ(fw::Storage::Open(casePath_, fw::kStgmRead | fw::kStgmShareExclusive, holder),
            fw::kStgOk);
  CStradelDoc doc;
  kResult result = kResult::Success();
  plotvane::OpenLegacyFile(result, doc, casePath_);
  // The id is that of a file that cannot be opened, not the 7917 given for a damaged case, which
  // shows that the archive reader had the last word.
  EXPECT_EQ(result.messageId, 5195);
  EXPECT_TRUE(result.message.starts_with(L"File open error: 11, "))
      << fw::WideToUtf8(result.message);
  EXPECT_NE(result.message.find(L".  (" + casePath_ + L") . "), std::wstring::npos);
}

TEST_F(LegacyInputTest, TextFailures) {
  const std::wstring decodeError =
      L"Dravelin document string decoding error. System error 22 occurred at location (Decode) "
      L". Invalid argument";
  const std::wstring notCompound =
      L"Dravelin document content is invalid. " + fw::StorageErrorText(fw::kStgInvalidHeader);
  const std::wstring corrupt =
      L"Dravelin document content is invalid. " + fw::StorageErrorText(fw::kStgDocfileCorrupt);
  // Text that cannot be decoded gives 7911; text that decodes to unusable bytes gives 7914. The
  // cyclic case gives 7914 here but 7917 in FileFailures, so the id depends on the way in as well
  // as on the damage.
  const struct {
    const char* name;
    std::string text;
    int id;
    std::wstring message;
  } cases[] = {
      {"one character", "A", 7914,
       L"KVDWeb is unable to load the contents of the diagram - it is empty."},
      {"data without base64", "data:text/plain,ABCDEFGHIJ", 7914,
       L"An error occurred loading the diagram - it is not compatible with KVDWeb version 8.0.0.0"},
      {"stray character in a case", "0M8R4KGxGu!AAA", 7911, decodeError},
      {"stray character in a data URI", "data:x;base64,AAAA*", 7911, decodeError},
      {"signature without a compound file", "0M8R4KGxGuEAAAAA", 7914, notCompound},
      {"cyclic directory chain", test::Base64(Broken(Break::kCyclicDirectory)), 7914, corrupt},
      {"overlong stream", test::Base64(Broken(Break::kOverlongStream)), 7914, corrupt},
      {"huge FAT count", test::Base64(Broken(Break::kHugeFatCount)), 7914, corrupt},
      {"data URI of foreign bytes", "data:;base64,eHh4eHh4eHh4eHh4eHh4eA==", 7914,
       L"An error occurred loading the diagram - it is not compatible with KVDWeb version 8.0.0.0"},
  };
  for (const auto& c : cases) {
    CStradelDoc doc;
    kResult result = kResult::Success();
    plotvane::OpenLegacyString(result, doc, c.text);
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_EQ(result.messageId, c.id) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
  }
}

TEST_F(LegacyInputTest, SystemTexts) {
  // The low 16 bits select the text: 0x12340020 keeps 0x0020, the sharing violation. Zero and the
  // unknown 0xABCD give an empty text.
  EXPECT_EQ(plotvane::FormatOleErrorText(fw::kStgShareViolation),
            fw::StorageErrorText(fw::kStgShareViolation));
  // Only the low 16 bits count.
  EXPECT_EQ(plotvane::FormatOleErrorText(0x12340020u),
            fw::StorageErrorText(fw::kStgShareViolation));
  EXPECT_EQ(plotvane::FormatOleErrorText(0), L"");
  EXPECT_EQ(plotvane::FormatOleErrorText(0x8003ABCDu), L"");

  // Set anew right before each call, since the calls and checks in between may change errno. An
  // empty location gives the bare system text without the "System error" frame.
  errno = ENOENT;
  EXPECT_EQ(plotvane::FormatLastSystemError(L""), L"No such file or directory");
  errno = ENOENT;
  EXPECT_EQ(plotvane::FormatLastSystemError(L"Copy"),
            L"System error 2 occurred at location (Copy) . No such file or directory");
  errno = 0;
  EXPECT_EQ(plotvane::FormatLastSystemError(L"Copy"), L"");
  // A number the system does not know gives an empty text, just as zero does, and not a frame with
  // a made-up reason.
  errno = 99999;
  EXPECT_EQ(plotvane::FormatLastSystemError(L"Copy"), L"");
}

}  // namespace
}  // namespace plotvane_legacy_input_test
