// The area shape: its record and snapshot, the pitch command and its undo, the dimension and
// area texts in both unit systems, and the handles of a polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RSect.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

#include "ShapeEditorFixture.h"
#include "ShapeRecordBytes.h"

namespace model_shape_rsect_test {
namespace {

using test::Bytes;

struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {};

// An area shape over a rectangle: schema, the wrapper's record (schema 3, flags, shape, figure),
// then the pitch.
Bytes AreaRecord(int schema, std::int16_t pitch) {
  RecordBytes b;
  b.NewClass("kRSect").U8(static_cast<std::uint32_t>(schema)).U8(3).U32(0).Shape(4);
  b.NewClass("cfRect").U8(1).Point16(500, 500).I32(1000).I32(1000).F64(0.0);
  b.I16(pitch);
  return b.bytes;
}

// The square of corners (0, 0) and (1000, 1000).
std::unique_ptr<cfPolyg> Square(std::int32_t side = 1000) {
  return std::make_unique<cfPolyg>(
      Quad{SPoint(0, 0), SPoint(side, 0), SPoint(side, side), SPoint(0, side)});
}

TEST(AreaRecord, LoadsAndStoresBackByteForByte) {
  RegisterModelClasses();
  for (const std::int16_t pitch : {std::int16_t{12}, std::int16_t{0}, std::int16_t{-3}}) {
    SCOPED_TRACE(pitch);
    const Bytes record = AreaRecord(1, pitch);
    const auto shape = test::ReadObjectRecord<kShape>(record);
    const auto* area = dynamic_cast<const kRSect*>(shape.get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Pitch(), pitch);
    ASSERT_NE(dynamic_cast<const cfRect*>(area->Figure()), nullptr);
    EXPECT_EQ(test::WriteObjectRecord(*shape), record);
  }
}

TEST(AreaRecord, NewerSchemaIsRefused) {
  RegisterModelClasses();
  try {
    (void)test::ReadObjectRecord<kShape>(AreaRecord(2, 12));
    FAIL() << "a schema 2 record was read";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kBadSchema);
  }
}

TEST(AreaModel, SnapshotCarriesThePitchAndCopiesKeepIt) {
  kRSect area(Square(), 12);
  const auto state = kShape::CaptureState(area);
  ASSERT_NE(state, nullptr);
  area.SetPitch(3);
  area.RestoreState(state.get());
  EXPECT_EQ(area.Pitch(), 12);
  const auto clone = area.Clone(nullptr);
  const auto* copy = dynamic_cast<const kRSect*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Pitch(), 12);
  EXPECT_NE(copy->Figure(), area.Figure());
  EXPECT_EQ(copy->Qry_NameId(), 5026u);
}

TEST(AreaModel, DimensionTextEndsWithThePitch) {
  kRSect area(Square(), 6);
  const std::wstring text = area.Qry_DimensionText();
  EXPECT_EQ(text.rfind(L";_pitch_=6"), text.size() - 10);
  EXPECT_NE(text.find(L"_area_=1000000.0"), std::wstring::npos);
  kRSect empty;
  EXPECT_EQ(empty.Qry_DimensionText(), L"_pitch_=0");
}

// One foot per 1000 units (and one metre per 1000 units for the metric rows).
TEST(AreaModel, AreaTextTable) {
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1000);
  const kScale metres(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 1000);
  struct Case {
    const char* name;
    std::int32_t side;
    std::int16_t pitch;
    const kScale* scale;
    bool metric;
    const wchar_t* text;
  } cases[] = {
      {"one foot, flat", 1000, 0, &feet, false, L"Area: 1 square foot"},
      {"one foot, pitch 12", 1000, 12, &feet, false, L"Area: 1.4 square feet"},
      {"ten feet stop at the point", 3162, 0, &feet, false, L"Area: 10 square feet"},
      {"two and a half metres", 1581, 0, &metres, true, L"Area: 2.5 square meters"},
      {"one metre", 1000, 0, &metres, true, L"Area: 1 square meter"},
      // Feet shown in metres: the side converted by the unit ratio.
      {"one foot in metres", 1000, 0, &feet, true, L"Area: 0.09 square meters"},
      {"no figure", 0, 0, &feet, false, L"Area: 0 square feet"},
      // A side beyond the 32-bit range is held to it.
      {"huge square", 2000000000, 12, &feet, false, L"Area: 4611686014132.4 square feet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kRSect area = c.side > 0 ? kRSect(Square(c.side), c.pitch) : kRSect();
    EXPECT_EQ(area.AreaText(*c.scale, c.metric), c.text);
  }
}

