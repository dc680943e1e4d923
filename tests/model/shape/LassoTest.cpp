// The lasso: its record, its copy and its refusal to turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "support/EditorRecorders.h"
#include "model/ModelClasses.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/Lasso.h"
#include "model/style/ViColor.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

#include "ShapeRecordBytes.h"

namespace model_shape_lasso_test {
namespace {

using test::Bytes;

// Test-side writer for lasso records: chained calls append fields to bytes in the order they are
// made, so the call order is the record layout.
struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {};

// Builds a whole lasso record: the class name with its schema, the wrapper's own version byte and
// flags, the shape part, then the nested cfRect with a 16-bit point, 32-bit sizes and the angle as
// a double. Loading and saving are both compared against this layout, so a field moved here has to
// move in both.
Bytes LassoRecord(int schema, std::uint32_t flags, std::int16_t x, std::int16_t y, std::int32_t w,
                  std::int32_t h, double turn) {
  RecordBytes b;
  // The schema is a parameter so that one builder serves both the accepted record (1) and the
  // refused one (2).
  b.NewClass("kLasso").U8(static_cast<std::uint32_t>(schema)).U8(3).U32(flags).Shape(4);
  b.NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(turn);
  return b.bytes;
}

TEST(LassoRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  // The cases cover what a narrow or careless read would lose: the sign of the 16-bit point, a set
  // wrapper flag, and a stored angle. The angle of 0.25 must survive although a lasso refuses to
  // be turned by calls.
  struct Case {
    const char* name;
    std::uint32_t flags;
    std::int16_t x, y;
    std::int32_t w, h;
    double turn;
  } cases[] = {
      {"upright", 0, 100, 200, 400, 150, 0.0},
      {"negative corner, fitted text", kCfWrap::kFlagFitText, -50, -30, 80, 20, 0.0},
      {"turned as stored", 0, 0, 0, 1000, 500, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes record = LassoRecord(1, c.flags, c.x, c.y, c.w, c.h, c.turn);
    const auto shape = test::ReadObjectRecord<kShape>(record);
    // Reading goes through the base type, so the cast proves that the class name in the record
    // chose the lasso.
    auto* lasso = dynamic_cast<kLasso*>(shape.get());
    ASSERT_NE(lasso, nullptr);
    EXPECT_EQ(lasso->WrapFlags(), c.flags);
    const auto* rect = dynamic_cast<const cfRect*>(lasso->Figure());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Rect().width, c.w);
    EXPECT_EQ(rect->Rect().height, c.h);
    // Comparing the bytes also covers the fields with no check of their own above, such as the
    // point and the angle.
    EXPECT_EQ(test::WriteObjectRecord(*shape), record);
  }
}

TEST(LassoRecord, NewerSchemaThrows) {
  RegisterModelClasses();
  // Apart from the schema byte of 2 the record is like those that load, so the refusal comes from
  // the version and not from damaged data.
  EXPECT_ANY_THROW(test::ReadObjectRecord<kShape>(LassoRecord(2, 0, 0, 0, 10, 10, 0.0)));
}

TEST(LassoModel, CopyIsALassoWithFigureAndAttributes) {
  // The lasso takes ownership of the figure, so the test reaches it through Figure() from here on.
  kLasso lasso(std::make_unique<cfRect>(kRect(SPoint(100, 100), 200, 80, 0.0)));
  lasso.SetProperty(kShape::kPropName, L"area");
  lasso.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  const auto clone = lasso.Clone(nullptr);
  auto* copy = dynamic_cast<kLasso*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Figure(), nullptr);
  // The pointers must differ while the bounds agree: the copy owns a second figure of the same
  // size and place, and both lassos can be destroyed independently.
  EXPECT_NE(copy->Figure(), lasso.Figure());
  EXPECT_EQ(copy->Figure()->Qry_BoundRect(), lasso.Figure()->Qry_BoundRect());
  EXPECT_EQ(copy->Qry_Property(kShape::kPropName), L"area");
  viColor colour;
  ASSERT_TRUE(copy->GetStyle().Qry_FillColor(colour));
  EXPECT_EQ(colour.Color, 0x0000FF);
}

TEST(LassoModel, CannotTurn) {
  // A 200 by 80 box makes a turn visible: turning it about its own middle would change its bounds,
  // and turning it about the origin would also move it.
  kLasso lasso(std::make_unique<cfRect>(kRect(SPoint(100, 100), 200, 80, 0.0)));
  EXPECT_EQ(lasso.Qry_CanRotate(), 0);
  EXPECT_FALSE(lasso.Qry_HasRotationHandle());
  // The bounds are taken by value before the calls, so the later comparison is with the old state
  // and not with the figure itself.
  const LRect box = lasso.Figure()->Qry_BoundRect();
  lasso.Rotate(0.5);
  lasso.RotateAbout(1.0, SPoint(0, 0));
  EXPECT_EQ(lasso.Figure()->Qry_BoundRect(), box);
}

// ---- The buttons ----

using Msg = EditorWindow;

// Gives every button test a fresh lasso, a recording window and recording services. Notices travel
// through context_, which holds plain pointers to the SDC and the window. Members are destroyed in
// reverse order of declaration, so the context goes before both, and the SDC before the device and
// image it was built on.
class LassoButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, kScale{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100},
                                 1);
    // Ten logical units a pixel, y up.
    sdc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    // With these extents 34 device pixels are 340 logical units, which the extent test relies on;
    // the negative viewport height makes larger y values lie higher.
    sdc_->Dc()->SetWindowExt(10, 10);
    sdc_->Dc()->SetViewportExt(1, -1);
    // The mapping is saved only after mode and extents are set, so what is saved is the ten-to-one
    // mapping.
    sdc_->SaveMapping();
    context_.dc = sdc_.get();
    context_.window = &window_;
    // Install hands back the services that were in place; they are kept so that TearDown can
    // restore them and later tests do not post into this recorder.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override { EditorServices::Install(previous_); }

  // The messages sent so far as their numbers.
  std::vector<unsigned> Sent() const {
    std::vector<unsigned> out;
    for (const auto& m : window_.buttonMessages) out.push_back(m.message);
    return out;
  }
  // Sends the insertion notice with the lasso's place. The event points at context_, so a test can
  // clear the window there first and the notice will see it.
  void Inserted(const kShapePath& place) {
    event_toolRect event(&context_, place);
    lasso_.Ntfy_toolRectBegin(event);
  }

  kLasso lasso_{std::make_unique<cfRect>(kRect(SPoint(500, 500), 400, 200, 0.0))};
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

