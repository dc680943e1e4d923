// Tests of the archive's stored forms: numbers, texts, counts and object records with class
// references, back-references, the registry and the limits every read keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/File.h"
#include "fw/core/FileArchiveStream.h"
#include "fw/core/Serializable.h"
#include "support/TempTree.h"

namespace fw_core_archive_format_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small persistent class: a 32-bit value and an optional child object.
class TestNode : public fw::Serializable {
  FW_DECLARE_SERIAL(TestNode)
 public:
  // Both branches must keep the same order, value then child, as nothing in the stored bytes names
  // a field. A node without a child takes six bytes after its class reference: four for the value
  // and two for the null child.
  void Serialize(fw::Archive& ar) override {
    if (ar.IsStoring()) {
      ar << value;
      // Calls back into Serialize for the child, so a chain of nodes is stored nested. A null
      // pointer is written as index 0, the bytes {0, 0}, and ends the chain.
      ar.WriteObject(child.get());
    } else {
      ar >> value;
      // Accepts TestNode and classes derived from it, so a TestLeaf may come back here. A stored
      // class outside that line, such as Other, raises kBadClass.
      child = ar.ReadObjectAs<TestNode>();
    }
  }
  std::int32_t value = 0;
  std::unique_ptr<TestNode> child;
};
// The last argument is the schema number written with the class name. NewClass uses 1 by default
// to match it, and a record with schema 2 is refused as kBadSchema.
FW_IMPLEMENT_SERIAL(TestNode, fw::Serializable, 1)

class TestLeaf : public TestNode {
  // Inherits Serialize, so its record has the same layout as a TestNode's and differs in the class
  // name alone.
  FW_DECLARE_SERIAL(TestLeaf)
};
FW_IMPLEMENT_SERIAL(TestLeaf, TestNode, 1)

// Known to the program but never written into archives.
class TestTransient : public fw::Serializable {
  FW_DECLARE_DYNAMIC(TestTransient)
};
FW_IMPLEMENT_DYNAMIC(TestTransient, fw::Serializable)

class Other : public fw::Serializable {
  // Can be stored and loaded but does not derive from TestNode, which makes it the wrong type for
  // ReadObjectAs<TestNode> and for IsKindOf.
  FW_DECLARE_SERIAL(Other)
};
FW_IMPLEMENT_SERIAL(Other, fw::Serializable, 1)

void RegisterTestClasses() {
  // Loading finds a class by its stored name, so a test that reads objects calls this first.
  // Several tests in one run register the same four classes again, and lookup must still give the
  // same class object.
  fw::RegisterRuntimeClass(TestNode::classTestNode);
  fw::RegisterRuntimeClass(TestLeaf::classTestLeaf);
  fw::RegisterRuntimeClass(TestTransient::classTestTransient);
  fw::RegisterRuntimeClass(Other::classOther);
}

// Returns exactly the bytes that write produced. The inner block closes and destroys the archive
// before the stream's data is taken, so nothing is still held back in the archive.
Bytes Store(const std::function<void(fw::Archive&)>& write) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive ar(stream, fw::Archive::Mode::kStore);
    write(ar);
    ar.Close();
  }
  return stream.Data();
}

// The stream reads from the caller's bytes, which stay alive for the whole call. Exceptions pass
// through to the caller, and LoadCause relies on that.
void Load(const Bytes& bytes, const std::function<void(fw::Archive&)>& read) {
  fw::SpanArchiveStream stream(bytes);
  fw::Archive ar(stream, fw::Archive::Mode::kLoad);
  read(ar);
}

