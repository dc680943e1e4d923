// Tests of the zip archive reader: archives made by Python's zipfile and Info-ZIP zip (listed in
// tests/fixtures/zip/expected.tsv), and archives written byte by byte here for the edge cases,
// the damaged and hostile ones included.
#include "foundation/ZipReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

// The cases below name only the fields they spoil; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace foundation_zip_reader_test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

// The macro is joined to "/tests" by the preprocessor's literal concatenation, so it has to be a
// string literal. The resulting path does not depend on the folder the tests are started from.
const fs::path kFixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "zip";
// 2021-06-15 13:45:30 as a DOS date and time.
constexpr std::uint32_t kDosDateTime =
    (((2021u - 1980) << 9 | 6 << 5 | 15) << 16) | (13u << 11 | 45 << 5 | 15);

// Yields an empty string when the file cannot be opened.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns a view into the argument. The string must outlive every use of the span, so do not pass
// a temporary whose span is kept.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Converts to Windows file time, which counts units of 100 ns from 1601; 11644473600 is the number
// of seconds from there to 1970. Unix time 0 gives 116444736000000000. Times before 1601 would
// wrap around.
std::uint64_t FileTimeOfUnix(std::int64_t seconds) {
  return static_cast<std::uint64_t>(seconds + 11644473600) * 10000000;
}

std::uint64_t FileTimeOfUtc(int year, int month, int day, int hour, int minute, int second) {
  // `tm` counts years from 1900 and months from 0, so June 2021 is stored as 121 and 5.
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // timegm reads the fields as UTC whatever TZ says, which matters because a test below changes
  // TZ. mktime would shift the expected value by the zone.
  return FileTimeOfUnix(timegm(&utc));
}

