// The placed symbol's variants drawn: the navigator item's label cut as Pango's end ellipsis cuts
// it (compared with a Pango layout of its own), its cut bit, its first 255 characters and its
// expand marker following the item's state; the active icon's inverted label box and blue
// outline; the active navigator item; the link symbol's exhibit label; and golden images of an
// active icon, cut and active navigator items and a custom-list marker beside its rectangle.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/DocumentHooks.h"
#include "model/ModelHooks.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CheckBoxBitmaps.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/ConfigMgr.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/CustomListMarker.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/NavItem.h"
#include "support/EnvVar.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace shapes_symbols_variants_draw_test {
namespace {

namespace fs = std::filesystem;

// The same scale serves the canvases and the scene's drawing in the link symbol test.
kScale PixelScale() { return kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1); }

// An image of the size, one logical unit per pixel, y up from the bottom left, white.
struct Canvas {
  // The white fill comes before the mapping is set, so its rectangle is in plain device pixels
  // counted down from the top.
  Canvas(int width, int height) : image(width, height) {
    device = fw::DeviceContext::ForImage(image, 96);
    device->FillSolidRect(fw::Rect{0, 0, width, height}, 0xFFFFFF);
    sdc = std::make_unique<SDC>(*device, PixelScale(), 1);
    // The anisotropic mode lets the two axes have their own extents. The viewport extent of -1
    // turns y upwards and the origin moves to the bottom edge, so logical (x, y) lands on row
    // height - y: on a canvas 40 high, y = 17 is row 23.
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, height);
    // Taken only now, after the extents and origin are set, so that the mapping saved is the
    // flipped one and not the device's first mapping.
    sdc->SaveMapping();
    device->SetBkMode(fw::kTransparent);
  }
  // Takes logical coordinates and undoes the flip itself. Rows run from 0 to height - 1, so y must
  // lie between 1 and the height; y = 0 would be one row below the image. The flush comes first so
  // that pending drawing has reached the image.
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) {
    device->Flush();
    // The mask drops the top byte. The result has red in the high byte and blue in the low one,
    // the reverse of a COLORREF, so expected colours in the tests are written 0xRRGGBB.
    return image.Pixel(x, image.Height() - y) & 0xFFFFFF;
  }

  // The order of the fields matters: the device draws into the image and the SDC works on the
  // device, and destruction runs in reverse, so each goes before what it uses.
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

// 14 logical units high.
fw::LogFont LabelFont() {
  fw::LogFont font;
  font.height = 14;
  font.weight = 400;
  // The name is shorter than the field, so wcsncpy pads the rest with zeros and the name ends
  // properly.
  std::wcsncpy(font.faceName, L"Arial", fw::LogFont::kFaceNameSize - 1);
  return font;
}

// Makes a rectangle, with rounded corners when asked, outlined in black. The box is given as left,
// top, right, bottom with y upwards, so top is the larger number.
std::unique_ptr<kCfWrap> Box(const LRect& box, bool round) {
  std::unique_ptr<cfRect> figure =
      round ? std::make_unique<cfRndRect>() : std::make_unique<cfRect>();
  figure->SetFromBox(box);
  auto wrap = std::make_unique<kCfWrap>(std::move(figure));
  wrap->GetStyle().SetLineColorRgb(0x000000, 0);
  return wrap;
}

// A navigator item 300 wide and 30 high: a round frame, a label from x = 40 to the given right
// edge carrying the text, and an expand marker bitmap when one is given.
std::unique_ptr<kNavItem> NavItem(const std::wstring& text, std::int32_t labelRight,
                                  std::unique_ptr<kBM> marker = nullptr) {
  // The tests reach the members by position: frame 0, label 1, marker 2 when there is one. A new
  // member has to go at the end or those indexes shift.
  std::vector<std::unique_ptr<kShape>> members;
  auto frame = Box(LRect{2, 32, 298, 2}, true);
  frame->SetProperty(kNavItem::kPropNavRole, L"1");
  auto label = Box(LRect{40, 28, labelRight, 6}, false);
  // Without a fill, the label lets the frame behind it show through.
  label->GetStyle().SetNoFill();
  label->GetStyle().GetOrAddText(LabelFont(), 0, 1)->SetText(text);
  label->SetProperty(kNavItem::kPropNavRole, L"32");
  members.push_back(std::move(frame));
  members.push_back(std::move(label));
  if (marker) {
    marker->SetProperty(kNavItem::kPropNavRole, L"16");
    members.push_back(std::move(marker));
  }
  auto item = std::make_unique<kNavItem>(members);
  // The frame is named by its id, which is read from the finished item's own member. The active
  // drawing finds the frame through this property; with an id that matches nothing it outlines
  // nothing.
  item->SetPropertyInt(kNavItem::kPropNavFrameId, item->Members().Members()[0]->Qry_Id());
  return item;
}