// Turns the outcome of a load into a value to compare. kNone means that read came to its end
// without an archive exception; exceptions of other types are not caught and fail the test.
fw::ArchiveException::Cause LoadCause(const Bytes& bytes,
                                      const std::function<void(fw::Archive&)>& read) {
  try {
    Load(bytes, read);
  } catch (const fw::ArchiveException& e) {
    return e.GetCause();
  }
  return fw::ArchiveException::kNone;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The characters alone, with no length before them and no terminating zero after them.
Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The 27 bytes are 1 + 2 + 4 + 8 + 8 + 4, with no padding and no type marks between them. The
// lowest byte comes first: 0x1234 is stored as 34 12, and 1.0 as six zero bytes followed by F0 3F.
TEST(ArchiveNumbers, LittleEndianWidthsAndRawDoubles) {
  const Bytes bytes = Store([](fw::Archive& ar) {
    ar << std::int8_t{-2} << std::uint16_t{0x1234} << std::int32_t{-2}
       << std::uint64_t{0x0102030405060708} << 1.0 << 0.5f;
  });
  const Bytes expected = {0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x08, 0x07,
                          0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0,    0,    0,
                          0,    0,    0,    0xF0, 0x3F, 0,    0,    0,    0x3F};
  EXPECT_EQ(bytes, expected);
  Load(bytes, [](fw::Archive& ar) {
    // The reads repeat the stored types in the stored order. A different width at one place would
    // shift all the values after it.
    EXPECT_EQ(ar.Read<std::int8_t>(), -2);
    EXPECT_EQ(ar.Read<std::uint16_t>(), 0x1234);
    EXPECT_EQ(ar.Read<std::int32_t>(), -2);
    EXPECT_EQ(ar.Read<std::uint64_t>(), 0x0102030405060708u);
    EXPECT_EQ(ar.Read<double>(), 1.0);
    EXPECT_EQ(ar.Read<float>(), 0.5f);
    EXPECT_EQ(ar.Remaining(), 0u);
  });
}

// Closing must also cut off bytes that were already fetched from the stream. Otherwise the second
// read would quietly answer 2 from the buffer.
TEST(ArchiveBuffering, ClosedArchiveRefusesReadsOfBufferedBytes) {
  const Bytes bytes = {1, 2, 3, 4};
  fw::SpanArchiveStream stream(bytes);
  fw::Archive ar(stream, fw::Archive::Mode::kLoad);
  EXPECT_EQ(ar.ReadByte(), 1);  // the other three now wait in the buffer
  ar.Close();
  // An empty optional means "not known", which differs from 0, the answer of an open archive at
  // its end.
  EXPECT_EQ(ar.Remaining(), std::nullopt);
  try {
    (void)ar.ReadByte();
    // Reached only if the read returned, so a missing exception fails the test here.
    ADD_FAILURE() << "a closed archive answered a read";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kGeneric);
  }
}

TEST(ArchiveNumbers, ShortDataIsEndOfFile) {
  EXPECT_EQ(LoadCause({1, 2, 3}, [](fw::Archive& ar) { (void)ar.Read<std::int32_t>(); }),
            fw::ArchiveException::kEndOfFile);
}

// The count prefix of texts of each length class.
struct StringCase {
  // Counted in UTF-16 units, the measure the stored prefix uses.
  std::size_t length;
  // One byte up to 254; from 255 the byte 0xFF and a 16-bit length; from 0xFFFE the bytes 0xFF
  // 0xFF 0xFF and a 32-bit length. 0xFFFE cannot use the 16-bit form, because FF FE FF is the mark
  // that announces a Unicode text.
  Bytes prefix;  // after 0xFF 0xFE 0xFF
};

class ArchiveStringLengths : public testing::TestWithParam<StringCase> {};

TEST_P(ArchiveStringLengths, UnicodeFormPrefixAndRoundTrip) {
  const std::wstring text(GetParam().length, L'a');
  const Bytes bytes = Store([&](fw::Archive& ar) { ar.WriteString(text); });
  const Bytes head = Concat({{0xFF, 0xFE, 0xFF}, GetParam().prefix});
  // Fatal, because the next line would step past the end of bytes if the result were shorter than
  // the prefix.
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
  // Two bytes for each unit: 254 letters give 3 + 1 + 508 = 512 bytes in all.
  EXPECT_EQ(bytes.size(), head.size() + 2 * text.size());
  Load(bytes, [&](fw::Archive& ar) { EXPECT_EQ(ar.ReadString(), text); });
}

