// The document header: its stored layout byte by byte, older headers completed from the table,
// the readability check of files and its messages, and the products whose documents are
// accepted.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/DocHdr.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "support/LogFile.h"

namespace document_doc_hdr_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Store(const CDravelinDocHdr& header) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    header.Write(archive);
    archive.Close();
  }
  return stream.TakeData();
}

int LoadFrom(const Bytes& bytes, CDravelinDocHdr& header) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  return header.Read(archive);
}

// A header's first twelve bytes: version, family and the stored marker.
Bytes Start(std::uint8_t version, const char* family = "KVD") {
  Bytes bytes{version,
              static_cast<std::uint8_t>(family[0]),
              static_cast<std::uint8_t>(family[1]),
              static_cast<std::uint8_t>(family[2]),
              0x77,
              0xF6,
              0x85,
              0x3E,
              0xBF,
              0x6A,
              0xD2,
              0x11};
  return bytes;
}

void Append(Bytes& bytes, const std::string& text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  }
}

int Check(const Bytes& bytes, std::uint32_t capabilities, CDravelinDocHdr* out = nullptr) {
  SharedMemFile file{GlobalBlock(bytes.begin(), bytes.end())};
  if (!bytes.empty()) file.Seek(bytes.size() / 2);
  CDravelinDocHdr header;
  const int result =
      CDravelinDocHdr::CheckFileReadable(header, file, L"/cases/a.qtv", capabilities);
  EXPECT_EQ(file.GetPosition(), bytes.empty() ? 0 : bytes.size() / 2) << "position restored";
  if (out != nullptr) *out = header;
  return result;
}

TEST(DocHdr, WrittenLayoutAndReadBack) {
  CDravelinDocHdr header(163, L"Pyrelta", L"9.4.1 build 2207 x", 0x15);
  header.SetText(L"meta");
  const Bytes bytes = Store(header);
  Bytes expected = Start(163);
  Append(expected, "Pyrelta", 32);
  Append(expected, "9.4.1 build", 12);  // eleven characters and the NUL
  expected.insert(expected.end(), {0x15, 0, 0, 0});
  Append(expected, "9.4.1 build 2207 x", 32);
  expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, 4, 'm', 0, 'e', 0, 't', 0, 'a', 0});
  EXPECT_EQ(bytes, expected);

  CDravelinDocHdr read;
  EXPECT_EQ(LoadFrom(bytes, read), 163);
  EXPECT_EQ(read.Family(), "KVD");
  EXPECT_EQ(read.ProductName(), L"Pyrelta");
  EXPECT_EQ(read.ProductVersion(), L"9.4.1 build");
  EXPECT_EQ(read.LongProductVersion(), L"9.4.1 build 2207 x");
  EXPECT_EQ(read.CapabilityMask(), 0x15u);
  EXPECT_EQ(read.Text(), L"meta");
}

TEST(DocHdr, OlderHeadersAreCompletedFromTheTable) {
  struct Case {
    std::uint8_t version;
    const char* family;
    const wchar_t* product;
    std::uint32_t mask;
    const wchar_t* label;
  };
  const Case cases[] = {
      {1, "KVD", L"Stradel Rira", 3, L"1.0"},
      {4, "KVD", L"Stradel Rira", 3, L"1.5.1"},
      {13, "KVD", L"Stradel Rira", 3, L"4.0"},
      {14, "KVD", L"Visquel", 7, L""},
      {50, "KVD", L"Visquel", 7, L""},
      {105, "KVD", L"Visquel", 7, L"2.0"},
      {107, "KVD", L"Visquel", 7, L"4.0"},
      {105, "TVP", L"Ostrelle/KOLVE", 127, L"1.0"},
      {116, "TVP", L"Ostrelle/KOLVE", 127, L"4.0"},
      {117, "TVP", L"Ostrelle/KOLVE", 127, L""},
  };
  for (const Case& c : cases) {
    // Version 1 is the version byte alone; the others carry family and marker.
    const Bytes bytes = c.version == 1 ? Bytes{1} : Start(c.version, c.family);
    CDravelinDocHdr header;
    EXPECT_EQ(LoadFrom(bytes, header), c.version);
    EXPECT_EQ(header.ProductName(), c.product) << int{c.version};
    EXPECT_EQ(header.CapabilityMask(), c.mask) << int{c.version};
    EXPECT_EQ(header.ProductVersion(), c.label) << int{c.version};
    EXPECT_EQ(header.LongProductVersion(), c.label) << int{c.version};
  }
}

TEST(DocHdr, WrongFamilyOrMarkerIsAnInvalidHeader) {
  Bytes family = Start(130, "ABC");
  Append(family, "X", 48);
  Bytes marker = Start(130);
  marker[9] = 0x6B;
  Append(marker, "X", 48);
  for (const Bytes& bytes : {family, marker}) {
    CDravelinDocHdr header;
    EXPECT_EQ(LoadFrom(bytes, header), 0);
    EXPECT_EQ(header.Version(), 0);
  }
}