// The print record is the place exactly as given, while the export record has its last part set to
// 1: a place ending in 7 gives print 7 and export 1. A default path means that the lasso has no
// buttons.
TEST_F(LassoButtonsTest, RecordsComeFromThePlaceAndAreNeverCopiedOrStored) {
  EXPECT_EQ(lasso_.PrintButton(), kShapePath());
  lasso_.SetButtonsFrom(kShapePath(10, 20, 30, 0));
  EXPECT_EQ(lasso_.PrintButton(), kShapePath(10, 20, 30, 0));
  EXPECT_EQ(lasso_.ExportButton(), kShapePath(10, 20, 30, 1));
  lasso_.SetButtonsFrom(kShapePath(10, 20, 30, 7));
  EXPECT_EQ(lasso_.PrintButton(), kShapePath(10, 20, 30, 7));
  EXPECT_EQ(lasso_.ExportButton(), kShapePath(10, 20, 30, 1));

  const auto clone = lasso_.Clone(nullptr);
  const auto* copy = dynamic_cast<const kLasso*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->PrintButton(), kShapePath());
  EXPECT_EQ(copy->ExportButton(), kShapePath());
  RegisterModelClasses();
  // The lasso has its records set when it is written, so default paths in the loaded one show that
  // they are not part of the stored data.
  const auto loaded = test::ReadObjectRecord<kShape>(test::WriteObjectRecord(lasso_));
  const auto* back = dynamic_cast<const kLasso*>(loaded.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ExportButton(), kShapePath());
}