std::string RawDeflate(const std::string& data) {
  z_stream z{};
  // Negative window bits produce a bare deflate stream without zlib's header and checksum, which
  // is the form a zip item holds.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the worst-case size, so a single call with Z_FINISH completes the stream.
  // The surplus is cut off once the real length is known.
  std::string out(deflateBound(&z, data.size()), '\0');
  // `next_in` may be declared without const, hence the cast; deflate does not write to its input.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::uint32_t Crc(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// One item of a hand-written archive; the optional fields spoil it on purpose.
struct Item {
  std::string name;
  std::string data;
  std::uint16_t method = 0;
  // The high byte, 3, is the host system and decides how the external attributes are read.
  std::uint16_t madeBy = 0x031E;  // Unix host
  // With a Unix host, the file mode stands in the upper 16 bits.
  std::uint32_t external = 0100644u << 16;
  // Goes into the local header alone; the central entry states an extra length of 0.
  std::string localExtra;
  // Replaces the computed CRC in both headers, so they agree with each other but not with the
  // data.
  std::optional<std::uint32_t> crc;
  // Uncompressed size given in both headers, unless `localSizes` overrides the local one.
  std::optional<std::uint32_t> declaredSize;
  // Sets both the compressed and the uncompressed size of the local header, while the central
  // entry keeps its own values.
  std::optional<std::uint32_t> localSizes;
  std::optional<std::uint16_t> localMethod;
  // Changes the length field only; the name itself is still written in full.
  std::optional<std::uint16_t> localNameLength;
  std::optional<std::uint32_t> localSignature;
  std::optional<std::uint16_t> localExtraLength;
  // Written in place of the stored or deflated data. Its length becomes the compressed size, while
  // CRC and uncompressed size still come from `data`.
  std::optional<std::string> payload;
  std::optional<std::uint32_t> centralSignature;
  // Claims a comment that is not written, so whatever follows this entry is looked for too far on.
  std::optional<std::uint16_t> centralCommentLength;
};

// The archive's frame; the optional fields spoil it on purpose.
struct Layout {
  // Put in front without adjusting an offset, as when an archive is appended to another file.
  std::string prefix;
  std::string comment;
  std::uint16_t disk = 0;
  std::uint16_t directoryDisk = 0;
  // The end record has two counts, one for this disk and one for the whole archive. Setting just
  // one makes them disagree.
  std::optional<std::uint16_t> entriesHere;
  std::optional<std::uint16_t> entries;
  std::optional<std::uint32_t> directorySize;
  bool zip64Locator = false;
};

class Writer {
 public:
  // Low byte first. The casts keep 8 bits each, so bits above the lowest 16 are lost.
  void U16(std::uint32_t v) { bytes += static_cast<char>(v), bytes += static_cast<char>(v >> 8); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  std::string bytes;
};

std::string BuildZip(const std::vector<Item>& items, const Layout& layout = {}) {
  // Local headers and central entries are built in parallel and joined at the end, so a spoiled
  // field in one leaves the other intact.
  Writer local, central;
  for (const Item& item : items) {
    // An explicit payload wins, then method 8 deflates. Any other method stores the data as it is,
    // which lets a test name an unsupported method.
    const std::string payload = item.payload       ? *item.payload
                                : item.method == 8 ? RawDeflate(item.data)
                                                   : item.data;
    // Computed over the uncompressed data, even when `payload` replaces what is stored.
    const std::uint32_t crc = item.crc.value_or(Crc(item.data));
    const std::uint32_t size =
        item.declaredSize.value_or(static_cast<std::uint32_t>(item.data.size()));
    // Counts from the start of the local part and ignores `Layout::prefix`, so a prefix leaves
    // each stored offset too small by its length.
    const std::uint32_t offset = static_cast<std::uint32_t>(local.bytes.size());
    local.U32(item.localSignature.value_or(0x04034b50));
    local.U16(20), local.U16(0), local.U16(item.localMethod.value_or(item.method));
    // Written as one 32-bit value: the time is in the low half and comes first, followed by the
    // date.
    local.U32(kDosDateTime), local.U32(crc);
    local.U32(item.localSizes.value_or(static_cast<std::uint32_t>(payload.size())));
    local.U32(item.localSizes.value_or(size));
    local.U16(item.localNameLength.value_or(static_cast<std::uint16_t>(item.name.size())));
    local.U16(item.localExtraLength.value_or(static_cast<std::uint16_t>(item.localExtra.size())));
    local.bytes += item.name + item.localExtra + payload;

    central.U32(item.centralSignature.value_or(0x02014b50));
    central.U16(item.madeBy), central.U16(20), central.U16(0), central.U16(item.method);
    central.U32(kDosDateTime), central.U32(crc);
    // The compressed size here is that of the bytes really written; there is no option to spoil
    // it.
    central.U32(static_cast<std::uint32_t>(payload.size())), central.U32(size);
    central.U16(static_cast<std::uint16_t>(item.name.size())), central.U16(0);
    central.U16(item.centralCommentLength.value_or(0)), central.U16(0), central.U16(0);
    central.U32(item.external), central.U32(offset);
    central.bytes += item.name;
  }
  Writer end;
  // The locator takes 20 bytes and stands directly in front of the end record. No Zip64 record is
  // written for it to point to.
  if (layout.zip64Locator) {
    end.U32(0x07064b50), end.U32(0), end.U32(0), end.U32(0), end.U32(1);
  }
  const auto count = static_cast<std::uint16_t>(items.size());
  end.U32(0x06054b50), end.U16(layout.disk), end.U16(layout.directoryDisk);
  end.U16(layout.entriesHere.value_or(count)), end.U16(layout.entries.value_or(count));
  end.U32(layout.directorySize.value_or(static_cast<std::uint32_t>(central.bytes.size())));
  // The directory follows the local part, so the length of that part is the directory's offset,
  // again without the prefix.
  end.U32(static_cast<std::uint32_t>(local.bytes.size()));
  end.U16(static_cast<std::uint16_t>(layout.comment.size()));
  return layout.prefix + local.bytes + central.bytes + end.bytes + layout.comment;
}

// An archive of bytes in memory, opened; the bytes live as long as the object.
struct MemoryZip {
  explicit MemoryZip(std::string archive, const ZipLimits& limits = {},
                     std::optional<std::string_view> password = std::nullopt)
      : bytes(std::move(archive)),
        handle(OpenZipArchiveFromMemory(AsBytes(bytes), password, limits, &openCode)) {}
  // The order of the members matters. `handle` is initialized last, because it reads `bytes` and
  // writes `openCode`; declared after it, `openCode` would be reset to 0. On destruction the
  // handle goes first, while its bytes still exist. Keep the object in place, as moving a short
  // string changes its address.
  std::string bytes;
  std::uint32_t openCode = 0;
  std::unique_ptr<ZipArchiveHandle> handle;
};

std::uint32_t OpenCode(const std::string& archive) { return MemoryZip(archive).openCode; }

// Extracts a whole item in buffers of the given size; the last code goes to code.
std::string ExtractAll(ZipArchiveHandle* zip, std::int32_t index, std::size_t total,
                       std::size_t chunk, std::uint32_t& code) {
  // The result has the full length even after a failure, with NULs where nothing was delivered, so
  // check `code` too. `chunk` must be above 0, or `done` does not advance.
  std::string out(total, '\0');
  std::size_t done = 0;
  // A total of 2500 in chunks of 1000 asks for 1000, 1000 and 500 bytes. The test comes after the
  // call, so a folder or empty item still gets one call, of length 0, and a code.
  do {
    const std::size_t n = std::min(chunk, total - done);
    code = ExtractZipArchiveItem(zip, index, out.data() + done, n);
    done += n;
  } while (code == kZipMoreData && done < total);
  return out;
}

// ---- Archives made by Python's zipfile and Info-ZIP zip --------------------------------------

struct Expected {
  // Position of the item in its archive, which the reader must report as well.
  std::int32_t index;
  std::string name;
  std::string content;  // file under content/, "-" for a folder
};

// Four tab-separated fields per line: archive, index, name, content. A blank line would make
// std::stoi throw. Items keep the order of the file within each archive.
std::map<std::string, std::vector<Expected>> ReadExpected() {
  std::map<std::string, std::vector<Expected>> archives;
  std::ifstream in(kFixtures / "expected.tsv");
  EXPECT_TRUE(in);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string archive, index, name, content;
    std::getline(fields, archive, '\t'), std::getline(fields, index, '\t');
    std::getline(fields, name, '\t'), std::getline(fields, content, '\t');
    archives[archive].push_back({std::stoi(index), name, content});
  }
  return archives;
}

void CheckArchive(ZipArchiveHandle* zip, const std::vector<Expected>& items) {
  ZipArchiveItem count;
  // Index -1 describes the archive itself and returns the number of items in `index`.
  ASSERT_EQ(GetZipArchiveItem(zip, -1, count), kZipOk);
  EXPECT_EQ(count.index, static_cast<std::int32_t>(items.size()));
  for (const Expected& e : items) {
    SCOPED_TRACE(e.name);
    const std::string content =
        e.content == "-" ? "" : ReadBytes(kFixtures / "content" / e.content);
    // Neither a valid index nor the -1 of a failed search, so a value left unwritten is noticed.
    std::int32_t index = -2;
    ZipArchiveItem item;
    ASSERT_EQ(FindZipArchiveItem(zip, fw::Utf8ToWide(e.name), false, index, &item), kZipOk);
    EXPECT_EQ(index, e.index);
    EXPECT_EQ(item.index, e.index);
    EXPECT_EQ(item.name, fw::Utf8ToWide(e.name));
    ASSERT_EQ(item.uncompressedSize, static_cast<std::int32_t>(content.size()));

    std::uint32_t code = 0;
    EXPECT_EQ(ExtractAll(zip, index, content.size(), content.size(), code), content);
    EXPECT_EQ(code, kZipOk);
    // The second pass uses chunks that do not line up with powers of two. It also relies on a
    // completed item starting over from its beginning.
    EXPECT_EQ(ExtractAll(zip, index, content.size(), 4097, code), content);
    EXPECT_EQ(code, kZipOk);
  }
}

TEST(ZipFixtures, ListsAndExtractsEveryItemByteForByteFromFileAndMemory) {
  const auto archives = ReadExpected();
  // An unreadable or short list would otherwise let the loop below pass with too few archives or
  // none.
  ASSERT_EQ(archives.size(), 6u);
  for (const auto& [name, items] : archives) {
    SCOPED_TRACE(name);
    const fs::path path = kFixtures / name;
    std::uint32_t code = 1;
    // The same password is given for each archive, so having one must not disturb items that are
    // not encrypted.
    auto zip = OpenZipArchive(fw::FromPosixPath(path), "secret", {}, &code);
    ASSERT_TRUE(zip);
    EXPECT_EQ(code, kZipOk);
    CheckArchive(zip.get(), items);
    EXPECT_EQ(CloseZipArchive(zip.get()), kZipOk);

    const std::string bytes = ReadBytes(path);
    auto inMemory = OpenZipArchiveFromMemory(AsBytes(bytes), "secret");
    ASSERT_TRUE(inMemory);
    CheckArchive(inMemory.get(), items);
  }
}

TEST(ZipFixtures, AttributesFollowTheHostSystem) {
  // Expected values are Windows attribute bits: 0x01 read-only, 0x02 hidden, 0x04 system, 0x10
  // folder, 0x20 archive. A Unix mode without write permission, 0444, therefore gives 0x21, and a
  // writable folder 0x30.
  struct Case {
    const char* archive;
    const wchar_t* item;
    std::uint32_t attributes;
  };
  const Case cases[] = {
      {"python.zip", L"hello.txt", 0x20},      // Unix 0644
      {"python.zip", L"data.txt", 0x21},       // Unix 0444
      {"python.zip", L"folder/", 0x30},        // Unix folder 0755
      {"python.zip", L"manifest.json", 0x21},  // DOS read-only, archive
      {"python.zip", L"hidden.txt", 0x06},     // DOS hidden, system
      {"infozip.zip", L"hello.txt", 0x20},    {"infozip.zip", L"manifest.json", 0x21},
  };
  for (const Case& c : cases) {
    auto zip = OpenZipArchive(fw::FromPosixPath(kFixtures / c.archive));
    ASSERT_TRUE(zip);
    std::int32_t index = -1;
    ZipArchiveItem item;
    ASSERT_EQ(FindZipArchiveItem(zip.get(), c.item, false, index, &item), kZipOk) << c.item;
    EXPECT_EQ(item.attributes, c.attributes) << c.archive << " " << fw::WideToUtf8(c.item);
  }
}

TEST(ZipFixtures, TimesComeFromTheUtBlockElseFromTheLocalDosTime) {
  test::EnvVar zone("TZ", "UTC-2");  // two hours east of UTC, no daylight saving
  // Makes the C library read the changed TZ before a DOS time is converted.
  tzset();
  // DOS times carry no zone. The stored 13:45:30 is taken as local time, which two hours east of
  // UTC is 11:45:30 UTC.
  const std::uint64_t dos = FileTimeOfUtc(2021, 6, 15, 11, 45, 30);
  // This is 13:45:30 UTC, two hours later than `dos`, so the expected values show which source a
  // time came from. Where the UT block lacks a time, as with the creation time of infozip.zip,
  // `dos` is expected.
  const std::uint64_t mtime = FileTimeOfUnix(1623764730);
  struct Case {
    const char* archive;
    const wchar_t* item;
    std::uint64_t modification, access, creation;
  };
  const Case cases[] = {
      {"python.zip", L"hello.txt", dos, dos, dos},
      {"python.zip", L"stamped.txt", FileTimeOfUnix(1600000000), FileTimeOfUnix(1600000100),
       FileTimeOfUnix(1600000200)},
      {"infozip.zip", L"data.txt", mtime, FileTimeOfUnix(1623764730 - 600), dos},
      {"infozip-x.zip", L"data.txt", dos, dos, dos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.archive) + " " + fw::WideToUtf8(c.item));
    auto zip = OpenZipArchive(fw::FromPosixPath(kFixtures / c.archive));
    ASSERT_TRUE(zip);
    std::int32_t index = -1;
    ZipArchiveItem item;
    ASSERT_EQ(FindZipArchiveItem(zip.get(), c.item, false, index, &item), kZipOk);
    EXPECT_EQ(item.modificationTime, c.modification);
    EXPECT_EQ(item.accessTime, c.access);
    EXPECT_EQ(item.creationTime, c.creation);
  }
}