// Each length sits on the edge of a form: 254 and 255 around the one-byte limit, 0xFFFD and 0xFFFE
// around the 16-bit one.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ArchiveStringLengths,
    testing::Values(StringCase{0, {0x00}}, StringCase{254, {0xFE}},
                    StringCase{255, {0xFF, 0xFF, 0x00}}, StringCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                    StringCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}),
    [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST(ArchiveStrings, NonLatinTextTravelsAsUtf16) {
  const std::wstring text = L"Pump \u00e9\u4e2d\U0001F600";
  const Bytes bytes = Store([&](fw::Archive& ar) { ar << text; });
  // 8 UTF-16 units: the emoji takes a surrogate pair.
  EXPECT_EQ(bytes[3], 9);
  std::wstring back;
  Load(bytes, [&](fw::Archive& ar) { ar >> back; });
  EXPECT_EQ(back, text);
}

TEST(ArchiveStrings, EightBitFormsReadAsWindows1252) {
  // Without the FF FE FF mark the first byte is a length and each character takes one byte. Here
  // 0x80 must become the euro sign U+20AC, where Latin-1 would give a control character.
  Load({0x03, 'a', 0x80, 'z'}, [](fw::Archive& ar) { EXPECT_EQ(ar.ReadString(), L"a\u20acz"); });
  // 0xFF says that a 16-bit length follows, and 00 01 is 256 with the low byte first. The resize
  // then adds that many letters behind the three header bytes.
  Bytes longForm = {0xFF, 0x00, 0x01};
  longForm.resize(3 + 256, 'x');
  Load(longForm, [](fw::Archive& ar) { EXPECT_EQ(ar.ReadString(), std::wstring(256, L'x')); });
}

TEST(ArchiveStrings, LengthBeyondTheDataIsRefusedBeforeReading) {
  // Claims 0xFFFFFFF0 UTF-16 units with four bytes behind it.
  const Bytes bytes = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0,
                       0xFF, 0xFF, 0xFF, 1,    2,    3,    4};
  // Any archive error will do here. What counts is that a length of about four thousand million
  // units is turned down instead of being allocated.
  EXPECT_NE(LoadCause(bytes, [](fw::Archive& ar) { (void)ar.ReadString(); }),
            fw::ArchiveException::kNone);
  // Five units need ten bytes and two are there, so the read must end as end of file and not
  // return a shortened text.
  EXPECT_EQ(
      LoadCause({0xFF, 0xFE, 0xFF, 0x05, 'a', 0}, [](fw::Archive& ar) { (void)ar.ReadString(); }),
      fw::ArchiveException::kEndOfFile);
}

// A count and its stored form: 16 bits up to 0xFFFE, then 0xFFFF as an escape before 32 bits, then
// 0xFFFFFFFF as a second escape before 64 bits. The escape values themselves need the next wider
// form.
struct CountCase {
  std::uint64_t count;
  Bytes bytes;
};

class ArchiveCounts : public testing::TestWithParam<CountCase> {};

TEST_P(ArchiveCounts, EscapesAtEachWidth) {
  EXPECT_EQ(Store([&](fw::Archive& ar) { ar.WriteCount(GetParam().count); }), GetParam().bytes);
  // The argument 0 turns off the check of the count against the data left, since nothing follows
  // the count in these cases.
  Load(GetParam().bytes, [&](fw::Archive& ar) { EXPECT_EQ(ar.ReadCount(0), GetParam().count); });
}

INSTANTIATE_TEST_SUITE_P(Widths, ArchiveCounts,
                         testing::Values(CountCase{0, {0, 0}}, CountCase{0xFFFE, {0xFE, 0xFF}},
                                         CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
                                         CountCase{0xFFFFFFFF,
                                                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0, 0, 0, 0}}),
                         [](const auto& info) {
                           return "Count" + std::to_string(info.param.count);
                         });

