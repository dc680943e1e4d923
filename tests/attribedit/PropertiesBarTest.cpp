// The docked properties bar: the panel follows the active layer's selection, a shape that edits
// nothing here gets none and the status line instead, a read-only document says so, 1736 and a
// resize build the panel anew, 1747 forgets the drawing; an attachment's picture is served by the
// attachment's id.
#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "PropBarFixture.h"
#include "attribedit/PropBarMessages.h"
#include "attribedit/PropertiesBar.h"
#include "document/DravelinDoc.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "support/EditorRecorders.h"

namespace attribedit_properties_bar_test {
namespace {

using test::PropBarTest;

// A shape whose panel id is 0: it edits nothing in the bar.
class PlainShape : public kShape {
 public:
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return 0; }
};

class PropertiesBarTest : public PropBarTest {
 protected:
  void SetUp() override {
    PropBarTest::SetUp();
    bar_ = std::make_unique<CPropertiesBar>(parent_.get());
    bar_->Move(0, 0, kWidth, bar_->BarHeight());
    bar_->Show();
    bar_->SetContext(document_.get(), drawing_->Qry_Id(), &editor_->Context(), editor_.get());
  }
  void TearDown() override {
    bar_.reset();
    PropBarTest::TearDown();
  }
  std::unique_ptr<CPropertiesBar> bar_;
};

TEST_F(PropertiesBarTest, ThePanelFollowsTheSelection) {
  bar_->Refresh();
  EXPECT_EQ(bar_->Panel(), nullptr);
  EXPECT_TRUE(bar_->StatusShown());
  EXPECT_EQ(bar_->StatusText(), L"#5460");

  static_cast<void>(Select({first_}));
  bar_->Refresh();
  ASSERT_NE(bar_->Panel(), nullptr);
  EXPECT_EQ(bar_->PanelId(), CPropertiesBar::kPanelPropertyBar);
  EXPECT_FALSE(bar_->StatusShown());
  const int built = bar_->PanelsBuilt();
  // The same selection keeps the panel.
  bar_->Refresh();
  EXPECT_EQ(bar_->PanelsBuilt(), built);
  // Another selection builds a new one; two shapes the property bar.
  static_cast<void>(Select({first_, second_}));
  bar_->Refresh();
  EXPECT_EQ(bar_->PanelsBuilt(), built + 1);
  EXPECT_EQ(bar_->Selection().GetCount(), 2u);
  static_cast<void>(Select({}));
  bar_->Refresh();
  EXPECT_EQ(bar_->Panel(), nullptr);
  EXPECT_TRUE(bar_->StatusShown());
}

TEST_F(PropertiesBarTest, AShapeThatEditsNothingHereGetsNoPanel) {
  const std::int32_t plain = Layer().AddShape(std::make_unique<PlainShape>(), 0);
  static_cast<void>(Select({plain}));
  bar_->Refresh();
  EXPECT_EQ(bar_->Panel(), nullptr);
  EXPECT_EQ(bar_->StatusText(), L"#5460");
  // With another shape it is the property bar.
  static_cast<void>(Select({plain, first_}));
  bar_->Refresh();
  EXPECT_NE(bar_->Panel(), nullptr);
}

TEST_F(PropertiesBarTest, AReadOnlyDocumentSaysSo) {
  document_->SetReadOnly(true);
  bar_->Refresh();
  EXPECT_EQ(bar_->StatusText(), L"#134");
}

TEST_F(PropertiesBarTest, RebuildAndResizeBuildThePanelAnew) {
  static_cast<void>(Select({first_}));
  bar_->Refresh();
  const int built = bar_->PanelsBuilt();
  bar_->SendMessage(propbar_msg::kRebuild, 0, 0);
  EXPECT_EQ(bar_->PanelsBuilt(), built + 1);
  ASSERT_NE(bar_->Panel(), nullptr);
  bar_->Move(0, 0, kWidth - 50, bar_->BarHeight());
  QApplication::processEvents();
  EXPECT_EQ(bar_->PanelsBuilt(), built + 2);
  EXPECT_EQ(bar_->Panel()->Widget()->width(), kWidth - 50);
}

// A panel built outside the idle refresh (here by 1736) still covers the status line, which
// would otherwise show through it.
TEST_F(PropertiesBarTest, APanelBuiltByARebuildHidesTheStatusLine) {
  bar_->Refresh();
  ASSERT_TRUE(bar_->StatusShown());
  static_cast<void>(Select({first_}));
  bar_->SendMessage(propbar_msg::kRebuild, 0, 0);
  ASSERT_NE(bar_->Panel(), nullptr);
  EXPECT_FALSE(bar_->StatusShown());
}

TEST_F(PropertiesBarTest, AResetForgetsTheDrawing) {
  static_cast<void>(Select({first_}));
  bar_->Refresh();
  bar_->SendMessage(propbar_msg::kResetDocument, 0, 0);
  EXPECT_EQ(bar_->Panel(), nullptr);
  EXPECT_EQ(bar_->Qry_Drawing(), nullptr);
  bar_->Refresh();
  EXPECT_EQ(bar_->Panel(), nullptr);
}

// The alternative mode: an attachment's picture, found by the attachment's id on every use.
TEST_F(PropertiesBarTest, AnAttachmentsPictureIsServedByItsIdUntilAnotherContextOrAReset) {
  const std::wstring guid = L"{6B1D7A52-0C8E-4F1A-9D3B-2E5F7A8C9D10}";
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropGuid, guid);
  auto picture = std::make_unique<kDrawing>(L"Photo", kScale{});
  picture->AddLayer(L"Main");
  picture->ActivateLayer(L"Main", nullptr);
  kDrawing& photo = *picture;
  const std::int32_t box = AddBox(photo, LRect{0, 0, 300, 300});
  workbook->AppendScene(std::move(picture));
  workbook->AppendScene(std::make_unique<kDrawing>(L"Image Metadata", kScale{}));
  document_->Attachments().InsertAt(std::move(workbook), 0);