TEST(DocHdr, ReadabilityOfFiles) {
  const auto full = [](std::uint8_t version, std::uint32_t mask) {
    Bytes bytes = Start(version);
    Append(bytes, "Pyrelta", 32);
    Append(bytes, "9.4", 12);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    Append(bytes, "9.4.1", 32);
    return bytes;
  };
  Bytes oneAndMore{1};
  Append(oneAndMore, "anything at all", 15);
  const Bytes request = {'[', 'c', 'a', 's', 'e', 'n', 'e', 'w', ']', '\n', 'a', '=', '1'};
  const Bytes whole = full(163, 0);
  const Bytes cutShort(whole.begin(), whole.begin() + 40);
  const Bytes otherWord = {'[', 'C', 'a', 's', 'e', 'O', 'l', 'd', ']', '\n', 'a', '=', '1'};
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint32_t capabilities;
    int result;
    const char* logged;  // null: nothing logged
  };
  const Case cases[] = {
      {"empty", {}, 7, 5, nullptr},
      {"eleven bytes", Bytes(11, 'x'), 7, 4, "FR_FileNotKvdFamily"},
      {"version 1 whatever follows", oneAndMore, 0, 1, nullptr},
      {"version 163, mask 4, flags 3", full(163, 4), 3, 6, "FR_InsufficientProductCapabilities"},
      {"version 163, mask 4, flags 7", full(163, 4), 7, 1, nullptr},
      {"version 164", full(164, 4), 7, 3, "FR_FileIsLaterVersion"},
      {"a new-case request", request, 7, 2, nullptr},
      {"another bracketed word", otherWord, 7, 4, "FR_Unknown"},
      {"a header cut short", cutShort, 7, 4, "FR_Unknown"},
  };
  for (const Case& c : cases) {
    const test::LogCapture log;
    EXPECT_EQ(Check(c.bytes, c.capabilities), c.result) << c.what;
    if (c.logged != nullptr) {
      EXPECT_EQ(log.Count(Log::kErr, "CDravelinDocHdr::CheckFileReadable",
                          std::string("Unable to read file - ") + c.logged + ": /cases/a.qtv"),
                1)
          << c.what;
    } else {
      EXPECT_TRUE(log.Empty()) << c.what;
    }
  }
  CDravelinDocHdr header;
  Check(oneAndMore, 0, &header);
  EXPECT_EQ(header.ProductName(), L"Stradel Rira");
  EXPECT_EQ(header.ProductVersion(), L"1.0");
  EXPECT_EQ(header.CapabilityMask(), 3u);
}

TEST(DocHdr, ReadabilityMessages) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    switch (id) {
      case 5880:
        return L"5880 %1|%2|%3|%4";
      case 5881:
        return L"5881 %1|%2|%3|%4";
      case 5882:
        return L"5882 %1|%2|%3";
      case 5884:
        return L"5884 %1|%2";
      case 5887:
        return L"5887 %1|%2";
      default:
        return std::nullopt;
    }
  });
  const CDravelinDocHdr saved(163, L"Visquel", L"4.0 long", 7);
  struct Case {
    int code;
    const wchar_t* message;
  };
  const Case cases[] = {{1, L""},
                        {2, L"5884 Pyrelta|/a.qtv"},
                        {3, L"5881 Pyrelta|/a.qtv|Visquel|4.0 long"},
                        {4, L"5882 /a.qtv|Pyrelta|9.4"},
                        {5, L"5887 Pyrelta|/a.qtv"},
                        {6, L"5880 Pyrelta|/a.qtv|Visquel|4.0 long"},
                        {9, L"5884 Pyrelta|/a.qtv"}};
  for (const Case& c : cases) {
    EXPECT_EQ(
        CDravelinDocHdr::FormatReadabilityMessage(c.code, L"/a.qtv", saved, L"Pyrelta", L"9.4"),
        c.message)
        << c.code;
  }
  fw::StringTable::SetProvider(nullptr);
}

// A full header of the version with the mask, as a file's bytes.
Bytes FullHeader(std::uint8_t version, std::uint32_t mask) {
  Bytes bytes = Start(version);
  Append(bytes, "Pyrelta", 32);
  Append(bytes, "9.4", 12);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
  Append(bytes, "9.4.1", 32);
  return bytes;
}

// A header below the named versions (the version byte alone for 1, else family and marker) at
// the start of a longer file.
Bytes Older(std::uint8_t version) {
  Bytes bytes = version == 1 ? Bytes(12, 1) : Start(version);
  Append(bytes, "", 8);
  return bytes;
}

