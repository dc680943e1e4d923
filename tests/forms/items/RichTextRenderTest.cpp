// The rich-text box's rendering and value: its text and note rectangles by margin and piece, the
// picture with the first character that did not fit, the picture kept for an equal text and
// rectangle, cleared by SETTEXT as one undoable step, and the value as RTF or plain text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/FormItemFixture.h"
#include "forms/items/fiRichText.h"
#include "fw/core/Text.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Recording.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/NavEntry.h"
#include "model/style/ViColor.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"

namespace forms_items_rich_text_render_test {
namespace {

using test::FormItemTest;

class RichTextRender : public FormItemTest {
 protected:
  // The base class builds the page, screen and context first; the rich-text class is then
  // registered on top of them.
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
  }
  // A box of 3 x 2 inches (1000 model units to the inch).
  fiRichText* Box(const std::wstring& text) {
    fiRichText* item = Add<fiRichText>(L"Narrative", kRect(SPoint{0, 0}, 3000, 2000, 0.0));
    item->SetItemText(text);
    return item;
  }
  // Grey pixels (the placeholder's caption and outline) and all inked pixels of the image.
  int Count(bool greyOnly) const {
    int count = 0;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) {
        // Drops the top byte, so that only the three colour bytes decide what counts as ink.
        const std::uint32_t p = image_->Pixel(x, y) & 0xFFFFFFu;
        const std::uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Equal channels strictly between 0x60 and 0xA0, for example 0x808080. Black text and the
        // white background stay outside that range, so a box with ordinary text does not look like
        // a placeholder.
        const bool grey = r == g && g == b && r > 0x60 && r < 0xA0;
        if (greyOnly ? grey : p != 0xFFFFFFu) ++count;
      }
    }
    return count;
  }
  // An 800 x 800 screen (one logical unit to a pixel) and a box on it.
  void LargeScreen() {
    // Taken down from the user to the used: the context points to the SDC, the SDC was made on the
    // device and the device on the image. Replacing the image first would leave the others
    // referring to a freed one. The new chain is built in the opposite order.
    context_.dc = nullptr;
    sdc_.reset();
    device_.reset();
    image_ = std::make_unique<fw::ImageBuffer>(800, 800);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, scale_, 1);
    context_.dc = sdc_.get();
  }
  fiRichText* OnScreen(const std::wstring& text, std::int32_t height = 760) {
    // The point is the centre of the rectangle: 760 units around 400 run from 20 to 780, which
    // leaves a white border of 20 pixels on the 800-pixel screen.
    fiRichText* item = Add<fiRichText>(L"Narrative", kRect(SPoint{400, 400}, 760, height, 0.0));
    item->SetItemText(text);
    return item;
  }
  void Draw(fiRichText& item, bool entry) {
    // Repaints the whole image white, so that Count() sees only the item drawn last. A count
    // needed later must be taken before the next Draw().
    image_->Fill(0xFFFFFFFFu);
    sdc_->formDisplay = entry ? 1 : 0;
    item.Rira(*sdc_);
    // Set back at once, so that the entry mode does not leak into drawing done outside this
    // helper.
    sdc_->formDisplay = 0;
    // Flushed before the caller reads pixels from the image.
    device_->Flush();
  }
  // Each paragraph ends with \par, so in the plain text it ends with a line feed. The overflow
  // test relies on that when it looks at the character before the break.
  static std::wstring LongText(int paragraphs) {
    std::wstring rtf = L"{\\rtf1\\fs24 ";
    for (int i = 0; i < paragraphs; ++i) rtf += L"Paragraph " + std::to_wstring(i) + L"\\par ";
    return rtf + L"}";
  }
};

