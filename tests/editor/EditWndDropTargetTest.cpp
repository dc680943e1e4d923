// Drops on the legacy drawing editor: shapes in the command format land as one undoable action,
// tiny shapes preview enlarged, symbol-drag records are read or refused, "*dimline" drags a
// dimension line, "LINKEV" sends its command, a view-only case takes nothing, and the view's own
// target never takes a drop.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "EditorFixture.h"
#include "document/CommandFormat.h"
#include "editor/DrawingEditWnd.h"
#include "editor/EditWndDropTarget.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/SymbolDragRecord.h"
#include "shapes/ShapeClasses.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/Line.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/streets/Strt.h"

namespace editor_edit_wnd_drop_target_test {
namespace {

using fw::ui::DropEffect;

// Stands for the street layer while the drag is over it: the topmost street holding the point
// names itself in the event's path.
class StreetPathLayer : public kLayer {
 public:
  using kLayer::kLayer;
  // On a hit the layer's own id goes into the path first and the street's id second, and 0 ends
  // the call there. Clicks, drops and drag-overs that meet no street still go to kLayer, so the
  // layer otherwise behaves like a plain one.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override {
    const auto& members = Manager().Members();
    // Walks the members from last to first, so where two streets overlap at the point, the one
    // added later answers.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
      const auto* street = dynamic_cast<const kStrt*>(it->get());
      if (event.kind == event_OLEDrag::kDragOver && street != nullptr &&
          street->Qry_ContainsPoint(event.point)) {
        event.ids = {static_cast<std::uint32_t>(GetId()),
                     static_cast<std::uint32_t>(street->GetId())};
        return 0;
      }
    }
    return kLayer::Exec_shapeEdit(event, machine);
  }
};

class EditWndDropTargetTest : public test::EditorTest {
 protected:
  // Builds a fresh editor on the fixture's parent window and points it at the drawing through the
  // document and the drawing's id. The reference, and the drop target taken from it, last until
  // the next Bind or TearDown. Create is checked with EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  kDrawingEditWnd& Bind(kDrawing& drawing) {
    editor_ = std::make_unique<kDrawingEditWnd>(parent_.get());
    EXPECT_TRUE(editor_->Create(fw::Rect{0, 0, kWidth, kHeight}, 4116));
    editor_->Show();
    editor_->SetDrawing(document_.get(), L"", drawing.Qry_Id(), nullptr);
    return *editor_;
  }
  // The editor was given raw pointers to the parent window and the document, which belong to the
  // base fixture, so it is released before the base tears down.
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }

  // The command-format data of a symbol drawing whose "Symbol" layer holds one box, and whose
  // "Drag Image" layer holds the box given.
  static fw::ui::DataObject CommandData(const LRect& symbol, const LRect& image) {
    // The source drawing lives only for this call; what travels on is the byte block WriteDrawing
    // makes of it. Keeping the two boxes on separate layers lets a test tell the shape to be
    // placed from the shape shown while dragging.
    kDrawing source(L"Tank", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    source.AddLayer(std::wstring(L"Symbol"))
        ->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(symbol)), 0);
    source.AddLayer(std::wstring(L"Drag Image"))
        ->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(image)), 0);
    fw::ui::DataObject data;
    data.Set(drag_formats::Command(), command_format::WriteDrawing(source));
    return data;
  }
  // Takes the bytes as they are, without checking them, so a test can also hand in a block that
  // was cut short.
  static fw::ui::DataObject SymbolData(std::vector<std::uint8_t> bytes) {
    fw::ui::DataObject data;
    data.Set(drag_formats::SymbolDrag(), std::move(bytes));
    return data;
  }

  // The command-format data of a box to place and the given preview shape.
  static fw::ui::DataObject PreviewData(std::unique_ptr<kShape> preview, const wchar_t* turn) {
    kDrawing source(L"Sign", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    auto placed = std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 200, 200, 0}));
    // The symbol takes the symbol layer's properties.
    kLayer* symbol = source.AddLayer(std::wstring(L"Symbol"));
    // Property 26 carries an extra turn in degrees, as text: with "10" the street test expects the
    // street's rotation plus 10 degrees. It has to be set before WriteDrawing, or the block would
    // not contain it.
    symbol->SetProperty(26, turn);
    symbol->AddShape(std::move(placed), 0);
    source.AddLayer(std::wstring(L"Drag Image"))->AddShape(std::move(preview), 0);
    fw::ui::DataObject data;
    data.Set(drag_formats::Command(), command_format::WriteDrawing(source));
    return data;
  }

  // Owned here rather than by a test, so that TearDown can release it even when an ASSERT leaves
  // the test early.
  std::unique_ptr<kDrawingEditWnd> editor_;
};