TEST(ArchiveCounts, CountLargerThanTheDataIsRefused) {
  // The argument is the least number of bytes an item takes. Sixteen items of one byte cannot fit
  // in the three bytes left, so the count is refused before a caller could reserve space for it.
  EXPECT_EQ(LoadCause({0x10, 0x00, 1, 2, 3}, [](fw::Archive& ar) { (void)ar.ReadCount(1); }),
            fw::ArchiveException::kEndOfFile);
  // The limit itself is allowed: three items with three bytes left.
  Load({0x03, 0x00, 1, 2, 3}, [](fw::Archive& ar) { EXPECT_EQ(ar.ReadCount(1), 3u); });
}

// A class reference on first use: 0xFFFF, schema, name length, name.
Bytes NewClass(const std::string& name, std::uint16_t schema = 1) {
  // The name length is a 16-bit field whose high byte is fixed at 0 here, so names must stay below
  // 256 characters. The schema is split into both of its bytes, which lets a case pass 0xFFFF.
  return Concat(
      {{0xFF, 0xFF, static_cast<std::uint8_t>(schema), static_cast<std::uint8_t>(schema >> 8),
        static_cast<std::uint8_t>(name.size()), 0},
       Ascii(name)});
}

TEST(ArchiveObjects, ClassReferencesAndIndicesAsStored) {
  RegisterTestClasses();
  // Two nodes of one class and a leaf in a chain, then a second reference to the first node.
  TestNode root;
  root.value = 7;
  root.child = std::make_unique<TestNode>();
  root.child->value = 8;
  root.child->child = std::make_unique<TestLeaf>();
  root.child->child->value = 9;
  const Bytes bytes = Store([&](fw::Archive& ar) {
    ar.WriteObject(&root);
    // The object is recognized by its address, so the second write stores the two-byte index 2 and
    // neither the value nor the chain again.
    ar.WriteObject(&root);
    ar.WriteObject(nullptr);
  });
  // Indices: class TestNode 1, root 2, child 3 (class by back-reference 0x8001),
  // class TestLeaf 4, leaf 5; then root again by its index 2.
  const Bytes expected = Concat({NewClass("TestNode"),
                                 {7, 0, 0, 0},
                                 {0x01, 0x80},
                                 {8, 0, 0, 0},
                                 NewClass("TestLeaf"),
                                 {9, 0, 0, 0},
                                 {0, 0},
                                 {0x02, 0x00},
                                 {0x00, 0x00}});
  EXPECT_EQ(bytes, expected);

  // These bytes leave out the second reference to the root, because a reader that hands out owned
  // objects refuses a second owner with kBadIndex. The last two {0, 0} are the leaf's missing
  // child and a null object of its own.
  Load(Concat({NewClass("TestNode"),
               {7, 0, 0, 0},
               {0x01, 0x80},
               {8, 0, 0, 0},
               NewClass("TestLeaf"),
               {9, 0, 0, 0},
               {0, 0},
               {0, 0}}),
       [](fw::Archive& ar) {
         auto node = ar.ReadObjectAs<TestNode>();
         ASSERT_TRUE(node);
         EXPECT_EQ(node->value, 7);
         ASSERT_TRUE(node->child && node->child->child);
         EXPECT_EQ(node->child->value, 8);
         // The object made is of the stored class and not of the type asked for, so a leaf read
         // through a TestNode pointer is still a TestLeaf.
         EXPECT_STREQ(node->child->child->GetRuntimeClass()->name, "TestLeaf");
         EXPECT_EQ(node->child->child->value, 9);
         EXPECT_EQ(ar.ReadObjectAs<TestNode>(), nullptr);
       });
}

TEST(ArchiveObjects, ObjectsWrittenAgainAfterManyOthersKeepTheirIndices) {
  RegisterTestClasses();
  // Enough objects for the index table to grow several times; class TestNode is index 1, node i
  // is index i + 2.
  std::vector<TestNode> nodes(3000);
  const Bytes bytes = Store([&](fw::Archive& ar) {
    for (TestNode& node : nodes) ar.WriteObject(&node);
    // These nodes are already in the archive, so each call must add just two bytes. The five
    // positions reach from the first to the last entry of the table, where a mistake while it
    // grows would show.
    for (const std::size_t i : {0u, 1u, 31u, 1499u, 2999u}) ar.WriteObject(&nodes[i]);
  });
  Bytes tail;
  for (const std::uint32_t i : {0u, 1u, 31u, 1499u, 2999u}) {
    // Node 1499 has index 1501, or 0x05DD, and is stored as DD 05. The largest index, 3001, is
    // still below 0x7FFF, so the 16-bit form is enough throughout.
    const std::uint32_t index = i + 2;
    tail.push_back(static_cast<std::uint8_t>(index & 0xFF));
    tail.push_back(static_cast<std::uint8_t>(index >> 8));
  }
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);
}

