// Tests of CXmlReader, CXmlWriter and the extraction of export.xml from a mobile case archive.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ExtractExportXml.h"
#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "foundation/ZipReader.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace foundation_xml_reader_writer_test {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so callers
// compare with non-empty content to notice a missing one. Binary mode keeps the bytes as they are
// on disk.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Counts direct entries, subfolders included. The iterator throws when the folder is missing,
// which is why TempArea creates "temp" up front; a count of 0 then means an empty folder.
std::size_t CountFiles(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

// Temporary paths go to a folder of the test while it runs.
class TempArea {
 public:
  TempArea() {
    // The callback captures `this`, so a TempArea must stay where it was built for as long as the
    // callback is installed.
    TempPathMaker::Set([this](std::wstring& path, std::wstring_view extension,
                              std::chrono::seconds lifetime, std::wstring&) {
      // Recorded before the name is built, so the size counts from 1: the first request gets
      // "tmp1." and the second "tmp2.", and paths of one area never collide.
      lifetimes.push_back(lifetime);
      path = tree.Path("temp/tmp" + std::to_string(lifetimes.size()) + "." +
                       fw::WideToUtf8(extension));
      return true;
    });
    tree.MakeDir("temp");
  }
  // A destructor body runs before the members are destroyed, so the callback is gone before `tree`
  // and `lifetimes` are. Left installed, it would write into a dead object on the next request.
  ~TempArea() { TempPathMaker::Set(nullptr); }

  test::TempTree tree;
  // One entry per requested path, in order; empty means that no temporary path was even asked for.
  std::vector<std::chrono::seconds> lifetimes;
};

// ---- Reader ----

TEST(CXmlReader, OpensFilesAndTextsWithTheWholeCursor) {
  test::TempTree tree;
  CXmlReader reader;
  ASSERT_TRUE(
      reader.Open(tree.WriteFile("case.xml", "<CASE><Metadata><Guid>g1</Guid></Metadata></CASE>")));
  ASSERT_TRUE(reader.Doc().FindElem(L"/CASE/Metadata/Guid"));
  EXPECT_EQ(reader.Doc().GetData(), L"g1");

  CXmlReader text;
  ASSERT_TRUE(text.OpenString(L"<Workbook><diagramList><diagram/></diagramList></Workbook>"));
  EXPECT_EQ(text.Doc().GetTagName(), L"");  // before the root
  ASSERT_TRUE(text.Doc().FindElem(L"/Workbook/diagramList/diagram"));
}

// `Metadata` is still open when `</CASE>` arrives, which makes the text malformed. The folder
// count and the empty `lifetimes` are separate checks: no file was left, and no path was
// requested.
TEST(CXmlReader, MalformedTextFailsLogsAndWritesNoFile) {
  TempArea area;
  test::LogCapture log;
  CXmlReader reader;
  EXPECT_FALSE(reader.OpenString(L"<CASE><Metadata></CASE>"));
  EXPECT_EQ(log.Count(Log::kErr, "CXmlReader::OpenString",
                      "Error: Failed to SetDoc on in-memory CMarkup"),
            1);
  EXPECT_EQ(CountFiles(area.tree.Root() / "temp"), 0u);
  EXPECT_TRUE(area.lifetimes.empty());
}

TEST(CXmlReader, MissingOrBrokenFileFailsAndLogsThePath) {
  test::TempTree tree;
  test::LogCapture log;
  // A missing file and an ill-formed one must give the same message. The path is part of the
  // counted text, so each round expects exactly 1 although a single capture spans both.
  for (const std::wstring& path :
       {tree.Path("missing.xml"), tree.WriteFile("broken.xml", "<CASE><a></CASE>")}) {
    CXmlReader reader;
    EXPECT_FALSE(reader.Open(path));
    EXPECT_EQ(log.Count(Log::kErr, "CXmlReader::Open",
                        "Error: Failure to open CXmlReader file: " + fw::WideToUtf8(path)),
              1);
  }
}

// ---- Writer ----

TEST(CXmlWriter, EmptyPathGetsATemporaryWriterFile) {
  TempArea area;
  CXmlWriter writer;
  std::wstring path;
  ASSERT_TRUE(writer.Open(path));
  EXPECT_TRUE(path.ends_with(L"_writer.xml"));
  EXPECT_EQ(std::filesystem::path(fw::WideToUtf8(path)).parent_path(), area.tree.Root() / "temp");
  ASSERT_EQ(area.lifetimes.size(), 1u);
  EXPECT_EQ(area.lifetimes[0], TempPathMaker::kShortLifetime);

  ASSERT_TRUE(writer.Doc().AddElem(L"AllForm"));
  ASSERT_TRUE(writer.Doc().IntoElem());
  // These characters need escaping in XML text. Written raw, the "<" would fail the lint below;
  // reading the same three characters back shows that escaping and unescaping match.
  ASSERT_TRUE(writer.Doc().AddElem(L"ImageBody", L"<&>"));
  // The lint and the second reader work from the file on disk, so the document is closed first.
  ASSERT_TRUE(writer.Doc().Close());
  EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(path)));
  CXmlReader reader;
  ASSERT_TRUE(reader.Open(path));
  ASSERT_TRUE(reader.Doc().FindElem(L"/AllForm/ImageBody"));
  EXPECT_EQ(reader.Doc().GetData(), L"<&>");
}

