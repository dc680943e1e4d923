// The placed symbol's label places: the box beside one edge of the frame, the vehicle place
// inside the symbol, the edge nearest a point, and the label text made from the effective text
// style when it is missing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "model/xml/XmlExchange.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Finds where the label goes and creates it when text first arrives. Qry_LabelBox and
// Qry_VehicleLabelBox return an unturned box and a separate angle, which the drawing code applies
// around the box's centre. Qry_DropTextPosition compares the same vehicle place with the nearest
// frame edge to choose a position for a point. EnsureLabelText passes changed text to
// SetLabelText, which updates the label or builds one from defaults and the effective style.
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;
constexpr double kThreeQuarterTurn = 4.71238898038469;
constexpr double kAngleTolerance = 0.0087266465;
// A new label's background.
constexpr std::int32_t kNewLabelBackground = 0xFFFFFF;

// A turn between a quarter and three quarters reads upside down: half a turn less.
double Upright(double angle) {
  // Exactly a quarter or three quarters is left alone, so text along the sides keeps its
  // direction. The result can be negative: 3.0 becomes about -0.14.
  return angle > kQuarterTurn && angle < kThreeQuarterTurn ? angle - kHalfTurn : angle;
}

// The axis box of the rect's size around its centre, sides rounded up to even.
LRect BoxAround(const kRect& rect) {
  // Adding 1 in 64 bits cannot overflow even at the largest width. A width of 5 gives a half of 3
  // and so a box 6 wide.
  const std::int64_t hw = (std::int64_t{rect.width} + 1) / 2;
  const std::int64_t hh = (std::int64_t{rect.height} + 1) / 2;
  const std::int64_t cx = rect.centre.x;
  const std::int64_t cy = rect.centre.y;
  return LRect{static_cast<std::int32_t>(cx - hw), static_cast<std::int32_t>(cy + hh),
               static_cast<std::int32_t>(cx + hw), static_cast<std::int32_t>(cy - hh)};
}

double Distance2(double ax, double ay, const SPoint& b) {
  const double dx = ax - b.x;
  const double dy = ay - b.y;
  return dx * dx + dy * dy;
}

// The colour as the "color" element the background broadcast reads.
std::wstring ColorElement(const viColor& color) {
  fw::XmlDocument document;
  document.AddElem(L"color");
  document.IntoElem();
  XmlExchangeContext context(document);
  viColor copy = color;
  copy.ExchangeXml(context, true);
  document.OutOfElem();
  return document.GetDoc();
}

}  // namespace

// The first display member that carries the mark and has a figure with an oriented rect supplies
// the place. Without one the frame itself serves, with fit set.
bool kRSymb::Qry_VehicleLabelBox(LRect& box, double& angle, bool& fit) const {
  const bool unturnedVehicle = IsVehicle() && setting::kNoRotateTextInVehicle.Get() != 0;
  for (const auto& shape : displayShapes_.Members()) {
    if (shape->Qry_PropertyInt(kPropTextPosn) != kVehiclePlaceMark) continue;
    const auto* wrap = dynamic_cast<const kCfWrap*>(shape.get());
    if (wrap == nullptr || wrap->Figure() == nullptr) continue;
    const std::unique_ptr<cfRect> oriented = wrap->Figure()->Qry_OrientedRect();
    if (!oriented) continue;
    box = BoxAround(oriented->Rect());
    angle = oriented->Rect().rotation;
    fit = shape->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption) != 0;
    // The place's own flag or the vehicle setting levels the text; otherwise it follows the
    // figure, kept upright unless kFlagPlaceAnyTurn is set.
    if (angle != 0.0 &&
        (shape->Qry_Flag(kFlagWordMain, kFlagPlaceUnturned) != 0 || unturnedVehicle)) {
      angle = 0.0;
    }
    if (shape->Qry_Flag(kFlagWordMain, kFlagPlaceAnyTurn) == 0) angle = Upright(angle);
    return true;
  }
  // The kept frame is the computed one (RecalcFrame builds it the same way), without building
  // the display copies again at every draw.
  const kRect& frame = frame_.Rect();
  box = BoxAround(frame);
  angle = unturnedVehicle ? 0.0 : frame.rotation;
  fit = true;
  if (Qry_Flag(kFlagWordMain, kFlagPlaceAnyTurn) == 0) angle = Upright(angle);
  return true;
}

