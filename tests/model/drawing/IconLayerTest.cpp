// The icon layers: their record, clicks, drags and double clicks, the command record they hand
// over, file drags within the size limit, and the icons of a folder of images.
#include "model/drawing/IconLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "support/EditorRecorders.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"

namespace model_drawing_icon_layer_test {
namespace {

// Drives the icon layers with made-up mouse events and direct BeginIconDrag calls, then reads the
// outcome from the layer's selection, the context's text and the context's drag data. A click
// changes the selection, a drag fills dragData and dragFormat, and a double click on a selected
// icon writes a text. Command drags are decoded back into a SymbolDragRecord, while file and
// whole-drawing drags are compared as plain bytes. One context serves a whole test, so what one
// step leaves there is still there in the next unless it is cleared.
constexpr int kMove = 0;
constexpr int kLeftDown = 1;

// Holds the window and context that the events go through. Layers are built by the tests
// themselves, so each starts with its own flags, icons and selection.
class IconLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    context_.window = &window_;
  }

  // A filled box, so its inside hits.
  kShape* Add(kIconLayer& layer, const LRect& rect) {
    // Rectangles are given as left, top, right, bottom with y growing upwards, so {0, 10, 10, 0}
    // is a box of 10 by 10 and (5, 5) is its centre.
    auto shape = std::make_unique<kCfWrap>(std::make_unique<cfRect>(rect));
    // The layer takes over the shape in the next step, so the plain pointer is taken first; it is
    // good for as long as the layer keeps the shape.
    kShape* raw = shape.get();
    layer.AddShape(std::move(shape), 0);
    raw->GetStyle().SetLineColorRgb(0, 0);
    raw->GetStyle().SetFillRgb(0x00FF00, 1, 0);
    return raw;
  }

  // point is where the mouse is now and down is where the button was pressed. The machine has no
  // drawing and ends with the call, so a test can see only what the layer changed in itself or in
  // the context.
  int Mouse(kIconLayer& layer, int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    kCmdMachine machine(nullptr);
    return layer.Ntfy_mouseClick(event, machine);
  }
  int Click(kIconLayer& layer, const SPoint& at) { return Mouse(layer, kLeftDown, 0, at, at); }
  int DragFrom(kIconLayer& layer, const SPoint& down) {
    // The mouse ends 20 units to the right of the press, which is off a 10 wide icon. The icon to
    // drag therefore has to be found from the down point.
    return Mouse(layer, kMove, key_flags::kLeftButton, SPoint(down.x + 20, down.y), down);
  }
  int DoubleClick(kIconLayer& layer, const SPoint& at) {
    return Mouse(layer, kIconLayer::kKindDoubleClick, 0, at, at);
  }

  std::optional<SymbolDragRecord> DraggedRecord() const {
    // No data and an unreadable record both come out empty, so tests first assert on the result or
    // on dragData where the difference matters.
    if (!context_.dragData) return std::nullopt;
    return SymbolDragRecord::Read(context_.dragData->data(), context_.dragData->size());
  }

  // Declared before the context that points to it, so it is destroyed after the context.
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

// ---- Record ----

TEST_F(IconLayerTest, BothLayersRoundTripByteForByte) {
  kIconLayer plain(L"IconLayer1");
  kIconLayerEx bound(L"IconLayer1");
  // The cast gives both list elements the same pointer type, which the braced list needs to be
  // deduced; the objects keep their own classes.
  for (kIconLayer* layer : {&plain, static_cast<kIconLayer*>(&bound)}) {
    SCOPED_TRACE(layer->GetRuntimeClass()->name);
    layer->SetLayerFlags(kIconLayer::kFlagKeepSelection | kIconLayer::kFlagLinkEvidence);
    Add(*layer, LRect{0, 10, 10, 0})->SetProperty(kIconLayer::kPropCmd, L"SETPATTERN");
    Add(*layer, LRect{20, 10, 30, 0});
    const std::vector<std::uint8_t> own = test::StoreRecord(*layer);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), 1u);
    // This record can be read back without naming the class, which is how the loaded layer is
    // shown to have the class of the stored one.
    const std::vector<std::uint8_t> record = test::WriteObjectRecord(*layer);
    std::unique_ptr<kIconLayer> back = test::ReadObjectRecord<kIconLayer>(record);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRuntimeClass(), layer->GetRuntimeClass());
    EXPECT_EQ(back->GetName(), L"IconLayer1");
    EXPECT_EQ(back->Manager().GetCount(), 2u);
    // Writing the loaded layer again and comparing bytes also covers what is not checked singly,
    // such as the layer flags and the command of the first icon.
    EXPECT_EQ(test::WriteObjectRecord(*back), record);
  }
}