TEST_F(RichTextRender, TextAndNoteRectangles) {
  fiRichText* item = Box(L"x");
  const LRect bound = item->Qry_BoundRect();
  struct Case {
    const wchar_t* margin;
    // The margin that takes effect: 4 points is the least, and it also stands in for an empty or
    // unreadable property.
    int points;
  };
  const Case cases[] = {{L"", 4}, {L"2", 4}, {L"text", 4}, {L"4", 4}, {L"10", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.margin));
    item->SetProperty(fiRichText::kPropRichMarginPts, c.margin);
    LRect text;
    LRect note;
    item->GetTextRect(scale_, text, note);
    // A point is 20 logical units, so 4 points are 80 and 10 points 200, scaled to the model.
    // Since y grows upward, the inset is subtracted at the top and added at the bottom.
    const std::int32_t inset = scale_.LuToRealRounded(c.points * 20);
    EXPECT_EQ(text.left, bound.left + inset);
    EXPECT_EQ(text.right, bound.right - inset);
    EXPECT_EQ(text.top, bound.top - inset);
    EXPECT_EQ(note.bottom, bound.bottom + inset);
    EXPECT_EQ(note.top, text.bottom);
    // The note strip is 240 logical units high whatever the margin, and the text ends exactly
    // where the strip begins.
    EXPECT_EQ(note.top - note.bottom, scale_.LuToRealRounded(240));
  }
  // A full-height piece keeps no strip at its bottom.
  item->SetStateFlags(item->GetStateFlags() | fiRichText::kStateFullHeight);
  LRect text;
  LRect note;
  item->GetTextRect(scale_, text, note);
  // The text now runs to the box's own bottom edge, without the 10-point margin left over from the
  // last case. The note rectangle keeps its height all the same.
  EXPECT_EQ(text.bottom, bound.bottom);
  EXPECT_EQ(note.top - note.bottom, scale_.LuToRealRounded(240));
}

TEST_F(RichTextRender, PictureReportsOverflowAndIsReusedForEqualTextAndRectangle) {
  fiRichText* item = Box(LongText(60));
  std::wstring text;
  // Returns the index of the first character that did not fit, or -1 when the whole text did. The
  // string is an output and receives the item's text.
  const int next = item->RenderToMetafile(scale_, 96, text, 0, false);
  EXPECT_EQ(text, item->Qry_Text());
  ASSERT_NE(item->Picture(), nullptr);
  EXPECT_GT(next, 0);
  EXPECT_EQ(item->NextIndex(), next);
  EXPECT_EQ(item->StartIndex(), 0);
  const std::wstring plain = item->GetPlainText();
  // The index counts characters of the plain text, not of the RTF. The piece ends with a whole
  // paragraph here, so the character before the break is its line feed.
  EXPECT_EQ(plain[static_cast<std::size_t>(next) - 1], L'\n');

  // The same text and rectangle: the picture is kept, whatever the start.
  const fw::Recording* first = item->Picture();
  // The start of 5 is ignored because text and rectangle are equal: the old result comes back and
  // StartIndex() stays 0. A caller that wants another piece has to force it, as below.
  EXPECT_EQ(item->RenderToMetafile(scale_, 96, text, 5, false), next);
  EXPECT_EQ(item->Picture(), first);
  EXPECT_EQ(item->StartIndex(), 0);
  // Forced, or from where the first piece ended: a new picture; the rest fits two pieces more.
  const int after = item->RenderToMetafile(scale_, 96, text, next, true);
  EXPECT_EQ(item->StartIndex(), next);
  // Either the rest fitted, or the next break lies further on. Which of the two depends on the
  // fonts, so both are accepted.
  EXPECT_TRUE(after == -1 || after > next);

  fiRichText* shortBox = Box(L"{\\rtf1 short}");
  EXPECT_EQ(shortBox->RenderToMetafile(scale_, 96, text, 0, false), -1);
  EXPECT_NE(shortBox->Picture(), nullptr);
  fiRichText* empty = Box(L"");
  // -1 alone does not prove that there is a picture: a short text gives -1 with one, an empty text
  // gives -1 without.
  EXPECT_EQ(empty->RenderToMetafile(scale_, 96, text, 0, false), -1);
  EXPECT_EQ(empty->Picture(), nullptr);

  // A copy starts without a picture.
  const std::unique_ptr<kShape> copy = item->Clone(nullptr);
  // The picture belongs to one item. The copy has to render its own before there is anything to
  // play.
  EXPECT_EQ(static_cast<fiRichText&>(*copy).Picture(), nullptr);
}