// Inserted into a window without its buttons: asks (1812 with the export record), makes both
// with their texts, then shows both. Inserted again while the window holds them: asks only.
TEST_F(LassoButtonsTest, InsertionMakesAndShowsBothButtonsOnce) {
  Inserted(kShapePath(10, 20, 30, 0));
  EXPECT_EQ(Sent(),
            (std::vector<unsigned>{Msg::kMsgHasButton, Msg::kMsgCreateButton, Msg::kMsgCreateButton,
                                   Msg::kMsgShowButton, Msg::kMsgShowButton}));
  // This is a reference to the window's own list, so its entries may be read only until the list
  // is cleared below.
  const auto& m = window_.buttonMessages;
  EXPECT_EQ(m[0].record, kShapePath(10, 20, 30, 1));
  EXPECT_EQ(m[1].record, kShapePath(10, 20, 30, 0));
  EXPECT_EQ(m[1].text, L"Print|0|Print the selected area");
  EXPECT_EQ(m[2].record, kShapePath(10, 20, 30, 1));
  EXPECT_EQ(m[2].text, L"Export|0|Export the selected area");
  // A wParam of 1 shows a button and 0 hides it, as the table of tool and drag notices below
  // spells out.
  EXPECT_EQ(m[3].wParam, 1u);
  EXPECT_EQ(window_.buttons.size(), 2u);

  // Only the list of messages is emptied; the window keeps its two buttons, which is why the
  // second insertion stops after the question.
  window_.buttonMessages.clear();
  Inserted(kShapePath(10, 20, 30, 0));
  EXPECT_EQ(Sent(), std::vector<unsigned>{Msg::kMsgHasButton});
}

// Put back (an undone delete) makes the buttons without the show; taken out removes both.
TEST_F(LassoButtonsTest, PutBackMakesAndTakenOutRemoves) {
  event_toolRect back(&context_, kShapePath(1, 2, 3, 0));
  lasso_.Ntfy_toolRect(back);
  EXPECT_EQ(Sent(), (std::vector<unsigned>{Msg::kMsgHasButton, Msg::kMsgCreateButton,
                                           Msg::kMsgCreateButton}));
  window_.buttonMessages.clear();
  // This event carries no place, so the buttons to remove can come only from the records the lasso
  // kept when it was put back.
  kEvent removed(&context_);
  lasso_.Ntfy_selected(removed);
  EXPECT_EQ(Sent(), (std::vector<unsigned>{Msg::kMsgRemoveButton, Msg::kMsgRemoveButton}));
  EXPECT_TRUE(window_.buttons.empty());
}

