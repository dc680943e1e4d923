// kDynRowContentOutputBuilder: one row and its form's sections placed onto merged host pages.
#include "print/DynRowContentOutputBuilder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "forms/items/fiRichText.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/Shape.h"

FW_IMPLEMENT_DYNAMIC(kDynRowContentOutputBuilder, fw::Serializable)

namespace {

// Rules and entry items go to separate layers of the host page, which is why each section keeps
// its lines and entries in two lists.
constexpr const wchar_t* kLayerLines = L"Form Lines";
constexpr const wchar_t* kLayerEntry = L"Form Entry";
// The link name of the item that belongs on continuation pages only. OutputOnPage drops it while
// the row is on its first page.
constexpr const wchar_t* kContinuedItem = L"ContinuedFromPageNumber";

constexpr std::uint16_t kPropLinkItem = 84;
constexpr std::uint16_t kPropFormsetName = 1003;
constexpr std::uint16_t kPropNavLabel = 1015;
// Holds the character at which the next page resumes. FitRowRichText stores it on the item itself,
// so the position survives between calls of OutputOnPage.
constexpr std::uint16_t kPropStartChar = 1201;
constexpr std::uint16_t kPropPageBreakBefore = 11003;
constexpr std::uint16_t kPropPageBreakAfter = 11004;

// State flags of a rich-text item laid out for print.
constexpr std::uint32_t kStatePrintLayout = 0x400;
constexpr std::uint32_t kStateLayoutPending = 0x800;
constexpr std::uint32_t kStatePrintPlaced = 0x1000;

// The y axis points up, so top is the larger value: top 900 and bottom 750 give 150.
std::int32_t Height(const LRect& r) { return r.top - r.bottom; }

// Both extents must be zero or negative. A band 500 wide and 0 high is not empty: its shapes are
// still placed, but it takes no room.
bool IsEmpty(const LRect& r) { return r.right - r.left <= 0 && r.top - r.bottom <= 0; }

// A page break setting: 2 always, 1 only for the row that opens (or closes) its form.
int PageBreak(std::int32_t setting, int own) {
  // With setting 1 the answer is the caller's own flag, so a middle row gets 0. Any setting other
  // than 1 or 2 gives 0.
  if (setting == 2) return 1;
  return setting == 1 ? own : 0;
}

void AddStateFlags(kShape& shape, std::uint32_t flags) {
  shape.SetStateFlags(shape.GetStateFlags() | flags);
}

}  // namespace

kDynRowContentOutputBuilder::~kDynRowContentOutputBuilder() = default;

// Takes clones of the five bands and of the row, so the later placing and moving on host pages
// works on the builder's own shapes.
void kDynRowContentOutputBuilder::Init(kDrawing& source, fw::DeviceContext& /*printer*/,
                                       kFormRowHelper& row, int first, int last) {
  isFirst = first;
  isLast = last;
  if (const kShape* anchor = row.Qry_RowShape(source)) {
    pageBreakBefore = PageBreak(anchor->Qry_PropertyInt(kPropPageBreakBefore), first);
    pageBreakAfter = PageBreak(anchor->Qry_PropertyInt(kPropPageBreakAfter), last);
  }
  sourceName = source.GetName();
  nameInFormset = source.Qry_Property(kPropFormsetName);
  navLabel = source.Qry_Property(kPropNavLabel);
  label = source.Qry_Property(kDrawing::kPropLabel);

  kFormHelper& helper = source.GetFormHelper();
  const std::array<std::pair<const wchar_t*, Section*>, 5> sections{{
      {L"DYNPAGEHEADER", &pageHeader},
      {L"DYNINITIALHEADER", &initialHeader},
      {L"DYNROWHEADER", &rowHeader},
      {L"DYNROWFOOTER", &rowFooter},
      {L"DYNPAGEFOOTER", &pageFooter},
  }};
  // CloneSection fills the two lists and answers an anchor shape whose figure gives the band's
  // rectangle. Without an anchor the rectangle stays as it was, and an empty one keeps the band
  // off the pages.
  for (const auto& [band, section] : sections) {
    if (std::unique_ptr<kShape> anchor =
            helper.CloneSection(band, section->lines, section->entries)) {
      section->rect = RowFigureRect(*anchor);
    }
  }

  content.rect = row.rect;
  row.CloneShapesAt(source, row.rect.top, content.lines, content.entries);
  // Only a row whose sole entry is a rich text may flow over several pages. One further entry
  // makes it fixed content, placed whole.
  singleRichText = content.entries.size() == 1 &&
                           dynamic_cast<const fiRichText*>(content.entries.front().get()) != nullptr
                       ? 1
                       : 0;
  // Flowing text is laid out in the page's free area, so the row's height in the source no longer
  // counts.
  if (singleRichText != 0 && Height(content.rect) > 0) content.rect.bottom = content.rect.top;
}