bool kRSymb::Qry_LabelBox(SDC& dc, LRect& box, double& angle) const {
  const ksText* label = Style.Qry_Text();
  if (label == nullptr || label->TheText.empty()) return false;
  if (textPosition_ >= kTextVehicle) {
    bool fit = false;
    if (Qry_VehicleLabelBox(box, angle, fit)) return true;
  }
  const std::uint8_t position = textPosition_ >= kTextVehicle ? kTextBottom : textPosition_;
  const kRect& frame = frame_.Rect();
  const std::int64_t hw = (std::int64_t{frame.width} + 1) / 2;
  const std::int64_t hh = (std::int64_t{frame.height} + 1) / 2;
  const std::int64_t cx = frame.centre.x;
  const std::int64_t cy = frame.centre.y;
  LRect r = BoxAround(frame);

  // The style must be selected before the text is measured, since both the line layout and the
  // height of "A" below depend on the dc's font.
  const SDCStyleScope scope(dc, Style);
  std::vector<std::wstring> lines;
  const fw::Size extent = dc.LayoutTextLines(label->TheText, lines, r, label->Constraints);
  std::int64_t tw = extent.cx;
  std::int64_t th = extent.cy;
  // The margin grows with the font: if "A" is 50 high, the height gains 50 * 20 / 100 + 2 = 12 and
  // the width 22.
  if (label->MarginPts > 0) {
    const std::int64_t a = dc.TextExtent(L"A").cy;
    th += a * 20 / 100 + 2;
    tw += a * 40 / 100 + 2;
  }
  std::int64_t width = std::int64_t{r.right} - r.left;
  // Widens by an even amount, so both sides grow equally around the centre. A width of 100 and a
  // text of 105 give 106.
  if (tw > width) width += 2 * ((tw - width + 1) / 2);

  const std::int64_t h2 = (th + 1) / 2;
  std::int64_t ax = cx;
  std::int64_t ay = cy;
  double base = 0.0;
  // Each anchor lies half a text height outside its edge. For a 200 by 100 frame at the origin and
  // a text 20 high, top is (0, 60) and right is (110, 0). The side places use the height too,
  // because their box is turned by a quarter.
  switch (position) {
    case kTextTop:
      ay = cy + hh + h2;
      break;
    case kTextRight:
      ax = cx + hw + h2;
      base = kThreeQuarterTurn;
      break;
    case kTextBottom:
      ay = cy - hh - h2;
      base = kHalfTurn;
      break;
    default:
      ax = cx - hw - h2;
      base = kQuarterTurn;
      break;
  }
  SPoint anchor(static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay));
  const double rotation = frame.rotation;
  // The anchor was found for an unturned frame; turning it around the frame's centre keeps it
  // beside the same edge.
  if (rotation != 0.0) anchor.RotateAbout(rotation, frame.centre);

  const std::int64_t left = anchor.x - width / 2;
  const std::int64_t bottom = anchor.y - th / 2;
  box = LRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(bottom + th),
              static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(bottom)};
  angle = base + rotation;
  // Bottom starts at half a turn, which Upright brings back to 0 on an unturned frame, so its text
  // does not stand on its head.
  if (angle != 0.0) angle = Upright(NormalizeAngle(angle, kAngleTolerance));
  return true;
}

