// Version blocks written node by node: the fixed version text, string tables with their keys,
// tables behind other children, blocks whose nodes do not fit refused whole, the build's writer
// giving the same bytes, and the ELF section the build adds to a program file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ElfSection.h"
#include "foundation/VersionBlockWriter.h"
#include "foundation/VersionInfo.h"
#include "support/Bytes.h"
#include "support/TempTree.h"

namespace foundation_version_info_test {
namespace {

using test::Bytes;

// One node of a block. length and valueLength, when given, replace the true ones, to write nodes
// that lie about their size.
struct Node {
  // Held without its terminator, which Emit adds.
  std::u16string key;
  // Version blocks use 1 for text and 0 for binary values.
  std::uint16_t type = 1;
  Bytes value;
  std::vector<Node> children;
  std::optional<std::uint16_t> length;
  // Counts bytes for binary values but UTF-16 units for texts. Emit falls back to bytes, so String
  // sets this itself.
  std::optional<std::uint16_t> valueLength;
};

// Fills with zeros up to the next multiple of 4; a size that already fits stays as it is. Emit
// counts from the start of its node, which agrees with the position in the whole block because
// each child starts on such a boundary too.
void Pad(Bytes& bytes) {
  while (bytes.size() % 4 != 0) bytes.push_back(0);
}

// Writes a node depth first: a header of three 16-bit words, the key with its terminator, padding,
// the value, then the children. For the root the header and the 15-letter key take 6 + 30 + 2 = 38
// bytes, padded to 40, and the 52-byte fixed part ends at 92.
Bytes Emit(const Node& node) {
  test::ByteBuilder out;
  out.U16(0).U16(0).U16(node.type);
  for (const char16_t unit : node.key) out.U16(unit);
  out.U16(0);
  Pad(out.bytes);
  out.bytes.insert(out.bytes.end(), node.value.begin(), node.value.end());
  for (const Node& child : node.children) {
    // Padding goes before a child, not after it. A node's length therefore includes the gaps
    // between its children but no filler after the last one.
    Pad(out.bytes);
    const Bytes bytes = Emit(child);
    out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
  }
  // The true size is known only now, so the two length words were written as zeros and are filled
  // in below. A given length changes just the header; the bytes of the node stay as they are.
  const std::uint16_t length = node.length.value_or(static_cast<std::uint16_t>(out.bytes.size()));
  const std::uint16_t valueLength =
      node.valueLength.value_or(static_cast<std::uint16_t>(node.value.size()));
  // The low byte comes first, as in the rest of the block.
  out.bytes[0] = length & 0xFF;
  out.bytes[1] = length >> 8;
  out.bytes[2] = valueLength & 0xFF;
  out.bytes[3] = valueLength >> 8;
  return out.bytes;
}

// The terminating zero is part of the value, so n characters take 2 * (n + 1) bytes.
Bytes Text(std::u16string_view text) {
  test::ByteBuilder out;
  for (const char16_t unit : text) out.U16(unit);
  return out.U16(0).bytes;
}

// The 52-byte fixed part with the file version a.b.c.d and product version 9.9.9.9.
Bytes Fixed(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  test::ByteBuilder out;
  out.U32(0xFEEF04BD).U32(0x00010000).U16(b).U16(a).U16(d).U16(c).U16(9).U16(9).U16(9).U16(9);
  // Seven different numbers fill the rest, 8 + 16 + 28 = 52 bytes in all. As no two are alike, a
  // field copied to the wrong place shows up in the comparison.
  for (int i = 0; i < 7; ++i) out.U32(0x100 + i);
  return out.bytes;
}

Node String(std::u16string name, std::u16string value) {
  Node node{std::move(name), 1, Text(value), {}, {}, {}};
  // The length of a text value counts characters with the terminator, not bytes: a seven-letter
  // value gives 8, though it takes 16 bytes.
  node.valueLength = static_cast<std::uint16_t>(value.size() + 1);
  return node;
}

// The key is eight hex digits, the language and then the code page: "040904b0" stands for 0x0409
// and 0x04b0.
Node Table(std::u16string key, std::vector<Node> strings) {
  return {std::move(key), 1, {}, std::move(strings), {}, {}};
}

// The key can be replaced to check that the reader compares it without regard to case.
Node StringInfo(std::vector<Node> tables, std::u16string key = u"StringFileInfo") {
  return {std::move(key), 1, {}, std::move(tables), {}, {}};
}

Node VarInfo() {
  Node translation{
      u"Translation", 0, test::ByteBuilder{}.U16(0x0409).U16(0x04b0).bytes, {}, {}, {}};
  return {u"VarFileInfo", 1, {}, {translation}, {}, {}};
}

// Empty bytes for fixed give a value length of 0, which is how a block without the fixed part is
// made.
Node Root(Bytes fixed, std::vector<Node> children) {
  return {u"VS_VERSION_INFO", 0, std::move(fixed), std::move(children), {}, {}};
}

// The block that the other tests vary. They reach into it by position: children[0] is the
// StringFileInfo with one table of two strings, children[1] the VarFileInfo. Changing the order
// here changes what the damaged blocks below damage.
Node Usual() {
  return Root(Fixed(1, 2, 3, 4),
              {StringInfo({Table(u"040904b0", {String(u"CompanyName", u"Pyrelta"),
                                               String(u" FileVersion ", u" 1.2.3.4 ")})}),
               VarInfo()});
}

// keys, languages and codePages run in parallel, one entry for each table.
struct Expected {
  std::wstring version;
  std::vector<std::wstring> keys;
  std::vector<std::uint16_t> languages;
  std::vector<std::uint16_t> codePages;
  std::vector<std::wstring> names;  // of the first table
  std::vector<std::wstring> values;
};

struct ReadCase {
  const char* name;
  Node root;
  Expected expected;
};

TEST(VersionInfoTest, ReadsVersionAndTables) {
  // The blanks around the name " FileVersion " are dropped, but those around its value are kept.
  // Several rows share this expectation, which shows that neither the order of the children nor
  // foreign nodes matter.
  const Expected usual{L"1.2.3.4",
                       {L"040904b0"},
                       {0x0409},
                       {0x04b0},
                       {L"CompanyName", L"FileVersion"},
                       {L"Pyrelta", L" 1.2.3.4 "}};
  // The table "00000000" lies under a node named "Other" and must not be listed. In the last row
  // valueLength is the byte count 4, while the node holds only two characters, so the reader has
  // to stop at the end of the node and give "ab".
  const ReadCase cases[] = {
      {"usual block", Usual(), usual},
      {"VarFileInfo before StringFileInfo",
       Root(Fixed(1, 2, 3, 4), {VarInfo(), Usual().children[0]}), usual},
      {"keys compared without case, others skipped",
       Root(Fixed(1, 2, 3, 4), {Node{u"Other", 1, {}, {Table(u"00000000", {})}, {}, {}},
                                StringInfo({Usual().children[0].children[0]}, u"stringFILEinfo"),
                                Node{u"VARFILEINFO", 1, {}, {}, {}, {}}}),
       usual},
      {"two tables in order, trimmed keys",
       Root(Fixed(8, 0, 2, 11512),
            {StringInfo({Table(u" 040704E4 ", {String(u"A", u"a")}), Table(u"0c0a04b0", {})})}),
       {L"8.0.2.11512",
        {L"040704E4", L"0c0a04b0"},
        {0x0407, 0x0c0a},
        {0x04e4, 0x04b0},
        {L"A"},
        {L"a"}}},
      {"highest numbers",
       Root(Fixed(65535, 65535, 65535, 65535), {}),
       {L"65535.65535.65535.65535", {}, {}, {}, {}, {}}},
      {"no fixed part",
       Root({}, Usual().children),
       {L"", usual.keys, usual.languages, usual.codePages, usual.names, usual.values}},
      {"a value without terminator ends with its node",
       Root(Fixed(1, 2, 3, 4),
            {StringInfo({Table(
                u"040904b0",
                {Node{u"Name", 1, test::ByteBuilder{}.U16('a').U16('b').bytes, {}, {}, {}}})})}),
       {L"1.2.3.4", usual.keys, usual.languages, usual.codePages, {L"Name"}, {L"ab"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The path is only a label here: Read gets its bytes from the argument, and the file need not
    // exist.
    CVersionInfo info(L"/opt/pyrelta/bin/embrix");
    ASSERT_TRUE(info.Read(Emit(c.root)));
    EXPECT_EQ(info.FilePath(), L"/opt/pyrelta/bin/embrix");
    EXPECT_EQ(info.Version(), c.expected.version);
    EXPECT_EQ(info.SecondVersion(), c.expected.version);
    EXPECT_EQ(info.FourthText(), L"");
    // Starts as zeros, so the row without a fixed part expects a record of zeros.
    std::array<std::uint8_t, CVersionInfo::kFixedInfoSize> fixed{};
    std::copy(c.root.value.begin(), c.root.value.end(), fixed.begin());
    EXPECT_EQ(info.FixedFileInfo(), fixed);
    std::vector<std::wstring> keys;
    std::vector<std::uint16_t> languages;
    std::vector<std::uint16_t> codePages;
    for (const auto& table : info.Tables()) {
      keys.push_back(table.key);
      languages.push_back(table.language);
      codePages.push_back(table.codePage);
    }
    EXPECT_EQ(keys, c.expected.keys);
    EXPECT_EQ(languages, c.expected.languages);
    EXPECT_EQ(codePages, c.expected.codePages);
    // Names and values are checked for the first table only. A block without tables is valid, so
    // there may be none to look at.
    if (!info.Tables().empty()) {
      EXPECT_EQ(info.Tables()[0].names, c.expected.names);
      EXPECT_EQ(info.Tables()[0].values, c.expected.values);
    }
  }
}

TEST(VersionInfoTest, FixedPartLongerThanItsRecordKeepsTheRecord) {
  Bytes fixed = Fixed(1, 2, 3, 4);
  // Eight extra bytes follow the 52 of the record. Read accepts the longer value and keeps its
  // leading part.
  fixed.resize(60, 0xEE);
  CVersionInfo info;
  ASSERT_TRUE(info.Read(Emit(Root(fixed, {}))));
  EXPECT_EQ(info.Version(), L"1.2.3.4");
  // The comparison stops at the end of the shorter record, so the 0xEE filler is not looked at.
  EXPECT_TRUE(std::equal(info.FixedFileInfo().begin(), info.FixedFileInfo().end(), fixed.begin()));
}

// Nodes that run past what holds them: the whole block is refused, nothing of it kept.
TEST(VersionInfoTest, NodesThatDoNotFitGiveEmptyTexts) {
  struct Bad {
    const char* name;
    Bytes block;
  };
  const Bytes usual = Emit(Usual());
  // Cuts the bytes but leaves the header alone, so the root still claims its full length.
  const auto truncated = [&](std::size_t size) {
    return Bytes(usual.begin(), usual.begin() + size);
  };
  Node rootLonger = Usual();
  rootLonger.length = static_cast<std::uint16_t>(usual.size() + 4);
  Node childPastRoot = Usual();
  // The whole usual block has 324 bytes. The lengths 0x400, 0x200 and 0x300 used here are larger
  // than that, so each of these nodes also runs past the node holding it.
  childPastRoot.children[1].length = 0x400;
  Node stringPastTable = Usual();
  stringPastTable.children[0].children[0].children[1].length = 0x200;
  Node tablePastInfo = Usual();
  tablePastInfo.children[0].children[0].length = 0x300;
  Node zeroLength = Usual();
  // A reader that steps from node to node by their lengths would never get past this one, so zero
  // has to be refused, not skipped.
  zeroLength.children[0].children[0].children[0].length = 0;
  Node shortHeader = Usual();
  // A node header alone takes 6 bytes, so a length of 4 cannot be true.
  shortHeader.children[0].length = 4;
  Node fixedPastRoot = Root(Fixed(1, 2, 3, 4), {});
  // The root has 92 bytes, but its value claims 256.
  fixedPastRoot.valueLength = 0x100;
  Node keyWithoutEnd = Root(Fixed(1, 2, 3, 4), {});
  // That is 14 bytes: the header and the four letters "VS_V". The terminator does exist further on
  // in the block, so the search for it must stop at the end of the node and not at the end of the
  // buffer.
  keyWithoutEnd.length = 6 + 2 * 4;  // the root ends inside its key
  const Bad cases[] = {
      {"empty", {}},
      {"shorter than a node header", {0x06, 0x00, 0x00, 0x00}},
      {"cut inside the fixed part", truncated(60)},
      {"cut inside a string", truncated(usual.size() - 40)},
      {"cut at the last child", truncated(usual.size() - 2)},
      {"root longer than the block", Emit(rootLonger)},
      {"child past the root", Emit(childPastRoot)},
      {"table past its StringFileInfo", Emit(tablePastInfo)},
      {"string past its table", Emit(stringPastTable)},
      {"node of length 0", Emit(zeroLength)},
      {"node shorter than its header", Emit(shortHeader)},
      {"fixed part past the root", Emit(fixedPastRoot)},
      {"key without terminator", Emit(keyWithoutEnd)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVersionInfo info(L"/bin/x");
    ASSERT_TRUE(info.Read(usual));  // an earlier good read is dropped
    EXPECT_FALSE(info.Read(c.block));
    // The path belongs to the object and not to the block, so it outlives a failed read that
    // clears the rest.
    EXPECT_EQ(info.FilePath(), L"/bin/x");
    EXPECT_EQ(info.Version(), L"");
    EXPECT_EQ(info.SecondVersion(), L"");
    EXPECT_TRUE(info.Tables().empty());
    EXPECT_EQ(info.FixedFileInfo(), (std::array<std::uint8_t, CVersionInfo::kFixedInfoSize>{}));
  }
}

// The build's writer gives the block the node layout above describes, byte for byte.
TEST(VersionInfoTest, WriterGivesTheLaidOutBlock) {
  // The caller passes only the version and the strings. The table key and the translation expected
  // below come from the writer itself.
  const auto written = VersionBlockWriter::Write(
      {8, 0, 2, 11512}, {{u"CompanyName", u"Pyrelta"}, {u"FileVersion", u"8.0.2.11512"}});
  test::ByteBuilder fixed;
  fixed.U32(0xFEEF04BD).U32(0x00010000).U16(0).U16(8).U16(11512).U16(2).U16(0).U16(8);
  fixed.U16(11512).U16(2).U32(0x3F).U32(0).U32(0x00040004).U32(1).U32(0).U32(0).U32(0);
  Node translation{
      u"Translation", 0, test::ByteBuilder{}.U16(0x0409).U16(0x04b0).bytes, {}, {}, {}};
  const Node root =
      Root(fixed.bytes, {StringInfo({Table(u"040904b0", {String(u"CompanyName", u"Pyrelta"),
                                                         String(u"FileVersion", u"8.0.2.11512")})}),
                         Node{u"VarFileInfo", 1, {}, {translation}, {}, {}}});
  // Equal bytes cover the padding and the length words too, which reading the block back would not
  // fully show.
  EXPECT_EQ(written, Emit(root));
  CVersionInfo info;
  ASSERT_TRUE(info.Read(written));
  EXPECT_EQ(info.Version(), L"8.0.2.11512");
}

// The section the build adds with objcopy, read back from the file; files without it, or not
// ELF at all, give nothing.
TEST(VersionInfoTest, ElfSectionOfAFile) {
  test::TempTree tree;
  // The running test program serves as a real ELF file. Work is done on a copy, so objcopy does
  // not touch the program that is being run.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  const auto program = tree.Root() / "program";
  std::filesystem::copy_file(self, program);
  const auto block = VersionBlockWriter::Write({1, 2, 3, 4}, {{u"ProductName", u"Pyrelta"}});
  const auto blockFile = tree.Root() / "block";
  // The temporary stream is closed at the end of the statement, so objcopy finds the complete
  // file.
  std::ofstream(blockFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(block.data()),
             static_cast<std::streamsize>(block.size()));
  // Checked before the section is added, so the later success can only come from what objcopy
  // wrote.
  EXPECT_FALSE(ElfSection::Read(program, ".pyrelta.version"));
  const std::string command = "objcopy --add-section .pyrelta.version=" + blockFile.string() +
                              " --set-section-flags .pyrelta.version=noload,readonly " +
                              program.string();
  // This needs objcopy on the search path; without it the shell returns a nonzero status and the
  // test ends here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ElfSection::Read(program, ".pyrelta.version"), block);
  // The name lacks its last letter: section names have to match in full, not just at the start.
  EXPECT_FALSE(ElfSection::Read(program, ".pyrelta.versio"));
  // The block file holds the very bytes of the section but no ELF header, so it gives nothing.
  EXPECT_FALSE(ElfSection::Read(blockFile, ".pyrelta.version"));
  EXPECT_FALSE(ElfSection::Read(tree.Root() / "none", ".pyrelta.version"));
  // A file cut inside its section headers.
  const auto cut = tree.Root() / "cut";
  std::filesystem::copy_file(program, cut);
  // 16 bytes are less than one section header, so only the last entry is damaged. The file is
  // still refused, though the version section itself may lie intact before the cut.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 16);
  EXPECT_FALSE(ElfSection::Read(cut, ".pyrelta.version"));
}

}  // namespace
}  // namespace foundation_version_info_test