TEST(ZipFixtures, FindIgnoresTheCaseOfAsciiLettersOnly) {
  auto zip = OpenZipArchive(fw::FromPosixPath(kFixtures / "python.zip"));
  ASSERT_TRUE(zip);
  std::int32_t index = -2;
  EXPECT_EQ(FindZipArchiveItem(zip.get(), L"MANIFEST.Json", true, index), kZipOk);
  EXPECT_EQ(index, 2);

  ZipArchiveItem item;
  // Filled in beforehand to show that a failed search clears the description and does not leave
  // old values behind.
  item.name = L"stale";
  EXPECT_EQ(FindZipArchiveItem(zip.get(), L"MANIFEST.Json", false, index, &item), kZipItemNotFound);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(item.index, -1);
  EXPECT_TRUE(item.name.empty());
  // Non-ASCII letters compare exactly even when case is ignored.
  EXPECT_EQ(FindZipArchiveItem(zip.get(), L"ÜNÏCÖDÉ/naïve ✓.txt", true, index), kZipItemNotFound);
  // Differs from the name refused above in the accented letters, which now match the stored ones
  // exactly, while ASCII letters may differ in case.
  EXPECT_EQ(FindZipArchiveItem(zip.get(), L"ÜNïCöDé/NAïVE ✓.TXT", true, index), kZipOk);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(FindZipArchiveItem(zip.get(), std::wstring(256, L'a'), true, index), kZipItemNotFound);
}