// Compares squared distances to the edge midpoints, which saves the roots; distance2 gets the
// square and may be null. Edge i runs from corner i to the next one, and on a tie the lower number
// wins.
int kRSymb::NearestEdge(const kRect& frame, const SPoint& point, double* distance2) {
  int nearest = 0;
  double best = 0.0;
  for (int edge = 0; edge < 4; ++edge) {
    const SPoint& a = frame.corners[static_cast<std::size_t>(edge)];
    const SPoint& b = frame.corners[static_cast<std::size_t>((edge + 1) % 4)];
    const double d = Distance2((static_cast<double>(a.x) + b.x) / 2.0,
                               (static_cast<double>(a.y) + b.y) / 2.0, point);
    if (edge == 0 || d < best) {
      nearest = edge;
      best = d;
    }
  }
  if (distance2 != nullptr) *distance2 = best;
  return nearest;
}

std::uint8_t kRSymb::Qry_DropTextPosition(const SPoint& point) const {
  double edgeDistance = 0.0;
  const int edge = NearestEdge(frame_.Rect(), point, &edgeDistance);
  LRect place;
  double angle = 0.0;
  bool fit = false;
  if (Qry_VehicleLabelBox(place, angle, fit)) {
    const double cx = (static_cast<double>(place.left) + place.right) / 2.0;
    const double cy = (static_cast<double>(place.top) + place.bottom) / 2.0;
    // The vehicle place must be strictly nearer than the edge's midpoint; on a tie the edge wins.
    if (Distance2(cx, cy, point) < edgeDistance) return kTextVehicle;
  }
  // Edges and text positions are numbered in opposite order: edge 0 gives position 3 and edge 2
  // gives 1.
  return static_cast<std::uint8_t>(3 - edge);
}

void kRSymb::SetLabelText(kDrawing* drawing, const ShapeIdPath& path, const std::wstring& text) {
  if (ksText* label = Style.Qry_Text()) {
    if (label->TheText != text) label->SetText(text);
    // The layout is dropped even when the text is the same, so a caller can use this to force a
    // new one.
    label->FreeLayout();
    return;
  }
  fw::LogFont font;
  InitDefaultLogFont(font);
  int alignHorz = ksText::kAlignCentre;
  int alignVert = ksText::kAlignMiddle;
  ksText effective;
  const bool known = drawing != nullptr && drawing->Qry_EffectiveTextStyle(path, effective);
  if (known) {
    // Only the parts whose include bits are set replace the defaults; the others in effective
    // carry no value to rely on.
    if ((effective.IncludeBits & ksText::kIncludeFont) != 0) font = effective.Font;
    if ((effective.IncludeBits & ksText::kIncludeAlignHorz) != 0) alignHorz = effective.AlignHorz;
    if ((effective.IncludeBits & ksText::kIncludeAlignVert) != 0) alignVert = effective.AlignVert;
  }
  ksText* label = Style.GetOrAddText(font, alignHorz, alignVert);
  if (label == nullptr) return;
  label->SetTextBkColor(viColor(kNewLabelBackground, 0));
  label->SetText(text);
  // The new label keeps its default background. An effective background colour is sent to the
  // members instead, and the frame is computed again only if the payload reports a change.
  if (!known || (effective.IncludeBits & ksText::kIncludeBkColor) == 0) return;
  const std::wstring color = ColorElement(effective.BkColor);
  kBroadcastResources payload(nullptr, nullptr);
  for (const auto& member : members_.Members()) {
    member->Ntfy_broadcast(L"TEXTBKCOLOR_UNINHERIT", color, &payload);
  }
  if (payload.changed != 0) RecalcFrame();
}

void kRSymb::EnsureLabelText(kDrawing* drawing, const ShapeIdPath& path, const std::wstring& text) {
  const ksText* label = Style.Qry_Text();
  // Equal text ends here, so the cached layout survives repeated calls.
  if (label != nullptr && label->TheText == text) return;
  SetLabelText(drawing, path, text);
  if (!Qry_Property(kPropTextMult).empty()) RecalcFrame();
}