// Runs a whole drag in its real order: enter reads the data and prepares the shape, over produces
// the image, drop adds the shape to the layer and one action to the history.
TEST_F(EditWndDropTargetTest, CommandFormatDropIsOneUndoableAction) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 1000, 1000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  kEditWndDropTarget& target = editor.DropTarget();
  const fw::ui::DataObject data = CommandData(LRect{0, 200, 200, 0}, LRect{0, 200, 200, 0});
  const fw::Point at{120, 90};
  ASSERT_EQ(target.OnDragEnter(data, 0, at), DropEffect::kCopy);
  EXPECT_EQ(target.CmdText(), L"ADDSHAPE");
  ASSERT_NE(target.PlacedShape(), nullptr);
  EXPECT_EQ(target.OnDragOver(data, 0, at), DropEffect::kCopy);
  EXPECT_TRUE(target.HasImage());

  kLayer* layer = drawing.FindLayerByName(L"Main");
  // Both counts are taken after enter and over, so the increase of one checked below belongs to
  // the drop alone.
  const std::size_t before = layer->Manager().GetCount();
  const std::size_t actions = drawing.History().Qry_Count();
  EXPECT_TRUE(target.OnDrop(data, DropEffect::kCopy, at));
  EXPECT_EQ(layer->Manager().GetCount(), before + 1);
  EXPECT_EQ(drawing.History().Qry_Count(), actions + 1);
  // The new shape sits where it was dropped.
  const LRect placed = layer->Manager().Members().back()->Qry_BoundRect();
  // The pointer's pixel is turned into drawing units and compared with the middle of the placed
  // bounds. The two units of slack absorb integer halving and rounding.
  const SPoint centre = editor.ToLogical(at);
  EXPECT_LE(std::abs((placed.left + placed.right) / 2 - centre.x), 2);
  EXPECT_LE(std::abs((placed.top + placed.bottom) / 2 - centre.y), 2);
  // A finished drop leaves nothing prepared: the shape now belongs to the layer, and the command
  // text is cleared with it.
  EXPECT_EQ(target.PlacedShape(), nullptr);
  EXPECT_TRUE(target.CmdText().empty());

  // One Undo must take the shape out again, which shows that the drop was not split over several
  // actions.
  drawing.History().Undo(editor.Context());
  EXPECT_EQ(layer->Manager().GetCount(), before);
}

// The 10-unit box is one ten-thousandth of the scene box's side and so has to be enlarged to be
// seen; the 50000-unit box is half that side and must be left alone.
TEST_F(EditWndDropTargetTest, TinyShapePreviewsAtThirtyPixels) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 100000, 100000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  const fw::ui::DataObject data = CommandData(LRect{0, 10, 10, 0}, LRect{0, 10, 10, 0});
  ASSERT_EQ(editor.DropTarget().OnDragEnter(data, 0, fw::Point{10, 10}), DropEffect::kCopy);
  const kShape* preview = editor.DropTarget().PreviewShape();
  ASSERT_NE(preview, nullptr);
  const LRect bound = preview->Qry_BoundRect();
  // Sizes are compared in pixels, since the minimum preview size is a screen size. The absolute
  // values make the result independent of the direction of the axes.
  const int width = std::abs(editor.Dc().LPtoDPX(bound.right) - editor.Dc().LPtoDPX(bound.left));
  const int height = std::abs(editor.Dc().LPtoDPY(bound.top) - editor.Dc().LPtoDPY(bound.bottom));
  // Scaled by 30 / the larger side: the outline's weight does not scale with it.
  EXPECT_GE(std::max(width, height), 20);
  EXPECT_LE(std::max(width, height), 31);
  // A large shape keeps its size.
  const fw::ui::DataObject large =
      CommandData(LRect{0, 50000, 50000, 0}, LRect{0, 50000, 50000, 0});
  // Entering again without a leave or drop replaces what the first drag prepared. The preview is
  // therefore asked for anew below, as the earlier pointer belongs to the first drag.
  ASSERT_EQ(editor.DropTarget().OnDragEnter(large, 0, fw::Point{10, 10}), DropEffect::kCopy);
  // A large shape keeps its size: the same box as the placed one.
  EXPECT_EQ(editor.DropTarget().PreviewShape()->Qry_BoundRect(),
            editor.DropTarget().PlacedShape()->Qry_BoundRect());
}