TEST(ArchiveObjects, BigIndexFormsAreRead) {
  RegisterTestClasses();
  // The class reference in its 32-bit form: 0x7FFF then 0x80000000 | 1.
  const Bytes bytes = Concat({NewClass("TestNode"),
                              {1, 0, 0, 0},
                              {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80},
                              {2, 0, 0, 0},
                              {0, 0},
                              {0, 0}});
  // The wide reference 0x80000001 means the same as the short 0x8001: the high bit marks a class
  // and the rest is index 1. The reader must take it even for an index that would fit in 16 bits.
  Load(bytes, [](fw::Archive& ar) {
    auto node = ar.ReadObjectAs<TestNode>();
    ASSERT_TRUE(node && node->child);
    EXPECT_EQ(node->child->value, 2);
  });
}

// Malformed object records and the error each raises.
struct BadObjectCase {
  // Becomes part of the test's name, for which GoogleTest accepts letters, digits and underscores
  // only.
  const char* name;
  Bytes bytes;
  fw::ArchiveException::Cause cause;
};

class ArchiveBadObjects : public testing::TestWithParam<BadObjectCase> {};

TEST_P(ArchiveBadObjects, AreArchiveErrors) {
  RegisterTestClasses();
  // The whole load runs inside LoadCause, so an error raised while reading a nested child counts
  // as much as one in the outer record.
  EXPECT_EQ(LoadCause(GetParam().bytes, [](fw::Archive& ar) { (void)ar.ReadObjectAs<TestNode>(); }),
            GetParam().cause);
}