// Reads the display shapes rather than the item's members, because the drawing marks the cut
// there.
const kShape& DisplayLabel(const kNavItem& item) { return *item.DisplayShapes().Members()[1]; }

// Tells the result of the last draw, so the item has to be drawn before the call, and again after
// a change of text or width.
bool MarkedCut(const kNavItem& item) {
  return (DisplayLabel(item).GetStateFlags() & kNavItem::kStateLabelCut) != 0;
}

// The text Pango shows of the UTF-8 text in the font at the width (device pixels) when it cuts
// its end: the runs before the ellipsis run, then U+2026; and whether it cut.
struct PangoCut {
  std::wstring shown;
  bool cut = false;
};

// Builds a layout independent of the drawing code, to serve as the expected value. The em and the
// width are both in device pixels.
PangoCut PangoEndEllipsis(const fw::Font& font, double em, const std::wstring& text, int width) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  // With metrics and outlines unhinted, glyph advances are not rounded to whole pixels. Rounding
  // would add up along the text and could move the cut by a character.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.Family().c_str());
  // Pango counts in units of 1/1024 of a device unit, so an em of 14 is passed as 14336. The width
  // below is scaled the same way.
  pango_font_description_set_absolute_size(description, em * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  const std::string utf8 = fw::WideToUtf8(text);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  pango_layout_set_width(layout, width * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  PangoCut result;
  // Asking this makes Pango lay the text out, and it is true only if something was really replaced
  // by an ellipsis.
  result.cut = pango_layout_is_ellipsized(layout) != 0;
  std::string kept;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run != nullptr;
       run = run->next) {
    const auto* item = static_cast<const PangoGlyphItem*>(run->data);
    if ((item->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0) break;
    // Offset and length of a run are bytes in the UTF-8 text, which is why the pieces are cut from
    // that string and turned wide only at the end.
    kept += utf8.substr(item->item->offset, item->item->length);
  }
  result.shown = fw::Utf8ToWide(kept) + (result.cut ? L"\u2026" : L"");
  // The layout has its own copy of the description. The font map is the library's shared default
  // and is not released.
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  return result;
}

class SymbolVariantsDraw : public ::testing::Test {
 protected:
  // Runs before each test, also in the derived fixtures, since none of them overrides it.
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(SymbolVariantsDraw, TheNavigatorsCutLabelIsPangosEndEllipsisAtTheSameFontAndWidth) {
  const std::wstring text = L"Photographs of the north-east corner, taken at dusk";
  // The label starts at x = 40, so these edges give widths of 20, 80, 160 and 240, from room for
  // hardly a letter to most of the text.
  for (const std::int32_t right : {60, 120, 200, 280}) {
    SCOPED_TRACE(right);
    Canvas canvas(300, 40);
    auto item = NavItem(text, right);
    // Makes the display shapes current and sets the cut bit that is compared at the end of the
    // round.
    item->Rira(*canvas.sdc);
    const kShape& label = DisplayLabel(*item);
    const LRect box = label.Qry_BoundRect();

    // The label's own drawing call under its style, and the font and width it ends up with.
    SDCStyleScope scope(*canvas.sdc, label.GetStyle());
    const std::wstring drawn = canvas.sdc->RiraTextEndEllipsis(box, text);
    const auto& font = canvas.device->CurrentFont();
    ASSERT_NE(font, nullptr);
    ASSERT_LT(font->Description().height, 0);
    // A negative font height means the em height, where LabelFont asks with a positive one.
    // Negated and multiplied by the mapping's scale it gives the em in device pixels, as
    // PangoEndEllipsis wants it.
    const double em = -font->Description().height * canvas.device->GetMapping().ScaleY();
    // The box is in logical units, but the canvas has one per pixel, so its width can be passed on
    // unchanged.
    const PangoCut want = PangoEndEllipsis(*font, em, text, box.right - box.left);
    EXPECT_EQ(fw::WideToUtf8(drawn), fw::WideToUtf8(want.shown));
    EXPECT_EQ(MarkedCut(*item), want.cut);
  }
}

TEST_F(SymbolVariantsDraw, TheCutBitFollowsTheTextAndTheWidth) {
  const std::wstring text = L"Witness statement (second interview)";
  Canvas canvas(400, 40);
  // The label is 50 wide, far too narrow for 36 characters at this height.
  auto item = NavItem(text, 90);
  item->Rira(*canvas.sdc);
  EXPECT_TRUE(MarkedCut(*item));
  // Widened so the text fits: the next draw clears the bit.
  item->Ntfy_broadcast(L"NAVWIDTH", L"400", nullptr);
  item->Rira(*canvas.sdc);
  EXPECT_FALSE(MarkedCut(*item));

  const struct {
    const char* name;
    std::wstring text;
    bool cut;
  } cases[] = {
      {"short", L"Scene 1", false},
      {"255 characters", std::wstring(255, L'i'), false},
      // Only the first 255 are drawn: cut although they fit.
      {"300 characters", std::wstring(300, L'i'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas wide(4000, 40);
    // The label is 3950 wide here, so even 300 narrow letters fit and only the limit on the number
    // of characters can cause a cut.
    auto long_item = NavItem(c.text, 3990);
    long_item->Rira(*wide.sdc);
    EXPECT_EQ(MarkedCut(*long_item), c.cut);
  }
}

TEST_F(SymbolVariantsDraw, AnEmptyLabelDrawsNothingAndIsNotMarked) {
  Canvas canvas(300, 40);
  auto item = NavItem(L"", 90);
  item->Rira(*canvas.sdc);
  EXPECT_FALSE(MarkedCut(*item));
  // The point lies inside the label's box, which runs from 40 to 90 and from 6 to 28. A lone
  // ellipsis or a filled box would be the likely things to colour it.
  EXPECT_EQ(canvas.Pixel(60, 17), 0xFFFFFFu);
}

// The expand marker: a 13 x 13 bitmap of the globals' images when they are read.
class NavMarkerTest : public SymbolVariantsDraw {
 protected:
  // Declared before the variables because the first of them is built from its root. All three
  // exist before a test body starts, so a CConfigMgr made there already sees this environment.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
};

// Clones one of the application's images into a marker in the collapsed state. Clone hands back an
// owner of the base type, so the pointer is released, cast and owned again as a kBM.
std::unique_ptr<kBM> MarkerLike(const kBM& image, const SPoint& centre) {
  auto marker = std::unique_ptr<kBM>(dynamic_cast<kBM*>(image.Clone(nullptr).release()));
  marker->MoveCenterTo(centre);
  marker->SetPropertyInt(kNavItem::kPropNavExpanded, 0);
  return marker;
}

TEST_F(NavMarkerTest, TheMarkerTakesTheBitmapOfTheItemsStateWhereItWas) {
  InstallModelHooks();
  CConfigMgr config;
  ASSERT_TRUE(config.Globals().Create());
  const kCheckBoxBitmaps* images = kCheckBoxBitmaps::Of(config.Globals());
  ASSERT_NE(images, nullptr);
  ASSERT_TRUE(images->checkBoxUnchecked && images->checkBoxChecked);
  // If the two images shared one bitmap, the comparisons below would hold even when the marker
  // never changed.
  ASSERT_NE(images->checkBoxUnchecked->Dib(), images->checkBoxChecked->Dib());

  Canvas canvas(300, 40);
  // The collapsed state goes with checkBoxChecked and the expanded state with checkBoxUnchecked,
  // the reverse of what the names suggest. The centre at x = 20 puts the marker left of the label.
  auto item = NavItem(L"Scene", 200, MarkerLike(*images->checkBoxChecked, SPoint(20, 17)));
  // Looks the member up afresh on each call, so the checks see whatever the item holds after the
  // latest draw.
  const auto marker = [&item]() -> kBM& {
    return dynamic_cast<kBM&>(*item->Members().Members()[2]);
  };
  const LRect before = marker().Qry_BoundRect();
  // Collapsed (0) as the marker already shows: nothing changes.
  item->Rira(*canvas.sdc);
  EXPECT_EQ(marker().Dib(), images->checkBoxChecked->Dib());

  item->SetPropertyInt(kNavItem::kPropNavExpanded, 1);
  item->Rira(*canvas.sdc);
  EXPECT_EQ(marker().Dib(), images->checkBoxUnchecked->Dib());  // "chk1sm.bmp"
  EXPECT_EQ(marker().Qry_PropertyInt(kNavItem::kPropNavExpanded), 1);
  const LRect after = marker().Qry_BoundRect();
  // The sum of two opposite edges is twice the centre. Comparing sums needs no halving and so no
  // rounding: edges 14 and 26 and edges 13 and 27 both give 40, the centre 20.
  EXPECT_EQ(after.left + after.right, before.left + before.right);
  EXPECT_EQ(after.top + after.bottom, before.top + before.bottom);
  // The display copy shows the new bitmap too.
  EXPECT_EQ(dynamic_cast<const kBM&>(*item->DisplayShapes().Members()[2]).Dib(),
            images->checkBoxUnchecked->Dib());

  item->SetPropertyInt(kNavItem::kPropNavExpanded, 0);
  item->Rira(*canvas.sdc);
  EXPECT_EQ(marker().Dib(), images->checkBoxChecked->Dib());  // "chk2sm.bmp"
}

TEST_F(NavMarkerTest, WithoutTheApplicationsBitmapTheMarkerKeepsItsPictureButFollowsTheState) {
  InstallModelHooks();
  GlobalBlock bytes;
  {
    // The manager lives only in this block. Its end takes the globals away, which the check after
    // the block confirms before the item is drawn.
    CConfigMgr config;
    ASSERT_TRUE(config.Globals().Create());
    const kCheckBoxBitmaps* images = kCheckBoxBitmaps::Of(config.Globals());
    ASSERT_NE(images, nullptr);
    ASSERT_TRUE(images->checkBoxChecked);
    bytes = images->checkBoxChecked->Dib();
  }
  // No globals now: no application bitmap.
  ASSERT_EQ(kGlobalOptions::Current(), nullptr);
  Canvas canvas(300, 40);
  std::vector<std::unique_ptr<kShape>> none;
  auto picture = std::make_unique<kBM>(kRect(SPoint(20, 17), 13, 13, 0.0), nullptr);
  auto item = NavItem(L"Scene", 200, std::move(picture));
  auto& marker = dynamic_cast<kBM&>(*item->Members().Members()[2]);
  // Read before the state changes, to show that the draw leaves the picture alone.
  const GlobalBlock held = marker.Dib();
  item->SetPropertyInt(kNavItem::kPropNavExpanded, 1);
  item->Rira(*canvas.sdc);
  EXPECT_EQ(marker.Dib(), held);
  // The marker takes over the item's state even though there was no bitmap to go with it.
  EXPECT_EQ(marker.Qry_PropertyInt(kNavItem::kPropNavExpanded), 1);
}

// An icon of a 40 x 30 picture placeholder with the label "Scene 1" under it, and a member
// without a label.
std::unique_ptr<kIcon> Icon() {
  std::vector<std::unique_ptr<kShape>> members;
  auto picture = Box(LRect{40, 80, 80, 50}, false);
  picture->GetStyle().SetFillRgb(0xC0C0C0, 1, 0);
  auto label = Box(LRect{30, 46, 90, 30}, false);
  label->GetStyle().SetNoFill();
  // Having neither fill nor outline, the label shows only its text in the plain drawing, so a box
  // around it can come only from the active drawing.
  label->GetStyle().SetLineColorRgb(viColor::kNone, 0);
  label->GetStyle().GetOrAddText(LabelFont(), 1, 0)->SetText(L"Scene 1");
  members.push_back(std::move(picture));
  members.push_back(std::move(label));
  return std::make_unique<kIcon>(members);
}

TEST_F(SymbolVariantsDraw, TheActiveIconInvertsItsLabelBoxAndOutlinesTheRestInBlue) {
  Canvas canvas(120, 100);
  auto icon = Icon();
  // This must come before the active drawing and before the cache is read: the text's LayoutCache,
  // checked below, is filled by drawing.
  icon->Rira(*canvas.sdc);  // lays the label out
  const ksText* text = icon->DisplayShapes().Members()[1]->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->LayoutCache && !text->LayoutCache->lines.empty());
  icon->RiraActive(*canvas.sdc);
  // The picture's outline is blue (COLORREF 0xFF0000: blue in the high byte).
  const LRect picture = icon->DisplayShapes().Members()[0]->Qry_BoundRect();
  // The probe is the middle of the left edge, clear of the corners.
  EXPECT_EQ(canvas.Pixel(picture.left, (picture.top + picture.bottom) / 2), 0x0000FFu);
  // The yellow box inverted to dark blue at the label's top left corner, where no glyph is.
  const LRect label = icon->DisplayShapes().Members()[1]->Qry_BoundRect();
  // Half of what the text is wider than its box. A text of 50 in a box of 60 gives -5, so the
  // probe below sits at left + 4, following the text inwards; a wider text gives a positive value
  // and moves it outwards.
  const std::int32_t d = (text->LayoutCache->extentCx - (label.right - label.left)) / 2;
  // Inverting yellow 0xFFFF00 gives 0xFFFFFF - 0xFFFF00 = 0x0000FF.
  EXPECT_EQ(canvas.Pixel(label.left - 1 - d, label.top - 1), 0x0000FFu);
  // Outside the box the paper stays white.
  EXPECT_EQ(canvas.Pixel(label.left - 4 - d, label.top - 2), 0xFFFFFFu);
}

TEST_F(SymbolVariantsDraw, TheActiveNavigatorItemOutlinesItsFrameOrNothingWithoutIt) {
  Canvas canvas(300, 40);
  auto item = NavItem(L"Scene 1", 200);
  item->Rira(*canvas.sdc);
  const LRect frame = item->DisplayShapes().Members()[0]->Qry_BoundRect();
  // A few pixels across the top, right and bottom edges.
  const auto across = [&frame](int side) {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    const std::int32_t midX = (frame.left + frame.right) / 2;
    const std::int32_t midY = (frame.top + frame.bottom) / 2;
    // Six points straddle the edge, from 3 below its coordinate to 2 above, so the test does not
    // depend on the exact row or column the outline falls on.
    for (std::int32_t k = -3; k <= 2; ++k) {
      if (side == 0) points.emplace_back(midX, frame.top + k);
      if (side == 1) points.emplace_back(frame.right + k, midY);
      if (side == 2) points.emplace_back(midX, frame.bottom + k);
    }
    return points;
  };
  // The colours after the plain drawing, one list per side. The frame already has a black outline,
  // so only a comparison shows that the active drawing changed it.
  std::vector<std::vector<std::uint32_t>> before(3);
  for (int side = 0; side < 3; ++side) {
    for (const auto& [x, y] : across(side)) before[side].push_back(canvas.Pixel(x, y));
  }
  item->RiraActive(*canvas.sdc);
  // The frame's outline takes the selection colour all round.
  for (int side = 0; side < 3; ++side) {
    std::vector<std::uint32_t> after;
    for (const auto& [x, y] : across(side)) after.push_back(canvas.Pixel(x, y));
    // One differing pixel among the six is enough.
    EXPECT_NE(after, before[side]) << "side " << side;
  }

  Canvas other(300, 40);
  auto lost = NavItem(L"Scene 1", 200);
  // Relies on no member of the item having this id.
  lost->SetPropertyInt(kNavItem::kPropNavFrameId, 999);
  lost->RiraActive(*other.sdc);
  // On the left edge, on the top edge and just past the right edge of where the frame would be.
  // The item has had no plain drawing here, so the paper must still be white.
  for (const auto& [x, y] : {std::pair{2, 17}, std::pair{150, 32}, std::pair{299, 17}}) {
    EXPECT_EQ(other.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(SymbolVariantsDraw,
       TheLinkSymbolsLabelIsItsAttachmentsExhibitLabelAndAReadOnlyCaseIsNotDimmed) {
  kAttachColl attachments;
  for (const auto& [guid, order] : {std::pair{L"{a}", 1}, std::pair{L"{b}", 2}}) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
    workbook->SetPropertyInt(kWrkBk::kPropOrder, order);
    attachments.InsertAt(std::move(workbook), attachments.Count());
  }
  // Static, so that the hook below can reach it without a capture. The same holds for readOnly,
  // which each case sets before drawing.
  static kAttachColl* installed = nullptr;
  installed = &attachments;
  DocumentHooks& hooks = DocumentHooks::Get();
  // The hooks are shared by the whole program, so the former ones are kept and put back at the
  // end. The loop uses only EXPECT, which goes on after a failure; an ASSERT there would leave the
  // test early with pointers to its locals still installed.
  const auto previous = hooks.attachments;
  hooks.attachments = [](kCaseDocument*) { return installed; };

  static bool readOnly = false;
  const auto previousReadOnly = hooks.isReadOnly;
  hooks.isReadOnly = [](kCaseDocument*) { return readOnly; };

  kWrkBk workbook;
  const std::int32_t scene =
      workbook.AppendScene(std::make_unique<kDrawing>(L"Scene", PixelScale()));
  // Only its address is used, as a document that is not null. The hooks installed above ignore
  // their argument.
  int document = 0;
  // Without a document the old label stays and the dimming is untouched, even with readOnly set.
  // With one, an unknown attachment empties the label, and a read-only case turns the dimming off.
  const struct {
    const char* name;
    bool knowsDocument;
    bool readOnly;
    std::wstring target;
    std::wstring want;
    std::int32_t dimming;
  } cases[] = {
      {"second image", true, false, L"{b}", L"2", 1},
      {"read-only case", true, true, L"{b}", L"2", 0},
      {"unknown attachment", true, false, L"{c}", L"", 1},
      {"no document", false, true, L"{b}", L"old", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 100);
    canvas.sdc->document = c.knowsDocument ? &document : nullptr;
    canvas.sdc->workbook = &workbook;
    canvas.sdc->sceneId = scene;
    // Set to 1 for every case, so a 0 afterwards can come only from the drawing.
    canvas.sdc->grayInactiveLayers = 1;
    readOnly = c.readOnly;
    kLinkSymb link;
    // A text to start from, which tells a label that was emptied from one that was left alone.
    link.GetStyle().GetOrAddText(LabelFont(), 0, 0)->SetText(L"old");
    link.SetLinkKind(kLinkSymb::kLinkAttachment);
    link.SetLinkTarget(c.target);
    link.Rira(*canvas.sdc);
    EXPECT_EQ(link.LabelText(), c.want);
    EXPECT_EQ(canvas.sdc->grayInactiveLayers, c.dimming);
  }
  hooks.attachments = previous;
  hooks.isReadOnly = previousReadOnly;
}

// ---- Golden images ----

fs::path GoldenPath(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / name;
}

class SymbolVariantsGolden : public SymbolVariantsDraw {
 protected:
  test::TempTree tree_;
};

TEST_F(SymbolVariantsGolden, ActiveIconMatchesTheReviewedGolden) {
  Canvas canvas(120, 100);
  auto icon = Icon();
  icon->Rira(*canvas.sdc);
  icon->RiraActive(*canvas.sdc);
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, GoldenPath("icon-active.png"),
                                       tree_.Root() / "icon-active.png", 40));
}

TEST_F(SymbolVariantsGolden, CutAndActiveNavigatorItemsMatchTheReviewedGolden) {
  Canvas canvas(300, 80);
  auto cut = NavItem(L"Photographs of the north-east corner, taken at dusk", 200);
  // Lifts the frame from 2..32 to 42..72, so the two items stand one above the other on a canvas
  // 80 high.
  cut->Offset(0, 40);
  cut->Rira(*canvas.sdc);
  auto active = NavItem(L"Scene 1", 200);
  active->Rira(*canvas.sdc);
  active->RiraActive(*canvas.sdc);
  // Makes sure the picture really contains a cut label, apart from the comparison of the images.
  EXPECT_TRUE(MarkedCut(*cut));
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, GoldenPath("navitems.png"),
                                       tree_.Root() / "navitems.png", 60));
}

TEST_F(SymbolVariantsGolden, CustomListMarkerBesideItsRectangleMatchesTheReviewedGolden) {
  Canvas canvas(200, 140);
  auto marked = Box(LRect{20, 100, 80, 30}, false);
  marked->Rira(*canvas.sdc);
  kCustomListMarker marker;
  // The marker is given the rectangle's bounds, not the shape, so it has to be told again if the
  // shape moves.
  marker.SetMarkedRect(marked->Qry_BoundRect());
  marker.GetStyle().GetOrAddText(LabelFont(), 0, 0)->SetText(L"A-1");
  marker.Rira(*canvas.sdc);
  EXPECT_TRUE(test::ImageMatchesGolden(canvas.image, GoldenPath("customlistmarker.png"),
                                       tree_.Root() / "customlistmarker.png", 40));
}

}  // namespace
}  // namespace shapes_symbols_variants_draw_test
