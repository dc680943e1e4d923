// The street layer's record byte for byte: a reviewed record of two crossing streets, their four
// curb returns and a rectangle loads and stores back unchanged, is the schema byte 1 before the
// plain layer's record, resolves every curb return's borders when loaded (so a symmetric corner
// is an arc again), survives a rebuild unchanged and reads through the class registry.
// PYR_WRITE_GOLDEN=1 writes the record (and the fuzz seeds) anew from the layer built here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_streets_strt_layer_record_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path Golden() {
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/streets") / "golden" / "street-layer.bin";
}
fs::path Seeds() { return fs::path(PYR_SOURCE_TREE "/fuzz/corpus/StreetLayerRecordFuzz"); }

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class StrtLayerRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // The stored form of a layer once loaded (a made street names its class when loaded).
  static Bytes Settled(kStrtLayer& layer) {
    kStrtLayer loaded;
    test::LoadRecord(loaded, test::StoreRecord(layer));
    return test::StoreRecord(loaded);
  }
  std::unique_ptr<kStrtLayer> Layer(int streets, bool rebuilt) const {
    auto layer = std::make_unique<kStrtLayer>(L"Streets", scale_);
    const SPoint ends[][2] = {{SPoint(0, 300), SPoint(600, 300)},
                              {SPoint(300, 0), SPoint(300, 600)}};
    for (int i = 0; i < streets; ++i) {
      layer->AddShape(std::make_unique<kStrt>(ends[i][0], ends[i][1], scale_, 2, 100, false, 0), 0);
    }
    layer->AddShape(std::make_unique<kCfWrap>(SPoint(50, 50), 40, 20), 0);
    if (rebuilt) layer->BuildCurbReturns(scale_, {{L"legacyIsect", L"true"}});
    return layer;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 10};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(StrtLayerRecord, TheReviewedRecordLoadsResolvedAndStoresBackByteForByte) {
  if (const char* write = std::getenv("PYR_WRITE_GOLDEN"); write != nullptr && *write != '\0') {
    WriteFile(Golden(), Settled(*Layer(2, true)));
    WriteFile(Seeds() / "crossing.bin", Settled(*Layer(2, true)));
    WriteFile(Seeds() / "one-street.bin", Settled(*Layer(1, false)));
    kStrtLayer empty(L"Streets", scale_);
    WriteFile(Seeds() / "empty.bin", test::StoreRecord(empty));
  }
  const Bytes golden = ReadFile(Golden());
  ASSERT_GT(golden.size(), 1u);

  kStrtLayer layer;
  test::LoadRecord(layer, golden);
  EXPECT_EQ(test::StoreRecord(layer), golden);
  EXPECT_EQ(layer.GetName(), L"Streets");
  EXPECT_EQ(layer.Qry_Streets().size(), 2u);
  ASSERT_EQ(layer.Qry_CurbReturns().size(), 4u);
  EXPECT_EQ(layer.Manager().GetCount(), 7u);
  for (const kCrbRet* curbReturn : layer.Qry_CurbReturns()) {
    SCOPED_TRACE(curbReturn->Qry_Id());
    EXPECT_FALSE(curbReturn->Qry_IsOrphan(layer));
    // The centre is fitted again: the symmetric corners are arcs whose radius is the setback.
    EXPECT_NE(curbReturn->Qry_Centre(), curbReturn->Qry_Apex());
    EXPECT_TRUE(curbReturn->Qry_IsArc());
    EXPECT_NEAR(curbReturn->Qry_Centre().Distance(curbReturn->Qry_End(kCrbRet::kSideA).tangent),
                50.0, 1.0);
  }
  // A rebuild finds every corner as it was stored.
  layer.BuildCurbReturns(scale_, {{L"legacyIsect", L"true"}});
  EXPECT_EQ(test::StoreRecord(layer), golden);
  // The record is the schema byte 1, then the plain layer's record.
  EXPECT_EQ(golden.front(), 1u);
  const Bytes plainPart(golden.begin() + 1, golden.end());
  kLayer plain;
  test::LoadRecord(plain, plainPart);
  EXPECT_EQ(test::StoreRecord(plain), plainPart);
}

