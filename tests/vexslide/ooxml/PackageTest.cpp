// The package: parts round-trip through Save and Open, the archive's order and methods, saves
// that fail without touching the old file, and the refusal of damaged, unsafe and oversized
// archives written by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "support/Bytes.h"
#include "support/FileSizeLimit.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/VexError.h"

namespace vexslide_ooxml_package_test {
namespace {

using test::Bytes;
using vex::VexError;
using vex::ooxml::Package;
using vex::ooxml::PackageLimits;

constexpr std::string_view kTypes = "[Content_Types].xml";
constexpr std::string_view kTypesXml =
    "<?xml version=\"1.0\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";

// The CRC-32 that zip uses, worked out bit by bit from the low end. Empty data gives 0, since the
// starting value is all ones and is inverted on return.
std::uint32_t Crc32(std::string_view data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : data) {
    // The cast stops a char of 0x80 or above from being sign-extended and disturbing the upper 24
    // bits.
    crc ^= static_cast<std::uint8_t>(c);
    // Subtracting the low bit from 0 makes a mask: a 1 becomes all ones and lets the polynomial
    // through, a 0 becomes 0 and leaves just the shift.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// One item of a hand-written stored archive.
struct Item {
  std::string name;
  std::string data;
  // Flips the lowest bit of the checksum in both headers while the data stays as it is, so the
  // checksum is the one thing wrong with the item.
  bool badCrc = false;
  // The method (0 stored, 8 deflated: data is then the deflated stream) and, when not 0, the
  // uncompressed size the headers declare instead of the data's.
  std::uint16_t method = 0;
  // Because 0 means "use the data's size", an item can't declare a size of 0 for data that isn't
  // empty.
  std::uint32_t declared = 0;
};

// A zip archive of the items (stored unless an item says otherwise), written from the
// documented layout.
Bytes StoredZip(const std::vector<Item>& items) {
  // Local headers with their data and the central directory grow side by side in one pass and are
  // joined afterwards, local part first.
  test::ByteBuilder local;
  test::ByteBuilder central;
  for (const Item& item : items) {
    const std::uint32_t crc = Crc32(item.data) ^ (item.badCrc ? 1u : 0u);
    // Has to be taken before this item's local header is added, because the central record must
    // point at the start of that header.
    const auto offset = static_cast<std::uint32_t>(local.bytes.size());
    const auto size = static_cast<std::uint32_t>(item.data.size());
    const std::uint32_t declared = item.declared != 0 ? item.declared : size;
    const auto nameLength = static_cast<std::uint32_t>(item.name.size());
    // The order of the calls is the file layout: signature, version, flags, method, time, date,
    // checksum, compressed size, then the declared size on the next line. The date 0x21 is 1
    // January 1980, month 1 shifted by 5 bits plus day 1.
    local.U32(0x04034b50).U16(20).U16(0).U16(item.method).U16(0).U16(0x21).U32(crc).U32(size);
    local.U32(declared);
    local.U16(nameLength).U16(0).Raw(item.name).Raw(item.data);
    // 0x10 is the DOS directory attribute, set for names such as "ppt/" so that the item is marked
    // as a folder.
    const std::uint32_t attributes = item.name.ends_with('/') ? 0x10 : 0;
    central.U32(0x02014b50).U16(20).U16(20).U16(0).U16(item.method).U16(0).U16(0x21).U32(crc);
    central.U32(size).U32(declared).U16(nameLength).U16(0).U16(0).U16(0).U16(0).U32(attributes);
    central.U32(offset).Raw(item.name);
  }
  Bytes out = local.bytes;
  out.insert(out.end(), central.bytes.begin(), central.bytes.end());
  test::ByteBuilder end;
  const auto count = static_cast<std::uint32_t>(items.size());
  // The item count appears twice, for this disk and for the whole archive. The directory's size
  // and its start follow; the start equals the length of the local part, because the directory
  // comes directly after it.
  end.U32(0x06054b50).U16(0).U16(0).U16(count).U16(count);
  end.U32(static_cast<std::uint32_t>(central.bytes.size()));
  end.U32(static_cast<std::uint32_t>(local.bytes.size())).U16(0);
  out.insert(out.end(), end.bytes.begin(), end.bytes.end());
  return out;
}

// A file that can't be opened reads as an empty string, so comparing with the expected text also
// catches a missing file.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both bytes are made unsigned before they are joined: 0x34 followed by 0x12 gives 0x1234. The
// caller makes sure that at + 1 lies inside the data.
std::uint16_t Le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                    (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
std::uint32_t Le32(std::string_view b, std::size_t at) {
  return Le16(b, at) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
}

// The archive's local headers in file order: name and compression method.
std::vector<std::pair<std::string, int>> LocalEntries(std::string_view archive) {
  std::vector<std::pair<std::string, int>> entries;
  // Walks from header to header and ends at the first other signature, normally that of the
  // central directory. The test for 30 bytes comes first so that the fixed fields can be read
  // without passing the end.
  for (std::size_t at = 0; at + 30 <= archive.size() && Le32(archive, at) == 0x04034b50;) {
    const std::size_t nameLength = Le16(archive, at + 26);
    const std::size_t extraLength = Le16(archive, at + 28);
    entries.emplace_back(std::string(archive.substr(at + 30, nameLength)), Le16(archive, at + 8));
    // Offset 18 holds the compressed size, so the walk needs local headers that carry it. For a
    // first entry named [Content_Types].xml, 19 characters long and without extra data, the
    // content starts at 30 + 19 = 49.
    at += 30 + nameLength + extraLength + Le32(archive, at + 18);
  }
  return entries;
}

// Every byte value, so that no text conversion goes unnoticed.
std::string AllBytes(std::size_t repeat) {
  std::string data;
  for (std::size_t r = 0; r < repeat; ++r) {
    // The counter is an int because a byte-sized one would wrap before reaching 256. Each repeat
    // adds 256 bytes, so AllBytes(40) is 10240 bytes long.
    for (int b = 0; b < 256; ++b) data += static_cast<char>(b);
  }
  return data;
}

Package SamplePackage() {
  // The parts are put in an order unlike that of the saved archive, so the order test can't pass
  // by mere insertion order. The upper-case .PNG and the empty part are there for the choice of
  // method.
  Package package;
  std::string slide = "<p:sld>";
  // A long run of one letter, 4015 bytes with its tags, gives the deflated kind something that
  // shrinks well.
  slide.append(4000, 'x').append("</p:sld>");
  package.Put("ppt/slides/slide1.xml", std::move(slide));
  package.Put(kTypes, std::string(kTypesXml));
  package.Put("ppt/media/image1.jpg", AllBytes(40));
  package.Put("ppt/media/Image2.PNG", AllBytes(3));
  package.Put("ppt/media/movie.mp4", AllBytes(2));
  package.Put("_rels/.rels", "<Relationships/>");
  package.Put("docProps/empty.xml", "");
  return package;
}

void ExpectSameParts(const Package& expected, const Package& actual) {
  // The name lists are compared first and a mismatch leaves the helper, because Bytes() throws for
  // a part the other package lacks.
  ASSERT_EQ(expected.Names(), actual.Names());
  for (const std::string& name : expected.Names()) {
    EXPECT_EQ(expected.Bytes(name), actual.Bytes(name)) << name;
  }
}

TEST(PackageTest, PartsRoundTripThroughFileAndMemory) {
  const test::TempTree tree;
  Package package = SamplePackage();
  // Larger than what the writer gathers before it writes to the file.
  package.Put("ppt/media/large.jpg", AllBytes(12000));
  const std::wstring path = tree.Path("deck.pptx");
  package.Save(path);
  ExpectSameParts(package, Package::Open(path));

  const std::string bytes = package.SaveToMemory();
  // Compares whole archives, so the bytes written may not depend on where they go, nor on anything
  // that differs between two saves.
  EXPECT_EQ(Read(fw::ToPosixPath(path)), bytes) << "Save and SaveToMemory write the same archive";
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The view passed in points into the string above, which stays alive for the whole call.
  ExpectSameParts(package, Package::FromMemory({data, bytes.size()}));
}

TEST(PackageTest, ArchiveHoldsContentTypesFirstThenNamesWithTheirMethods) {
  const std::string archive = SamplePackage().SaveToMemory();
  // In byte order "Image2.PNG" would come before "image1.jpg"; this list expects the reverse, so
  // names are sorted without regard to case. The empty part is expected as deflated (8) too, since
  // the method goes by the name and not by the size.
  const std::vector<std::pair<std::string, int>> expected = {
      {"[Content_Types].xml", 8},  {"_rels/.rels", 8},          {"docProps/empty.xml", 8},
      {"ppt/media/image1.jpg", 0}, {"ppt/media/Image2.PNG", 0}, {"ppt/media/movie.mp4", 0},
      {"ppt/slides/slide1.xml", 8}};
  EXPECT_EQ(LocalEntries(archive), expected);
}

TEST(PackageTest, WrittenArchivePassesUnzipTest) {
  PYR_REQUIRE_TOOL(unzip, "unzip");
  const test::TempTree tree;
  const std::wstring path = tree.Path("deck.pptx");
  SamplePackage().Save(path);
  // With -t unzip unpacks each item and checks its checksum without writing files, which gives a
  // judgement independent of this project's own reader.
  const test::ToolResult result = test::RunTool({unzip, "-tq", fw::WideToUtf8(path)});
  EXPECT_EQ(result.status, 0) << result.out;
}

TEST(PackageTest, StoredKindsGoByExtension) {
  // The last entries mark the limits of the rule: only the final extension counts
  // (image1.jpg.xml), a dot in a folder name doesn't (ppt/media.png/data), and a name without a
  // dot has no extension (jpg).
  const std::pair<std::string_view, bool> cases[] = {{"ppt/media/image1.jpg", true},
                                                     {"ppt/media/image1.JPEG", true},
                                                     {"a.png", true},
                                                     {"a.gif", true},
                                                     {"a.bmp", true},
                                                     {"a.tif", true},
                                                     {"a.tiff", true},
                                                     {"a.emf", true},
                                                     {"a.wmf", true},
                                                     {"a.wdp", true},
                                                     {"a.mp4", true},
                                                     {"a.m4v", true},
                                                     {"a.mov", true},
                                                     {"a.avi", true},
                                                     {"a.wmv", true},
                                                     {"a.mp3", true},
                                                     {"a.wav", true},
                                                     {"a.m4a", true},
                                                     {"a.ogg", true},
                                                     {"a.webm", true},
                                                     {"a.mpg", true},
                                                     {"a.mpeg", true},
                                                     {"ppt/slides/slide1.xml", false},
                                                     {"_rels/.rels", false},
                                                     {"ppt/media/image1.jpg.xml", false},
                                                     {"ppt/media.png/data", false},
                                                     {"jpg", false},
                                                     {"ppt/embeddings/x.bin", false}};
  for (const auto& [name, stored] : cases) EXPECT_EQ(Package::IsStoredKind(name), stored) << name;
}

TEST(PackageTest, NamesFindPartsWhateverTheirCase) {
  Package package;
  package.Put("ppt/Slides/slide1.xml", "one");
  EXPECT_TRUE(package.Has("PPT/slides/SLIDE1.XML"));
  package.Put("ppt/slides/slide1.xml", "two");
  EXPECT_EQ(package.Count(), 1u);
  EXPECT_EQ(package.Bytes("ppt/slides/slide1.xml"), "two");
  // The second Put replaced the bytes but not the name: the spelling of the first Put remains.
  EXPECT_EQ(package.Names(), std::vector<std::string>{"ppt/Slides/slide1.xml"});
  package.Remove("PPT/SLIDES/SLIDE1.XML");
  EXPECT_EQ(package.Count(), 0u);
  try {
    static_cast<void>(package.Bytes("ppt/slides/slide1.xml"));
    FAIL() << "no error for a missing part";
  } catch (const VexError& e) {
    EXPECT_EQ(e.Number(), vex::kErrNoSuchItem);
  }
}

// The error a call throws; fails the test when it throws none.
template <typename Call>
VexError ErrorOf(Call call) {
  // Only a VexError is caught. Another exception passes through and fails the test by itself.
  try {
    call();
  } catch (const VexError& e) {
    return e;
  }
  // A non-fatal failure, because the fatal kind can't be used in a function that returns a value.
  // The caller goes on with error number 0.
  ADD_FAILURE() << "no error";
  return VexError(0, L"");
}

// Lists direct children by bare name, folders included. The order is unspecified, so a caller
// expecting more than one entry must sort.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(PackageTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  const test::TempTree tree;
  const std::wstring path = tree.WriteFile("deck.pptx", "the old file");
  // The large part is a .jpg so that it is stored as it is: 4 MiB can't fit under the 64 KiB limit
  // below. In a deflated kind the repeated letter would shrink to a few KiB and the save could
  // succeed.
  Package package = SamplePackage();
  package.Put("ppt/media/big.jpg", std::string(std::size_t{4} << 20, 'j'));
  VexError error(0, L"");
  {
    // The inner scope ends the limit's life before the checks, so they don't run under it.
    const test::FileSizeLimit limit(64 * 1024);
    error = ErrorOf([&] { package.Save(path); });
  }
  EXPECT_EQ(error.Number(), vex::kErrWriteFailed);
  // EFBIG is what a write past the process's file size limit reports, so the system's cause must
  // come through to the caller unchanged.
  EXPECT_EQ(error.SysError(), EFBIG);
  EXPECT_NE(error.Description().find(path), std::wstring::npos) << error.what();
  EXPECT_EQ(Read(fw::ToPosixPath(path)), "the old file");
  EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"deck.pptx"});
}

// A part of the file's bytes as they are now.
Package::FileBytes FileOf(const std::filesystem::path& file) {
  // Size and checksum come from one read and so describe the same bytes. They are a snapshot: a
  // later change to the file makes them disagree with it, which the next tests use.
  const std::string bytes = Read(file);
  return {file.string(), bytes.size(), Crc32(bytes)};
}

// Parts kept in files save the archive of the same parts held in memory, byte for byte (small
// and empty files, one larger than a read of the zip writer, a deflated kind too).
TEST(PackageTest, FilePartsSaveTheArchiveOfTheirBytes) {
  const test::TempTree tree;
  const std::filesystem::path folder = tree.Root();
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ppt/media/image3.jpeg", AllBytes(9000)},
      {"ppt/media/image4.png", AllBytes(1)},
      {"ppt/media/empty.gif", ""},
      {"ppt/embeddings/data.bin", AllBytes(30)},
  };
  Package inMemory = SamplePackage();
  Package inFiles = SamplePackage();
  int n = 0;
  for (const auto& [name, bytes] : files) {
    // The files are named file1, file2 and so on, without an extension, so the choice between
    // stored and deflated can only come from the part name.
    const std::filesystem::path file = folder / ("file" + std::to_string(++n));
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before FileOf reads it below.
    std::ofstream(file, std::ios::binary) << bytes;
    inMemory.Put(name, bytes);
    inFiles.PutFile(name, FileOf(file));
    EXPECT_EQ(inFiles.Size(name), bytes.size()) << name;
  }
  const std::string archive = inMemory.SaveToMemory();
  EXPECT_EQ(inFiles.SaveToMemory(), archive);
  const std::wstring path = tree.Path("deck.pptx");
  inFiles.Save(path);
  EXPECT_EQ(Read(fw::ToPosixPath(path)), archive);
  // Read once, a part saves from what was read.
  for (const auto& [name, bytes] : files) EXPECT_EQ(inFiles.Bytes(name), bytes) << name;
  EXPECT_EQ(inFiles.SaveToMemory(), archive);
}