// Without a tracker the size text is the area text.
TEST(AreaModel, SizeTextIsTheAreaText) {
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1000);
  kRSect area(Square(), 0);
  std::wostringstream out;
  area.WriteSizeText(out, &feet, 0);
  EXPECT_EQ(out.str(), area.AreaText(feet));
}

class AreaEditTest : public test::ShapeEditorTest<kRSect> {
 protected:
  AreaEditTest() : ShapeEditorTest(10, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterModelClasses();
  }
  kRSect* AddArea(std::int16_t pitch) {
    auto shape = std::make_unique<kRSect>(Square(), pitch);
    kRSect* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }
  int Attrib(kRSect& shape, kCmdMachine& machine, const wchar_t* word, const wchar_t* key,
             std::int32_t number) {
    event_shapeAttrib event(&context_, word, L"", key, L"Pitch", number, 0, nullptr);
    return kShape::DispatchAttrib(shape, {shape.Qry_Id()}, event, machine);
  }
};

// "SETDIMENSION" "_pitch_" 6 changes only the pitch (and so the text) as one undoable step.
TEST_F(AreaEditTest, PitchCommandChangesOnlyThePitchAndUndoes) {
  kRSect* area = AddArea(0);
  const LRect box = area->Figure()->Qry_BoundRect();
  auto machine = Machine();
  EXPECT_EQ(Attrib(*area, *machine, L"setdimension", L"_pitch_", 6), 1);
  EXPECT_EQ(area->Pitch(), 6);
  EXPECT_EQ(area->Figure()->Qry_BoundRect(), box);
  EXPECT_NE(area->Qry_DimensionText().find(L"_pitch_=6"), std::wstring::npos);
  ASSERT_EQ(machine->Commands().size(), 1u);
  ASSERT_EQ(machine->Run(context_), 1);
  EXPECT_EQ(area->Pitch(), 6);
  machine->Undo(context_);
  EXPECT_EQ(area->Pitch(), 0);
  EXPECT_EQ(area->Figure()->Qry_BoundRect(), box);
}

// The key counts its case; another key goes to the wrapper's sizes.
TEST_F(AreaEditTest, OtherKeysAreTheWrappers) {
  kRSect* area = AddArea(4);
  auto machine = Machine();
  Attrib(*area, *machine, L"SETDIMENSION", L"_PITCH_", 9);
  EXPECT_EQ(area->Pitch(), 4);
  Attrib(*area, *machine, L"STYLENEXT", L"_pitch_", 9);
  EXPECT_EQ(area->Pitch(), 4);
}

// A polygon area shows its corner handles but no edge mid-points; a plain polygon wrapper does.
TEST_F(AreaEditTest, PolygonShowsNoMidPointHandles) {
  kRSect* area = AddArea(0);
  const auto kinds = [this](kShape& shape) {
    shape.EnsureHandles(*sdc_);
    std::vector<std::uint32_t> out;
    for (const auto& h : shape.GetStyle().Qry_HandleCache()->Handles) out.push_back(h->roleFlags);
    return out;
  };
  const std::vector<std::uint32_t> own = kinds(*area);
  EXPECT_EQ(std::count(own.begin(), own.end(), 2u), 0);
  EXPECT_EQ(std::count(own.begin(), own.end(), 3u), 4);
  layer_->AddShape(std::make_unique<kCfWrap>(Square()), 0);
  kShape* wrapper = layer_->Manager().Members().back().get();
  const std::vector<std::uint32_t> theirs = kinds(*wrapper);
  EXPECT_EQ(std::count(theirs.begin(), theirs.end(), 2u), 4);
}

}  // namespace
}  // namespace model_shape_rsect_test