TEST(ZipFixtures, EncryptedItemsNeedThePassword) {
  struct Case {
    const char* archive;
    std::int32_t index;
  };
  const Case cases[] = {{"encrypted.zip", 0},
                        {"encrypted.zip", 1},
                        {"encrypted-python.zip", 0},
                        {"encrypted-python.zip", 1}};
  char buffer[64 * 1024];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.archive) + " " + std::to_string(c.index));
    auto zip = OpenZipArchive(fw::FromPosixPath(kFixtures / c.archive));
    ASSERT_TRUE(zip);
    EXPECT_EQ(ExtractZipArchiveItem(zip.get(), c.index, buffer, sizeof buffer), kZipBadPassword);
    auto wrong = OpenZipArchive(fw::FromPosixPath(kFixtures / c.archive), "wrong");
    const std::uint32_t code = ExtractZipArchiveItem(wrong.get(), c.index, buffer, sizeof buffer);
    // A wrong password may pass the password check itself and show up later, as data that cannot
    // be decompressed or that fails its CRC. Each of the three codes is therefore accepted.
    EXPECT_TRUE(code == kZipBadPassword || code == kZipReadFailed || code == kZipDataMismatch)
        << std::hex << code;
  }
}

// ---- Extraction in one or several calls ------------------------------------------------------

class ZipPythonArchive : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests can use `zip_` without
  // checking it.
  void SetUp() override {
    zip_ = OpenZipArchive(fw::FromPosixPath(kFixtures / "python.zip"));
    ASSERT_TRUE(zip_);
  }
  std::string data_ = ReadBytes(kFixtures / "content" / "data.txt");
  std::unique_ptr<ZipArchiveHandle> zip_;
};

TEST_F(ZipPythonArchive, WholeBufferGivesOkInOneCallHalfBufferAsksForMore) {
  std::string out(data_.size(), '\0');
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 1, out.data(), out.size()), kZipOk);
  EXPECT_EQ(out, data_);

  // Cleared so that bytes from the first extraction cannot make the second one pass.
  out.assign(data_.size(), '\0');
  // Rounds down for an odd size; the second call asks for the rest, not for another half.
  const std::size_t half = data_.size() / 2;
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 1, out.data(), half), kZipMoreData);
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 1, out.data() + half, out.size() - half), kZipOk);
  EXPECT_EQ(out, data_);
}

TEST_F(ZipPythonArchive, ExtractingACompletedItemAgainStartsItFromTheBeginning) {
  // After kZipOk nothing has to be reset: the next call for the same item begins again at its
  // first byte.
  for (int round = 0; round < 3; ++round) {
    std::string out(data_.size(), '\0');
    EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 1, out.data(), out.size()), kZipOk) << round;
    EXPECT_EQ(out, data_);
  }
}

TEST_F(ZipPythonArchive, DescribingOrFindingEndsTheExtractionInProgress) {
  const std::size_t half = data_.size() / 2;
  std::string first(half, '\0'), again(half, '\0');
  ASSERT_EQ(ExtractZipArchiveItem(zip_.get(), 1, first.data(), half), kZipMoreData);
  ZipArchiveItem item;
  ASSERT_EQ(GetZipArchiveItem(zip_.get(), 1, item), kZipOk);
  // Without the description in between, this call would continue with the second half. It returns
  // the first half again, so describing an item throws away the progress made.
  ASSERT_EQ(ExtractZipArchiveItem(zip_.get(), 1, again.data(), half), kZipMoreData);
  EXPECT_EQ(again, first);
  std::int32_t index = -1;
  // Finding an item has the same effect, even when it is the very item being extracted.
  ASSERT_EQ(FindZipArchiveItem(zip_.get(), L"data.txt", false, index), kZipOk);
  ASSERT_EQ(ExtractZipArchiveItem(zip_.get(), 1, again.data(), half), kZipMoreData);
  EXPECT_EQ(again, data_.substr(0, half));
}