// A file changed or gone between the put and the save fails the save with its name and cause
// and leaves the old deck; reading the part fails too.
TEST(PackageTest, AFileChangedOrGoneAfterItWasPutFailsTheSave) {
  // "PICTURE-B" is as long as "PICTURE-A", 9 bytes, so only the checksum can tell them apart. The
  // other changed files also differ in size.
  struct Case {
    const char* name;
    const char* now;  // the file's bytes at the save; null: removed
    std::int32_t readFailure;
  };
  const Case cases[] = {
      {"other bytes of the same size", "PICTURE-B", vex::kErrDamagedFile},
      {"grown", "PICTURE-A and more", vex::kErrDamagedFile},
      {"shrunk", "PICT", vex::kErrDamagedFile},
      {"emptied", "", vex::kErrDamagedFile},
      {"removed", nullptr, vex::kErrFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempTree tree;
    const std::filesystem::path pictures = tree.Root() / "pictures";
    // The picture lies in a folder of its own, so a temporary left beside the deck would show up
    // in the listing checked at the end.
    std::filesystem::create_directories(pictures);
    const std::filesystem::path file = pictures / "photo.jpg";
    std::ofstream(file, std::ios::binary) << "PICTURE-A";
    const std::wstring path = tree.WriteFile("deck.pptx", "the old file");
    Package package = SamplePackage();
    package.PutFile("ppt/media/image3.jpeg", FileOf(file));
    if (c.now != nullptr) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << c.now;
    } else {
      std::filesystem::remove(file);
    }
    // Both ways of saving must fail alike. The failed save to the file comes first and must not
    // spoil the package for the save to memory.
    for (const bool toFile : {true, false}) {
      const VexError error =
          ErrorOf([&] { toFile ? package.Save(path) : static_cast<void>(package.SaveToMemory()); });
      EXPECT_EQ(error.Number(), vex::kErrWriteFailed);
      EXPECT_NE(error.Description().find(fw::FromPosixPath(file)), std::wstring::npos)
          << error.what();
      EXPECT_NE(error.Description().find(c.now != nullptr ? L"changed" : L"no longer"),
                std::wstring::npos)
          << error.what();
    }
    EXPECT_EQ(Read(fw::ToPosixPath(path)), "the old file");
    std::vector<std::string> entries = FolderEntries(tree.Root());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"deck.pptx", "pictures"}));
    // Reading the part reports the cause itself, damaged or not found, whereas both saves above
    // report it as a failed write.
    EXPECT_EQ(ErrorOf([&] { (void)package.Bytes("ppt/media/image3.jpeg"); }).Number(),
              c.readFailure);
  }
}

