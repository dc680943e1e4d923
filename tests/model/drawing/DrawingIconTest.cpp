// The drawing's icon: its revision against the change counter, the copy without the frame flag,
// no icon without a symbol, the pasted bitmap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"
#include "fw/core/Profile.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "model/dc/PackedDib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_icon_test {
namespace {

// A packed bitmap of w x h 24-bit pixels of one colour.
GlobalBlock SolidDib(int w, int h, std::uint32_t colour) {
  // The colour comes without its top byte, which is filled here: 0x336699 becomes 0xFF336699.
  fw::ImageBuffer image(w, h, 0xFF000000u | colour);
  return PackDib(image, 24);
}

// The frame flag is set on purpose, so that a copy without it can be told from the icon itself.
std::unique_ptr<kBM> Bitmap(int w, int h) {
  const GlobalBlock dib = SolidDib(w, h, 0x336699);
  auto bitmap = std::make_unique<kBM>(&dib);
  bitmap->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira, true);
  return bitmap;
}

class DrawingIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The path must be set before the settings object is made, so that it finds the empty file of
    // the temporary tree.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // Install hands back the services that were there before. TearDown puts them back, or later
    // tests would run with the ones of this fixture.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override { EditorServices::Install(previous_); }

  // Adding a command to the history is what moves the change counter on; the command itself is
  // never run here.
  void RecordAction() { drawing_.History().Add(std::make_unique<kCmdMachine>(&drawing_)); }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<HeadlessEditorServices> services_ = std::make_shared<HeadlessEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  // Must stay declared before drawing_, whose initializer reads it: members are built in the order
  // of their declaration.
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  kDrawing drawing_{L"Scene", scale_};
};

TEST_F(DrawingIconTest, RevisionFollowsTheChangeCounterUntilTheNextAction) {
  RecordAction();
  RecordAction();
  const std::uint32_t count = drawing_.History().Qry_ChangeCounter();
  // With a count of 0 the check below could not tell a stored revision from a mere default.
  ASSERT_GT(count, 0u);
  drawing_.SetIcon(Bitmap(56, 32));
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision), std::to_wstring(count));
  RecordAction();
  // The action moved the counter but not the icon's revision, and this difference marks the icon
  // as older than the drawing.
  EXPECT_NE(drawing_.Qry_Property(kDrawing::kPropIconRevision),
            std::to_wstring(drawing_.History().Qry_ChangeCounter()));
  // A new icon replaces the old one at the new count.
  drawing_.SetIcon(Bitmap(20, 10));
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision),
            std::to_wstring(drawing_.History().Qry_ChangeCounter()));
  drawing_.ClearIcon();
  EXPECT_EQ(drawing_.Qry_AttachedShape(), nullptr);
  // Clearing removes the revision too: the property is empty, not "0".
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision), L"");
  EXPECT_EQ(drawing_.Qry_IconCopy(), nullptr);
}

TEST_F(DrawingIconTest, CopyIsAnUnframedCloneAndTheIconStays) {
  drawing_.SetIcon(Bitmap(56, 32));
  const std::unique_ptr<kBM> copy = drawing_.Qry_IconCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Qry_Flag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira));
  EXPECT_NE(copy.get(), drawing_.Qry_AttachedShape());
  EXPECT_TRUE(
      drawing_.Qry_AttachedShape()->Qry_Flag(kShape::kFlagWordMain, kDrawing::kFlagIconBorderRira));
  // A different object with equal bitmap data: only the flag was changed in the copy.
  EXPECT_EQ(copy->Dib(), static_cast<const kBM*>(drawing_.Qry_AttachedShape())->Dib());
}

TEST_F(DrawingIconTest, WithoutASymbolNoIconIsMadeAndNothingReported) {
  const struct {
    const char* name;
    const wchar_t* layer;
  } cases[] = {
      {"no layers", nullptr}, {"another layer", L"Main"}, {"an empty Symbol layer", L"Symbol"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"Plain", scale_);
    if (c.layer != nullptr) drawing.AddLayer(std::wstring(c.layer));
    // An icon is there beforehand, so the test also shows that a failed attempt keeps it. The log
    // is captured only after this setup and so covers Exec_IconMake alone.
    drawing.SetIcon(Bitmap(56, 32));
    const kShape* before = drawing.Qry_AttachedShape();
    const test::LogCapture log;
    EXPECT_EQ(drawing.Exec_IconMake(), 0);
    EXPECT_EQ(drawing.Qry_AttachedShape(), before);
    EXPECT_TRUE(log.Empty());
    EXPECT_TRUE(services_->Qry_Clipboard().empty());
  }
}

TEST_F(DrawingIconTest, PastedBitmapReplacesOrBecomesTheIcon) {
  ClipboardItem item{EditorServices::kDibFormat, SolidDib(30, 20, 0x00FF00)};
  services_->SetClipboard({item});
  drawing_.PasteIcon();
  const auto* icon = dynamic_cast<const kBM*>(drawing_.Qry_AttachedShape());
  ASSERT_NE(icon, nullptr);
  // No action has been recorded on this drawing, so the counter, and with it the revision, is 0.
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision), L"0");
  services_->SetClipboard({ClipboardItem{EditorServices::kDibFormat, SolidDib(12, 8, 0xFF0000)}});
  drawing_.PasteIcon();
  // The second paste keeps the icon object and exchanges its bitmap, which is why the pointer from
  // the first paste can still be used here.
  EXPECT_EQ(drawing_.Qry_AttachedShape(), icon);
  // The packed bitmap begins 14 bytes into Dib(). Its width of 12 belongs to the second bitmap;
  // the first was 30 wide.
  EXPECT_EQ(kBM::CheckPacked(std::span(icon->Dib()).subspan(14))->width, 12);
  // Without a bitmap on the clipboard nothing changes.
  services_->SetClipboard({ClipboardItem{L"text/plain", GlobalBlock{'x'}}});
  drawing_.PasteIcon();
  EXPECT_EQ(drawing_.Qry_AttachedShape(), icon);
}

}  // namespace
}  // namespace model_drawing_drawing_icon_test
