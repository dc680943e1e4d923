// The command format: a drawing written into a document archive and its workbook read back, and
// payloads that must not load (cut short, empty, garbage, headers this edition refuses).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/CommandFormat.h"
#include "document/ProductInfo.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "support/TempTree.h"

namespace document_command_format_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Header offsets: the version byte and the capability mask.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kMaskAt = 56;

// A rectangle figure shape with the name.
std::unique_ptr<kShape> Named(const std::wstring& name, std::int32_t x) {
  auto shape = std::make_unique<kCfWrap>(SPoint(x, -50), 200, 100);
  shape->SetProperty(kShape::kPropName, name);
  return shape;
}

// "Site plan": "Streets" with two named figure shapes, "Symbols" with an unnamed and a named one.
std::unique_ptr<kDrawing> SitePlan() {
  auto drawing = test::MakeScene(L"Site plan", 0);
  kLayer* streets = drawing->AddLayer(L"Streets");
  streets->AddShape(Named(L"Main St", 0), 0);
  streets->AddShape(Named(L"Oak Ave", 300), 0);
  kLayer* symbols = drawing->AddLayer(L"Symbols");
  symbols->AddShape(std::make_unique<kCfWrap>(SPoint(600, -50), 200, 100), 0);
  symbols->AddShape(Named(L"Hydrant", 900), 0);
  return drawing;
}

std::set<std::filesystem::path> TempEntries() {
  std::set<std::filesystem::path> entries;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    entries.insert(entry.path());
  return entries;
}

class CommandFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { CDravelinDocHost::Set(&host_); }
  void TearDown() override { CDravelinDocHost::Set(nullptr); }

  // The payload of the site plan, written once per test.
  const Bytes& Payload() {
    if (payload_.empty()) payload_ = command_format::WriteDrawing(*SitePlan());
    return payload_;
  }
  // The header this edition writes, as it begins every payload.
  static Bytes HeaderBytes() {
    fw::MemoryArchiveStream stream;
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    product::Header(product::CapabilityMask()).Write(archive);
    archive.Close();
    return stream.TakeData();
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  Bytes payload_;
};

TEST_F(CommandFormatTest, ReadsBackTheDrawingWithItsLayersAndShapes) {
  const std::set<std::filesystem::path> tempBefore = TempEntries();
  const Bytes& payload = Payload();
  ASSERT_FALSE(payload.empty());
  const Bytes header = HeaderBytes();
  ASSERT_GT(payload.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), payload.begin()));

  std::wstring error = L"left from before";
  const std::unique_ptr<kWrkBk> workbook =
      command_format::ReadWorkbook(payload.data(), payload.size(), error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(workbook->Scenes().GetCount(), 1u);
  kDrawing* drawing = workbook->Qry_SceneAt(0);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetName(), L"Site plan");
  EXPECT_EQ(drawing->Qry_LayerNames(), (std::vector<std::wstring>{L"Streets", L"Symbols"}));

  kLayer* streets = drawing->FindLayerByName(L"Streets");
  kLayer* symbols = drawing->FindLayerByName(L"Symbols");
  ASSERT_NE(streets, nullptr);
  ASSERT_NE(symbols, nullptr);
  ASSERT_EQ(streets->Manager().GetCount(), 2u);
  ASSERT_EQ(symbols->Manager().GetCount(), 2u);
  EXPECT_EQ(streets->Manager().Members()[0]->Qry_Property(kShape::kPropName), L"Main St");
  EXPECT_EQ(streets->Manager().Members()[1]->Qry_Property(kShape::kPropName), L"Oak Ave");
  for (const auto& shape : symbols->Manager().Members())
    EXPECT_TRUE(shape->IsKindOf(kCfWrap::StaticClass()));
  EXPECT_EQ(symbols->Manager().Members()[0]->Qry_BoundRect(),
            std::make_unique<kCfWrap>(SPoint(600, -50), 200, 100)->Qry_BoundRect());
  EXPECT_EQ(symbols->Manager().Members()[1]->Qry_Property(kShape::kPropName), L"Hydrant");

  // Neither direction asks anything of the program or leaves a file behind.
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(host_.recent.empty());
  EXPECT_EQ(host_.states, 0);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(TempEntries(), tempBefore);
}