// A file held before it goes (a temporary made for the part) saves its bytes; other files'
// parts stay in their files.
TEST(PackageTest, AHeldFileSavesItsBytesAfterItIsGone) {
  const test::TempTree tree;
  const std::filesystem::path temporary = tree.Root() / "framed.jpg";
  const std::filesystem::path kept = tree.Root() / "photo.jpg";
  std::ofstream(temporary, std::ios::binary) << AllBytes(5);
  std::ofstream(kept, std::ios::binary) << AllBytes(7);
  Package inFiles = SamplePackage();
  inFiles.PutFile("ppt/media/image3.jpeg", FileOf(temporary));
  // Two parts share the temporary, so holding it has to reach each part that refers to the file
  // and not just the first.
  inFiles.PutFile("ppt/media/image4.jpeg", FileOf(temporary));
  inFiles.PutFile("ppt/media/image5.jpeg", FileOf(kept));
  // The file is named by the same string that FileOf recorded, and the call has to come before the
  // removal, while the bytes can still be read.
  inFiles.HoldFileBytes(temporary.string());
  std::filesystem::remove(temporary);
  Package inMemory = SamplePackage();
  inMemory.Put("ppt/media/image3.jpeg", AllBytes(5));
  inMemory.Put("ppt/media/image4.jpeg", AllBytes(5));
  inMemory.Put("ppt/media/image5.jpeg", AllBytes(7));
  EXPECT_EQ(inFiles.SaveToMemory(), inMemory.SaveToMemory());
  // The kept file was not read: a change to it still fails the save.
  std::ofstream(kept, std::ios::binary | std::ios::trunc) << "changed";
  // Had the hold read this file as well, the save would have used the old bytes and succeeded.
  EXPECT_EQ(ErrorOf([&] { (void)inFiles.SaveToMemory(); }).Number(), vex::kErrWriteFailed);
}