TEST_F(StrtLayerRecord, TheLayerReadsThroughTheClassRegistryAndItsBuiltFormIsTheReviewedOne) {
  const std::unique_ptr<kStrtLayer> built = Layer(2, true);
  EXPECT_EQ(Settled(*built), ReadFile(Golden()));
  const std::unique_ptr<kStrtLayer> read =
      test::ReadObjectRecord<kStrtLayer>(test::WriteObjectRecord(*built));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Qry_CurbReturns().size(), 4u);
}

TEST_F(StrtLayerRecord, LoadedMembersWithoutIdsOfTheirOwnTakeNewOnes) {
  const std::unique_ptr<kStrtLayer> built = Layer(2, true);
  const std::vector<kCrbRet*> curbReturns = built->Qry_CurbReturns();
  ASSERT_EQ(curbReturns.size(), 4u);
  const std::int32_t last = static_cast<std::int32_t>(built->Manager().Qry_LastId());
  curbReturns[1]->SetId(curbReturns[0]->Qry_Id());
  curbReturns[2]->SetId(0);
  curbReturns[3]->SetId(last + 40);
  built->Manager().SetLastId(1);
  kStrtLayer loaded;
  test::LoadRecord(loaded, test::StoreRecord(*built));
  std::set<std::int32_t> ids;
  for (const auto& member : loaded.Manager().Members()) {
    EXPECT_GT(member->Qry_Id(), 0);
    EXPECT_TRUE(ids.insert(member->Qry_Id()).second) << member->Qry_Id();
    kShape* found = nullptr;
    EXPECT_TRUE(loaded.Manager().Lookup(member->Qry_Id(), found));
    EXPECT_EQ(found, member.get());
  }
  EXPECT_EQ(loaded.Manager().Qry_LastId(), static_cast<std::uint32_t>(*ids.rbegin()));
  // The first of the two equal ids keeps it, the id far above the counter stays.
  EXPECT_EQ(loaded.Qry_CurbReturns()[0]->Qry_Id(), curbReturns[0]->Qry_Id());
  EXPECT_EQ(loaded.Qry_CurbReturns()[3]->Qry_Id(), last + 40);
  loaded.BuildCurbReturns(scale_, {{L"legacyIsect", L"true"}});
  EXPECT_EQ(loaded.Qry_CurbReturns().size(), 4u);
}

TEST_F(StrtLayerRecord, NewIdsStayPositiveWhenTheCounterIsPastTheLargestId) {
  const std::unique_ptr<kStrtLayer> built = Layer(2, true);
  const std::vector<kCrbRet*> curbReturns = built->Qry_CurbReturns();
  ASSERT_EQ(curbReturns.size(), 4u);
  curbReturns[1]->SetId(curbReturns[0]->Qry_Id());
  curbReturns[2]->SetId(-5);
  built->Manager().SetLastId(0xFFFFAF00u);
  kStrtLayer loaded;
  test::LoadRecord(loaded, test::StoreRecord(*built));
  std::set<std::int32_t> ids;
  for (const auto& member : loaded.Manager().Members()) {
    EXPECT_GT(member->Qry_Id(), 0);
    EXPECT_TRUE(ids.insert(member->Qry_Id()).second) << member->Qry_Id();
  }
  // Loaded again, the repaired ids hold: the record stores back as it was.
  const auto stored = test::StoreRecord(loaded);
  kStrtLayer again;
  test::LoadRecord(again, stored);
  EXPECT_EQ(test::StoreRecord(again), stored);
}

TEST_F(StrtLayerRecord, ACutRecordIsRefused) {
  const Bytes golden = ReadFile(Golden());
  for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, golden.size() / 2}) {
    SCOPED_TRACE(keep);
    const Bytes cut(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(keep));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(cut)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    kStrtLayer layer;
    EXPECT_ANY_THROW(layer.Serialize(archive));
  }
}

}  // namespace
}  // namespace shapes_streets_strt_layer_record_test