// Covers three ways to fail: a known format with a truncated block, a known format with
// meaningless bytes, and a format the target does not look for. One target serves all three, so a
// refusal must not affect the next drag.
TEST_F(EditWndDropTargetTest, PayloadsThatDoNotReadPrepareNothing) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  kEditWndDropTarget& target = editor.DropTarget();
  struct Case {
    const char* name;
    fw::ui::DataObject data;
  };
  SymbolDragRecord record;
  record.cmd = L"linkev";
  // Starts from a valid record and removes its last byte, so only the length is wrong.
  std::vector<std::uint8_t> shortBlock = record.Write();
  shortBlock.pop_back();
  fw::ui::DataObject garbage;
  garbage.Set(drag_formats::Command(), {1, 2, 3, 4});
  fw::ui::DataObject unknown;
  unknown.Set(L"text/plain", {'x'});
  Case cases[] = {{"a short symbol-drag block", SymbolData(shortBlock)},
                  {"a command block that does not load", std::move(garbage)},
                  {"no format of ours", std::move(unknown)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(target.OnDragEnter(c.data, 0, fw::Point{5, 5}), DropEffect::kNone);
    EXPECT_EQ(target.OnDragOver(c.data, 0, fw::Point{6, 6}), DropEffect::kNone);
    // The drop is tried with kCopy although enter refused: the target has to go by what it
    // prepared, not by the effect passed in.
    EXPECT_FALSE(target.OnDrop(c.data, DropEffect::kCopy, fw::Point{6, 6}));
  }
  EXPECT_EQ(drawing.History().Qry_Count(), 0u);
}

// The command, sub-command and cursor name come back in upper case, while s1 and s2 keep their
// spelling, as "{guid}" shows. Text indexes follow their own order: 1 is subCmd, 2 is s1 and 4 is
// dragCursor; the recorded texts use the same places, with s2 at 3.
TEST_F(EditWndDropTargetTest, SymbolRecordTextsAndTheEvidenceLink) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  kDrawingEditWnd& editor = Bind(drawing);
  kEditWndDropTarget& target = editor.DropTarget();
  SymbolDragRecord record;
  record.cmd = L"linkev";
  record.subCmd = L"photo";
  record.dragCursor = L"camera";
  record.s1 = L"{guid}";
  record.s2 = L"Photo 1";
  const fw::ui::DataObject data = SymbolData(record.Write());
  ASSERT_EQ(target.OnDragEnter(data, 0, fw::Point{5, 5}), DropEffect::kCopy);
  EXPECT_EQ(target.CmdText(), L"LINKEV");
  EXPECT_EQ(target.Text(1), L"PHOTO");
  EXPECT_EQ(target.Text(4), L"CAMERA");
  EXPECT_EQ(target.Text(2), L"{guid}");
  const std::size_t shapes = drawing.FindLayerByName(L"Main")->Manager().GetCount();
  EXPECT_TRUE(target.OnDrop(data, DropEffect::kCopy, fw::Point{5, 5}));
  // Stops the test here if no command was sent, because back() on an empty vector is undefined.
  ASSERT_FALSE(Recorder().commands.empty());
  EXPECT_EQ(Recorder().commands.back(), static_cast<int>(kDrawingEditWnd::kCmdLinkEvidence));
  EXPECT_EQ(Recorder().texts.back()[2], L"{guid}");
  EXPECT_EQ(Recorder().texts.back()[3], L"Photo 1");
  EXPECT_EQ(Recorder().texts.back()[4], L"CAMERA");
  // Linking evidence only sends the command; the layer must not gain a shape.
  EXPECT_EQ(drawing.FindLayerByName(L"Main")->Manager().GetCount(), shapes);
}