TEST(DocHdr, ReadabilityAgainstAReadersOwnLimits) {
  // The rendering library's limits beside the program's.
  CDravelinDocHdr::ReadLimits library;
  library.capabilityMask = 127;
  library.maxVersion = 163;
  library.newCaseRequests = false;
  library.log = false;
  CDravelinDocHdr::ReadLimits program;
  program.capabilityMask = 7;
  CDravelinDocHdr::ReadLimits older = program;
  older.maxVersion = 162;
  const Bytes request = {'[', 'C', 'a', 's', 'e', 'N', 'e', 'w', ']', '\n', 'a', '=', '1'};
  struct Case {
    const char* what;
    const CDravelinDocHdr::ReadLimits* limits;
    Bytes bytes;
    int result;
    bool logged;
  };
  const Case cases[] = {
      {"163 with mask 127", &library, FullHeader(163, 127), 1, false},
      {"163 with mask 128", &library, FullHeader(163, 128), 6, false},
      {"164", &library, FullHeader(164, 0), 3, false},
      {"164 by the program", &program, FullHeader(164, 0), 3, true},
      {"163 against a newest version of 162", &older, FullHeader(163, 0), 3, true},
      {"120", &library, FullHeader(120, 0), 1, false},
      {"Visquel 105", &library, Older(105), 1, false},
      {"Visquel 106", &library, Older(106), 1, false},
      {"107", &library, Older(107), 1, false},
      {"114", &library, Older(114), 1, false},
      {"156", &library, FullHeader(156, 3), 1, false},
      {"1", &library, Older(1), 1, false},
      {"mask 8 by the program", &program, FullHeader(163, 8), 6, true},
      {"a new-case request", &library, request, 4, false},
      {"a new-case request by the program", &program, request, 2, false},
      {"eleven bytes", &library, Bytes(11, 'x'), 4, false},
      {"eleven bytes by the program", &program, Bytes(11, 'x'), 4, true},
      {"empty", &library, {}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::LogCapture log;
    SharedMemFile file{GlobalBlock(c.bytes.begin(), c.bytes.end())};
    CDravelinDocHdr header;
    EXPECT_EQ(CDravelinDocHdr::CheckFileReadable(header, file, L"/cases/a.qtv", *c.limits),
              c.result);
    EXPECT_EQ(log.Count(Log::kErr, "CDravelinDocHdr::CheckFileReadable", "Unable to read file"),
              c.logged ? 1 : 0);
    if (header.Version() != 0) {
      EXPECT_EQ(CDravelinDocHdr::Qry_Readability(header, *c.limits), c.result);
    }
  }
}

TEST(DocHdr, ReadabilityMessagesInAReadersOwnTexts) {
  CDravelinDocHdr::ReadabilityTexts texts;
  texts.laterVersion = L"later %1|%2|%3|%4";
  texts.notOfTheFamily = L"foreign %1|%2|%3";
  texts.empty = L"empty %1|%2";
  texts.lacksCapabilities = L"needs %1|%2|%3|%4";
  texts.formatError = L"format %1|%2";
  texts.unnamed = L"the diagram";
  CDravelinDocHdr::ReadabilityTexts unnamedKept = texts;
  unnamedKept.unnamed.clear();
  const CDravelinDocHdr saved(163, L"Visquel", L"4.0 long", 7);
  struct Case {
    int code;
    const wchar_t* path;
    const CDravelinDocHdr::ReadabilityTexts* texts;
    const wchar_t* message;
  };
  const Case cases[] = {
      {1, L"", &texts, L""},
      {3, L"", &texts, L"later KVDWeb|the diagram|Visquel|4.0 long"},
      {3, L"/a.qtv", &texts, L"later KVDWeb|/a.qtv|Visquel|4.0 long"},
      {3, L"/home/u\\cases\\a.qtv", &texts, L"later KVDWeb|/home/u/cases/a.qtv|Visquel|4.0 long"},
      {4, L"", &texts, L"foreign the diagram|KVDWeb|80"},
      {5, L"", &texts, L"empty KVDWeb|the diagram"},
      {6, L"", &texts, L"needs KVDWeb|the diagram|Visquel|4.0 long"},
      {7, L"", &texts, L"format KVDWeb|the diagram"},
      {5, L"", &unnamedKept, L"empty KVDWeb|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDravelinDocHdr::FormatReadabilityMessage(c.code, c.path, saved, L"KVDWeb", L"80",
                                                        *c.texts),
              c.message)
        << c.code << " " << c.path;
  }
}

TEST(DocHdr, AcceptedSavingProducts) {
  struct Case {
    const wchar_t* edition;
    const wchar_t* saver;
    bool accepted;
  };
  const Case cases[] = {
      {L"Dravelin Desktop", L"Anything", true}, {L"KOLVE", L"Gathrin", true},
      {L"Pyrelta", L"Pyrelta", true},           {L"Pyrelta", L"Ostrelle", true},
      {L"Pyrelta", L"Visquel Pro", true},       {L"Pyrelta", L"KOLVE", false},
      {L"Pyrelta", L"pyrelta", false},          {L"Visquel", L"Pyrelta", false},
      {L"Visquel", L"Stradel Rira", true},      {L"Stradel Rira", L"Stradel Rira", true},
      {L"Stradel Rira", L"Visquel", false},     {L"Dravelin Reader", L"Pyrelta", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDravelinDocHdr::IsAcceptedSavingProduct(c.edition, c.saver), c.accepted)
        << c.edition << " / " << c.saver;
  }
}

}  // namespace
}  // namespace document_doc_hdr_test