TEST_F(ZipPythonArchive, SwitchingItemsMidwayRestartsEach) {
  const std::size_t half = data_.size() / 2;
  std::string part(half, '\0');
  ASSERT_EQ(ExtractZipArchiveItem(zip_.get(), 1, part.data(), half), kZipMoreData);
  // Must equal the size of hello.txt, as a shorter buffer would give kZipMoreData.
  std::string hello(57, '\0');
  ASSERT_EQ(ExtractZipArchiveItem(zip_.get(), 0, hello.data(), hello.size()), kZipOk);
  EXPECT_EQ(hello, ReadBytes(kFixtures / "content" / "hello.txt"));
  std::uint32_t code = 0;
  // Item 1 was left half read. Switching to item 0 ended that, so this reads it from the first
  // byte, not from the middle.
  EXPECT_EQ(ExtractAll(zip_.get(), 1, data_.size(), 1000, code), data_);
  EXPECT_EQ(code, kZipOk);
}

TEST_F(ZipPythonArchive, BadArgumentsAndClosedHandles) {
  ZipArchiveItem item;
  char buffer[16];
  std::int32_t index = 0;
  EXPECT_EQ(GetZipArchiveItem(zip_.get(), -2, item), kZipBadArgument);
  EXPECT_EQ(GetZipArchiveItem(zip_.get(), 8, item), kZipBadArgument);
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 8, buffer, sizeof buffer), kZipBadArgument);
  // For describing, -1 stands for the archive itself; for extracting it is no item and is refused.
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), -1, buffer, sizeof buffer), kZipBadArgument);
  // A buffer without room delivers nothing: reading failed.
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 1, buffer, 0), kZipReadFailed);

  EXPECT_EQ(GetZipArchiveItem(nullptr, 0, item), kZipBadArgument);
  EXPECT_EQ(FindZipArchiveItem(nullptr, L"x", true, index), kZipBadArgument);
  EXPECT_EQ(ExtractZipArchiveItem(nullptr, 0, buffer, sizeof buffer), kZipBadArgument);
  EXPECT_EQ(CloseZipArchive(nullptr), kZipBadArgument);

  // Closing ends the use of the archive but does not destroy the handle object, which `zip_` still
  // owns. Later calls can therefore tell a closed handle from a null one and give a different
  // code.
  EXPECT_EQ(CloseZipArchive(zip_.get()), kZipOk);
  EXPECT_EQ(CloseZipArchive(zip_.get()), kZipNotOpenForReading);
  EXPECT_EQ(GetZipArchiveItem(zip_.get(), 0, item), kZipNotOpenForReading);
  EXPECT_EQ(FindZipArchiveItem(zip_.get(), L"data.txt", true, index), kZipNotOpenForReading);
  EXPECT_EQ(ExtractZipArchiveItem(zip_.get(), 0, buffer, sizeof buffer), kZipNotOpenForReading);
}

// ---- Archive frame -------------------------------------------------------------------------

TEST(ZipFrame, CommentOfUpTo65513BytesIsFound) {
  const std::vector<Item> items = {{.name = "a.txt", .data = "abc"}};
  // The end record takes 22 bytes, so 65513 bytes of comment make 65535 in total and are still
  // found. One byte more puts the record out of reach.
  EXPECT_EQ(OpenCode(BuildZip(items, {.comment = std::string(65513, 'c')})), kZipOk);
  EXPECT_EQ(OpenCode(BuildZip(items, {.comment = std::string(65514, 'c')})), kZipBadArchive);
}

TEST(ZipFrame, DataInFrontOfTheArchiveShiftsEveryOffset) {
  // The prefix is 2 + 5000 + 4 = 5006 bytes long, so the stored offset 0 has to lead to byte 5006.
  // It ends with a local header signature of its own, which must not be taken for the item's.
  MemoryZip zip(BuildZip({{.name = "a.txt", .data = "abc", .method = 8}},
                         {.prefix = "MZ" + std::string(5000, 'x') + "PK\x03\x04"}));
  ASSERT_TRUE(zip.handle);
  char out[3];
  EXPECT_EQ(ExtractZipArchiveItem(zip.handle.get(), 0, out, sizeof out), kZipOk);
  EXPECT_EQ(std::string(out, 3), "abc");
}

TEST(ZipFrame, UnreadableArchivesAreRefused) {
  const std::vector<Item> items = {{.name = "a.txt", .data = "abc"}, {.name = "b", .data = "d"}};
  struct Case {
    const char* what;
    std::string archive;
    std::uint32_t code;
  };
  // Damage gives kZipBadArchive, signs of Zip64 give kZipTooLarge. Nine claimed entries agree in
  // both counts, but would need at least 9 * 46 = 414 bytes where the directory has 98. An archive
  // without items is valid.
  const Case cases[] = {
      {"empty file", "", kZipBadArchive},
      {"three bytes", "PK\x05", kZipBadArchive},
      {"no end record", std::string(1000, 'z'), kZipBadArchive},
      {"end record cut short", BuildZip(items).substr(0, BuildZip(items).size() - 4),
       kZipBadArchive},
      {"second disk", BuildZip(items, {.disk = 1}), kZipBadArchive},
      {"directory on another disk", BuildZip(items, {.directoryDisk = 1}), kZipBadArchive},
      {"entry counts differ", BuildZip(items, {.entriesHere = 1}), kZipBadArchive},
      {"directory past the end record", BuildZip(items, {.directorySize = 5000}), kZipBadArchive},
      {"more entries than the directory holds", BuildZip(items, {.entriesHere = 9, .entries = 9}),
       kZipBadArchive},
      {"first entry damaged", BuildZip({{.name = "a", .centralSignature = 0x12345678}}),
       kZipBadArchive},
      {"Zip64 locator", BuildZip(items, {.zip64Locator = true}), kZipTooLarge},
      {"Zip64 entry count", BuildZip(items, {.entriesHere = 0xFFFF, .entries = 0xFFFF}),
       kZipTooLarge},
      {"Zip64 directory size", BuildZip(items, {.directorySize = 0xFFFFFFFF}), kZipTooLarge},
      {"empty archive", BuildZip({}), kZipOk},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenCode(c.archive), c.code) << c.what;

  std::uint32_t code = 0;
  test::TempTree tree;
  EXPECT_FALSE(OpenZipArchive(tree.Path("missing.zip"), std::nullopt, {}, &code));
  EXPECT_EQ(code, kZipBadArchive);
  // A folder is refused with the same code as a missing file, although its path exists.
  EXPECT_FALSE(OpenZipArchive(tree.MakeDir("folder.zip"), std::nullopt, {}, &code));
  EXPECT_EQ(code, kZipBadArchive);
}