TEST_F(EditWndDropTargetTest, TheDimensionLineRecordDragsADimensionLineOfTheActiveLayer) {
  RegisterShapeClasses();
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  AddBox(drawing, LRect{0, 10000, 10000, 0});
  kDrawingEditWnd& editor = Bind(drawing);
  kEditWndDropTarget& target = editor.DropTarget();
  SymbolDragRecord record;
  // Mixed case on purpose: the name is matched without regard to case, and the command text then
  // becomes ADDSHAPE, as for a dropped symbol.
  record.cmd = L"*DimLine";
  const fw::ui::DataObject data = SymbolData(record.Write());
  ASSERT_EQ(target.OnDragEnter(data, 0, fw::Point{60, 40}), DropEffect::kCopy);
  EXPECT_EQ(target.CmdText(), L"ADDSHAPE");
  const auto* preview = dynamic_cast<const kLnWrap*>(target.PreviewShape());
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Qry_ShowsDimension());
  EXPECT_EQ(preview->Terminator().kind, lnTerm::kArrow);
  // One size unit, held to a quarter of the line for heads at both ends.
  EXPECT_EQ(preview->Terminator().size, drawing.Qry_SizeUnit() / 4);
  const auto* placed = dynamic_cast<const kLnWrap*>(target.PlacedShape());
  ASSERT_NE(placed, nullptr);
  // Preview and placed line are separate objects, so the small arrowheads checked on the preview
  // need not be those of the line that is dropped.
  EXPECT_NE(placed, preview);
  EXPECT_EQ(placed->Outline().Qry_EndPoint(), SPoint(drawing.Qry_SizeUnit(), 0));
  EXPECT_TRUE(placed->Qry_ShowsDimension());

  kLayer* layer = drawing.FindLayerByName(L"Main");
  const std::size_t before = layer->Manager().GetCount();
  EXPECT_EQ(target.OnDragOver(data, 0, fw::Point{60, 40}), DropEffect::kCopy);
  EXPECT_TRUE(target.OnDrop(data, DropEffect::kCopy, fw::Point{60, 40}));
  ASSERT_EQ(layer->Manager().GetCount(), before + 1);
  EXPECT_NE(dynamic_cast<const kLnWrap*>(layer->Manager().Members().back().get()), nullptr);
}

TEST_F(EditWndDropTargetTest, ViewOnlyCaseTakesNoDrop) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  // The path is set before Bind, so the editor meets the document already as a view-only case. The
  // same boxes are accepted in the command-format test, so the refusal comes from the document and
  // not from the data.
  document_->SetPathName(tree_.Path("ViewOnly") + L"/case.qtv");
  kDrawingEditWnd& editor = Bind(drawing);
  const fw::ui::DataObject data = CommandData(LRect{0, 200, 200, 0}, LRect{0, 200, 200, 0});
  EXPECT_EQ(editor.DropTarget().OnDragEnter(data, 0, fw::Point{5, 5}), DropEffect::kNone);
  EXPECT_FALSE(editor.DropTarget().OnDrop(data, DropEffect::kCopy, fw::Point{5, 5}));
}

// This target is built without an editor or a drawing and gets data the editor's own target would
// accept, so its refusal does not depend on the payload.
TEST_F(EditWndDropTargetTest, TheViewsTargetNeverTakesADrop) {
  kDrawingViewDropTarget target;
  const fw::ui::DataObject data = CommandData(LRect{0, 200, 200, 0}, LRect{0, 200, 200, 0});
  EXPECT_EQ(target.OnDragEnter(data, 0, fw::Point{}), DropEffect::kNone);
  EXPECT_EQ(target.OnDragOver(data, 0, fw::Point{}), DropEffect::kNone);
  EXPECT_FALSE(target.OnDrop(data, DropEffect::kCopy, fw::Point{}));
}

// Feedback returns false until a cursor name has been set successfully, and true from then on.
TEST_F(EditWndDropTargetTest, DragSourceShowsItsCursorOnlyWhenItHasOne) {
  kOleDropSource source;
  EXPECT_FALSE(source.GiveFeedback(DropEffect::kCopy));
  ASSERT_TRUE(source.SetCursorName(L"SYSTEM:32648"));
  EXPECT_TRUE(source.GiveFeedback(DropEffect::kCopy));
}