// A save killed before its rename leaves its temporary beside the deck; the next save of the
// deck removes it.
TEST(PackageTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const test::TempTree tree;
  const std::wstring path = tree.WriteFile("deck.pptx", "the old file");
  const Package package = SamplePackage();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork and in the child alone, so the parent's save further down runs without
    // the hook. SIGKILL can't be caught, so the child gets no chance to clean up after itself.
    fw::ReplacingFile::SetTestHookBeforeRename([](const std::filesystem::path&) {
      ::raise(SIGKILL);
      return true;
    });
    package.Save(path);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that got through its save would exit with 0. Insisting on the signal proves the hook
  // ran and the save was cut short.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The deck and one leftover make 2. Without this check the last one could pass with nothing to
  // remove.
  ASSERT_EQ(FolderEntries(tree.Root()).size(), 2u) << "the killed save left its temporary";
  package.Save(path);
  EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"deck.pptx"});
}

TEST(PackageTest, ReadOnlyFolderLeavesTheOldFile) {
  // Root isn't bound by the permission bits, so the save would succeed and the checks below would
  // fail.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
  const test::TempTree tree;
  const std::wstring path = tree.WriteFile("ro/deck.pptx", "the old file");
  // Read and execute still allow listing the folder and reading the deck, but no new file can be
  // created in it, which is where the expected EACCES comes from.
  std::filesystem::permissions(
      tree.Root() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const VexError error = ErrorOf([&] { SamplePackage().Save(path); });
  EXPECT_EQ(error.Number(), vex::kErrWriteFailed);
  EXPECT_EQ(error.SysError(), EACCES);
  EXPECT_EQ(Read(fw::ToPosixPath(path)), "the old file");
}

TEST(PackageTest, SaveRefusals) {
  const test::TempTree tree;
  struct Case {
    const char* name;
    std::wstring path;
    Package package;
    std::int32_t number;
    int sysError;
  };
  Package noTypes;
  noTypes.Put("ppt/presentation.xml", "<p/>");
  Package unsafe = SamplePackage();
  // Put accepts the name; the refusal is expected only when the package is saved.
  unsafe.Put("../outside.xml", "<x/>");
  const std::wstring missingFolder = tree.Path("missing/deck.pptx");
  // The refused arguments carry system error 0, as no system call is to blame; only the missing
  // folder has a cause to report, ENOENT.
  Case cases[] = {
      {"empty path", L"", SamplePackage(), vex::kErrBadArgument, 0},
      {"no content types", tree.Path("a.pptx"), noTypes, vex::kErrBadArgument, 0},
      {"unsafe part name", tree.Path("b.pptx"), unsafe, vex::kErrBadArgument, 0},
      {"missing folder", missingFolder, SamplePackage(), vex::kErrWriteFailed, ENOENT},
  };
  for (const Case& c : cases) {
    const VexError error = ErrorOf([&] { c.package.Save(c.path); });
    EXPECT_EQ(error.Number(), c.number) << c.name;
    EXPECT_EQ(error.SysError(), c.sysError) << c.name;
  }
  EXPECT_NE(ErrorOf([&] { SamplePackage().Save(missingFolder); }).Description().find(missingFolder),
            std::wstring::npos);
  // No refused save may leave anything behind, neither a.pptx or b.pptx nor a newly made "missing"
  // folder.
  EXPECT_TRUE(FolderEntries(tree.Root()).empty());
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The OLE2 compound file header of a binary presentation: signature, minor and major version,
// byte order mark, sector shifts, then the rest of the 512-byte header.
Bytes CompoundFileHeader() {
  test::ByteBuilder b;
  // Written low byte first, the two numbers give the signature bytes D0 CF 11 E0 A1 B1 1A E1. The
  // 16 zero bytes after them keep the version fields at their proper offset, 24.
  b.U32(0xE011CFD0).U32(0xE11AB1A1);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.U16(0x3E).U16(3).U16(0xFFFE).U16(9).U16(6);
  while (b.bytes.size() < 512) b.U8(0);
  return b.bytes;
}

struct OpenCase {
  const char* name;
  Bytes bytes;
  // Left as {} in the cases that aren't about limits, which then run with the default ones.
  PackageLimits limits;
  // A fragment of the description; empty for a package that opens.
  std::wstring message;
};

std::vector<OpenCase> OpenCases() {
  const Item types{std::string(kTypes), std::string(kTypesXml)};
  // Slide and image hold 100 bytes each, so with the content types the three parts total
  // kTypesXml.size() + 200. The size cases put the limit exactly there and one byte below.
  const Item slide{"ppt/slides/slide1.xml", std::string(100, 's')};
  const Item image{"ppt/media/image1.png", std::string(100, 'i')};
  // Takes a std::string so that a name with a NUL inside keeps its full length. The content types
  // are valid, which leaves the name as the only reason to refuse.
  const auto unsafe = [&](std::string name) { return StoredZip({types, {std::move(name), "x"}}); };
  // The limits are inclusive: three parts open with maxParts 3 and fail with 2. The folder case
  // has four items and still opens with 3, so a folder doesn't count as a part. A declared size of
  // 1u << 30 is 1 GiB, far beyond what 4 stored bytes or 2 deflated ones can yield.
  return {
      {"a binary presentation", CompoundFileHeader(), {}, L"OLE2"},
      {"a text file", Bytes{'h', 'e', 'l', 'l', 'o'}, {}, L"no zip archive"},
      {"no content types", StoredZip({slide}), {}, L"[Content_Types].xml"},
      {"leading slash", unsafe("/ppt/a.xml"), {}, L"unsafe"},
      {"parent element", unsafe("ppt/../../a.xml"), {}, L"unsafe"},
      {"leading parent", unsafe("../a.xml"), {}, L"unsafe"},
      {"backslash", unsafe("ppt\\a.xml"), {}, L"unsafe"},
      {"drive colon", unsafe("c:a.xml"), {}, L"unsafe"},
      {"NUL", unsafe(std::string("a\0b.xml", 7)), {}, L"unsafe"},
      {"empty name", unsafe(""), {}, L"unsafe"},
      {"repeated name", StoredZip({types, slide, slide}), {}, L"repeated"},
      {"repeated in other case",
       StoredZip({types, slide, {"PPT/Slides/Slide1.XML", "y"}}),
       {},
       L"repeated"},
      {"bad checksum", StoredZip({types, {"a.xml", "data", true}}), {}, L"checksum"},
      {"over the part count", StoredZip({types, slide, image}), {.maxParts = 2}, L"limit"},
      {"at the part count", StoredZip({types, slide, image}), {.maxParts = 3}, L""},
      {"over the total size",
       StoredZip({types, slide, image}),
       {.maxTotalBytes = kTypesXml.size() + 199},
       L"bytes in all"},
      {"at the total size",
       StoredZip({types, slide, image}),
       {.maxTotalBytes = kTypesXml.size() + 200},
       L""},
      {"one part over the total size",
       StoredZip({types}),
       {.maxTotalBytes = 10},
       L"larger than the size limit"},
      {"a folder item", StoredZip({types, {"ppt/", ""}, slide}), {.maxParts = 3}, L""},
      // Sizes the compressed bytes cannot give: refused before anything is allocated for them.
      {"stored part declaring more",
       StoredZip({types, {"a.xml", "data", false, 0, 1u << 30}}),
       {},
       L"compressed bytes can hold"},
      {"deflated part past deflate's ratio",
       StoredZip({types, {"a.xml", std::string("\x03\x00", 2), false, 8, 1u << 30}}),
       {},
       L"compressed bytes can hold"},
  };
}

TEST(PackageTest, OpenRefusesDamagedUnsafeAndOversizedArchives) {
  const test::TempTree tree;
  for (const OpenCase& c : OpenCases()) {
    const std::wstring path = tree.WriteFile("case.pptx", AsText(c.bytes));
    // Both ways in must give the same verdict on the same bytes, so neither can skip a check the
    // other makes.
    for (const bool fromFile : {false, true}) {
      const auto open = [&] {
        return fromFile ? Package::Open(path, c.limits) : Package::FromMemory(c.bytes, c.limits);
      };
      if (c.message.empty()) {
        EXPECT_NO_THROW(static_cast<void>(open())) << c.name;
        continue;
      }
      const VexError error = ErrorOf(open);
      // Exceeded limits share the error number of damaged archives; only the description tells
      // them apart, hence the search for a fragment below.
      EXPECT_EQ(error.Number(), vex::kErrDamagedFile) << c.name;
      EXPECT_NE(error.Description().find(c.message), std::wstring::npos)
          << c.name << ": " << error.what();
    }
  }
}

TEST(PackageTest, FolderItemsAreSkipped) {
  const Bytes bytes = StoredZip({{"ppt/", ""}, {std::string(kTypes), std::string(kTypesXml)}});
  EXPECT_EQ(Package::FromMemory(bytes).Names(), std::vector<std::string>{std::string(kTypes)});
}

TEST(PackageTest, OpenOfNoFile) {
  const test::TempTree tree;
  const VexError missing = ErrorOf([&] { static_cast<void>(Package::Open(tree.Path("no.pptx"))); });
  EXPECT_EQ(missing.Number(), vex::kErrFileNotFound);
  EXPECT_EQ(missing.SysError(), ENOENT);
  // The path is the test folder itself. It exists, so the expected error is a damaged file and not
  // a missing one.
  const VexError folder = ErrorOf([&] { static_cast<void>(Package::Open(tree.Path())); });
  EXPECT_EQ(folder.Number(), vex::kErrDamagedFile);
}

}  // namespace
}  // namespace vexslide_ooxml_package_test