// Relies on no maker being installed. TempArea's destructor and the reset in FailuresAreLogged
// restore that state for whichever test runs next.
TEST(CXmlWriter, WithoutAnInstalledMakerUsesTheSystemTemporaryFolder) {
  CXmlWriter writer;
  std::wstring path;
  ASSERT_TRUE(writer.Open(path));
  EXPECT_TRUE(path.ends_with(L"_writer.xml"));
  const std::filesystem::path native(fw::WideToUtf8(path));
  EXPECT_EQ(native.parent_path(), std::filesystem::temp_directory_path());
  ASSERT_TRUE(writer.Doc().AddElem(L"r"));
  ASSERT_TRUE(writer.Doc().Close());
  // The file lies outside any TempTree, so the test removes it itself.
  std::filesystem::remove(native);
}

TEST(CXmlWriter, FailuresAreLogged) {
  test::TempTree tree;
  test::LogCapture log;
  CXmlWriter writer;
  std::wstring path = tree.Path("no/folder/out.xml");
  EXPECT_FALSE(writer.Open(path));
  EXPECT_EQ(log.Count(Log::kErr, "CXmlWriter::Open",
                      "Error: Failure open CXmlWriter file: " + fw::WideToUtf8(path)),
            1);

  // This maker refuses and gives a reason, which must end up at the end of the logged message.
  TempPathMaker::Set(
      [](std::wstring&, std::wstring_view, std::chrono::seconds, std::wstring& error) {
        error = L"no GUID";
        return false;
      });
  std::wstring empty;
  EXPECT_FALSE(writer.Open(empty));
  // Reset ahead of the remaining checks, so that later tests do not inherit the refusing maker.
  TempPathMaker::Set(nullptr);
  EXPECT_EQ(empty, L"");
  EXPECT_EQ(log.Count(Log::kErr, "CXmlWriter::Open",
                      "Error: Failure to create temp file for CXmlWriter: no GUID"),
            1);
}

// ---- Export extraction ----