TEST_F(EditWndDropTargetTest, APreviewOverAStreetTurnsAlongItAndACrosswalkAcrossIt) {
  RegisterShapeClasses();
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  // The cast down from the returned layer is valid because the object just handed over is a
  // StreetPathLayer.
  auto* roads =
      static_cast<StreetPathLayer*>(drawing.AddLayer(std::make_unique<StreetPathLayer>(L"Roads")));
  ASSERT_TRUE(drawing.ActivateLayer(L"Roads", nullptr));
  kDrawingEditWnd& editor = Bind(drawing);
  kEditWndDropTarget& target = editor.DropTarget();
  const fw::Point over{150, 120};
  const SPoint at = editor.ToLogical(over);
  // Lanes ten pixels wide; the pointer in the middle of the first one.
  const double pixel = std::abs(editor.ToLogical(fw::Point{151, 120}).x - at.x);
  const auto lane = static_cast<std::int32_t>(std::lround(10 * pixel));
  const double along = std::numbers::pi / 6;
  // The street runs at 30 degrees, direction (cos, sin), so (sin, -cos) points straight across it.
  // Moving half a lane that way puts the axis beside the pointer: with a lane of 100 units the
  // axis lies at +25, -43 from it.
  const SPoint axis(static_cast<std::int32_t>(std::lround(at.x + std::sin(along) * lane / 2)),
                    static_cast<std::int32_t>(std::lround(at.y - std::cos(along) * lane / 2)));
  // Half the street's length, 1000 pixels each way from the axis point, so neither end comes near
  // the pointer.
  const SPoint reach(static_cast<std::int32_t>(std::lround(1000 * pixel * std::cos(along))),
                     static_cast<std::int32_t>(std::lround(1000 * pixel * std::sin(along))));
  auto street = std::make_unique<kStrt>(SPoint(axis.x - reach.x, axis.y - reach.y),
                                        SPoint(axis.x + reach.x, axis.y + reach.y),
                                        drawing.Qry_Scale(), 2, lane, false, 0);
  // The expected angle is asked of the street itself, while the test still owns it; AddShape takes
  // the street away below.
  double rotation = 0.0;
  ASSERT_TRUE(street->Qry_AutoRotationAt(at, rotation));
  // Sixty pixels straight up is about 52 pixels measured across the street (60 times cos 30
  // degrees), well beyond two lanes of ten pixels each.
  const fw::Point off{150, 60};
  ASSERT_FALSE(street->Qry_ContainsPoint(editor.ToLogical(off)));
  roads->AddShape(std::move(street), 0);
  const double degree = std::numbers::pi / 180;
  struct Case {
    const char* name;
    bool crosswalk;
    const wchar_t* turn;
    double expected;
  } cases[] = {
      {"a sign", false, L"", rotation},
      {"a sign turned 10 degrees more", false, L"10", rotation + 10 * degree},
      {"a crosswalk", true, L"", rotation + std::numbers::pi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kShape> preview =
        c.crosswalk ? std::make_unique<kCfWrap>(
                          std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(0, 600)), 300))
                    : std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 200, 200, 0}));
    const fw::ui::DataObject data = PreviewData(std::move(preview), c.turn);
    ASSERT_EQ(target.OnDragEnter(data, 0, over), DropEffect::kCopy);
    // The drag-over reaches StreetPathLayer, whose path names the street under the pointer; the
    // preview is turned by that street's rotation plus the symbol's own turn, or by a further
    // quarter turn for a crosswalk.
    EXPECT_EQ(target.OnDragOver(data, 0, over), DropEffect::kCopy);
    EXPECT_NEAR(target.DragAngle(), c.expected, 1e-9);
    EXPECT_TRUE(target.HasImage());
    // Off the street the preview stands straight again.
    EXPECT_EQ(target.OnDragOver(data, 0, off), DropEffect::kCopy);
    // Compared exactly, since off the street the angle is zero and not the result of turning back.
    EXPECT_EQ(target.DragAngle(), 0.0);
    // Ends the drag without dropping, so each case starts with a fresh enter and the layer keeps
    // only the street.
    target.OnDragLeave();
  }
}

}  // namespace
}  // namespace editor_edit_wnd_drop_target_test
