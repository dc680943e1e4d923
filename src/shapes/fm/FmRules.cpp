// The field-measurement drawing rules.
#include "shapes/fm/FmRules.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <cmath>
#include <cstdlib>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/LogFont.h"
#include "fw/draw/DeviceContext.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace {

constexpr int kScreenDpi = 96;
// Mark sizes: points on an editor's device, output units elsewhere.
constexpr int kMarkPoints = 3;
constexpr int kMarkBase = 60;
constexpr int kMeasuredPoints = 4;
constexpr int kMeasuredBase = 80;
// The print line width's base.
constexpr double kPrintLineBase = 10.0;
constexpr std::uint8_t kLabelAlign = 1;

}  // namespace

namespace fm {

// Callers add in 64 bits and clamp here, so 2147483647 + 10 stays 2147483647 rather than turning
// negative.
std::int32_t Sat(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One positive side is enough, so a flat line counts as present while a single point does not. The
// height is top minus bottom because y points up.
bool IsPresent(const LRect& rect) {
  return rect.right - rect.left > 0 || rect.top - rect.bottom > 0;
}

// The edges belong to the rectangle, so a square of half-size 0 still contains its own point.
bool Contains(const LRect& rect, const SPoint& point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
         point.y <= rect.top;
}

LRect SquareAround(const SPoint& point, std::int32_t d) {
  LRect rect;
  rect.left = Sat(std::int64_t{point.x} - d);
  rect.right = Sat(std::int64_t{point.x} + d);
  rect.top = Sat(std::int64_t{point.y} + d);
  rect.bottom = Sat(std::int64_t{point.y} - d);
  return rect;
}

namespace {
// Marks a target that has collected nothing yet, so a union must start from LRect{}. This differs
// from IsPresent: a single point away from the origin has no size but still counts as content
// here.
bool AllZero(const LRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }
}  // namespace

void Unite(LRect& target, const LRect& rect) {
  if (AllZero(target)) {
    target = rect;
    return;
  }
  target.left = std::min(target.left, rect.left);
  target.right = std::max(target.right, rect.right);
  target.bottom = std::min(target.bottom, rect.bottom);
  target.top = std::max(target.top, rect.top);
}

void Unite(LRect& target, const SPoint& point) { Unite(target, SquareAround(point, 0)); }

int DeviceDpiY(const SDC& dc) {
  const fw::DeviceContext* device = dc.Dc();
  return device != nullptr && device->DpiY() > 0 ? device->DpiY() : kScreenDpi;
}

std::int32_t PointsToPixels(int points, int dpi) {
  const std::int64_t product = std::int64_t{points} * dpi;
  // 36 is half the divisor and takes the sign of the product, because the division truncates: 4
  // points at 96 dpi give (384 + 36) / 72 = 5, and 3 points give 4.
  return static_cast<std::int32_t>((product + (product >= 0 ? 36 : -36)) / 72);
}

// In an editor window the size follows the pixels, so a mark looks equally large at any zoom: 3
// points at 96 dpi are 4 pixels, which at 15 units per pixel make 60. Elsewhere the base length is
// multiplied by the font scale and converted by the drawing's scale.
std::int32_t SizeOfMark(const SDC& dc, int points, int baseLength) {
  if (dc.editorDisplay != 0) {
    return static_cast<std::int32_t>(
        std::ceil(PointsToPixels(points, DeviceDpiY(dc)) * dc.luPerPixel));
  }
  return dc.scale.LuToRealRounded(RoundToInt(baseLength * dc.fontScale));
}

}  // namespace fm

std::int32_t FmMarkSize(const SDC& dc) { return fm::SizeOfMark(dc, kMarkPoints, kMarkBase); }

std::int32_t FmMeasuredRadius(const SDC& dc) {
  return fm::SizeOfMark(dc, kMeasuredPoints, kMeasuredBase);
}

std::int32_t FmLabelHeight(const SDC& dc, const setting::IntSetting& fontHeightPts) {
  // A point counts as 20 units: 10 points give 200, which an editor at zoom 2 and second scale 0.5
  // turns into 100 and then back into 200.
  const std::int32_t h = fontHeightPts.Get() * 20;
  if (dc.editorDisplay == 0) return h;
  const auto a = static_cast<std::int32_t>(std::ceil(h / dc.zoom));
  if (dc.secondScale == 0.0) {
    // The exchange lets only the first call with a zero scale write to the log, as this may run on
    // every redraw; the height is then returned without the second division.
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) KLOG(Log::kErr, "FmLabelHeight", "Divisor is 0 at fm " << __LINE__);
    return a;
  }
  return RoundToInt(a / dc.secondScale);
}

