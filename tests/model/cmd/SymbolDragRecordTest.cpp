// The symbol-drag record: records written and read back, texts cut to their fields, blocks
// written by hand at the field offsets, and the blocks that are refused.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/cmd/SymbolDragRecord.h"

namespace model_cmd_symbol_drag_record_test {
namespace {

using Block = std::vector<std::uint8_t>;

// U+1F692 (fire engine) outside the basic plane, two UTF-16 units.
constexpr const wchar_t* kFireEngine = L"\U0001F692";

auto Fields(const SymbolDragRecord& r) {
  return std::tie(r.cmd, r.subCmd, r.dragCursor, r.s1, r.s2, r.symbSetPath, r.layerName);
}

// A zero-filled block with the UTF-16 units put at the character offset.
struct BlockBuilder {
  Block bytes = Block(SymbolDragRecord::kBytes, 0);
  BlockBuilder& Put(std::size_t at, std::u16string_view units) {
    for (const char16_t unit : units) {
      bytes[2 * at] = static_cast<std::uint8_t>(unit & 0xFF);
      bytes[2 * at + 1] = static_cast<std::uint8_t>(unit >> 8);
      ++at;
    }
    return *this;
  }
  // count times the unit from the offset, no terminator.
  BlockBuilder& Fill(std::size_t at, std::size_t count, char16_t unit) {
    return Put(at, std::u16string(count, unit));
  }
};

std::optional<SymbolDragRecord> ReadBlock(const Block& block, std::wstring* error = nullptr) {
  return SymbolDragRecord::Read(block.data(), block.size(), error);
}

struct RoundTripCase {
  const char* name;
  SymbolDragRecord record;
};

std::vector<RoundTripCase> RoundTripCases() {
  const std::wstring pair = kFireEngine;
  return {
      {"AllEmpty", {}},
      {"Typical",
       {L"DROPSYMBOL", L"PLACE", L"CAMERA", L"Hydrant", L"Fire", L"/opt/symbols/Fire.kvds",
        L"Symbols"}},
      {"SystemCursor", {L"DROP", L"", L"SYSTEM:32512", L"", L"", L"", L"Layer 1"}},
      {"FullLengthLessOne",
       {std::wstring(291, L'c'), std::wstring(31, L'u'), std::wstring(31, L'd'),
        std::wstring(511, L'1'), std::wstring(127, L'2'), std::wstring(259, L'p'),
        std::wstring(127, L'l')}},
      {"NonBmp",
       {L"Drop " + pair, pair, L"VIDEO", pair + L"\u00E9\u4E2D" + pair, L"",
        L"C:\\S\u00FC\\" + pair, pair + pair}},
      // 15 pairs and one more unit fill a 32-character field to its terminator.
      {"NonBmpFullLength",
       {L"",
        [&pair] {
          std::wstring text;
          for (int i = 0; i < 15; ++i) text += pair;
          return text + L"x";
        }(),
        L"", L"", L"", L"", L""}},
  };
}

class SymbolDragRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SymbolDragRoundTrip, ReadsBackWhatWasWritten) {
  const SymbolDragRecord& record = GetParam().record;
  const Block block = record.Write();
  ASSERT_EQ(block.size(), SymbolDragRecord::kBytes);
  std::wstring error;
  const std::optional<SymbolDragRecord> read = ReadBlock(block, &error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(Fields(*read), Fields(record));
}

INSTANTIATE_TEST_SUITE_P(Records, SymbolDragRoundTrip, testing::ValuesIn(RoundTripCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SymbolDragRecord, WritesEachFieldAtItsOffsetInAZeroFilledBlock) {
  const SymbolDragRecord record{L"C", L"U", L"VIDEO", L"A", L"B", L"P", L"L\U0001F692"};
  BlockBuilder expected;
  expected.Put(0, u"C").Put(292, u"U").Put(324, u"VIDEO").Put(356, u"A").Put(868, u"B");
  expected.Put(996, u"P").Put(1256, u"L\U0001F692");
  EXPECT_EQ(record.Write(), expected.bytes);
}

TEST(SymbolDragRecord, ReadsAHandWrittenBlock) {
  BlockBuilder b;
  b.Put(0, u"DROPSYMBOL").Put(324, u"SYSTEM:32649").Put(356, u"Engine \U0001F692");
  b.Put(996, u"/srv/Fire.kvds").Put(1256, u"Apparatus");
  const std::optional<SymbolDragRecord> read = ReadBlock(b.bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Fields(*read),
            Fields(SymbolDragRecord{L"DROPSYMBOL", L"", L"SYSTEM:32649", L"Engine \U0001F692", L"",
                                    L"/srv/Fire.kvds", L"Apparatus"}));
}

struct CutCase {
  const char* name;
  std::wstring SymbolDragRecord::*field;
  std::wstring text;
  std::wstring kept;
};

std::vector<CutCase> CutCases() {
  const std::wstring pair = kFireEngine;
  std::wstring pairs15;
  for (int i = 0; i < 15; ++i) pairs15 += pair;
  return {
      {"CmdByOne", &SymbolDragRecord::cmd, std::wstring(292, L'c'), std::wstring(291, L'c')},
      {"S1FarOver", &SymbolDragRecord::s1, std::wstring(5000, L's'), std::wstring(511, L's')},
      {"LayerNameLastField", &SymbolDragRecord::layerName, std::wstring(129, L'l'),
       std::wstring(127, L'l')},
      // A pair across the cut goes whole: 30 units and one pair are 32.
      {"PairAcrossTheCut", &SymbolDragRecord::subCmd, std::wstring(30, L'x') + pair + L"y",
       std::wstring(30, L'x')},
      // A pair that ends at the cut stays: one unit and 15 pairs are 31.
      {"PairEndingAtTheCut", &SymbolDragRecord::dragCursor, L"z" + pairs15 + pair, L"z" + pairs15},
  };
}

class SymbolDragCut : public testing::TestWithParam<CutCase> {};

TEST_P(SymbolDragCut, KeepsTheFieldLessOneAndLeavesTheOthersAlone) {
  const CutCase& c = GetParam();
  SymbolDragRecord record{L"c", L"u", L"d", L"1", L"2", L"p", L"l"};
  record.*c.field = c.text;
  std::wstring error;
  const std::optional<SymbolDragRecord> read = ReadBlock(record.Write(), &error);
  ASSERT_TRUE(read.has_value()) << error;
  SymbolDragRecord expected = record;
  expected.*c.field = c.kept;
  EXPECT_EQ(Fields(*read), Fields(expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, SymbolDragCut, testing::ValuesIn(CutCases()),
                         [](const testing::TestParamInfo<CutCase>& info) {
                           return std::string(info.param.name);
                         });

struct RefusedCase {
  const char* name;
  Block block;
  std::wstring reason;  // part of the error text
};

std::vector<RefusedCase> RefusedCases() {
  std::vector<RefusedCase> cases;
  cases.push_back({"Empty", {}, L"0 bytes"});
  cases.push_back({"ShortByOne", Block(SymbolDragRecord::kBytes - 1, 0), L"2767 bytes where 2768"});
  // Each field filled to its end without a terminator.
  const struct {
    const char* name;
    std::size_t at;
    std::size_t length;
  } fields[] = {{"UnterminatedCmd", 0, 292},         {"UnterminatedSubCmd", 292, 32},
                {"UnterminatedDragCursor", 324, 32}, {"UnterminatedS1", 356, 512},
                {"UnterminatedS2", 868, 128},        {"UnterminatedSymbSetPath", 996, 260},
                {"UnterminatedLayerName", 1256, 128}};
  for (const auto& field : fields) {
    cases.push_back({field.name, BlockBuilder().Fill(field.at, field.length, u'A').bytes,
                     L"no terminator within its " + std::to_wstring(field.length)});
  }
  cases.push_back({"LoneHighBeforeTerminator", BlockBuilder().Put(292, u"ab\xD83D").bytes,
                   L"subCmd holds a lone surrogate at character 2"});
  cases.push_back({"LoneLow", BlockBuilder().Put(868, u"\xDE92x").bytes,
                   L"s2 holds a lone surrogate at character 0"});
  cases.push_back({"HighThenBmp", BlockBuilder().Put(1256, u"L\xD83Dx").bytes,
                   L"layerName holds a lone surrogate at character 1"});
  cases.push_back({"PairReversed", BlockBuilder().Put(0, u"\xDE92\xD83D").bytes,
                   L"cmd holds a lone surrogate at character 0"});
  return cases;
}

class SymbolDragRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(SymbolDragRefused, GivesNoRecordAndTheReason) {
  const RefusedCase& c = GetParam();
  std::wstring error;
  EXPECT_FALSE(ReadBlock(c.block, &error).has_value());
  EXPECT_NE(error.find(c.reason), std::wstring::npos) << error;
  // Without an error text to fill the answer is the same.
  EXPECT_FALSE(ReadBlock(c.block).has_value());
}

INSTANTIATE_TEST_SUITE_P(Blocks, SymbolDragRefused, testing::ValuesIn(RefusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(SymbolDragRecord, IgnoresBytesAfterTheBlock) {
  const SymbolDragRecord record{L"DROP", L"", L"CAMERA", L"", L"", L"", L"Layer"};
  Block block = record.Write();
  // Neither terminators nor valid text: they would be refused inside the block.
  block.insert(block.end(), {0x3D, 0xD8, 0x41, 0x00, 0xFF});
  const std::optional<SymbolDragRecord> read = ReadBlock(block);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Fields(*read), Fields(record));
}

}  // namespace
}  // namespace model_cmd_symbol_drag_record_test