// Show and hide go with the tool, the selection and drags, and only for present records.
TEST_F(LassoButtonsTest, ButtonsHideAndShowWithToolAndDrag) {
  struct Case {
    const char* name;
    // The lambdas capture nothing and so convert to plain function pointers; lasso and context
    // come in as arguments, which lets the same notice be sent twice.
    void (*notice)(kLasso&, kEventContext&);
    std::uintptr_t shown;
  } cases[] = {
      {"activate",
       [](kLasso& l, kEventContext& c) {
         kEvent e(&c);
         l.Ntfy_toolActivate(e);
       },
       1},
      {"show", [](kLasso& l, kEventContext& c) { l.Ntfy_toolShow(c); }, 1},
      {"deactivate", [](kLasso& l, kEventContext& c) { l.Ntfy_toolDeactivate(c); }, 0},
      {"hide", [](kLasso& l, kEventContext& c) { l.Ntfy_toolHide(c); }, 0},
      {"drag begin",
       [](kLasso& l, kEventContext& c) {
         event_mouse e(&c, event_mouse::kLeftDown, 0, SPoint(500, 500), SPoint(500, 500));
         static_cast<void>(l.Ntfy_dragBegin(e));
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new lasso for each case starts without records, so the first call of the notice can test
    // the silent path.
    kLasso fresh(std::make_unique<cfRect>(kRect(SPoint(500, 500), 400, 200, 0.0)));
    window_.buttonMessages.clear();
    c.notice(fresh, context_);
    EXPECT_TRUE(window_.buttonMessages.empty()) << "no record is present yet";
    // This sets the records without making buttons in the window. The notice still sends two
    // messages, so it goes by the lasso's records and does not ask the window first.
    fresh.SetButtonsFrom(kShapePath(4, 5, 6, 0));
    c.notice(fresh, context_);
    const auto shows = window_.ButtonMessagesOf(Msg::kMsgShowButton);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].record, kShapePath(4, 5, 6, 0));
    EXPECT_EQ(shows[1].record, kShapePath(4, 5, 6, 1));
    EXPECT_EQ(shows[0].wParam, c.shown);
    EXPECT_EQ(shows[1].wParam, c.shown);
  }
}

// Dragging hides the buttons and the drag's end shows them again.
TEST_F(LassoButtonsTest, DragHidesThenShows) {
  Inserted(kShapePath(10, 20, 30, 0));
  event_mouse down(&context_, event_mouse::kLeftDown, 0, SPoint(500, 500), SPoint(500, 500));
  static_cast<void>(lasso_.Ntfy_dragBegin(down));
  // The second half of a window entry is its shown state; the count is asserted first because the
  // entries are indexed next.
  ASSERT_EQ(window_.buttons.size(), 2u);
  EXPECT_FALSE(window_.buttons[0].second);
  EXPECT_FALSE(window_.buttons[1].second);
  kCmdMachine machine(nullptr);
  kEvent up(&context_);
  lasso_.Ntfy_dragEnd(up, machine);
  EXPECT_TRUE(window_.buttons[0].second);
  EXPECT_TRUE(window_.buttons[1].second);
}