// Answers 1 when the row needs another call with a new page, 0 when it is finished. On return out
// is the room left: with in from 1000 to 0, headers of 100, fixed content of 300 and a page footer
// of 50, it runs from 600 to 50.
int kDynRowContentOutputBuilder::OutputOnPage(kDrawing& host, fw::DeviceContext& printer, int atTop,
                                              int lastOfSource, int withPageFooter, const LRect& in,
                                              LRect& out) {
  currentHost = &host;
  ++outputCount;
  out = in;

  // The page header needs the top of a page and the initial header the row's first page; the row
  // header is satisfied by either.
  const bool includePageHeader = atTop != 0 && !IsEmpty(pageHeader.rect);
  const bool includeInitialHeader = isFirst != 0 && !IsEmpty(initialHeader.rect);
  const bool includeRowHeader = (atTop != 0 || isFirst != 0) && !IsEmpty(rowHeader.rect);
  const std::int32_t headerHeight = (includePageHeader ? Height(pageHeader.rect) : 0) +
                                    (includeInitialHeader ? Height(initialHeader.rect) : 0) +
                                    (includeRowHeader ? Height(rowHeader.rect) : 0);
  const bool includeRowFooter = lastOfSource != 0 && !IsEmpty(rowFooter.rect);
  const bool includePageFooter = withPageFooter != 0 && !IsEmpty(pageFooter.rect);
  const std::int32_t footerHeight = (includeRowFooter ? Height(rowFooter.rect) : 0) +
                                    (includePageFooter ? Height(pageFooter.rect) : 0);
  const std::wstring dropName = isFirst != 0 ? kContinuedItem : L"";

  // Headers and footers are reserved before the content is fitted. With in from 1000 to 0, headers
  // of 150 and footers of 80, the content gets 850 to 80.
  LRect contentArea = in;
  contentArea.top = in.top - headerHeight;
  contentArea.bottom = in.bottom + footerHeight;

  int continues = 0;
  std::int32_t contentHeight = 0;
  // The content goes first although it stands below the headers, because only its result tells
  // whether the bands must be cloned for a further page or can be moved.
  if (singleRichText != 0 && !content.entries.empty()) {
    LRect used;
    continues = FitRowRichText(content.lines, content.entries, host, printer, contentArea, used);
    // Text that continues is charged with the whole area, whatever the last line left free.
    contentHeight = continues != 0 ? Height(contentArea) : Height(used);
  } else {
    // Shifts the row so that its top meets the area's top: a row at 700 with the area at 850 moves
    // up by 150. This path never continues on another page.
    PlaceSectionShapes(content.lines, content.entries, false, L"", host, 0,
                       contentArea.top - content.rect.top);
    contentHeight = Height(content.rect);
  }

  // Headers stay with the builder (clones are placed) while the row goes on to another page.
  const auto placeUnder = [&](Section& section, bool clone) {
    // The section hangs from the current out.top, which then drops by its height, so the order of
    // the calls below is the order from top to bottom.
    PlaceSectionShapes(section.lines, section.entries, clone, dropName, host, 0,
                       out.top - section.rect.top);
    out.top -= Height(section.rect);
  };
  if (includePageHeader) placeUnder(pageHeader, continues != 0);
  if (includeInitialHeader) placeUnder(initialHeader, continues != 0);
  if (includeRowHeader) placeUnder(rowHeader, continues != 0);
  out.top -= contentHeight;
  // A row that goes on keeps its footer for the page where it ends, so moving the shapes is
  // enough.
  if (includeRowFooter && continues == 0) placeUnder(rowFooter, false);
  if (includePageFooter) {
    // The page footer is aligned by its bottom edge with the page area, not stacked under the
    // content.
    PlaceSectionShapes(pageFooter.lines, pageFooter.entries, continues != 0, dropName, host, 0,
                       in.bottom - pageFooter.rect.bottom);
    out.bottom = in.bottom + Height(pageFooter.rect);
  }

  if (continues != 0) {
    // The next call then leaves out the initial header and keeps the continuation item.
    isFirst = 0;
    out.top = out.bottom;
    // The count includes this call, so the limit ends a row whose layout keeps reporting more
    // text.
    return outputCount < kMaxPagesPerRow ? 1 : 0;
  }
  for (Section* section : {&pageHeader, &initialHeader, &rowHeader, &rowFooter, &pageFooter}) {
    DeleteShapes(section->lines);
    DeleteShapes(section->entries);
  }
  for (Section* section :
       {&pageHeader, &initialHeader, &rowHeader, &content, &rowFooter, &pageFooter}) {
    section->rect = LRect{};
  }
  return 0;
}

