// The structure dimension line's drawing: the label bitmap blitted with XOR on screen, and the
// line, label and heads drawn with the context's pen and text output for print and export.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/Pen.h"
#include "fw/draw/TextMetrics.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/structures/StructDimLine.h"

namespace {

// The colours are those wanted on a white target. The finished bitmap is inverted before use, so
// blue is stored as (255, 255, 0), and XOR of that onto white (255, 255, 255) gives (0, 0, 255)
// again.
constexpr fw::ColorRef kBlue = fw::MakeColor(0, 0, 255);
constexpr fw::ColorRef kWhite = fw::MakeColor(255, 255, 255);
constexpr fw::ColorRef kBlack = fw::MakeColor(0, 0, 0);
// Screen feedback sizes, device pixels.
constexpr double kEndPull = 2.0;
constexpr double kHeadLength = 6.0;
constexpr double kHeadHalfWidth = 3.0;
// Room around the box of label and line ends. A horizontal line has a box of no height at its
// ends, while its heads reach 3 pixels to either side.
constexpr double kBitmapMargin = 5.0;
// The largest bitmap made: the image layer's largest side, and a pixel budget (128 MB).
constexpr int kMaxBitmapSide = 32767;
// Needed besides the side limit: 32767 by 32767 passes that one but has over a billion pixels,
// against the 33,554,432 allowed here.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 25;
// Print sizes, device pixels.
constexpr double kPrintEndPull = 4.0;
constexpr double kPrintHeadLength = 6.0;

struct Vec {
  double x = 0.0;
  double y = 0.0;
};

SPoint Rounded(double x, double y) { return SPoint(RoundToInt(x), RoundToInt(y)); }

// The unit vector from a to b; zero for equal points.
Vec UnitFrom(double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return {};
  return {dx / length, dy / length};
}

// A head: tip at the point, its base the length back along the unit vector u (pointing from the
// tip into the line), its base corners half the width to either side.
std::array<SPoint, 3> Head(double tipX, double tipY, const Vec& u, double length,
                           double halfWidth) {
  const double baseX = tipX + u.x * length;
  const double baseY = tipY + u.y * length;
  // Rounding happens here, once per corner, so the slant is worked out on exact values. Tip (10,
  // 20), u = (1, 0), length 6 and half width 3 give the base (16, 20) and the corners (16, 23) and
  // (16, 17). A zero u puts all three corners on the tip.
  return {Rounded(tipX, tipY), Rounded(baseX - u.y * halfWidth, baseY + u.x * halfWidth),
          Rounded(baseX + u.y * halfWidth, baseY - u.x * halfWidth)};
}

// Copies the sides as they are. The logical rect has its top above its bottom (y up), so callers
// normalize after the conversion to device pixels.
fw::Rect ToFwRect(const LRect& rect) {
  return fw::Rect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

// ---- Screen ----

void kStructDimLine::Rira(SDC& dc) { RiraCached(dc); }

// The flag becomes 1 after every blit made, also one that removes the line from the screen; a
// caller that erases has to clear it itself.
void kStructDimLine::RiraCached(SDC& dc) {
  if (label_.empty() || Qry_LabelRectEmpty() || dc.Dc() == nullptr) return;
  if (!bitmap_) BuildLabelBitmap(dc);
  if (!bitmap_) return;
  const auto memory = fw::DeviceContext::ForImage(*bitmap_, dc.Dc()->DpiX());
  if (!memory) return;
  const fw::Point origin = dc.Dc()->GetViewportOrg();
  // The kept device rect belongs to one viewport origin. After a scroll it would put the blit at
  // the old place, so it is emptied and the blit works it out anew.
  if (origin.x != viewportOrigin_.x || origin.y != viewportOrigin_.y) {
    deviceRect_ = fw::Rect{};
    viewportOrigin_ = SPoint(origin.x, origin.y);
  }
  (void)dc.XorBlit(*memory, bitmapRect_, &deviceRect_);
  drawn_ = 1;
}

// The members are set at the very end, so each early return leaves the cache dropped and the
// caller sees a null bitmap. The next draw then tries again.
void kStructDimLine::BuildLabelBitmap(SDC& dc) {
  DropLabelCache();
  fw::DeviceContext* screen = dc.Dc();
  if (screen == nullptr) return;
  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  LRect logical = labelRect_;
  UniteRects(logical, LRect{start.x, start.y, start.x, start.y});
  UniteRects(logical, LRect{end.x, end.y, end.x, end.y});
  // The margin is in pixels and the rect in logical units, rounded up so that it is not cut short:
  // at 2.5 units per pixel, 5 pixels become 12.5 and then 13 units.
  InflateClamped(logical, static_cast<std::int64_t>(std::ceil(kBitmapMargin * dc.luPerPixel)));

  // Device pixels with the bitmap's top-left corner at (0, 0).
  const fw::Rect area = screen->LPtoDP(ToFwRect(logical)).Normalized();
  const auto toBitmap = [&](const SPoint& point) {
    const fw::Point p = screen->LPtoDP(fw::Point{point.x, point.y});
    return Vec{static_cast<double>(p.x - area.left), static_cast<double>(p.y - area.top)};
  };
  Vec from = toBitmap(start);
  Vec to = toBitmap(end);
  fw::Rect label = screen->LPtoDP(ToFwRect(labelRect_)).Normalized();
  label.left -= area.left;
  label.right -= area.left;
  label.top -= area.top;
  label.bottom -= area.top;

  const Vec u = UnitFrom(from.x, from.y, to.x, to.y);
  // Both ends are pulled in before the length test, so a line of 16 pixels is down to 12 and gets
  // no bitmap, while one of 17 keeps 13 and does. A line without length has a zero u and stops
  // here too.
  from = {from.x + u.x * kEndPull, from.y + u.y * kEndPull};
  to = {to.x - u.x * kEndPull, to.y - u.y * kEndPull};
  if (std::hypot(to.x - from.x, to.y - from.y) <= kMinScreenLength) return;
  const std::array<SPoint, 3> startHead = Head(from.x, from.y, u, kHeadLength, kHeadHalfWidth);
  const std::array<SPoint, 3> endHead =
      Head(to.x, to.y, Vec{-u.x, -u.y}, kHeadLength, kHeadHalfWidth);

  // The label's font at the target's size, in pixels.
  fw::LogFont font{};
  bool haveFont = false;
  {
    // The scope puts the line's style into the target context just long enough to copy the font's
    // description; the drawing itself goes to the memory context.
    const SDCStyleScope scope(dc, GetStyle());
    if (const auto& current = screen->CurrentFont()) {
      font = current->Description();
      // The difference of two converted points cancels the origin of the mapping. The sign of the
      // height is kept, as it tells character height from cell height: -300 units at a tenth of a
      // pixel each become -30. At 0 pixels the label is left out and the line still drawn.
      const fw::Point zero = screen->LPtoDP(fw::Point{0, 0});
      const fw::Point tall = screen->LPtoDP(fw::Point{0, font.height});
      const int pixels = std::abs(tall.y - zero.y);
      font.height = font.height < 0 ? -pixels : pixels;
      haveFont = pixels > 0;
    }
  }

  // A bitmap that cannot be had leaves the line undrawn.
  if (area.Width() <= 0 || area.Height() <= 0 || area.Width() > kMaxBitmapSide ||
      area.Height() > kMaxBitmapSide ||
      std::int64_t{area.Width()} * area.Height() > kMaxBitmapPixels) {
    return;
  }
  std::unique_ptr<fw::ImageBuffer> bitmap;
  try {
    bitmap = std::make_unique<fw::ImageBuffer>(area.Width(), area.Height(), 0xFFFFFFFFu);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (bitmap->IsEmpty()) return;
  const auto memory = fw::DeviceContext::ForImage(*bitmap, screen->DpiX());
  if (!memory) return;
  // With text mode and all origins at 0 one unit is one pixel, so the coordinates relative to the
  // area's corner can be used directly.
  memory->SetMapMode(fw::kMmText);
  memory->SetWindowOrg(0, 0);
  memory->SetViewportOrg(0, 0);
  memory->FillSolidRect(fw::Rect{0, 0, area.Width() + 1, area.Height() + 1}, kWhite);
  if (haveFont) {
    if (auto made = fw::Font::Create(font)) memory->SelectFont(std::move(made));
    memory->SetTextColor(kBlack);
    memory->SetBkMode(fw::kTransparent);
    memory->SetTextAlign(fw::kTaCenter | fw::kTaTop);
    fw::Size extent{};
    if (!memory->GetTextExtent(label_, extent)) extent = fw::Size{0, 0};
    // The alignment makes x the middle of the text and y its top. For a label top of 10, a height
    // of 20 and a text height of 14, y is 13.
    memory->TextOut(label.left + label.Width() / 2, label.top + (label.Height() - extent.cy) / 2,
                    label_);
  }
  const auto pen = fw::Pen::Create(fw::LogPen{fw::kPsSolid, fw::Point{0, 0}, kBlue});
  const auto brush = fw::Brush::Solid(kBlue);
  const auto oldPen = memory->SelectPen(pen);
  const auto oldBrush = memory->SelectBrush(brush);
  const SPoint a = Rounded(from.x, from.y);
  const SPoint b = Rounded(to.x, to.y);
  memory->MoveTo(fw::Point{a.x, a.y});
  memory->LineTo(fw::Point{b.x, b.y});
  for (const auto& head : {startHead, endHead}) {
    const fw::Point corners[] = {
        {head[0].x, head[0].y}, {head[1].x, head[1].y}, {head[2].x, head[2].y}};
    memory->Polygon(corners);
  }
  memory->SelectPen(oldPen);
  memory->SelectBrush(oldBrush);
  // White becomes 0, which XOR leaves without effect, so just the line, heads and text show on the
  // target.
  memory->InvertRect(fw::Rect{0, 0, area.Width(), area.Height()});
  memory->Flush();

  bitmap_ = std::move(bitmap);
  bitmapRect_ = logical;
}

// ---- Print and export ----

void kStructDimLine::RiraForExport(SDC& dc) { RiraForPrint(dc); }

// Draws from the stored label layout and touches neither the drawn flag nor the cached bitmap.
void kStructDimLine::RiraForPrint(SDC& dc) {
  if (label_.empty() || Qry_LabelRectEmpty()) return;
  const SDCStyleScope scope(dc, GetStyle());
  const double px = dc.luPerPixel;
  std::int32_t head = 0;
  fw::TextMetrics metrics{};
  if (dc.Dc() != nullptr && dc.Dc()->GetTextMetrics(metrics)) {
    // A quarter of the font height, so the heads grow with the label: 240 gives 60. Without
    // metrics the fixed pixel size is converted instead.
    head = std::abs(metrics.height) / 4;
  } else {
    head = RoundToInt(kPrintHeadLength * px);
  }
  const SPoint start = Outline().Qry_StartPoint();
  const SPoint end = Outline().Qry_EndPoint();
  SPoint from = start;
  SPoint to = end;
  // Equal ends give no direction to move in, so they stay where they are.
  if (start != end) {
    from.MoveToward(end, kPrintEndPull * px);
    to.MoveToward(start, kPrintEndPull * px);
  }
  dc.MoveTo(from);
  dc.LineTo(to);
  if (ksText* text = GetStyle().Qry_Text()) {
    text->SetText(label_);
    // The layout call gets a copy, so the stored rect stays as the label layout or search left it.
    LRect rect = labelRect_;
    text->LayoutText(dc, rect, labelAngle_);
  }
  // A font height below 4 gives a quarter of 0; the line and label are already drawn by then.
  if (head == 0) return;
  // The heads filled in the line's colour.
  const fw::ColorRef colour = dc.penColor == fw::kNoColor ? kBlack : dc.penColor;
  kStyle fill;
  fill.SetLineColorRgb(static_cast<std::int32_t>(colour), 0);
  fill.SetFillRgb(static_cast<std::int32_t>(colour), ksFill::kSolid, 0);
  // The fill colour was taken from the context while the line's own style was in force. This scope
  // ends before the outer one, so the styles are restored in reverse order.
  const SDCStyleScope fillScope(dc, fill);
  const Vec u = UnitFrom(from.x, from.y, to.x, to.y);
  const double size = static_cast<double>(head);
  for (const auto& [tip, inward] : {std::pair{from, u}, std::pair{to, Vec{-u.x, -u.y}}}) {
    const std::array<SPoint, 3> h = Head(tip.x, tip.y, inward, size, size / 2.0);
    // The first corner is repeated to close the outline, hence 4 points for a triangle.
    const SPoint polygon[] = {h[0], h[1], h[2], h[0]};
    dc.RiraPolygon(polygon, 4);
  }
}