TEST_F(IconLayerTest, ACountPastTheEndOrAForeignClassIsAnArchiveError) {
  kIconLayerEx layer(L"IconLayer1");
  Add(layer, LRect{0, 10, 10, 0});
  Add(layer, LRect{20, 10, 30, 0});
  const std::vector<std::uint8_t> full = test::WriteObjectRecord(layer);
  // Cut inside the second member: the member count reaches past the end.
  const std::vector<std::uint8_t> cut(full.begin(), full.end() - 40);
  // The stream and archive live only inside the lambda, so the loaded layer must not depend on
  // them.
  const auto read = [](const std::vector<std::uint8_t>& bytes) {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    return archive.ReadObjectAs<kIconLayer>();
  };
  EXPECT_THROW(read(cut), fw::ArchiveException);
  // This record is whole and readable in itself; it fails only because a plain kLayer is not a
  // kIconLayer.
  kLayer foreign(L"IconLayer1");
  EXPECT_THROW(read(test::WriteObjectRecord(foreign)), fw::ArchiveException);
}

TEST_F(IconLayerTest, ClonesKeepTheClassAndMembersAndDropTheWorkbook) {
  kWrkBk workbook;
  kIconLayerEx layer(L"IconLayer1");
  // The workbook is set from outside by address. The clone must come back without it, while flags
  // and members are carried over.
  layer.SetWorkbook(&workbook);
  layer.SetLayerFlags(kIconLayer::kFlagLinkEvidence);
  Add(layer, LRect{0, 10, 10, 0});
  std::unique_ptr<kShape> copy = layer.Clone(nullptr);
  auto* clone = dynamic_cast<kIconLayerEx*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Workbook(), nullptr);
  EXPECT_EQ(clone->GetLayerFlags(), kIconLayer::kFlagLinkEvidence);
  EXPECT_EQ(clone->Manager().GetCount(), 1u);
  kIconLayer plain(L"Strip");
  // Comparing the class descriptor shows the exact class, which a cast to the base would not.
  EXPECT_EQ(plain.Clone(nullptr)->GetRuntimeClass(), &kIconLayer::classkIconLayer);
}

// ---- Clicks and drags ----

TEST_F(IconLayerTest, AClickBetweenIconsDeselectsUnlessTheLayerKeepsTheSelection) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    kIconLayer layer(L"IconLayer1");
    if (keep) layer.SetLayerFlags(kIconLayer::kFlagKeepSelection);
    // The icons cover x from 0 to 10 and from 40 to 50, so the later click at x = 25 falls in the
    // gap between them.
    kShape* a = Add(layer, LRect{0, 10, 10, 0});
    Add(layer, LRect{40, 10, 50, 0});
    Click(layer, SPoint(5, 5));
    ASSERT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{a->GetId()}));
    Click(layer, SPoint(25, 5));
    EXPECT_EQ(layer.Manager().Selection().empty(), !keep);
  }
}