// ---- Item descriptions -----------------------------------------------------------------------

TEST(ZipItems, NamesLoseDrivesRootsAndParentRuns) {
  struct Case {
    const char* stored;
    const wchar_t* described;
  };
  // A parent step drops everything in front of it: "a\b\..\y.txt" becomes "y.txt", not "a\y.txt".
  // Drives and roots go even when repeated. Leading parent steps can remain, as in "../up.txt", so
  // a described name is not yet fit to be a file path; ZipItemPath decides that.
  const Case cases[] = {
      {"C:\\x\\y.txt", L"x\\y.txt"},   {"/abs/y.txt", L"abs/y.txt"},
      {"a\\b\\..\\y.txt", L"y.txt"},   {"a\\..\\..\\y.txt", L"..\\y.txt"},
      {"../up.txt", L"../up.txt"},     {"d:/e:\\//f.txt", L"f.txt"},
      {"a/b/../c/../d.txt", L"d.txt"}, {"x/..\\..\\y", L"y"},
  };
  std::vector<Item> items;
  for (const Case& c : cases) items.push_back({.name = c.stored, .data = "x"});
  MemoryZip zip(BuildZip(items));
  ASSERT_TRUE(zip.handle);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(items.size()); ++i) {
    ZipArchiveItem item;
    ASSERT_EQ(GetZipArchiveItem(zip.handle.get(), i, item), kZipOk);
    EXPECT_EQ(item.name, cases[i].described) << cases[i].stored;
  }
}

TEST(ZipItems, LongNamesAreCutAndInvalidUtf8IsReplaced) {
  MemoryZip zip(BuildZip(
      {{.name = std::string(300, 'n'), .data = "x"}, {.name = "bad\xff.txt", .data = "y"}}));
  ZipArchiveItem item;
  ASSERT_EQ(GetZipArchiveItem(zip.handle.get(), 0, item), kZipOk);
  // A described name is cut to 259 characters; the item can still be opened by its index.
  EXPECT_EQ(item.name, std::wstring(259, L'n'));
  std::int32_t index = -1;
  // A shorter run of the same letter must not match the long name by its beginning.
  EXPECT_EQ(FindZipArchiveItem(zip.handle.get(), std::wstring(255, L'n'), false, index),
            kZipItemNotFound);
  ASSERT_EQ(GetZipArchiveItem(zip.handle.get(), 1, item), kZipOk);
  // The byte 0xFF cannot occur in UTF-8, so U+FFFD takes its place.
  EXPECT_EQ(item.name, L"bad\uFFFD.txt");
}

TEST(ZipItems, UtBlockTimesOnlyWhereTheirBytesAreInTheExtraField) {
  // Flags ask for all three times but only the modification time follows.
  const std::string extra = std::string("UT\x05\x00\x07", 5) + std::string("\x00\x10\x5e\x5f", 4);
  // Another block stands in front of the UT one, which is reached by stepping over it by its
  // length of 3.
  const std::string other = std::string("ux\x03\x00\x01\x02\x03", 7);
  MemoryZip zip(BuildZip({{.name = "a", .data = "x", .localExtra = other + extra}}));
  ZipArchiveItem item;
  ASSERT_EQ(GetZipArchiveItem(zip.handle.get(), 0, item), kZipOk);
  EXPECT_EQ(item.modificationTime, FileTimeOfUnix(1600000000));
  // Both missing times fall back to the DOS time in 2021 and so equal each other, but not the
  // modification time from 2020 in the block.
  EXPECT_EQ(item.accessTime, item.creationTime);
  EXPECT_NE(item.accessTime, item.modificationTime);
}