// With clone the lists stay intact for the next page; otherwise the shapes are moved to the host
// and the lists emptied. An empty dropName drops nothing, and the name is tested on entries only.
void kDynRowContentOutputBuilder::PlaceSectionShapes(Shapes& lines, Shapes& entries, bool clone,
                                                     const std::wstring& dropName, kDrawing& host,
                                                     std::int32_t dx, std::int32_t dy) {
  const auto take = [clone](std::unique_ptr<kShape>& shape) {
    return clone ? shape->Clone(nullptr) : std::move(shape);
  };
  for (std::unique_ptr<kShape>& line : lines) {
    if (line == nullptr) continue;
    std::unique_ptr<kShape> shape = take(line);
    if (shape == nullptr) continue;
    shape->Offset(dx, dy);
    host.AddShapeToLayer(std::move(shape), kLayerLines);
  }
  for (std::unique_ptr<kShape>& item : entries) {
    if (item == nullptr) continue;
    std::unique_ptr<kShape> shape = take(item);
    if (shape == nullptr) continue;
    if (!dropName.empty() && fw::EqualsNoCase(shape->Qry_Property(kPropLinkItem), dropName)) {
      // The taken shape is destroyed here. In clone mode the original stays in the list and can
      // still appear on the next page.
      continue;
    }
    shape->Offset(dx, dy);
    host.AddShapeToLayer(std::move(shape), kLayerEntry);
  }
  // After the moves the lists hold only null pointers.
  if (!clone) {
    lines.clear();
    entries.clear();
  }
}

// Lays the text out once to learn whether it fits, then prepares the shape that is placed. The
// answer is 1 while text remains for another page.
int kDynRowContentOutputBuilder::FitRowRichText(Shapes& lines, Shapes& entries, kDrawing& host,
                                                fw::DeviceContext& printer, const LRect& area,
                                                LRect& used) {
  used = LRect{};
  const auto found = std::find_if(entries.begin(), entries.end(), [](const auto& item) {
    return dynamic_cast<const fiRichText*>(item.get()) != nullptr;
  });
  if (found == entries.end()) return 0;
  auto& text = static_cast<fiRichText&>(**found);

  AddStateFlags(text, kStatePrintLayout);
  // Must be set before any LayoutRichText call, which otherwise answers -1, and that would read as
  // "fits". It points into the current host, so it is renewed for each page.
  layoutScale_ = &host.Qry_Scale();
  text.ReplaceFigure(std::make_unique<cfRect>(area));
  const std::int32_t start = text.Qry_PropertyInt(kPropStartChar);
  AddStateFlags(text, kStateLayoutPending);
  const int stop = LayoutRichText(text, printer, start);

  if (stop > 0) {
    // This page shows a clone up to where the text stops; the item goes on from there.
    std::unique_ptr<kShape> shown = text.Clone(nullptr);
    // The start position is unchanged here, so the next page tries the same text again.
    if (shown == nullptr) return 1;
    shown->SetStateFlags(shown->GetStateFlags() & ~kStateLayoutPending);
    // The position for the next page comes from the layout of the clone that is shown, not from
    // the trial. If a page starting at 0 stops at 1200, the next one starts at 1200.
    const int next = LayoutRichText(*shown, printer, start);
    AddStateFlags(*shown, kStatePrintPlaced);
    host.AddShapeToLayer(std::move(shown), kLayerEntry);
    text.SetPropertyInt(kPropStartChar, next);
    return next > 0 ? 1 : 0;
  }

  // The text fits: the item keeps a box of no height at the top of the area.
  const LRect box{area.left, area.top, area.right, area.top};
  text.ReplaceFigure(std::make_unique<cfRect>(box));
  // The figure has changed since the trial, so the text is laid out again from the same start.
  LayoutRichText(text, printer, start);
  AddStateFlags(text, kStatePrintPlaced);
  // The item is taken out before its slot is erased, which would otherwise destroy it.
  std::unique_ptr<kShape> placed = std::move(*found);
  entries.erase(found);
  host.AddShapeToLayer(std::move(placed), kLayerEntry);
  DeleteShapes(lines);
  DeleteShapes(entries);
  used = box;
  return 0;
}

void kDynRowContentOutputBuilder::DeleteShapes(Shapes& shapes) { shapes.clear(); }

int kDynRowContentOutputBuilder::LayoutRichText(kShape& text, fw::DeviceContext& printer,
                                                std::int32_t start) {
  auto* item = dynamic_cast<fiRichText*>(&text);
  if (item == nullptr || layoutScale_ == nullptr) return -1;
  std::wstring laid;
  // Only the stop position is wanted, so the rendered text is discarded. A negative start counts
  // as 0.
  return item->RenderToMetafile(*layoutScale_, printer.DpiY(), laid, std::max(0, start), false);
}