// A press of a button: the print choice posts 1816 with the print record, the export choice
// 1817 with the export record; another choice, or no active view, posts nothing.
TEST_F(LassoButtonsTest, PressAsksTheActiveViewToPrintOrExport) {
  // The records are set directly, as a press needs no real button in the window, only a lasso that
  // knows its records.
  lasso_.SetButtonsFrom(kShapePath(10, 20, 30, 0));
  struct Case {
    int choice;
    bool activeView;
    std::vector<std::pair<unsigned, kShapePath>> posted;
  } cases[] = {
      {kLasso::kChoicePrint, true, {{EditorServices::kMsgPrintArea, kShapePath(10, 20, 30, 0)}}},
      {kLasso::kChoiceExport, true, {{EditorServices::kMsgExportArea, kShapePath(10, 20, 30, 1)}}},
      {2, true, {}},
      {kLasso::kChoicePrint, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    services_->viewPosts.clear();
    services_->activeView = c.activeView;
    // The press names its choice both in the path and as a number; what gets posted is the lasso's
    // own print or export record.
    event_cmdBtn press(&context_, kShapePath(10, 20, 30, c.choice), c.choice);
    lasso_.Ntfy_toolFinish(press);
    EXPECT_EQ(services_->viewPosts, c.posted);
  }
  // A finish that is no button press posts nothing.
  services_->viewPosts.clear();
  // A plain event reaches the same handler as a press, so the handler has to tell the two apart
  // before it looks for a choice.
  kEvent other(&context_);
  lasso_.Ntfy_toolFinish(other);
  EXPECT_TRUE(services_->viewPosts.empty());
}

// The window's repaint of the members with their places makes the buttons of a lasso that has
// none (a loaded one); the invalidation of the window removes them while the window holds them.
TEST_F(LassoButtonsTest, InvalidationMakesAndRemovesButtons) {
  kShapePath place(10, 20, 30, 0);
  // The place is passed by pointer and fills the records only while they are empty: with (10, 20,
  // 30) present, the later (1, 1, 1) changes nothing.
  lasso_.Invalidate(&place, context_);
  EXPECT_EQ(lasso_.ExportButton(), kShapePath(10, 20, 30, 1));
  EXPECT_EQ(Sent(), (std::vector<unsigned>{Msg::kMsgHasButton, Msg::kMsgCreateButton,
                                           Msg::kMsgCreateButton}));
  EXPECT_FALSE(window_.invalidated.empty());
  // A later place does not replace present records.
  kShapePath other(1, 1, 1, 0);
  lasso_.Invalidate(&other, context_);
  EXPECT_EQ(lasso_.ExportButton(), kShapePath(10, 20, 30, 1));

  window_.buttonMessages.clear();
  lasso_.InvalidateWnd(context_);
  EXPECT_EQ(Sent(), (std::vector<unsigned>{Msg::kMsgHasButton, Msg::kMsgRemoveButton,
                                           Msg::kMsgRemoveButton}));
  EXPECT_TRUE(window_.buttons.empty());
  window_.buttonMessages.clear();
  // The window no longer holds the buttons, so the question is answered no and no second removal
  // is sent.
  lasso_.InvalidateWnd(context_);
  EXPECT_EQ(Sent(), std::vector<unsigned>{Msg::kMsgHasButton});
}

// Without a window (its view closed) every notice is a no-op.
TEST_F(LassoButtonsTest, NoWindowSendsNothing) {
  // The recording window itself still exists, so its empty message list proves that nothing was
  // sent. The records are set from the place all the same, as the last check shows.
  context_.window = nullptr;
  Inserted(kShapePath(10, 20, 30, 0));
  lasso_.Ntfy_toolShow(context_);
  lasso_.InvalidateWnd(context_);
  kEvent removed(&context_);
  lasso_.Ntfy_selected(removed);
  EXPECT_TRUE(window_.buttonMessages.empty());
  EXPECT_EQ(lasso_.ExportButton(), kShapePath(10, 20, 30, 1));
}

// The button room grows the extent's top by that many device pixels in logical units.
TEST_F(LassoButtonsTest, ExtentKeepsButtonRoomAbove) {
  // Measured before the room is set, as the base for the difference: 34 pixels at ten units each
  // raise the top by 340, while bottom and left stay.
  const LRect plain = lasso_.Qry_ExtentRect(sdc_.get(), 0);
  sdc_->lassoButtonRoom = 34;
  const LRect roomy = lasso_.Qry_ExtentRect(sdc_.get(), 0);
  EXPECT_EQ(roomy.top, plain.top + 340);
  EXPECT_EQ(roomy.bottom, plain.bottom);
  EXPECT_EQ(roomy.left, plain.left);
  // Without a device context pixels cannot be turned into logical units, so no room is added. The
  // qualified call bypasses the lasso's override to get the wrapper's plain extent.
  EXPECT_EQ(lasso_.Qry_ExtentRect(nullptr, 0), lasso_.kCfWrap::Qry_ExtentRect(nullptr, 0));
}

TEST(LassoModel, NamesMenuAndToolMessage) {
  kLasso lasso(std::make_unique<cfRect>(kRect(SPoint(0, 0), 10, 10, 0.0)));
  // The ids are written as plain numbers, so a renumbering on the model's side fails here.
  EXPECT_EQ(lasso.Qry_NameId(), 5221u);
  EXPECT_EQ(lasso.Qry_ContextMenuId(), 2601u);
  EXPECT_EQ(lasso.Qry_ToolMessage(), 5095u);
}

}  // namespace
}  // namespace model_shape_lasso_test
