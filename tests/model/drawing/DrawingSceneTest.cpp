// What a scene offers beside its layers: its caption, the default diagram, the attached picture
// and the form index.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SharedMemFile.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/dc/PackedDib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_scene_test {
namespace {

// Checks scenes made directly in code, without a window or a stored document. Two of the things a
// scene relies on are process-wide, the string table and the profile, so the fixture sets them and
// puts them back after each test. UseProfile has to run before a diagram is created, because the
// user's units and scale come from the profile it writes. The temporary tree is declared before
// the settings and thus outlives them.
class DrawingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // Answers a single id, so a scene that asks for any other string gets none. The default
    // diagram's name is built on this word.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 41023) return L"Diagram";
      return std::nullopt;
    });
  }
  void TearDown() override {
    fw::StringTable::SetProvider(nullptr);
    settings_.reset();
    fw::Profile::SetPath(L"");
  }
  void UseProfile(const std::string& text) {
    // The old settings object goes before the path changes. Assigning the new one directly would
    // let both exist for a moment, since make_unique runs first.
    settings_.reset();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", text));
    settings_ = std::make_unique<CKVSettings>();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

// A 4 by 2 white bitmap shape.
std::unique_ptr<kBM> Bitmap() {
  fw::ImageBuffer image(4, 2);
  image.Fill(0xFFFFFFFFu);
  // At 24 bits a line of 4 pixels takes 12 bytes, a multiple of four, so the lines need no
  // padding.
  const GlobalBlock packed = PackDib(image, 24);
  return std::make_unique<kBM>(&packed);
}

// An empty string counts as not set, so each case drops one candidate and the next one in line is
// taken, down to the name given at construction.
TEST_F(DrawingSceneTest, CaptionIsTheLabelElseTheFormsetNameElseTheName) {
  struct Case {
    const wchar_t* label;
    const wchar_t* inFormset;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {L"Label", L"Formset", L"Label"}, {L"", L"Formset", L"Formset"}, {L"", L"", L"Scene"}};
  for (const Case& c : cases) {
    kDrawing drawing(L"Scene", kScale());
    drawing.SetProperty(kDrawing::kPropLabel, c.label);
    drawing.SetProperty(kWrkBk::kPropNameInFormset, c.inFormset);
    EXPECT_EQ(drawing.Qry_Caption(), c.caption);
  }
}

// The measurement system picks both units and the scale, while LuPerFoot replaces only the
// divisor: the third case keeps inch, foot and 20 and changes 762 to 1200.
TEST_F(DrawingSceneTest, DefaultDiagramFollowsTheUsersUnits) {
  struct Case {
    const char* profile;
    kScale scale;
  };
  const Case cases[] = {
      {"[User]\nMeasurementSystem=0\n", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)},
      {"[User]\nMeasurementSystem=1\n",
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 2500)},
      {"[User]\nMeasurementSystem=0\n[GDI]\nLuPerFoot=1200\n",
       kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 1200)},
  };
  for (const Case& c : cases) {
    UseProfile(c.profile);
    const std::unique_ptr<kDrawing> drawing = kDrawing::CreateDefaultDiagram();
    ASSERT_NE(drawing, nullptr);
    // The word from the string table provider followed by a number.
    EXPECT_EQ(drawing->GetName(), L"Diagram 1");
    EXPECT_EQ(drawing->Qry_SceneKind(), 3);
    const kScale& s = drawing->Qry_Scale();
    EXPECT_EQ(s.paperUnit, c.scale.paperUnit) << c.profile;
    EXPECT_EQ(s.realUnit, c.scale.realUnit) << c.profile;
    EXPECT_EQ(s.ratio, c.scale.ratio) << c.profile;
    EXPECT_EQ(s.divisor, c.scale.divisor) << c.profile;
    EXPECT_EQ(drawing->Qry_LayerNames(),
              (std::vector<std::wstring>{L"Streets", L"Symbols", L"Field Measurements"}));
    EXPECT_NE(drawing->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagTextCalcPending), 0u)
        << "set up as a new scene";
  }
}

TEST_F(DrawingSceneTest, AttachedPictureIsWrittenAndCopiedOnlyForBitmaps) {
  kDrawing drawing(L"Image", kScale());
  // Three bytes of other content, so that a write into the file can be told from what was there
  // before.
  SharedMemFile file{GlobalBlock{9, 9, 9}};
  EXPECT_FALSE(drawing.WriteAttachedPicture(file)) << "no attached shape";
  EXPECT_EQ(drawing.Qry_AttachedPictureCopy(), nullptr);

  drawing.SetAttachedShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10));
  EXPECT_FALSE(drawing.WriteAttachedPicture(file)) << "not a bitmap";
  EXPECT_EQ(drawing.Qry_AttachedPictureCopy(), nullptr);

  auto bitmap = Bitmap();
  bitmap->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira, true);
  // Taken before the shape is moved into the drawing, after which the local pointer is null. The
  // check for emptiness matters because comparing an empty range would succeed whatever was
  // written.
  const GlobalBlock bytes = bitmap->Dib();
  ASSERT_FALSE(bytes.empty());
  drawing.SetAttachedShape(std::move(bitmap));
  // Leaves the position off the start on purpose. Writing from the current position would put the
  // picture two bytes too far and the comparison would fail.
  file.Seek(2);
  ASSERT_TRUE(drawing.WriteAttachedPicture(file));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.Data().begin()))
      << "written from the file's start";

  const std::unique_ptr<kShape> copy = drawing.Qry_AttachedPictureCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(dynamic_cast<kBM*>(copy.get()), nullptr);
  // The frame flag is removed from the copy alone; the next check makes sure that the attached
  // shape was not changed on the way.
  EXPECT_EQ(copy->Qry_Flag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira), 0u);
  EXPECT_NE(
      drawing.Qry_AttachedShape()->Qry_Flag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira),
      0u)
      << "the attached shape keeps its frame";

  // The cast gives the null pointer a type, which selects the constructor taking a block. The
  // shape is a bitmap by type, so it is the lack of bytes that must make the write fail.
  drawing.SetAttachedShape(std::make_unique<kBM>(static_cast<const GlobalBlock*>(nullptr)));
  EXPECT_FALSE(drawing.WriteAttachedPicture(file)) << "a bitmap without bytes";
}

// The second request has to return the same object, not an equal one. A new index is empty and
// refers back to its drawing, so its owner is only valid while the drawing lives; here the index
// is declared later and released first.
TEST_F(DrawingSceneTest, FormIndexIsMadeOnceAndShared) {
  kDrawing drawing(L"Form", kScale());
  const std::shared_ptr<kFormIndex> index = drawing.Qry_FormIndex();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(drawing.Qry_FormIndex(), index);
  EXPECT_EQ(&index->Owner(), &drawing);
  EXPECT_TRUE(index->Ids().empty());
  EXPECT_TRUE(index->Names().empty());
}

}  // namespace
}  // namespace model_drawing_drawing_scene_test