TEST_F(CommandFormatTest, WritesTheSameBytesForTheSameDrawing) {
  EXPECT_EQ(command_format::WriteDrawing(*SitePlan()), Payload());
}

// Cut points in bytes; negative ones count back from the payload's end.
class CommandFormatCutTest : public CommandFormatTest,
                             public ::testing::WithParamInterface<long> {};

TEST_P(CommandFormatCutTest, RefusesTheCutPayload) {
  const Bytes& payload = Payload();
  const long cut = GetParam();
  const auto size =
      static_cast<std::size_t>(cut >= 0 ? cut : static_cast<long>(payload.size()) + cut);
  ASSERT_LT(size, payload.size());
  std::wstring error;
  EXPECT_EQ(command_format::ReadWorkbook(payload.data(), size, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// Inside the family marker, inside the names, the header without its text, right after the
// header, in the workbook, and the last byte of the property block.
INSTANTIATE_TEST_SUITE_P(CutPoints, CommandFormatCutTest,
                         ::testing::Values(1L, 8L, 40L, 91L, 94L, 120L, 300L, -40L, -1L));

struct RefusedCase {
  const char* name;
  Bytes payload;
  std::wstring reason;  // part of the error text
};

std::vector<RefusedCase> RefusedCases(const Bytes& valid, const Bytes& header) {
  std::vector<RefusedCase> cases;
  cases.push_back({"Empty", {}, L"is empty"});
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    Bytes garbage(64u << seed);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());
    cases.push_back({"RandomGarbage", garbage, L"does not begin with a document header"});
  }
  {
    Bytes bytes = header;
    std::mt19937 random(7);
    for (int i = 0; i < 500; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
    cases.push_back({"HeaderThenRandomGarbage", bytes, L"does not load"});
  }
  {
    // A class tag naming a class that does not exist, then an impossible count.
    Bytes bytes = header;
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'k', 'N', 'o', 'p', 'e'});
    bytes.insert(bytes.end(), 64, 0xFF);
    cases.push_back({"HeaderThenUnknownClass", bytes, L"does not load"});
  }
  {
    // A null workbook, an empty attachment list (schema 4, no members) and the property
    // block's two flags.
    Bytes bytes = header;
    bytes.insert(bytes.end(), {0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00});
    cases.push_back({"HeaderThenNoWorkbook", bytes, L"holds no drawing"});
  }
  {
    Bytes bytes = valid;
    bytes[kVersionAt] = 164;
    cases.push_back({"LaterVersion", bytes, L"later version (header version 164)"});
  }
  {
    Bytes bytes = valid;
    bytes[kMaskAt + 1] |= 0x01;  // bit 8, beyond the edition's 127
    cases.push_back({"LacksCapabilities", bytes, L"needs capabilities"});
  }
  return cases;
}

TEST_F(CommandFormatTest, RefusesPayloadsThatDoNotLoad) {
  for (const RefusedCase& c : RefusedCases(Payload(), HeaderBytes())) {
    SCOPED_TRACE(c.name);
    std::wstring error;
    EXPECT_EQ(command_format::ReadWorkbook(c.payload.data(), c.payload.size(), error), nullptr);
    EXPECT_NE(error.find(c.reason), std::wstring::npos) << fw::WideToUtf8(error);
  }
}

TEST_F(CommandFormatTest, RefusesANullPointer) {
  std::wstring error;
  EXPECT_EQ(command_format::ReadWorkbook(nullptr, 0, error), nullptr);
  EXPECT_NE(error.find(L"is empty"), std::wstring::npos);
}

}  // namespace
}  // namespace document_command_format_test