  bar_->SetAttachmentContext(document_.get(), guid, &editor_->Context(), editor_.get());
  EXPECT_TRUE(bar_->AlternativeMode());
  EXPECT_EQ(bar_->Qry_Drawing(), &photo);
  kShape* shape = nullptr;
  ASSERT_TRUE(photo.FindLayerByName(L"Main")->Manager().Lookup(box, shape));
  photo.FindLayerByName(L"Main")->Manager().Select(*shape);
  bar_->Refresh();
  ASSERT_NE(bar_->Panel(), nullptr);
  EXPECT_EQ(bar_->PanelId(), CPropertiesBar::kPanelPropertyBar);

  // An id naming no attachment serves nothing.
  bar_->SetAttachmentContext(document_.get(), L"{00000000-0000-0000-0000-000000000000}",
                             &editor_->Context(), editor_.get());
  EXPECT_EQ(bar_->Panel(), nullptr);
  EXPECT_EQ(bar_->Qry_Drawing(), nullptr);

  // The id mode ends the alternative one.
  bar_->SetAttachmentContext(document_.get(), guid, &editor_->Context(), editor_.get());
  bar_->SetContext(document_.get(), drawing_->Qry_Id(), &editor_->Context(), editor_.get());
  EXPECT_FALSE(bar_->AlternativeMode());
  EXPECT_EQ(bar_->Qry_Drawing(), drawing_);

  // So does a reset: the document may be gone.
  bar_->SetAttachmentContext(document_.get(), guid, &editor_->Context(), editor_.get());
  bar_->SendMessage(propbar_msg::kResetDocument, 0, 0);
  EXPECT_FALSE(bar_->AlternativeMode());
  EXPECT_EQ(bar_->Qry_Drawing(), nullptr);
}

TEST_F(PropertiesBarTest, TheUpdateLinkShowsWhileAnUpdateIsAvailable) {
  bar_->Refresh();
  EXPECT_FALSE(bar_->UpdateLinkShown());
  bar_->SendMessage(propbar_msg::kUpdateAvailable, 0, 1);
  bar_->Refresh();
  EXPECT_TRUE(bar_->UpdateLinkShown());
  CPropertiesBar::UpdateAvailable() = 0;
}

// The frame's relay of a finished action: the bar brings its selection up to date at once.
class RelayServices : public test::RecordingEditorServices {
 public:
  void ActionDone(kDrawing* drawing, const LRect* extents) override {
    RecordingEditorServices::ActionDone(drawing, extents);
    if (onAction) onAction();
  }
  std::function<void()> onAction;
};

TEST_F(PropertiesBarTest, APanelWhoseCommandChangesTheSelectionOutlivesItsHandler) {
  auto relay = std::make_shared<RelayServices>();
  const std::shared_ptr<EditorServices> before = EditorServices::Install(relay);
  static_cast<void>(Select({first_}));
  bar_->Refresh();
  auto* engine = dynamic_cast<kSAEngine*>(bar_->Panel());
  ASSERT_NE(engine, nullptr);
  // The command's end deselects the shape: the bar takes its panel down from inside the
  // panel's own handler, which goes on writing its field.
  relay->onAction = [this] {
    Layer().Manager().DeselectAll(editor_->Context());
    bar_->SyncSelection();
  };
  auto* field = dynamic_cast<kEdit*>(engine->Control(4228));
  ASSERT_NE(field, nullptr);
  field->SetEditText(L"1 ft");
  field->SendMessage(fw::ui::msg::kKillFocus, 0, 0);
  EXPECT_EQ(bar_->Panel(), nullptr);
  QApplication::processEvents();
  relay->onAction = nullptr;
  EditorServices::Install(before);
}

}  // namespace
}  // namespace attribedit_properties_bar_test