TEST_F(RichTextRender, SetTextClearsThePictureInOneUndoableStep) {
  fiRichText* item = Box(L"{\\rtf1 before}");
  std::wstring text;
  // Rendered first, so that there is a picture for SETTEXT to clear.
  item->RenderToMetafile(scale_, 96, text, 0, false);
  ASSERT_NE(item->Picture(), nullptr);
  auto machine = Machine(*item);
  event_shapeAttrib event(&context_, L"SETTEXT", L"", L"{\\rtf1 after}", L"", 0, 0, nullptr);
  item->Exec_shapeAttrib(event, *machine);
  EXPECT_EQ(item->Picture(), nullptr);
  EXPECT_EQ(item->NextIndex(), -1);
  EXPECT_EQ(item->GetPlainText(), L"after");
  // The new text and whatever goes with it form a single command, so one undo takes back the whole
  // change.
  EXPECT_EQ(machine->Commands().size(), 1u);
}

TEST_F(RichTextRender, SetTextKeepsTheCarriedLengthOnlyWhenTheTextChanges) {
  fiRichText* item = Box(L"{\\rtf1 same}");
  // Starts at 0, so that a length of 4 written by the first event would show.
  item->SetPropertyInt(fiRichText::kPropRichTextLength, 0);
  auto machine = Machine(*item);
  event_shapeAttrib same(&context_, L"SETTEXT", L"", L"{\\rtf1 same}", L"", 4, 0, nullptr);
  item->Exec_shapeAttrib(same, *machine);
  EXPECT_EQ(item->Qry_PropertyInt(fiRichText::kPropRichTextLength), 0);
  // An equal text records no command, so it leaves no empty step for the user to undo.
  EXPECT_TRUE(machine->Commands().empty());
  event_shapeAttrib other(&context_, L"SETTEXT", L"", L"{\\rtf1 other}", L"", 5, 0, nullptr);
  item->Exec_shapeAttrib(other, *machine);
  EXPECT_EQ(item->Qry_PropertyInt(fiRichText::kPropRichTextLength), 5);
}

// An empty item in the form entry window: the placeholder with its caption sized by the box;
// locked items and other windows show none, and only the inner rectangle becomes the content.
TEST_F(RichTextRender, PlaceholderOnlyForAnEmptyEditableItemInTheEntryWindow) {
  const std::int32_t radius = scale_.LuToRealRounded(fiRichText::kPlaceholderRadius);
  const std::int32_t font = scale_.LuToRealRounded(fiRichText::kPlaceholderFont);
  struct Case {
    const char* name;
    std::int32_t height;  // the box's height, logical units
    bool readOnly, linked, entry;
    bool placeholder;
    // Only compared in the rows that expect a placeholder; the others leave it at 0.
    std::int32_t fontHeight;  // expected caption height
    bool centred;
  };
  // Keeps the two heights on different sides of five radii: 760 above, and the low box 10 units
  // below. If the radius grew too large, "tall" would no longer be the tall case, so the test
  // stops here.
  ASSERT_LT(5 * radius, 760);
  const std::int32_t low = 5 * radius - 10;
  LargeScreen();
  const Case cases[] = {
      {"tall", 760, false, false, true, true, font, false},
      {"low", low, false, false, true, true, std::min(font, low / 3), true},
      {"read-only", 760, true, false, true, false, 0, false},
      {"linked", 760, false, true, true, false, 0, false},
      {"designer", 760, false, false, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fiRichText* item = OnScreen(L"", c.height);
    // Without a line the box itself adds no grey pixels, and the count stands for the placeholder
    // alone.
    item->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    if (c.readOnly) item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    if (c.linked) item->SetProperty(fiRichText::kPropLinkItem, L"Other");
    Draw(*item, c.entry);
    LRect content;
    // The content rectangle is asked for after drawing and must exist whether or not a placeholder
    // was shown.
    ASSERT_TRUE(item->Qry_ContentRect(content));
    const LRect bound = item->Qry_BoundRect();
    if (c.placeholder) {
      EXPECT_GT(Count(true), 20);
      EXPECT_EQ(item->PlaceholderFontHeight(), c.fontHeight);
      EXPECT_EQ(item->PlaceholderCentred(), c.centred);
      // The caption's extent: narrower than the box, inside it.
      EXPECT_GT(content.left, bound.left);
      EXPECT_LT(content.right, bound.right);
    } else {
      EXPECT_EQ(Count(true), 0);
      LRect text;
      LRect note;
      item->GetTextRect(scale_, text, note);
      // Without a placeholder the content starts no further in than the text rectangle but still
      // inside the box's edge.
      EXPECT_LE(content.left, text.left);
      EXPECT_GT(content.left, bound.left);
    }
  }
}

TEST_F(RichTextRender, ScreenWithoutAPrinterShowsTheBoxWithoutText) {
  test::TempTree tree;
  // Declared after the tree it uses, so it is destroyed first, while the directory still exists.
  test::NoPrinters none(tree.Root());
  fiRichText* item = Box(LongText(3));
  item->SetPropertyInt(fiRichText::kPropRichTextLength, 30);
  Draw(*item, true);
  // There is text, but no printer to lay it out for, so no picture is made. The box is still drawn
  // and its content rectangle is still known.
  EXPECT_EQ(item->Picture(), nullptr);
  LRect content;
  EXPECT_TRUE(item->Qry_ContentRect(content));
}

// On screen the picture is made for the default printer from the first character, played with
// the note when the text goes on; printing plays that picture and renders nothing itself.
TEST_F(RichTextRender, ScreenPictureForTheDefaultPrinterAndPrintedAsMade) {
  test::TempTree tree;
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree.Root() / "cups", {"Front"});
  test::ResetCupsClient();
  LargeScreen();
  fiRichText* item = OnScreen(LongText(60));
  item->SetPropertyInt(fiRichText::kPropRichTextLength, 600);
  Draw(*item, true);
  ASSERT_NE(item->Picture(), nullptr);
  EXPECT_EQ(item->StartIndex(), 0);
  EXPECT_GT(item->NextIndex(), 0);
  // Counted before the next Draw(), which wipes the image.
  const int inked = Count(false);
  const fw::Recording* made = item->Picture();
  Draw(*item, true);  // unchanged: the same picture
  EXPECT_EQ(item->Picture(), made);

  // The same text, but never drawn on the screen, so it has no picture when printing starts. Its
  // ink is the box alone and serves as the baseline for the item that does have one.
  fiRichText* blank = OnScreen(LongText(60));
  blank->SetPropertyInt(fiRichText::kPropRichTextLength, 600);
  device_->SetPrinting(true);
  Draw(*blank, false);
  // Drawing for print must not have rendered a picture on the way.
  EXPECT_EQ(blank->Picture(), nullptr);
  const int boxOnly = Count(false);
  Draw(*item, false);
  device_->SetPrinting(false);
  // More ink than the bare box shows that the picture made for the screen was played.
  EXPECT_GT(Count(false), boxOnly);
  EXPECT_GT(inked, boxOnly);
}