namespace fm {

LRect LabelBox(const SDC& dc, const SPoint& p, std::int32_t d, const std::wstring& text) {
  if (text.empty()) return LRect{};
  const fw::Size size = dc.TextExtent(text);
  // An extent of at least 1 keeps the box present for any text that is not empty, which callers
  // use to tell whether there is a label.
  const std::int32_t cx = size.cx > 0 ? size.cx : 1;
  const std::int32_t cy = size.cy > 0 ? size.cy : 1;
  // The label stands up and to the right of the mark, 4/3 of the half-size away, centred across on
  // lx with its bottom on ly. For p (1000, 1000), d 60 and a text of 200 by 50, the box runs from
  // 980 to 1180 across and from 1080 to 1130 upwards.
  const std::int64_t lx = std::int64_t{p.x} + (std::int64_t{4} * d) / 3;
  const std::int64_t ly = std::int64_t{p.y} + (std::int64_t{4} * d) / 3;
  LRect box;
  box.left = Sat(std::min(lx - cx / 2, lx + cx / 2));
  box.right = Sat(std::max(lx - cx / 2, lx + cx / 2));
  box.bottom = Sat(std::min(ly, ly + cy));
  box.top = Sat(std::max(ly, ly + cy));
  return box;
}

void RiraLabel(SDC& dc, const LRect& box, const std::wstring& text) {
  dc.TextOutAligned(Sat((std::int64_t{box.left} + box.right) / 2),
                    Sat((std::int64_t{box.bottom} + box.top) / 2), text);
}

void RiraLeader(SDC& dc, const LRect& mark, const LRect& label) {
  const SPoint centre(Sat((std::int64_t{mark.left} + mark.right) / 2),
                      Sat((std::int64_t{mark.bottom} + mark.top) / 2));
  dc.MoveTo(centre);
  dc.LineTo(Sat((std::int64_t{label.left} + label.right) / 2), label.bottom);
  dc.MoveTo(label.left, label.bottom);
  dc.LineTo(label.right, label.bottom);
}

void RiraCross(SDC& dc, const LRect& rect) {
  if (!IsPresent(rect)) return;
  // The centre is taken from the rectangle, so a cached rectangle can be drawn without the point
  // it was built around.
  const std::int32_t cx = Sat((std::int64_t{rect.left} + rect.right) / 2);
  const std::int32_t cy = Sat((std::int64_t{rect.bottom} + rect.top) / 2);
  dc.MoveTo(cx, rect.top);
  dc.LineTo(cx, rect.bottom);
  dc.MoveTo(rect.left, cy);
  dc.LineTo(rect.right, cy);
}

void RiraMark(SDC& dc, int markKind, const LRect& rect, const SPoint& p) {
  switch (markKind) {
    case kMarkPixel:
      // A pixel mark ignores the rectangle and sets one device pixel at p, so it needs a real
      // device and draws nothing without one.
      if (fw::DeviceContext* device = dc.Dc()) {
        (void)device->SetPixel(fw::Point{dc.LPtoDPX(p.x), dc.LPtoDPY(p.y)}, 0);
      }
      return;
    case kMarkCross:
      RiraCross(dc, rect);
      return;
    case kMarkDiagonal:
      dc.MoveTo(rect.left, rect.top);
      dc.LineTo(rect.right, rect.bottom);
      dc.MoveTo(rect.right, rect.top);
      dc.LineTo(rect.left, rect.bottom);
      return;
    default:
      return;
  }
}

void RiraOutline(SDC& dc, int outlineKind, const LRect& rect) {
  switch (outlineKind) {
    case kOutlineCircle:
      dc.RiraEllipseRect(rect);
      return;
    case kOutlineSquare:
      dc.RiraRect(rect);
      return;
    case kOutlineSquareCircle:
      dc.RiraRect(rect);
      dc.RiraEllipseRect(rect);
      return;
    // Takes in kOutlineNone as well as unknown kinds from stored records.
    default:
      return;
  }
}

// The added 1 leaves something to hit even at width 0; width 20 gives 11.
std::int32_t LineAllowance(const kStyle& style) { return style.Qry_LineWeight() / 2 + 1; }

std::int32_t DefaultPrintLineWidth(const SDC& dc) {
  return dc.scale.LuToRealRounded(
      static_cast<std::int32_t>(std::ceil(kPrintLineBase * dc.fontScale)));
}

LabelStyle::LabelStyle(SDC& dc, const kStyle& shapeStyle,
                       const setting::IntSetting& fontHeightPts) {
  fw::LogFont font;
  dc.Qry_CurrentFont(font);
  font.height = -std::abs(FmLabelHeight(dc, fontHeightPts));
  style_.Inherit(shapeStyle);
  const auto colour = static_cast<std::int32_t>(dc.Qry_TextColor());
  style_.EnsureText(font, kLabelAlign, kLabelAlign, viColor(colour, 0), viColor(-1, 0), 0);
  // Applied last, once the style is complete. The scope is declared after the style, so it is
  // destroyed first, while the style it was given still exists.
  scope_.emplace(dc, style_);
}

PrintStyle::PrintStyle(SDC& dc, const kStyle& shapeStyle) {
  style_.Assign(shapeStyle);
  // Only the copy receives the default width; the shape's own style stays as it was.
  if (shapeStyle.LineWeightLu == 0) style_.SetLineWeight(DefaultPrintLineWidth(dc));
  scope_.emplace(dc, style_);
}

}  // namespace fm

namespace fm {

void SerializeFlagWord(fw::Archive& archive, std::uint32_t& flags, int schema) {
  if (archive.IsStoring()) {
    if (flags != 0) {
      archive << std::uint8_t{1} << flags;
    } else {
      archive << std::uint8_t{0};
    }
    return;
  }
  // Such records have no flag byte, and reading one would shift every field after it.
  if (schema < 1) {
    flags = 0;
    return;
  }
  // The condition consumes the marker byte before the value is read, so a zero word takes one byte
  // and any other takes five.
  flags = archive.Read<std::uint8_t>() != 0 ? archive.Read<std::uint32_t>() : 0;
}

}  // namespace fm