// After NewClass("TestNode") and a value, the class has index 1 and the node index 2. {0x02, 0x80}
// therefore asks for a class where an object stands, and {0x02, 0x00} in the child's place would
// make the node its own child. The truncated record breaks off after two of the four value bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveBadObjects,
    testing::Values(
        BadObjectCase{"UnknownClass", Concat({NewClass("NoSuchClass"), {0, 0, 0, 0}}),
                      fw::ArchiveException::kBadClass},
        BadObjectCase{"UnrelatedClass", NewClass("Other"), fw::ArchiveException::kBadClass},
        BadObjectCase{"TransientClass", NewClass("TestTransient", 0xFFFF),
                      fw::ArchiveException::kBadClass},
        BadObjectCase{"OtherSchema", Concat({NewClass("TestNode", 2), {0, 0, 0, 0, 0, 0}}),
                      fw::ArchiveException::kBadSchema},
        BadObjectCase{"EmptyName", {0xFF, 0xFF, 1, 0, 0, 0}, fw::ArchiveException::kBadClass},
        BadObjectCase{"OverlongName", Concat({{0xFF, 0xFF, 1, 0, 200, 0}, Bytes(200, 'A')}),
                      fw::ArchiveException::kBadClass},
        BadObjectCase{"ClassIndexNeverSeen", {0x05, 0x80}, fw::ArchiveException::kBadIndex},
        BadObjectCase{"ObjectIndexNeverSeen", {0x05, 0x00}, fw::ArchiveException::kBadIndex},
        BadObjectCase{"ObjectIndexUsedAsClass",
                      Concat({NewClass("TestNode"), {1, 0, 0, 0}, {0x02, 0x80}}),
                      fw::ArchiveException::kBadIndex},
        BadObjectCase{"SecondOwnerOfAnObject",
                      Concat({NewClass("TestNode"), {1, 0, 0, 0}, {0x02, 0x00}}),
                      fw::ArchiveException::kBadIndex},
        BadObjectCase{"TruncatedRecord", Concat({NewClass("TestNode"), {1, 0}}),
                      fw::ArchiveException::kEndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveObjects, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  RegisterTestClasses();
  Bytes bytes = NewClass("TestNode");
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  // Each round adds a node inside the one before: class reference 0x8001 and a zero value, six
  // bytes. The nesting passes the limit by more than ten levels, so the refusal must come before
  // the data runs out, which would raise kEndOfFile instead of kGeneric.
  for (int i = 0; i < fw::Archive::kMaxObjectDepth + 10; ++i) {
    bytes.insert(bytes.end(), {0x01, 0x80, 0, 0, 0, 0});
  }
  EXPECT_EQ(LoadCause(bytes, [](fw::Archive& ar) { (void)ar.ReadObjectAs<TestNode>(); }),
            fw::ArchiveException::kGeneric);
}

TEST(ArchiveObjects, TransientClassCannotBeStored) {
  TestTransient transient;
  fw::MemoryArchiveStream stream;
  fw::Archive ar(stream, fw::Archive::Mode::kStore);
  // The archive is built here and not through Store, so the exception can only come from this one
  // call.
  EXPECT_THROW(ar.WriteObject(&transient), fw::ArchiveException);
}

TEST(RuntimeClassRegistry, DerivationAndLookup) {
  RegisterTestClasses();
  EXPECT_TRUE(TestLeaf::classTestLeaf.IsDerivedFrom(TestNode::classTestNode));
  // Passes through TestNode, so this shows that the whole chain of base classes is searched and
  // not just the direct one.
  EXPECT_TRUE(TestLeaf::classTestLeaf.IsDerivedFrom(fw::Serializable::classSerializable));
  EXPECT_FALSE(TestNode::classTestNode.IsDerivedFrom(TestLeaf::classTestLeaf));
  // Compares addresses: the registry hands back the very object that was registered. The next line
  // shows that names are matched with regard to case.
  EXPECT_EQ(fw::FindRuntimeClass("TestLeaf"), &TestLeaf::classTestLeaf);
  EXPECT_EQ(fw::FindRuntimeClass("testleaf"), nullptr);
  TestLeaf leaf;
  EXPECT_TRUE(leaf.IsKindOf(TestNode::classTestNode));
  EXPECT_FALSE(leaf.IsKindOf(Other::classOther));
}

TEST(ArchiveFiles, StoreThenLoadThroughAFileKnowsWhatRemains) {
  RegisterTestClasses();
  test::TempTree tree;
  const std::wstring path = tree.Path("shape.bin");
  {
    // This block must end before the file is opened for reading, because DenyAll shuts out other
    // opens. Archive, stream and file are destroyed in that order, the reverse of their
    // declaration.
    fw::File file;
    ASSERT_TRUE(file.Open(path, fw::File::Access::Write, fw::File::Share::DenyAll,
                          fw::File::Disposition::CreateAlways));
    fw::FileArchiveStream stream(file);
    fw::Archive ar(stream, fw::Archive::Mode::kStore);
    ar << std::int32_t{5};
    ar.WriteString(L"text");
    ar.Close();
  }
  fw::File file;
  ASSERT_TRUE(file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite));
  fw::FileArchiveStream stream(file);
  fw::Archive ar(stream, fw::Archive::Mode::kLoad);
  // Sixteen bytes in the file: four for the number, four for the text's mark and one-byte length,
  // eight for its four UTF-16 units. The archive must count its own buffered bytes along with
  // those still in the file.
  EXPECT_EQ(ar.Remaining(), 4u + 4u + 8u);
  EXPECT_EQ(ar.Read<std::int32_t>(), 5);
  EXPECT_EQ(ar.Remaining(), 12u);
  EXPECT_EQ(ar.ReadString(), L"text");
  // The text ended exactly at the end of the file, so one more byte must raise an error and not
  // give a made-up value.
  EXPECT_THROW((void)ar.ReadByte(), fw::ArchiveException);
}

}  // namespace
}  // namespace fw_core_archive_format_test