TEST_F(IconLayerTest, OverlappingIconsClickTheUpperAndDragTheLower) {
  kIconLayer layer(L"IconLayer1");
  kShape* lower = Add(layer, LRect{0, 10, 10, 0});
  kShape* upper = Add(layer, LRect{5, 10, 15, 0});
  lower->SetProperty(kIconLayer::kPropCmd, L"LOWER");
  upper->SetProperty(kIconLayer::kPropCmd, L"UPPER");
  // x = 7 lies in both boxes, 0 to 10 and 5 to 15. The click picks the one added last.
  Click(layer, SPoint(7, 5));
  EXPECT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{upper->GetId()}));

  // The click left the upper icon selected. It is cleared so that the drag has to choose by
  // position alone.
  layer.Manager().DeselectAll(context_);
  EXPECT_EQ(DragFrom(layer, SPoint(7, 5)), 1);
  EXPECT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{lower->GetId()}));
  ASSERT_TRUE(DraggedRecord());
  EXPECT_EQ(DraggedRecord()->cmd, L"LOWER");
  EXPECT_EQ(context_.dragFormat, kIconLayer::CommandFormat());
}

TEST_F(IconLayerTest, ADragOfTheSelectionTakesTheSelectedIconElseStartsAfresh) {
  kIconLayer layer(L"IconLayer1");
  kShape* a = Add(layer, LRect{0, 10, 10, 0});
  kShape* b = Add(layer, LRect{40, 10, 50, 0});
  a->SetProperty(kIconLayer::kPropCmd, L"A");
  b->SetProperty(kIconLayer::kPropCmd, L"B");
  layer.Manager().Select(*a);
  // The press is on B while A is selected, so the old selection is dropped and B is both selected
  // and dragged.
  DragFrom(layer, SPoint(45, 5));
  EXPECT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{b->GetId()}));
  EXPECT_EQ(DraggedRecord()->cmd, L"B");
  // Nothing hit: nothing dragged, and the held selection goes.
  context_.dragData.reset();
  EXPECT_EQ(DragFrom(layer, SPoint(25, 5)), 0);
  EXPECT_FALSE(context_.dragData);
  EXPECT_TRUE(layer.Manager().Selection().empty());
  // A move without the left button drags nothing.
  EXPECT_EQ(Mouse(layer, kMove, 0, SPoint(5, 5), SPoint(5, 5)), 0);
  EXPECT_FALSE(context_.dragData);
}

TEST_F(IconLayerTest, PatternDoubleClicksGiveTheCommandIds) {
  // An expected text is "CMDID: " followed by the command number. Command and pattern names match
  // in any letter case, as setpattern and SingleSolid show; an unknown pattern or another command
  // leaves the text empty.
  struct Case {
    const wchar_t* cmd;
    const wchar_t* sub;
    const wchar_t* text;  // empty: nothing
  };
  const Case cases[] = {
      {L"SETPATTERN", L"DASH", L"CMDID: 33365"},
      {L"SETPATTERN", L"SingleSolid", L"CMDID: 33366"},
      {L"setpattern", L"DOUBLESOLID", L"CMDID: 33361"},
      {L"SETPATTERN", L"DASHSOLID", L"CMDID: 33359"},
      {L"SETPATTERN", L"INVISIBLE", L"CMDID: 33363"},
      {L"SETPATTERN", L"DOUBLEDASH", L"CMDID: 33360"},
      {L"SETPATTERN", L"DOTTED", L""},
      {L"OTHER", L"DASH", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cmd << " " << c.sub);
    // The plain layer and the derived one must answer these double clicks alike.
    for (const bool ex : {false, true}) {
      std::unique_ptr<kIconLayer> layer = ex ? std::make_unique<kIconLayerEx>(L"IconLayer1")
                                             : std::make_unique<kIconLayer>(L"IconLayer1");
      kShape* icon = Add(*layer, LRect{0, 10, 10, 0});
      icon->SetProperty(kIconLayer::kPropCmd, c.cmd);
      icon->SetProperty(kIconLayer::kPropSubCmd, c.sub);
      // The context outlives the case, so the text of the previous case has to go first.
      context_.text.clear();
      // Three double clicks separate the conditions: on the icon but unselected, selected but
      // beside the icon, and selected on the icon. Only the last gives a text.
      DoubleClick(*layer, SPoint(5, 5));
      EXPECT_EQ(context_.text, L"") << "nothing selected";
      layer->Manager().Select(*icon);
      DoubleClick(*layer, SPoint(25, 5));
      EXPECT_EQ(context_.text, L"") << "not on the icon";
      DoubleClick(*layer, SPoint(5, 5));
      EXPECT_EQ(context_.text, c.text);
    }
  }
}