TEST_F(RichTextRender, ValidationWantsTextOnlyFromARequiredUnlinkedItem) {
  struct Case {
    const char* name;
    const wchar_t* text;
    const wchar_t* rule;
    bool linked, readOnly;
    // 0 reports an issue, 1 means there is none. Blanks alone count as no text, and read-only does
    // not excuse an empty item, but a link does. The rules 32 and 40 demand text, 31 does not.
    int result;
  };
  const Case cases[] = {
      {"blank, required", L"   ", L"32", false, false, 0},
      {"empty, required", L"", L"40", false, false, 0},
      {"empty, read-only", L"", L"32", false, true, 0},
      {"empty, below 32", L"", L"31", false, false, 1},
      {"empty, linked", L"", L"32", true, false, 1},
      {"text, required", L"x", L"32", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fiRichText* item = Box(c.text);
    item->SetProperty(formItem::kPropValidationRule, c.rule);
    item->SetProperty(formItem::kPropToolTip, L"Write the statement");
    if (c.linked) item->SetProperty(fiRichText::kPropLinkItem, L"Other");
    if (c.readOnly) item->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    // A leftover text, so that the rows without an issue prove that the message is cleared.
    std::wstring message = L"old";
    EXPECT_EQ(item->Qry_ValidationIssue(*layer_, message), c.result);
    EXPECT_EQ(message, c.result == 0 ? item->GetToolTipText() : L"");
    // Without this check a missing tool tip would let two empty strings compare equal above.
    if (c.result == 0) EXPECT_FALSE(message.empty());
  }
}

TEST_F(RichTextRender, NavigatorLineUnderTheFormPage) {
  fiRichText* item = Box(L"");
  item->SetProperty(formItem::kPropName, L"Narrative");
  kParentResources resources = Resources();
  std::vector<NavEntry> entries;
  // An id that is already in the list; the call has to leave the list as it is.
  std::vector<std::int32_t> ids{7};
  for (const wchar_t* label : {L"", L"Statement"}) {
    // Without a label the line shows the item's name, with one it shows the label. Both calls
    // append to the same list, which is why it holds two entries afterwards.
    item->SetProperty(formItem::kPropLabel, label);
    item->CollectLinkedViews(&resources, entries, ids);
  }
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, L"Narrative");
  EXPECT_EQ(entries[1].text, L"Statement");
  for (const NavEntry& entry : entries) {
    EXPECT_EQ(entry.kind, 32u);
    EXPECT_EQ(entry.level, 1u);
    EXPECT_EQ(entry.menu, 0u);
    EXPECT_EQ(entry.id, static_cast<std::uint32_t>(item->Qry_Id()));
    EXPECT_EQ(entry.name, L"Narrative");
    // The entry is keyed by the page it stands under, not by the item.
    EXPECT_EQ(entry.key, page_->Qry_Id());
    EXPECT_EQ(entry.keyText, L"Page");
  }
  EXPECT_EQ(ids, (std::vector<std::int32_t>{7}));
}