TEST(ZipItems, LocalHeaderMustAgreeWithTheDirectory) {
  // Opening works in these cases because the central directory is intact. Describing names the
  // kind of disagreement, while extracting reports a general read failure. Local sizes of
  // 0xFFFFFFFF, the Zip64 mark, are the exception: both calls give kZipTooLarge.
  struct Case {
    const char* what;
    Item item;
    std::uint32_t describe;
    std::uint32_t extract;
  };
  const Case cases[] = {
      {"signature",
       {.name = "a", .data = "abc", .localSignature = 0x04034b51},
       kZipBadLocalHeader,
       kZipReadFailed},
      {"method",
       {.name = "a", .data = "abc", .localMethod = 8},
       kZipBadLocalHeader,
       kZipReadFailed},
      {"unsupported method",
       {.name = "a", .data = "abc", .method = 12},
       kZipBadLocalHeader,
       kZipReadFailed},
      {"sizes", {.name = "a", .data = "abc", .localSizes = 4}, kZipBadLocalHeader, kZipReadFailed},
      {"name length",
       {.name = "a", .data = "abc", .localNameLength = 2},
       kZipBadLocalHeader,
       kZipReadFailed},
      {"extra field past the end",
       {.name = "a", .data = "abc", .localExtraLength = 60000},
       kZipBadExtraField,
       kZipReadFailed},
      {"Zip64 local sizes",
       {.name = "a", .data = "abc", .localSizes = 0xFFFFFFFF},
       kZipTooLarge,
       kZipTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryZip zip(BuildZip({c.item}));
    ASSERT_TRUE(zip.handle);
    ZipArchiveItem item;
    EXPECT_EQ(GetZipArchiveItem(zip.handle.get(), 0, item), c.describe);
    std::int32_t index = -1;
    EXPECT_EQ(FindZipArchiveItem(zip.handle.get(), L"a", true, index, &item), c.describe);
    char out[3];
    EXPECT_EQ(ExtractZipArchiveItem(zip.handle.get(), 0, out, sizeof out), c.extract);
  }
}

// ---- Damaged and hostile archives ------------------------------------------------------------

TEST(ZipHostile, DamagedDirectoryStopsTheWalk) {
  // The first variant loses its signature; the second claims a comment of 5000 bytes and so points
  // past the directory. The entry in front is sound, so opening still works.
  for (const Item& damaged : {Item{.name = "b", .data = "2", .centralSignature = 0x01010101},
                              Item{.name = "b", .data = "2", .centralCommentLength = 5000}}) {
    MemoryZip zip(BuildZip({{.name = "a", .data = "1"}, damaged, {.name = "c", .data = "3"}}));
    ASSERT_TRUE(zip.handle);
    ZipArchiveItem item;
    char out[1];
    std::int32_t index = 0;
    EXPECT_EQ(GetZipArchiveItem(zip.handle.get(), 0, item), kZipOk);
    // Entry 2 is itself undamaged, but it can be reached only by walking over entry 1.
    EXPECT_EQ(GetZipArchiveItem(zip.handle.get(), 2, item), kZipBadLocalHeader);
    EXPECT_EQ(GetZipArchiveItem(zip.handle.get(), 1, item), kZipBadLocalHeader);
    EXPECT_EQ(FindZipArchiveItem(zip.handle.get(), L"c", true, index, &item), kZipBadLocalHeader);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(ExtractZipArchiveItem(zip.handle.get(), 2, out, sizeof out), kZipReadFailed);
    // The failed calls leave the handle usable for items ahead of the damage.
    EXPECT_EQ(ExtractZipArchiveItem(zip.handle.get(), 0, out, sizeof out), kZipOk);
    EXPECT_EQ(out[0], '1');
  }
}

TEST(ZipHostile, DataThatDoesNotMatchItsEntryIsAnError) {
  const std::string text = "the quick brown fox jumps over the lazy dog";
  struct Case {
    const char* what;
    Item item;
    std::uint32_t code;
  };
  // A stream that ends properly after 10 of the 43 declared bytes is a mismatch, as is a wrong
  // CRC. Input that runs out or cannot be decoded is a read failure.
  const Case cases[] = {
      {"stored, CRC wrong", {.name = "a", .data = text, .crc = 1}, kZipDataMismatch},
      {"deflated, CRC wrong", {.name = "a", .data = text, .method = 8, .crc = 1}, kZipDataMismatch},
      {"stream ends early",
       {.name = "a", .data = text, .method = 8, .payload = RawDeflate(text.substr(0, 10))},
       kZipDataMismatch},
      {"stored data cut short",
       {.name = "a", .data = text, .payload = text.substr(0, 10)},
       kZipReadFailed},
      {"not deflate data",
       {.name = "a", .data = text, .method = 8, .payload = std::string(40, '\xff')},
       kZipReadFailed},
      {"deflate data cut short",
       {.name = "a", .data = text, .method = 8, .payload = RawDeflate(text).substr(0, 8)},
       kZipReadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryZip zip(BuildZip({c.item}));
    ASSERT_TRUE(zip.handle);
    std::uint32_t code = 0;
    ExtractAll(zip.handle.get(), 0, text.size(), text.size(), code);
    EXPECT_EQ(code, c.code);
    // Steps of 7 bytes spread the 43 over seven calls, and the error must still come out as the
    // last code. It also shows that an item can be started again after a failure.
    ExtractAll(zip.handle.get(), 0, text.size(), 7, code);
    EXPECT_EQ(code, c.code);
  }
}

TEST(ZipHostile, ZipBombIsRefusedBeforeAnyoneAllocates) {
  const std::string zeros(10 << 20, '\0');
  const Item bomb{.name = "bomb", .data = zeros, .method = 8};
  MemoryZip capped(BuildZip({bomb}), ZipLimits{.maxItemSize = 1 << 20});
  ASSERT_TRUE(capped.handle);
  // The 10 MiB of zeros shrink to under 20000 bytes, so the size of the archive says nothing about
  // the memory an item needs.
  ASSERT_LT(capped.bytes.size(), 20000u);
  ZipArchiveItem item;
  std::int32_t index = -1;
  char out[16];
  // Describing already refuses the item, so a caller that sizes its buffer from the description
  // never gets a size to allocate.
  EXPECT_EQ(GetZipArchiveItem(capped.handle.get(), 0, item), kZipOverCap);
  EXPECT_EQ(FindZipArchiveItem(capped.handle.get(), L"bomb", true, index, &item), kZipOverCap);
  EXPECT_EQ(ExtractZipArchiveItem(capped.handle.get(), 0, out, sizeof out), kZipOverCap);

  // Under the default cap of 1 GiB the same item is fine; just under 2 GiB declared is not.
  MemoryZip plain(BuildZip({bomb}));
  ASSERT_EQ(GetZipArchiveItem(plain.handle.get(), 0, item), kZipOk);
  EXPECT_EQ(item.uncompressedSize, 10 << 20);
  // 0x7FFFFFFF is the largest value that the signed 32-bit size can hold, so here it is the
  // default cap that refuses.
  MemoryZip huge(
      BuildZip({{.name = "bomb", .data = zeros, .method = 8, .declaredSize = 0x7FFFFFFF}}));
  EXPECT_EQ(GetZipArchiveItem(huge.handle.get(), 0, item), kZipOverCap);
  EXPECT_EQ(ExtractZipArchiveItem(huge.handle.get(), 0, out, sizeof out), kZipOverCap);
  // One more than a signed 32-bit size can express. With the cap raised to its maximum the item is
  // still refused, now with kZipTooLarge.
  MemoryZip tooLarge(
      BuildZip({{.name = "big", .data = zeros, .method = 8, .declaredSize = 0x80000000}}),
      ZipLimits{.maxItemSize = ~std::uint64_t{0}});
  EXPECT_EQ(GetZipArchiveItem(tooLarge.handle.get(), 0, item), kZipTooLarge);
  EXPECT_EQ(ExtractZipArchiveItem(tooLarge.handle.get(), 0, out, sizeof out), kZipTooLarge);
}

TEST(ZipHostile, InflationStopsAtTheDeclaredSize) {
  const std::string zeros(10 << 20, '\0');
  const std::string declared(1000, '\0');
  // The stream holds 10 MiB but declares 1000 bytes. With the CRC of those 1000 bytes the
  // extraction succeeds; with the CRC of the whole stream it is a mismatch. The amount written is
  // the same in both cases.
  for (const std::uint32_t crc : {Crc(declared), Crc(zeros)}) {
    MemoryZip zip(
        BuildZip({{.name = "bomb", .data = zeros, .method = 8, .crc = crc, .declaredSize = 1000}}));
    // The buffer is far larger than the declared size, so running out of room cannot be what stops
    // the output. The filler shows which bytes were touched.
    std::string out(1 << 20, '\x55');
    const std::uint32_t code = ExtractZipArchiveItem(zip.handle.get(), 0, out.data(), out.size());
    EXPECT_EQ(code, crc == Crc(declared) ? kZipOk : kZipDataMismatch);
    // The first 1000 bytes are zeros from the item, and the next check finds the filler intact in
    // the rest.
    EXPECT_EQ(out.find_first_not_of('\0'), 1000u);
    EXPECT_EQ(out.find_first_not_of('\x55', 1000), std::string::npos);
  }
}

TEST(ZipHostile, ItemPathsStayUnderTheBaseFolder) {
  struct Case {
    // A view keeps its length across an embedded NUL. As a plain pointer, the last case would end
    // after "a" and look like a harmless name.
    std::wstring_view name;
    const wchar_t* path;  // nullptr: refused
  };
  // A ".." part is refused wherever it stands, even in "a/..", which would not leave the base. A
  // colon is refused as well, and so is a name with nothing left, such as "./". Accepted names
  // come out with backslashes and without "." parts or a trailing separator.
  const Case cases[] = {
      {L"a/b.txt", L"/base\\a\\b.txt"},
      {L"a\\.\\b.txt", L"/base\\a\\b.txt"},
      {L"dir/", L"/base\\dir"},
      {L"..\\y.txt", nullptr},
      {L"a/../../y.txt", nullptr},
      {L"a/..", nullptr},
      {L"/etc/passwd", nullptr},
      {L"\\\\server\\share\\x", nullptr},
      {L"C:\\x.txt", nullptr},
      {L"c:x.txt", nullptr},
      {L"a.txt:stream", nullptr},
      {L"", nullptr},
      {L"./", nullptr},
      {L"a\0/../../x"sv, nullptr},
  };
  for (const Case& c : cases) {
    // A refused name must leave the output as it was, so the preset text is expected back.
    std::wstring path = L"unchanged";
    EXPECT_EQ(ZipItemPath(L"/base", c.name, path), c.path ? kZipOk : kZipUnsafeName)
        << fw::WideToUtf8(c.name);
    EXPECT_EQ(path, c.path ? c.path : L"unchanged") << fw::WideToUtf8(c.name);
  }
  std::wstring path;
  // The base already ends with a separator, and none is added.
  EXPECT_EQ(ZipItemPath(L"C:\\base\\", L"x.txt", path), kZipOk);
  EXPECT_EQ(path, L"C:\\base\\x.txt");

  // A name the description leaves with a leading "..\" is refused as a path.
  MemoryZip zip(BuildZip({{.name = "a\\..\\..\\y.txt", .data = "x"}}));
  ZipArchiveItem item;
  ASSERT_EQ(GetZipArchiveItem(zip.handle.get(), 0, item), kZipOk);
  EXPECT_EQ(ZipItemPath(L"/base", item.name, path), kZipUnsafeName);
}

}  // namespace
}  // namespace foundation_zip_reader_test