TEST_F(IconLayerTest, PaintDoubleClicksNeedPathAndName) {
  struct Case {
    const wchar_t* mode;
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* text;
  };
  // The text is mode, colon, path, backslash and name. The mode is matched in any letter case but
  // written in its own spelling, so spaint gives "SPaint:c:\sets\Tree". An empty path, an empty
  // name or an unknown mode gives nothing.
  const Case cases[] = {
      {L"LPaint", L"c:\\sets", L"Kerb", L"LPaint:c:\\sets\\Kerb"},
      {L"spaint", L"c:\\sets", L"Tree", L"SPaint:c:\\sets\\Tree"},
      {L"PPAINT", L"sets", L"Grass", L"PPaint:sets\\Grass"},
      {L"LPaint", L"c:\\sets", L"", L""},
      {L"LPaint", L"", L"Kerb", L""},
      {L"Paint", L"c:\\sets", L"Kerb", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.name);
    kIconLayerEx layer(L"IconLayer1");
    kShape* icon = Add(layer, LRect{0, 10, 10, 0});
    icon->SetProperty(kIconLayer::kPropDcMode, c.mode);
    icon->SetProperty(kIconLayer::kPropSymbSetPath, c.path);
    icon->SetProperty(kIconLayer::kPropName, c.name);
    // Selected directly, because a double click on an unselected icon writes no text.
    layer.Manager().Select(*icon);
    context_.text.clear();
    DoubleClick(layer, SPoint(5, 5));
    EXPECT_EQ(context_.text, c.text);
  }
}

TEST_F(IconLayerTest, ExLayersSkipUnselectableIconsAndSelectOnTheRightButton) {
  kIconLayerEx layer(L"IconLayer1");
  kShape* lower = Add(layer, LRect{0, 10, 10, 0});
  kShape* upper = Add(layer, LRect{0, 10, 10, 0});
  // Both icons fill the same box, so without this flag the upper one would be the natural hit;
  // with it the search goes on to the lower.
  upper->SetFlag(kShape::kFlagWordMain, kIconLayer::kFlagUnselectable, true);
  // The down point (90, 90) is away from both icons, so the right button has to select at the
  // event's own point.
  Mouse(layer, kIconLayer::kKindRightDown, 0, SPoint(5, 5), SPoint(90, 90));
  EXPECT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{lower->GetId()}));
}

// ---- The command record ----

TEST_F(IconLayerTest, ACommandIconHandsOverItsFieldsCutToTheirLengths) {
  kIconLayer layer(L"IconLayer1");
  kShape* icon = Add(layer, LRect{0, 10, 10, 0});
  // Longer than the field on purpose: 300 characters go in and 291 come back.
  icon->SetProperty(kIconLayer::kPropCmd, std::wstring(300, L'c'));
  icon->SetProperty(kIconLayer::kPropSubCmd, L"SUB");
  icon->SetProperty(kIconLayer::kPropDragCursor, L"VIDEO");
  icon->SetProperty(kIconLayer::kPropS1, L"first");
  icon->SetProperty(kIconLayer::kPropS2, L"second");
  // Called directly with the icon, so neither a hit nor a selection is involved.
  layer.BeginIconDrag(context_, *icon);
  ASSERT_TRUE(context_.dragData);
  // The record has one fixed size whatever the lengths of the fields, so an exact match is
  // expected before it is decoded.
  ASSERT_EQ(context_.dragData->size(), SymbolDragRecord::kBytes);
  const std::optional<SymbolDragRecord> record = DraggedRecord();
  ASSERT_TRUE(record);
  // The field keeps its terminator, so drop targets read it.
  EXPECT_EQ(record->cmd, std::wstring(291, L'c'));
  EXPECT_EQ(record->subCmd, L"SUB");
  EXPECT_EQ(record->dragCursor, L"VIDEO");
  EXPECT_EQ(record->s1, L"first");
  EXPECT_EQ(record->s2, L"second");
  EXPECT_EQ(record->symbSetPath, L"");
  EXPECT_EQ(record->layerName, L"");
}