void Put16(std::string& out, unsigned value) {
  // Low byte first, as zip fields are stored: 0x4b50 becomes the bytes 50 4B, "PK". Bits above the
  // lowest 16 are dropped.
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

struct ZipEntry {
  std::string name;
  std::string data;
  // Makes the recorded CRC disagree with the data while the archive's structure stays valid.
  bool badCrc = false;
};

// A zip archive of stored (uncompressed) items.
std::string MakeZip(const std::vector<ZipEntry>& entries) {
  // Two buffers grow side by side: `archive` takes each local header with its data, `directory`
  // the matching central entry. The directory is appended after the last item, because each entry
  // needs the offset of its local header.
  std::string archive;
  std::string directory;
  for (const ZipEntry& entry : entries) {
    std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                              static_cast<uInt>(entry.data.size()));
    // One flipped bit is enough. Both headers get the same wrong value, so they still agree with
    // each other and the mismatch shows up when the data is checked.
    if (entry.badCrc) crc ^= 1;
    // Taken before the local header is written. With "photos/1.jpg" holding 4 bytes first, the
    // second item starts at 30 + 12 + 4 = 46.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    // The 26 bytes that a local header and a central entry share, in the same order. Compressed
    // and uncompressed size are equal because the data is stored.
    auto common = [&](std::string& out) {
      Put16(out, 20);    // version needed
      Put16(out, 0);     // flags
      Put16(out, 0);     // stored
      Put16(out, 0);     // time
      Put16(out, 0x21);  // 1980-01-01
      Put32(out, crc);
      Put32(out, static_cast<std::uint32_t>(entry.data.size()));
      Put32(out, static_cast<std::uint32_t>(entry.data.size()));
      Put16(out, static_cast<unsigned>(entry.name.size()));
      Put16(out, 0);  // extra field
    };
    Put32(archive, 0x04034b50);
    common(archive);
    archive += entry.name + entry.data;

    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by
    common(directory);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += entry.name;
  }
  // Must be read before the directory is appended, since the end record points to where the
  // directory begins.
  const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  Put32(archive, 0x06054b50);
  Put16(archive, 0);
  Put16(archive, 0);
  Put16(archive, static_cast<unsigned>(entries.size()));
  Put16(archive, static_cast<unsigned>(entries.size()));
  Put32(archive, static_cast<std::uint32_t>(directory.size()));
  Put32(archive, directoryOffset);
  Put16(archive, 0);
  return archive;
}

std::unique_ptr<ZipArchiveHandle> Open(const std::string& bytes) {
  // The span is a view, not a copy. The tests keep the bytes in a named variable declared before
  // the handle, so they outlive it.
  auto handle = OpenZipArchiveFromMemory(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_NE(handle, nullptr);
  return handle;
}

TEST(ExtractExportXml, FindsTheItemIgnoringCaseAndStreamsItOut) {
  TempArea area;
  std::string big = "<export>";
  while (big.size() < 700 * 1024) big += "<row a=\"1\">some value &amp; more</row>";
  big += "</export>";
  // The wanted item has an upper-case name and comes second, so neither an exact comparison nor
  // taking the first item would find it.
  const std::string bytes = MakeZip({{"photos/1.jpg", "jpeg"}, {"EXPORT.XML", big}});
  auto archive = Open(bytes);
  ASSERT_NE(archive, nullptr);
  std::wstring path;
  std::wstring error;
  ExtractExportXml(archive.get(), path, error);
  EXPECT_EQ(error, L"");
  EXPECT_TRUE(path.ends_with(L".xml"));
  // Compares raw bytes, so "&amp;" has to arrive unexpanded: the extraction copies the item and
  // does not rewrite its XML.
  EXPECT_EQ(ReadBytes(path), big);
  ASSERT_EQ(area.lifetimes.size(), 1u);
  EXPECT_EQ(area.lifetimes[0], TempPathMaker::kMediumLifetime);
}

TEST(ExtractExportXml, FailuresNameTheirCauseAndLeaveNoFile) {
  const struct {
    const char* what;
    std::vector<ZipEntry> entries;
    std::uint64_t maxBytes;
    const wchar_t* error;
  } cases[] = {
      {"missing", {{"other.xml", "<a/>"}}, 1024, L"Failed to locate export.xml in archive."},
      {"empty", {{"export.xml", ""}}, 1024, L"export XML is empty"},
      {"too large",
       {{"export.xml", std::string(2048, ' ')}},
       1024,
       L"Failure occurred allocating memory for document decompression"},
      {"corrupt", {{"export.xml", "<a/>", true}}, 1024, L"Failure occurred decompressing xml file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new area per case starts with an empty folder, so a file left by one case cannot be
    // counted in the next.
    TempArea area;
    const std::string bytes = MakeZip(c.entries);
    auto archive = Open(bytes);
    ASSERT_NE(archive, nullptr);
    std::wstring path;
    std::wstring error;
    ExtractExportXml(archive.get(), path, error, c.maxBytes);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(CountFiles(area.tree.Root() / "temp"), 0u);
  }
}

}  // namespace
}  // namespace foundation_xml_reader_writer_test