// A print field copies a plain-text item of its LinkScene page, again only when that page changed;
// without the page its text is empty.
TEST_F(RichTextRender, PrintFieldCopiesTheLinkedItemWhenItsPageChanged) {
  auto other = std::make_unique<kDrawing>(L"Other", scale_);
  kLayer* otherLayer = other->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  // Plain pointers to the page, its layer and its item are kept because the owning pointers are
  // moved away; the objects themselves stay where they are.
  kDrawing* otherPage = other.get();
  workbook_.AppendScene(std::move(other));
  auto source = std::make_unique<fiRichText>(kRect(SPoint{0, 0}, 200, 100, 0.0), L"Statement");
  fiRichText* sourceItem = source.get();
  sourceItem->SetItemText(L"Plain statement");
  otherLayer->AddShape(std::move(source), 0);

  fiRichText* copy = Box(L"old");
  copy->SetProperty(formItem::kPropLinkItem, L"Statement");
  copy->SetProperty(formItem::kPropLinkScene, L"Other");
  kParentResources resources = Resources();
  copy->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(copy->Qry_Text(), L"Plain statement");
  EXPECT_EQ(copy->linkCacheId, sourceItem->Qry_Id());
  sourceItem->SetItemText(L"Changed");
  copy->ResolvePrintField(*sdc_, &resources);
  // The source's text was changed directly, without a command in its page's history, so the page
  // counts as unchanged and the copy keeps its cached text.
  EXPECT_EQ(copy->Qry_Text(), L"Plain statement");
  // A command in the history is what marks the page as changed; the next call copies again.
  otherPage->History().Add(std::make_unique<kCmdMachine>(otherPage));
  copy->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(copy->Qry_Text(), L"Changed");

  copy->SetProperty(formItem::kPropLinkScene, L"Nowhere");
  copy->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(copy->Qry_Text(), L"");
  // Not a print field: nothing changes.
  fiRichText* own = Box(L"mine");
  own->ResolvePrintField(*sdc_, &resources);
  EXPECT_EQ(own->Qry_Text(), L"mine");
}

TEST_F(RichTextRender, ValueIsRtfOrPlainTextByRichFormatXml) {
  const std::wstring rtf = L"{\\rtf1 \\u913?\\u952?\\u942?\\u957?\\u945? {\\b bold}}";
  fiRichText* item = Box(rtf);
  struct Case {
    const wchar_t* format;
    std::wstring value;
  };
  // Only "1" returns the RTF, unchanged; empty and "0" both give the plain text.
  const Case cases[] = {{L"1", rtf},
                        {L"", L"\u0391\u03B8\u03AE\u03BD\u03B1 bold"},
                        {L"0", L"\u0391\u03B8\u03AE\u03BD\u03B1 bold"}};
  for (const Case& c : cases) {
    item->SetProperty(fiRichText::kPropRichFormatXml, c.format);
    EXPECT_EQ(item->GetValue(nullptr), c.value);
  }
}

}  // namespace
}  // namespace forms_items_rich_text_render_test