TEST_F(IconLayerTest, AnIconWithoutFileOrCommandHandsOverNothing) {
  kIconLayer layer(L"IconLayer1");
  kShape* icon = Add(layer, LRect{0, 10, 10, 0});
  // A plain box has neither property, and the layer leaves the drag data unset instead of handing
  // over an empty record.
  layer.BeginIconDrag(context_, *icon);
  EXPECT_FALSE(context_.dragData);
}

// ---- File drags ----

TEST_F(IconLayerTest, OnlyARegularFileWithinTheLimitIsDragged) {
  test::TempTree tree;
  const std::wstring small = tree.WriteFile("photo.jpg", "JPEGBYTES");
  const std::wstring folder = tree.MakeDir("folder");
  const std::wstring huge = tree.Path("huge.bin");
  { std::ofstream touch(tree.Root() / "huge.bin"); }
  // The empty file is stretched to one byte past the limit, so the test does not have to write
  // that much content itself.
  std::filesystem::resize_file(tree.Root() / "huge.bin", kIconLayer::kMaxFileBytes + 1);
  struct Case {
    const char* name;
    std::wstring file;
    bool dragged;
  };
  const Case cases[] = {
      {"small file", small, true},
      {"folder", folder, false},
      {"past the limit", huge, false},
      {"missing", tree.Path("gone.jpg"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kIconLayer layer(L"IconLayer1");
    kShape* icon = Add(layer, LRect{0, 10, 10, 0});
    icon->SetProperty(kIconLayer::kPropFile, c.file);
    // The icon also has a command. The file takes precedence when it can be dragged, and when it
    // cannot there is no falling back to the command: the drag data stays empty.
    icon->SetProperty(kIconLayer::kPropCmd, L"IGNORED");
    // The small file's bytes are left in the context by the first case and would make the refused
    // ones look dragged.
    context_.dragData.reset();
    layer.BeginIconDrag(context_, *icon);
    ASSERT_EQ(static_cast<bool>(context_.dragData), c.dragged);
    if (c.dragged) {
      // The block is the bare content of the file, with no record around it.
      EXPECT_EQ(std::string(context_.dragData->begin(), context_.dragData->end()), "JPEGBYTES");
      EXPECT_EQ(context_.dragFormat, kIconLayer::DocumentFormat());
    }
  }
}

// ---- kIconLayerEx drags ----

TEST_F(IconLayerTest, EvidenceDragsCarryTheLinkDataAndMayDeselect) {
  for (const bool deselect : {false, true}) {
    SCOPED_TRACE(deselect);
    kIconLayerEx layer(L"IconLayer1");
    // The second flag is added to the first, as deselecting is tested as an extra to link drags.
    layer.SetLayerFlags(kIconLayer::kFlagLinkEvidence |
                        (deselect ? kIconLayer::kFlagDeselectAfterLink : 0));
    kShape* photo = Add(layer, LRect{0, 10, 10, 0});
    kShape* clip = Add(layer, LRect{20, 10, 30, 0});
    // The photo has link data and a name but no cursor, so it shows the default CAMERA; the clip
    // brings its own cursor and keeps it.
    photo->SetProperty(kIconLayer::kPropLinkData, L"GUID-1");
    photo->SetProperty(kIconLayer::kPropName, L"Front");
    clip->SetProperty(kIconLayer::kPropDragCursor, L"VIDEO");
    // The move ends at (25, 5), which is over the clip, yet the photo is dragged because the press
    // was at (5, 5).
    EXPECT_EQ(DragFrom(layer, SPoint(5, 5)), 1);
    std::optional<SymbolDragRecord> record = DraggedRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->cmd, L"LINKEV");
    EXPECT_EQ(record->subCmd, L"");
    EXPECT_EQ(record->dragCursor, L"CAMERA");
    EXPECT_EQ(record->s1, L"GUID-1");
    EXPECT_EQ(record->s2, L"Front");
    // The drag selects the photo as it starts, so an empty selection afterwards is the work of the
    // deselect flag.
    EXPECT_EQ(layer.Manager().Selection().empty(), deselect);
    layer.BeginIconDrag(context_, *clip);
    EXPECT_EQ(DraggedRecord()->dragCursor, L"VIDEO");
  }
}

TEST_F(IconLayerTest, WorkbookDragsTakeTheDrawingOfTheIconsIndex) {
  kWrkBk workbook;
  const kScale scale(1, 1, 1.0, 1);
  auto first = std::make_unique<kDrawing>(L"Tree", scale);
  // The command fields are read from this layer of the drawing. The second drawing, "Whole", has
  // no such layer, which sends it down the whole-document path.
  first->AddLayer(L"Symbol")->SetProperty(kIconLayer::kPropCmd, L"ADDSYMBOL");
  first->FindLayerByName(L"Symbol")->SetProperty(kIconLayer::kPropSubCmd, L"TREE");
  first->FindLayerByName(L"Symbol")->SetProperty(kIconLayer::kPropDragCursor, L"SYSTEM:32515");
  first->SetProperty(kIconLayer::kPropSymbSetPath, L"c:\\sets\\nature");
  // The workbook takes over the drawing here, so its layer and properties have to be set before
  // this step.
  workbook.AppendScene(std::move(first));
  workbook.AppendScene(std::make_unique<kDrawing>(L"Whole", scale));

  kIconLayerEx layer(L"IconLayer1");
  // Icons go first: the last member is index 0.
  kShape* third = Add(layer, LRect{40, 10, 50, 0});
  kShape* second = Add(layer, LRect{20, 10, 30, 0});
  kShape* zero = Add(layer, LRect{0, 10, 10, 0});
  // These two come from the icon itself, while command, sub-command and cursor come from the
  // drawing's Symbol layer and the set path from the drawing's property.
  zero->SetProperty(kIconLayer::kPropS1, L"one");
  zero->SetProperty(kIconLayer::kPropS2, L"two");
  EXPECT_EQ(layer.IndexOf(*zero), 0);
  EXPECT_EQ(layer.IndexOf(*second), 1);
  EXPECT_EQ(layer.IndexOf(*third), 2);

  // The icon has no command or file of its own, so without a workbook there is nothing to drag.
  layer.BeginIconDrag(context_, *zero);
  EXPECT_FALSE(context_.dragData) << "no workbook";

  layer.SetWorkbook(&workbook);
  layer.BeginIconDrag(context_, *zero);
  std::optional<SymbolDragRecord> record = DraggedRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->cmd, L"ADDSYMBOL");
  EXPECT_EQ(record->subCmd, L"TREE");
  EXPECT_EQ(record->dragCursor, L"SYSTEM:32515");
  EXPECT_EQ(record->s1, L"one");
  EXPECT_EQ(record->s2, L"two");
  EXPECT_EQ(record->symbSetPath, L"c:\\sets\\nature");
  // Despite its name this field carries the drawing's name, not that of the layer "Symbol".
  EXPECT_EQ(record->layerName, L"Tree");

  context_.dragData.reset();
  // The workbook has drawings 0 and 1 only; index 2 must be refused and not looked up.
  layer.BeginIconDrag(context_, *third);
  EXPECT_FALSE(context_.dragData) << "index beyond the drawings";

  // Without a symbol command the drawing goes as a whole document, through the hook.
  const auto saved = IconDragHooks::Get().serializeDrawing;
  // With an empty hook the drag must end without data and without calling through it.
  IconDragHooks::Get().serializeDrawing = nullptr;
  layer.BeginIconDrag(context_, *second);
  EXPECT_FALSE(context_.dragData) << "no serialiser";
  // Returning the drawing's name as the block makes it visible which drawing was handed over:
  // index 1, "Whole". The name is plain ASCII, so cutting its characters to bytes loses nothing.
  IconDragHooks::Get().serializeDrawing = [](const kDrawing& drawing) {
    const std::wstring name = drawing.GetName();
    return GlobalBlock(name.begin(), name.end());
  };
  layer.BeginIconDrag(context_, *second);
  ASSERT_TRUE(context_.dragData);
  EXPECT_EQ(std::string(context_.dragData->begin(), context_.dragData->end()), "Whole");
  EXPECT_EQ(context_.dragFormat, kIconLayer::DocumentFormat());
  IconDragHooks::Get().serializeDrawing = saved;
}

// ---- Folder icons ----

TEST_F(IconLayerTest, AFoldersImagesBecomeIconsInNameOrder) {
  test::TempTree tree;
  const std::wstring folder = tree.MakeDir("pics");
  // Written out of order, so that a result of a, b, c cannot be mere order of creation.
  for (const char* name : {"b.bmp", "a.bmp", "c.bmp"}) {
    CISImageEx image;
    ASSERT_EQ(image.Allocate(8, 4, 24), CISImageEx::kOk);
    ASSERT_EQ(image.FillWhite(), CISImageEx::kOk);
    ASSERT_EQ(image.SaveToFile(tree.Path(std::string("pics/") + name), CISImageEx::kKindBmp),
              CISImageEx::kOk);
  }
  tree.WriteFile("pics/notes.txt", "not an image");
  // The ending says image but the content cannot be loaded as one. Such a file is passed over, and
  // the remaining files still become icons.
  tree.WriteFile("pics/broken.png", "not a png");
  // The icon shape lives above the model: a stand-in holds the members' first, the picture.
  const auto savedIcon = SymbolHooks::Get().icon;
  SymbolHooks::Get().icon = [](std::vector<std::unique_ptr<kShape>>& shapes) {
    // The picture is moved out before the list is cleared, because clearing destroys the shapes
    // still in it.
    std::unique_ptr<kShape> picture = std::move(shapes.front());
    shapes.clear();
    return picture;
  };
  kIconLayerEx layer(L"IconLayer1");
  // This icon is there before loading. The count of 3 and not 4 below shows that loading replaces
  // the members.
  Add(layer, LRect{0, 10, 10, 0});
  ksText style;
  kIconLayerEx::LoadFolderIcons(layer, folder, 40, 20, style);
  ASSERT_EQ(layer.Manager().GetCount(), 3u);
  const auto& members = layer.Manager().Members();
  const std::vector<std::wstring> titles = {L"a", L"b", L"c"};
  for (std::size_t n = 0; n < titles.size(); ++n) {
    SCOPED_TRACE(n);
    // Members are held in reverse of icon order: "a" is index 0 and sits at position 3 - 1 - 0 =
    // 2. The count was asserted above, so the subtraction stays in range.
    const kShape& icon = *members[members.size() - 1 - n];
    EXPECT_EQ(layer.IndexOf(icon), static_cast<int>(n));
    // The label is the file name without its ending, whereas the file property keeps the full
    // path.
    EXPECT_EQ(icon.Qry_Property(kIconLayer::kPropLabel), titles[n]);
    EXPECT_EQ(icon.Qry_Property(kIconLayer::kPropFile),
              tree.Path("pics/" + fw::WideToUtf8(titles[n]) + ".bmp"));
    // 8 by 4 pixels at a width of 40.
    const auto* picture = dynamic_cast<const kBM*>(&icon);
    ASSERT_NE(picture, nullptr);
    // The width grows from 8 to 40, a factor of 5, and the height follows from 4 to 20, so the
    // proportions are kept.
    const LRect frame = picture->Figure()->Qry_BoundRect();
    EXPECT_EQ(frame.right - frame.left, 40);
    EXPECT_EQ(frame.top - frame.bottom, 20);
  }
  SymbolHooks::Get().icon = savedIcon;
}

}  // namespace
}  // namespace model_drawing_icon_layer_test
