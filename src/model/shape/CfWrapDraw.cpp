// The figure wrapper's presentation: drawing with fill, gradient and text, the gradient frame
// and its bookkeeping through transforms, Ctrl keys that turn the gradient, the handles and
// their drags, the extent and the hit tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Region.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/geom/Matrix.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/StreetHooks.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "resources/CursorIds.h"
#include "settings/SettingKeysFonts.h"
#include "settings/SettingKeysLocale.h"
#include "settings/SnapRotation.h"

namespace {

// Handle cursors and priorities.
constexpr std::uint64_t kRotateCursor = ids::cursors::kRotate;
constexpr std::uint64_t kGradientCursor = kShape::kShapeCursorResource;
constexpr std::int32_t kRotatePriority = 3;
constexpr std::int32_t kGradientPriority = 2;
// The role numbers travel as a handle's roleFlags: CollectHandles stores them and Qry_HandleGrab
// reads them back to choose the drag kind. The rotation handle carries 0 and is recognised by its
// position instead.
constexpr std::uint32_t kRolePlacement = 11;
constexpr std::uint32_t kRoleTransition = 12;
// Flag word 1 bits.
constexpr std::uint32_t kFlagSymmetric = 2;
// Suppresses just the handles the figure builds itself; the rotation and gradient handles are
// still collected.
constexpr std::uint32_t kFlagNoFigureHandles = 0x8000;
// The rotation handle stands this many pixels beyond the figure's side.
constexpr double kRotateAnchorPixels = 15.0;
// A dragged transition keeps this far from its neighbours.
constexpr double kTransitionGap = 0.05;
// Transition positions are fractions of the axis, stored as 16-bit ten-thousandths: 0.25 becomes
// 2500, and a full 1.0 is 10000, still within the 16-bit range.
constexpr double kPlacementScale = 10000.0;
// "Rotate Shape."
constexpr unsigned kLabelRotateShape = 7102;
// Colours of the gradient diagnostics.
constexpr std::int32_t kDiagRed = 0x0000FF;
constexpr std::int32_t kDiagMagenta = 0xFF00FF;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A range test, so the blend kinds from kBlendLinear to kBlendCustom have to stay consecutive in
// value.
bool IsAxisKind(std::uint16_t kind) {
  return kind >= ksFill::kBlendLinear && kind <= ksFill::kBlendCustom;
}

bool IsPlacedKind(std::uint16_t kind) {
  return kind == ksFill::kBlendRadial || kind == ksFill::kBlendRadial2;
}

// The y axis points up here, so top is the largest y and bottom the smallest. The rectangle must
// already hold something real: growing an all-zero one would pull in the origin.
void AddPoint(LRect& rect, const SPoint& p) {
  rect.left = std::min(rect.left, p.x);
  rect.right = std::max(rect.right, p.x);
  rect.top = std::max(rect.top, p.y);
  rect.bottom = std::min(rect.bottom, p.y);
}

void AddRect(LRect& rect, const LRect& other) {
  AddPoint(rect, SPoint(other.left, other.top));
  AddPoint(rect, SPoint(other.right, other.bottom));
}

// The rotation brought into 0 ... a full turn in at most four steps; 0 when it stays outside.
double NormalizeInSteps(double angle) {
  // Minus 1.25 turns becomes -0.25 in the first step and 0.75 in the second, and the third step
  // finds it in range and stops.
  for (int step = 0; step < 4; ++step) {
    if (angle < 0.0) {
      angle += kFullTurn;
    } else if (angle > kFullTurn) {
      angle -= kFullTurn;
    } else {
      break;
    }
  }
  if (angle < 0.0 || angle > kFullTurn) return 0.0;
  // Angles within the tolerance of either end collapse to exactly 0, so later tests against 0.0,
  // such as the one in InnerBox, take the unrotated path instead of treating rounding noise as a
  // turn.
  if (angle < kRect::kRotationTolerance || kFullTurn - angle < kRect::kRotationTolerance) {
    return 0.0;
  }
  return angle;
}

// The axis angle of a gradient whose transformed axis start lies at a, for the figure's frame.
double AxisAngleFor(const kRect& frame, const SPoint& a) {
  // The reference direction runs from the frame's centre f to the middle of the side between
  // corners 0 and 1; the result is how far that direction must turn to point at a.
  const Quad& c = frame.corners;
  const SPoint m01 = TruncatedHalfSum(c[0], c[1]);
  const SPoint m23 = TruncatedHalfSum(c[2], c[3]);
  const SPoint f = TruncatedHalfSum(m01, m23);
  const double u = AngleBetween(f, m01, a);
  if (u == 0.0) return 0.0;
  // The size of the angle does not settle its direction, so both turns are tried and the one
  // landing nearer to a wins. With f at the origin, m01 at (0, 100) and a at (100, 0), one trial
  // lands on a and the other on (-100, 0). A tie keeps the positive angle.
  SPoint plus = m01;
  plus.RotateAbout(u, f);
  SPoint minus = m01;
  minus.RotateAbout(-u, f);
  return minus.DistanceSquared(a) < plus.DistanceSquared(a) ? -u : u;
}

// The axis point of every inner transition; empty unless the fill lays at least three along
// its axis.
std::vector<SPoint> InnerTransitionPoints(const kShape& shape, const ksFill& fill,
                                          std::vector<std::int32_t>* indices) {
  std::vector<SPoint> points;
  olLn axis;
  olLn top;
  olLn bottom;
  GradientTransitionList stops;
  if (!IsAxisKind(fill.Pattern) || !shape.Qry_LineCross(axis, top, bottom) ||
      !fill.Qry_Transitions(stops) || stops.size() < 3) {
    return points;
  }
  const double length = axis.Qry_Length();
  // The first and last stops mark the ends of the axis and are skipped: five stops yield three
  // points, with indices 1, 2 and 3.
  for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
    // Position is a fraction of the axis, so 0.25 on an axis 400 long lies 100 from its start. A
    // distance of zero takes the start point directly.
    const double d = length * stops[i].Position;
    points.push_back(d == 0.0 ? axis.Qry_StartPoint() : axis.Qry_PointAtLength(d));
    // The index counts in the full stop list, not in the returned points, because the drag code
    // looks the stop up again by it.
    if (indices != nullptr) indices->push_back(static_cast<std::int32_t>(i));
  }
  return points;
}

// The text box: the figure when it is a rectangle, else its oriented rectangle.
bool TextBox(const closedFigure& figure, kRect& box) {
  if (const auto* rect = dynamic_cast<const cfRect*>(&figure)) {
    box = rect->Rect();
    return true;
  }
  const std::unique_ptr<cfRect> oriented = figure.Qry_OrientedRect();
  if (!oriented) return false;
  box = oriented->Rect();
  return true;
}

// The font height follows the box: one line per CR; the font record is rewritten (and the
// cached layout dropped) only when its height differs.
void FitFontToBox(ksText& text, const kRect& box, std::int32_t lineWeight, SDC& dc,
                  bool clearMargin) {
  // A trailing CR counts as one more line, and an empty text still counts as one, so the divisor
  // below is never zero.
  const auto lines =
      1 + static_cast<std::int64_t>(std::count(text.TheText.begin(), text.TheText.end(), L'\r'));
  // A box 1010 high with a line weight of 10 and one CR in the text gives (1010 - 10) / 2 = 500
  // per line.
  const auto f =
      static_cast<std::int32_t>((static_cast<std::int64_t>(box.height) - lineWeight) / lines);
  // Drawing passes true; the extent query passes false and leaves margin and constraints as they
  // are, though it may still rewrite the font.
  if (clearMargin) {
    text.MarginPts = 0;
    text.Constraints = 2;
  }
  const bool own = (text.IncludeBits & ksText::kIncludeFont) != 0;
  if (own && text.Font.height == f) return;
  // A text without a font of its own starts from the one current in the context, so everything but
  // the height is kept from there.
  fw::LogFont font;
  if (own) {
    font = text.Font;
  } else {
    dc.Qry_CurrentFont(font);
  }
  font.height = f < 0 ? -f : f;
  text.Font = font;
  text.FreeLayout();
}

// The box shrunk by half the line weight on every side; angle receives its rotation.
LRect InnerBox(const kRect& box, std::int32_t lineWeight, double& angle) {
  const std::int32_t half = lineWeight / 2;
  angle = box.rotation;
  // For a turned box the result is the upright rectangle about the centre, and the caller has to
  // turn it by angle. Half sizes round up: width 101 gives 51 a side, and a line weight of 10 then
  // takes 5 off, leaving 46.
  if (box.rotation != 0.0) {
    const std::int32_t w = (box.width + 1) / 2;
    const std::int32_t h = (box.height + 1) / 2;
    return LRect{box.centre.x - w + half, box.centre.y + h - half, box.centre.x + w - half,
                 box.centre.y - h + half};
  }
  // Without rotation the corners themselves give the bounds, and angle is 0.
  LRect r = QuadBoundRect(box.corners);
  r.left += half;
  r.bottom += half;
  r.right -= half;
  r.top -= half;
  return r;
}

// Draws with a temporary style chain: a copy of the shape's, changed by the caller.
template <typename Change>
void WithStyleCopy(SDC& dc, const kStyle& source, Change change,
                   const std::function<void()>& draw) {
  // The shape's own style is left alone. The copy is declared before the scope, so the scope ends
  // first, while the style it was given still exists.
  kStyle copy;
  source.CopyTo(copy);
  change(copy);
  SDCStyleScope scope(dc, copy);
  draw();
}

// A dragged end (kind 2 the start, 3 the end) of the crosswalk over a street of the layer, the
// topmost holding the point, snaps square to the street: turned into the street's frame about
// the fixed end, snapped to the axes there and turned back; a point that did not snap stays.
void SnapEndToStreet(const cfCrossWalk& crosswalk, int kind, event_mouse& event,
                     const kLayer* layer) {
  if (layer == nullptr) return;
  // Kind 3 drags the end, so the start is the fixed point; otherwise it is the other way round.
  const SPoint fixed =
      kind == 3 ? crosswalk.Axis().Qry_StartPoint() : crosswalk.Axis().Qry_EndPoint();
  const auto& members = layer->Manager().Members();
  // Members are walked from last to first, which meets the topmost shape first. The first street
  // holding the point decides; when it gives no rotation there, no street beneath it is tried.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (!*it || !StreetHooks::ContainsPoint(**it, event.point)) continue;
    double direction = 0.0;
    if (!StreetHooks::AutoRotationAt(**it, event.point, direction) || event.point == fixed) return;
    // The crosswalk should run at a right angle to the street, hence the quarter turn added to the
    // street's direction.
    const double across = direction + std::numbers::pi / 2;
    const SPoint came = event.point;
    SPoint turned = came;
    // A turn by the full circle less across is a turn back by across: for a street at 0 degrees
    // the point turns by 270, which lays the square direction along a coordinate axis where
    // SnapToAxis can work.
    turned.RotateAbout(2 * std::numbers::pi - across, fixed);
    event.point = turned;
    event.SnapToAxis(fixed);
    // An unchanged point means nothing snapped. The saved original is put back rather than turned
    // back, because two rotations on integer coordinates could shift it by rounding.
    if (event.point == turned) {
      event.point = came;
    } else {
      event.point.RotateAbout(across, fixed);
    }
    return;
  }
}

}  // namespace

// ---- Drawing ----

void kCfWrap::Rira(SDC& dc) {
  if (!figure_) return;
  kRect frame;
  // The fill's frame is refreshed on each drawing, before any style scope is opened. For fills
  // that have no gradient frame Qry_AnnotFrame returns false and the stored frame is not touched.
  if (ksFill* fill = Style.Qry_Fill(); fill != nullptr && Qry_AnnotFrame(frame)) {
    fill->GradientFrame = frame;
    fill->GradientFrame.BuildCorners();
  }
  const bool radius =
      (flags_ & kFlagShowRadius) != 0 && dynamic_cast<const cfCirc*>(figure_.get()) != nullptr;
  ksText* text = Style.Qry_Text();
  if (text == nullptr) {
    SDCStyleScope scope(dc, Style);
    RiraFill(dc);
    if (radius) RiraRadius(dc);
    return;
  }
  kRect box;
  if (!TextBox(*figure_, box)) return;
  const std::int32_t weight = Qry_EffectiveLineWeight();
  const bool follows = (flags_ & kFlagFontFollows) != 0;
  // Fitting rewrites the font in Style, so it runs before the scope that hands Style to the
  // context.
  if (follows) FitFontToBox(*text, box, weight, dc, true);
  SDCStyleScope scope(dc, Style);
  RiraFill(dc);
  if (radius) RiraRadius(dc);
  double angle = 0.0;
  LRect inner = InnerBox(box, weight, angle);
  // A font that follows the box takes precedence: with both flags set the text goes through
  // LayoutText below. Qry_ExtentRect uses the same combination to decide whether text counts
  // towards the extent.
  if ((flags_ & kFlagFitText) != 0 && !follows) {
    text->RiraText(dc, inner, angle, (flags_ & kFlagFitOption) != 0,
                   static_cast<std::int32_t>(dc.textBkColor));
    return;
  }
  SDCStyleScope textScope(dc, Style);
  text->LayoutText(dc, inner, angle);
}

void kCfWrap::RiraHighlight(SDC& dc) {
  kStyle highlight;
  highlight.SetLineColorRgb(kDiagMagenta, 0);
  highlight.SetLinePattern(0);
  highlight.SetLineWeight(0);
  highlight.SetNoFill();
  // XOR drawing is its own inverse: a line drawn a second time in the same place restores the
  // pixels beneath it.
  highlight.SetRop2(fw::kR2XorPen);
  highlight.SetBkMode(fw::kTransparent);
  SDCStyleScope scope(dc, highlight);
  Rira(dc);
}

void kCfWrap::RiraFill(SDC& dc) {
  if (!figure_) return;
  fw::DeviceContext* device = dc.Dc();
  // Without a device or a gradient mesh in the context there is nothing to blend, and the figure
  // draws itself with the current style.
  if (device == nullptr || dc.gradientVertices.empty() || dc.gradientTriangles.empty()) {
    figure_->Rira(dc);
    return;
  }
  const std::unique_ptr<fw::Region> region = figure_->NewOutlineRegion(dc);
  if (!region) {
    figure_->Rira(dc);
    return;
  }
  // Three layers in order: the figure as usual, the gradient clipped to its outline, then the
  // outline again without fill, because the gradient has covered the part of the line that lies
  // inside the region.
  figure_->Rira(dc);
  const int saved = device->SaveDC();
  // The region is combined with the clip already set, so the gradient cannot spill beyond what the
  // caller allowed. RestoreDC below removes the clip whether or not selecting it succeeded.
  if (device->SelectClipRegion(region.get(), fw::kRgnAnd)) {
    fw::Rect box;
    if (device->GetClipBox(box)) device->GradientFill(dc.gradientVertices, dc.gradientTriangles);
  }
  device->RestoreDC(saved);

  WithStyleCopy(
      dc, Style, [](kStyle& copy) { copy.SetNoFill(); }, [&] { figure_->Rira(dc); });

  // What follows is diagnostic drawing, done just when the setting equals 1: axis fills show their
  // axis, top and bottom lines, placed fills the ellipse inscribed in the layout rectangle.
  if (setting::kGradientDiag.Get() != 1) return;
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr) return;
  if (IsAxisKind(fill->Pattern)) {
    olLn axis;
    olLn top;
    olLn bottom;
    if (!Qry_LineCross(axis, top, bottom)) return;
    const auto redLine = [](kStyle& copy) {
      copy.SetLineColorRgb(kDiagRed, 0);
      copy.SetLinePattern(0);
      copy.SetLineWeight(0);
    };
    WithStyleCopy(dc, Style, redLine, [&] {
      for (const olLn* line : {&axis, &top, &bottom}) {
        dc.MoveTo(line->Qry_StartPoint());
        dc.LineTo(line->Qry_EndPoint());
      }
    });
  } else if (IsPlacedKind(fill->Pattern) && dc.gradientRect && dc.gradientRect->width > 0 &&
             dc.gradientRect->height > 0) {
    const kRect layout(*dc.gradientRect);
    const auto xorOutline = [&dc](kStyle& copy) {
      copy.SetLineColorRgb(kDiagMagenta, 0);
      copy.SetLinePattern(0);
      copy.SetNoFill();
      copy.SetRop2(fw::kR2XorPen);
      copy.SetBkMode(fw::kTransparent);
      // Nine pixels wide at any zoom, since luPerPixel converts pixels to logical units.
      copy.SetLineWeight(static_cast<std::int32_t>(dc.luPerPixel * 9));
    };
    WithStyleCopy(dc, Style, xorOutline, [&] {
      if (const std::unique_ptr<cfEllip> ellipse = layout.NewInscribedEllipse()) ellipse->Rira(dc);
    });
  }
}

// The radius is drawn straight onto the context: the linear shape that would carry it does not
// exist, so the line takes the shape's pen and the label a text style of its own.
void kCfWrap::RiraRadius(SDC& dc) {
  const auto* circle = dynamic_cast<const cfCirc*>(figure_.get());
  if (circle == nullptr) return;
  const SPoint centre = circle->Qry_CenterPoint();
  const LRect bound = circle->Qry_BoundRect();
  // The line runs from the centre to the middle of the right side of the bounds. The sum is made
  // in 64 bits so that two large coordinates cannot overflow before halving.
  const SPoint end(bound.right, static_cast<std::int32_t>(
                                    (static_cast<std::int64_t>(bound.top) + bound.bottom) / 2));
  dc.MoveTo(centre);
  dc.LineTo(end);

  const double length = centre.Distance(end);
  fw::LogFont font{};
  // The label is a fifth of the radius high: a radius of 1000 gives 200.
  const int height = RoundToInt(length / 5.0);
  font.height = height < 0 ? -height : height;
  font.charSet = 1;
  const std::wstring face = setting::kTypeFaceShapes.Get();
  // One place is kept for the terminator and a longer face name is cut. wcsncpy writes no
  // terminator when it copies exactly n characters, so it is set by hand.
  const std::size_t n = std::min(face.size(), std::size(font.faceName) - 1);
  std::wcsncpy(font.faceName, face.c_str(), n);
  font.faceName[n] = L'\0';
  kStyle label;
  label.EnsureText(font, ksText::kAlignCentre, ksText::kAlignBottom, viColor(viColor::kBlack, 0),
                   viColor(viColor::kNone, 0), 0);
  const std::wstring text = dc.scale.FormatLuForUser(RoundToInt(length));
  SDCStyleScope scope(dc, label);
  const SPoint middle = TruncatedHalfSum(centre, end);
  dc.TextOutAligned(middle.x, middle.y, text);
}

void kCfWrap::RiraSelected(SDC& dc, int /*mode*/) {
  if (!figure_) return;
  // While a drag is running, what is drawn depends on its kind: a pivot line for a rotation, a
  // marker for a placement, a cross line for a transition. Without a tracker, or for other kinds,
  // the plain figure is drawn.
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  const int kind = tracker != nullptr ? tracker->DragKind : 0;
  const ksFill* fill = Style.Qry_Fill();
  if (kind == kDragRotate) {
    figure_->RiraPlain(dc);
    // kNoPoint means that the pointer has not moved since the grab, so the line goes to the point
    // where the drag began.
    const SPoint last =
        tracker->LastPoint.x == ksDragTracker::kNoPoint ? tracker->StartPoint : tracker->LastPoint;
    dc.MoveTo(tracker->Pivot);
    dc.LineTo(last);
    return;
  }
  if (kind == kDragPlacement && fill != nullptr) {
    SPoint p;
    if (!fill->Qry_PlacementAt(*this, p)) return;
    const int dpi = dc.Dc() != nullptr ? dc.Dc()->DpiY() : 96;
    // Four points converted to device pixels with integer rounding, then to logical units rounded
    // up: at 96 dpi (384 + 36) / 72 gives 5 pixels.
    const auto d = static_cast<std::int32_t>(
        std::ceil(static_cast<double>((4 * dpi + 36) / 72) * dc.luPerPixel));
    const cfCirc marker(p, d);
    dc.RiraCircleFigure(marker);
    return;
  }
  if (kind == kDragTransition && fill != nullptr) {
    olLn axis;
    olLn top;
    olLn bottom;
    GradientTransitionList stops;
    const int index = tracker->HandleParams.ints[0];
    // The index was stored when the handle was grabbed, so it is checked against the current stop
    // list before use.
    if (!Qry_LineCross(axis, top, bottom) || !fill->Qry_Transitions(stops) || index < 0 ||
        static_cast<std::size_t>(index) >= stops.size()) {
      return;
    }
    const double length = axis.Qry_Length();
    if (length == 0.0) return;
    const double d = length * stops[static_cast<std::size_t>(index)].Position;
    const SPoint q = d == 0.0 ? axis.Qry_StartPoint() : axis.Qry_PointAtLength(d);
    // The offset is deliberately generous, the axis and top lengths together; the clip to the
    // outline trims the line to the figure.
    const double reach = length + top.Qry_Length();
    fw::DeviceContext* device = dc.Dc();
    const std::unique_ptr<fw::Region> region = figure_->NewOutlineRegion(dc);
    if (device == nullptr || !region) return;
    const int saved = device->SaveDC();
    if (device->SelectClipRegion(region.get(), fw::kRgnAnd)) {
      dc.MoveTo(axis.Qry_OffsetPoint(q, reach));
      dc.LineTo(axis.Qry_OffsetPoint(q, -reach));
    }
    device->RestoreDC(saved);
    return;
  }
  figure_->RiraPlain(dc);
}

// ---- Gradient frame and transforms ----

bool kCfWrap::Qry_AnnotFrame(kRect& frame) const {
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr || !figure_) return false;
  // A placed gradient is framed by the ellipse around the figure, including that ellipse's
  // rotation; the fill's own rotation plays no part in this frame.
  if (IsPlacedKind(fill->Pattern)) {
    const std::unique_ptr<cfEllip> ellipse = figure_->Qry_AsCircumscribedEllipse();
    if (!ellipse) return false;
    frame.centre = ellipse->Qry_CenterPoint();
    frame.width = ellipse->Qry_Width();
    frame.height = ellipse->Qry_Height();
    frame.rotation = NormalizeInSteps(ellipse->Qry_Rotation());
    frame.BuildCorners();
    return true;
  }
  if (!IsAxisKind(fill->Pattern)) return false;
  const double g = Style.Qry_FillRotation();
  // A circle has no rotation of its own, so its frame is the bounding square turned by the fill
  // rotation alone.
  if (dynamic_cast<const cfCirc*>(figure_.get()) != nullptr) {
    frame.SetFromRect(figure_->Qry_BoundRect());
    if (g != 0.0) frame.rotation = NormalizeInSteps(g);
    frame.BuildCorners();
    return true;
  }
  FitRectToFigure(frame);
  if (g != 0.0) {
    kRect turned(frame);
    // The figure's rotation is replaced by -g, not added to, so the bounds are measured in the
    // gradient's direction relative to the figure. A frame 200 by 100 with g at 90 degrees
    // measures 100 by 200, which turned by 90 covers the figure again.
    turned.rotation = NormalizeInSteps(-g);
    turned.BuildCorners();
    const LRect box = QuadBoundRect(turned.corners);
    frame.width = box.right - box.left;
    frame.height = box.top - box.bottom;
    frame.centre = SPoint(box.left + frame.width / 2, box.bottom + frame.height / 2);
    // The figure's own rotation, left out of the measurement, rejoins here.
    frame.rotation = NormalizeInSteps(g + frame.rotation);
  }
  frame.BuildCorners();
  return true;
}

void kCfWrap::Transform(const kMatrix& matrix) {
  if (!figure_) return;
  Ntfy_changed();
  // A circle that converts is replaced before the matrix is applied, so that the result can have
  // unequal axes. When no ellipse comes back, the circle stays and is transformed as it is.
  if (dynamic_cast<const cfCirc*>(figure_.get()) != nullptr && Qry_ConvertsToEllipse()) {
    if (std::unique_ptr<cfEllip> ellipse = figure_->Qry_AsEllipse()) {
      ReplaceFigure(std::move(ellipse));
    }
  }
  ksFill* fill = Style.Qry_Fill();
  SPoint placement;
  // The placement point and the axis are read while the figure still has its old geometry; after
  // the transform they would come out relative to the new one.
  const bool placed =
      fill != nullptr && IsPlacedKind(fill->Pattern) && fill->Qry_PlacementAt(*this, placement);
  olLn axis;
  olLn top;
  olLn bottom;
  const bool lined = !placed && Qry_LineCross(axis, top, bottom);
  figure_->Transform(matrix);
  Ntfy_changed();
  if (fill == nullptr) return;
  if (placed) {
    matrix.Transform(placement);
    fill->PlaceAt(*this, placement);
  } else if (lined) {
    // The axis start is carried through the matrix and the fill angle is worked out afresh from
    // it. That also holds for matrices that mirror or stretch, where adding a fixed angle would
    // not.
    SPoint a = axis.Qry_StartPoint();
    matrix.Transform(a);
    kRect frame;
    FitRectToFigure(frame);
    fill->SetFillRotation(AxisAngleFor(frame, a));
  }
}

void kCfWrap::RotateAbout(double radians, const SPoint& pivot) {
  if (!figure_) return;
  Ntfy_changed();
  ksFill* fill = Style.Qry_Fill();
  // Other figures carry the turn in their own geometry, from which the gradient's frame is
  // derived. A circle looks the same after turning, so its fill has to record the turn below.
  if (dynamic_cast<const cfCirc*>(figure_.get()) == nullptr || fill == nullptr) {
    figure_->RotateAbout(radians, pivot);
    Ntfy_changed();
    return;
  }
  SPoint placement;
  if (IsPlacedKind(fill->Pattern) && fill->Qry_PlacementAt(*this, placement)) {
    // The placement is read before the figure turns, moved by the same turn, and set once the
    // figure is in its new position.
    placement.RotateAbout(radians, pivot);
    figure_->RotateAbout(radians, pivot);
    Ntfy_changed();
    fill->PlaceAt(*this, placement);
    return;
  }
  figure_->RotateAbout(radians, pivot);
  Ntfy_changed();
  if (IsAxisKind(fill->Pattern)) {
    fill->SetFillRotation(
        NormalizeAngle(Style.Qry_FillRotation() + radians, kRect::kRotationTolerance));
  }
}

// Serves both flips: the member pointer names the coordinate to mirror and flip the matching
// figure method, so the two must belong together.
void kCfWrap::FlipAbout(std::int32_t SPoint::*coordinate, std::int32_t at,
                        void (closedFigure::*flip)(std::int32_t)) {
  if (!figure_) return;
  Ntfy_changed();
  ksFill* fill = Style.Qry_Fill();
  SPoint placement;
  const bool placed =
      fill != nullptr && IsPlacedKind(fill->Pattern) && fill->Qry_PlacementAt(*this, placement);
  if (placed && placement.*coordinate != at) {
    // Mirrored about at: 130 about 100 becomes 70. The doubling is done in 64 bits, and a point
    // already on the line stays.
    placement.*coordinate =
        static_cast<std::int32_t>(2 * static_cast<std::int64_t>(at) - placement.*coordinate);
  }
  ((*figure_).*flip)(at);
  Ntfy_changed();
  if (placed) fill->PlaceAt(*this, placement);
}

void kCfWrap::FlipHorizontalAbout(std::int32_t x) {
  FlipAbout(&SPoint::x, x, &closedFigure::FlipHorizontalAbout);
}

void kCfWrap::FlipVerticalAbout(std::int32_t y) {
  FlipAbout(&SPoint::y, y, &closedFigure::FlipVerticalAbout);
}

std::unique_ptr<kShape> kCfWrap::CloneTransformed(const kStyle* styleContext,
                                                  const kMatrix& matrix) const {
  if (!figure_) return nullptr;
  std::unique_ptr<closedFigure> figure;
  // The same conversion as in Transform, made on a separate ellipse so that this shape stays
  // unchanged; here a failed conversion ends with a null result.
  if (dynamic_cast<const cfCirc*>(figure_.get()) != nullptr && Qry_ConvertsToEllipse()) {
    if (std::unique_ptr<cfEllip> ellipse = figure_->Qry_AsEllipse()) {
      ellipse->Transform(matrix);
      figure = std::move(ellipse);
    }
  } else {
    figure = figure_->Qry_TransformedCopy(matrix);
  }
  if (!figure) return nullptr;
  auto copy = std::make_unique<kCfWrap>(std::move(figure));
  // The attributes bring the fill along, and inheriting from the context comes next; the fill is
  // looked up after both, because its angle or placement is corrected below.
  copy->CopyAttributes(*this);
  if (styleContext != nullptr) copy->Style.Inherit(*styleContext);
  ksFill* fill = copy->Style.Qry_Fill();
  const ksFill* own = Style.Qry_Fill();
  if (fill == nullptr || own == nullptr) return copy;
  SPoint placement;
  olLn axis;
  olLn top;
  olLn bottom;
  if (IsPlacedKind(own->Pattern)) {
    // The placement is read against this shape's geometry and written against the copy's, so the
    // gradient keeps its place relative to the transformed outline.
    if (own->Qry_PlacementAt(*this, placement)) {
      matrix.Transform(placement);
      fill->PlaceAt(*copy, placement);
    }
  } else if (Qry_LineCross(axis, top, bottom)) {
    SPoint a = axis.Qry_StartPoint();
    matrix.Transform(a);
    kRect frame;
    copy->FitRectToFigure(frame);
    fill->SetFillRotation(AxisAngleFor(frame, a));
  }
  return copy;
}

// ---- Keys ----

int kCfWrap::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  ksFill* fill = Style.Qry_Fill();
  const bool gradient =
      fill != nullptr && (IsAxisKind(fill->Pattern) || IsPlacedKind(fill->Pattern));
  const bool turnKey =
      event.kind == event_keyboard::kCharacter && (event.keyCode == L'$' || event.keyCode == L'#');
  // Ctrl with $ turns the gradient up and Ctrl with # turns it down; other keys, and shapes
  // without a gradient, go to the base class.
  if (!gradient || !event.ControlDown() || !turnKey) return kShape::Ntfy_keyboard(event, machine);

  const bool up = event.keyCode == L'$';
  const LRect oldBound = Qry_BoundRect();
  // Taken before the change, because the command added below needs the earlier state. If it fails,
  // nothing has been altered and the key is reported as not handled.
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  const double angle = Style.Qry_FillRotation();
  const int d = RadiansToDegrees(angle);
  double next = 0.0;
  if (IsAxisKind(fill->Pattern)) {
    // Axis gradients move by whole degrees: going up, 358 leads to 359, and 359 wraps to 0.
    next = up ? (d > 358 ? 0.0 : DegreesToRadians(d + 1)) : DegreesToRadians(d - 1);
  } else if (d > 17) {
    // Above 17 degrees the angle of a placed gradient steps through whole fractions of a turn. 30
    // degrees is a twelfth: up gives an eleventh, about 32.7 degrees, and down a thirteenth, about
    // 27.7.
    int n = RoundToInt(kTwoPi / std::fabs(angle));
    n += up ? -1 : 1;
    // At least four parts means that the angle never exceeds 90 degrees on this path. The unsigned
    // comparison sends a negative n to the upper limit.
    if (static_cast<unsigned>(n) <= 4u) {
      n = 4;
    } else if (static_cast<unsigned>(n) > 48u) {
      n = 48;
    }
    next = kTwoPi / n;
  } else {
    // Small angles go by single degrees, and stepping down stops at 8.
    next = DegreesToRadians(up ? d + 1 : std::max(d - 1, 8));
  }
  fill->SetFillRotation(next);
  // The cached handles were built for the old angle, so they are dropped.
  FreeHandles();
  if (kEventContext* context = event.Qry_Context()) context->InvalidateLogicalRect(oldBound);
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot), std::wstring_view{},
                                                  kLabelRotateShape));
  return 1;
}

// ---- Handles and drags ----

void kCfWrap::CollectHandles(SDC& dc) {
  ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr || !figure_) return;
  HandleList& handles = cache->Handles;
  if ((Flags & kFlagNoFigureHandles) == 0) figure_->BuildHandles(dc, handles);
  if (Qry_HasRotationHandle()) {
    // The anchor is kept as a member because Qry_HandleGrab compares against it and Qry_ExtentRect
    // includes it. The pixel distance is converted to logical units, so the gap looks the same at
    // any zoom.
    rotateAnchor_ =
        std::make_unique<SPoint>(figure_->Qry_SideHandlePoint(kRotateAnchorPixels * dc.luPerPixel));
  }
  if (rotateAnchor_) {
    handles.push_back(std::make_unique<CCircleHandlePoint>(
        *rotateAnchor_, *rotateAnchor_, 0u, kRotateCursor, kRotatePriority, 0, dc, -1));
  }
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr) return;
  if (IsAxisKind(fill->Pattern)) {
    std::vector<std::int32_t> indices;
    const std::vector<SPoint> points = InnerTransitionPoints(*this, *fill, &indices);
    const double angle = figure_->Qry_Rotation() + Style.Qry_FillRotation();
    for (std::size_t k = 0; k < points.size(); ++k) {
      auto handle = std::make_unique<CSplitHandlePoint>(points[k], angle, kRoleTransition,
                                                        kGradientCursor, kGradientPriority, dc, -1);
      // The handle remembers the stop's index in the fill's list; a grab copies it into the
      // tracker, where DragOffset finds it.
      handle->index = indices[k];
      handles.push_back(std::move(handle));
    }
    return;
  }
  SPoint placement;
  if (IsPlacedKind(fill->Pattern) && fill->Qry_PlacementAt(*this, placement)) {
    handles.push_back(std::make_unique<CCircleHandlePoint>(
        placement, placement, kRolePlacement, kGradientCursor, kGradientPriority, 0, dc, -1));
  }
}

// Grabbing attaches the drag tracker: the shape's state is part of what a grab starts.
int kCfWrap::Qry_HandleGrab(const SPoint& point, SDC* dc) const {
  auto& self = const_cast<kCfWrap&>(*this);
  if (!figure_) return 0;
  const ksHandleCache* cache = Style.Qry_HandleCache();
  // The cache is built on demand, which needs a context; with neither cache nor context nothing
  // can be grabbed.
  if (cache == nullptr && dc != nullptr) cache = self.Style.EnsureHandleCache(self, *dc);
  if (cache == nullptr) return 0;
  const CHandlePoint* hit = cache->Qry_HandlePointAt(point);
  if (hit == nullptr) return 0;
  const SPoint h = hit->anchor;
  const LRect extent = Qry_ExtentRect(dc, 0);
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // The figure is asked first, by anchor position, so one of its own handles wins over a gradient
  // or rotation handle at the same spot.
  if (figure_->Qry_HandleRole(h, kind, index, angle)) {
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kind, point);
    tracker->HandleParams.ints[0] = index;
    tracker->HandleParams.value = angle;
    return 1;
  }
  if (hit->roleFlags == kRolePlacement || hit->roleFlags == kRoleTransition) {
    const int dragKind = hit->roleFlags == kRolePlacement ? kDragPlacement : kDragTransition;
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, dragKind, point);
    if (dragKind == kDragTransition) tracker->HandleParams.ints[0] = hit->index;
    return 1;
  }
  // An exact comparison works because the handle was built from this very point.
  if (rotateAnchor_ && h == *rotateAnchor_) {
    const SPoint centre = figure_->Qry_CenterPoint();
    ksDragTracker* tracker = self.Style.EnsureDragTracker(self, extent, kDragRotate, point);
    // Stores the angle at which the handle stands at the start; DragOffset turns by the difference
    // between it and the pointer's angle.
    tracker->HandleParams.value = AngleOfLine(centre, *rotateAnchor_);
    tracker->HandleParams.ints[0] = 0;
    tracker->Pivot = centre;
    return 1;
  }
  return 0;
}

void kCfWrap::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr || !figure_) return;
  // On the first movement the last point is unset, and starting from the grab point makes the
  // first step cover the whole distance moved.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  ksFill* fill = Style.Qry_Fill();
  switch (tracker->DragKind) {
    case kDragMove:
      Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
      tracker->LastPoint = point;
      return;
    case kDragRotate: {
      const double a = SnapRotationAngle(AngleOfLine(tracker->Pivot, point));
      // Each movement starts again from the state at the grab and applies the whole turn, so
      // rounding does not build up over a long drag. A handle starting at 90 degrees with the
      // pointer snapped to 60 turns the shape by 30.
      RestoreState(tracker->StartSnapshot.get());
      RotateAbout(tracker->HandleParams.value - a, tracker->Pivot);
      tracker->LastPoint = point;
      return;
    }
    case kDragPlacement: {
      if (fill == nullptr || !IsPlacedKind(fill->Pattern)) return;
      const std::unique_ptr<cfRect> oriented = figure_->Qry_OrientedRect();
      // A pointer outside the oriented rectangle leaves the placement where it last was.
      if (oriented && oriented->Qry_ContainsPoint(point)) fill->PlaceAt(*this, point);
      return;
    }
    case kDragTransition: {
      olLn axis;
      olLn top;
      olLn bottom;
      GradientTransitionList stops;
      if (fill == nullptr || !IsAxisKind(fill->Pattern) || !Qry_LineCross(axis, top, bottom) ||
          !fill->Qry_Transitions(stops) || stops.size() <= 2) {
        return;
      }
      const int i = tracker->HandleParams.ints[0];
      // Just the inner stops can move, which also guarantees the two neighbours read below.
      if (i < 1 || static_cast<std::size_t>(i) + 1 >= stops.size()) return;
      const double length = axis.Qry_Length();
      if (length == 0.0) return;
      // The pointer is projected onto the axis segment, so its distance from the start divided by
      // the length stays between 0 and 1.
      const SPoint foot =
          SPoint::FromNearestOnSegment(point, axis.Qry_StartPoint(), axis.Qry_EndPoint());
      const auto k = static_cast<std::size_t>(i);
      const double low = stops[k - 1].Position + kTransitionGap;
      const double high = stops[k + 1].Position - kTransitionGap;
      // With neighbours at 0.2 and 0.6 the stop is held between 0.25 and 0.55, so a pointer at 0.7
      // of the axis gives 0.55, stored as 5500.
      const double position =
          std::max(low, std::min(high, foot.Distance(axis.Qry_StartPoint()) / length));
      fill->PlacementAt(stops[k].Key) =
          static_cast<std::int16_t>(RoundToInt(position * kPlacementScale));
      Ntfy_changed();
      return;
    }
    default: {
      // References into the tracker, so anything the figure writes to them is still there at the
      // next movement.
      std::int32_t& extra1 = tracker->HandleParams.ints[1];
      std::int32_t& extra2 = tracker->HandleParams.ints[2];
      const int index = tracker->HandleParams.ints[0];
      const double value = tracker->HandleParams.value;
      figure_->MoveHandle(point, tracker->DragKind, index, value, extra1, extra2);
      if ((Flags & kFlagSymmetric) != 0) {
        if (auto* polygon = dynamic_cast<cfPolyg*>(figure_.get())) {
          polygon->MoveMirrored(point, tracker->DragKind, index, value, extra1, extra2);
        }
      }
      Ntfy_changed();
      return;
    }
  }
}

void kCfWrap::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker != nullptr && figure_) {
    const auto* crosswalk = dynamic_cast<const cfCrossWalk*>(CoreFigure());
    if (crosswalk != nullptr && (tracker->DragKind == 2 || tracker->DragKind == 3)) {
      // The event is changed in place, so the street snap comes first, the drawing grid sees its
      // result, and the base class receives the final point.
      SnapEndToStreet(*crosswalk, tracker->DragKind, event, machine.Qry_Layer());
    }
    SnapToDrawingGrid(event, *tracker);
    figure_->Ntfy_trackPoint(*tracker, event);
  }
  kShape::Ntfy_dragMove(event, machine);
}

// ---- Extent and hit tests ----

LRect kCfWrap::Qry_ExtentRect(SDC* dc, int flag) const {
  if (!figure_) return {};
  LRect rect = figure_->Qry_BoundRect2();
  const std::int32_t weight = Qry_EffectiveLineWeight();
  // Half the line weight lies outside the outline; one more unit covers the halving. A weight of
  // 10 adds 6 on each side.
  InflateClamped(rect, std::int64_t{weight} / 2 + 1);

  ksText* text = const_cast<kStyle&>(Style).Qry_Text();
  const bool textLeftOut = (flags_ & kFlagFitText) != 0 && (flags_ & kFlagFontFollows) == 0;
  if (text != nullptr && !text->TheText.empty() && !textLeftOut) {
    kRect box;
    // With flag 0 an existing layout supplies the text's corners at once. Otherwise the text is
    // measured, which needs a context; without one the text does not count.
    if (flag == 0 && text->LayoutCache) {
      CRectUnionQuad(rect, text->LayoutCache->corners);
    } else if (dc != nullptr && TextBox(*figure_, box)) {
      if ((flags_ & kFlagFontFollows) != 0) FitFontToBox(*text, box, weight, *dc, false);
      double angle = 0.0;
      LRect inner = InnerBox(box, weight, angle);
      LRect textRect{};
      text->Qry_TextRect(textRect, inner, angle, *dc, Style);
      // An all-zero result means that no text was measured, and adding it would stretch the extent
      // to the origin.
      if (!IsRectZero(textRect)) AddRect(rect, textRect);
    }
  }
  if (const ksFill* fill = Style.Qry_Fill()) {
    // Handles at the inner transitions and the rotation anchor belong to the extent too; the
    // anchor can stand well outside the figure.
    for (const SPoint& p : InnerTransitionPoints(*this, *fill, nullptr)) AddPoint(rect, p);
  }
  if (rotateAnchor_) AddPoint(rect, *rotateAnchor_);
  return rect;
}

bool kCfWrap::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (!figure_) return false;
  // Any point within the laid-out text's four corners counts as a hit, even where the figure is
  // hollow.
  if (const ksText* text = Style.Qry_Text(); text != nullptr && text->LayoutCache) {
    if (point.IsInsidePolygon(text->LayoutCache->corners.data(), 4)) return true;
  }
  if (Qry_InteriorHit() && figure_->Qry_ContainsPoint(point)) return true;
  tolerance = std::max(tolerance, static_cast<double>(Qry_EffectiveLineWeight() / 2 + 1));
  // Rounded up, so this quick test against the bounds does not turn away a point that the exact
  // edge test below would accept.
  const auto margin = static_cast<std::int64_t>(std::ceil(tolerance));
  const LRect bound = Qry_BoundRect();
  if (point.x < bound.left - margin || point.x > bound.right + margin ||
      point.y < bound.bottom - margin || point.y > bound.top + margin) {
    return false;
  }
  return figure_->Qry_OnEdge(point, tolerance);
}

double kCfWrap::Qry_Distance(const SPoint& point) const {
  if (!figure_) return kShape::Qry_Distance(point);
  if (!Qry_HollowFill() && figure_->Qry_ContainsPoint(point)) return 0.0;
  // Measured from the outer edge of the line, not from the outline: with a weight of 10, a point
  // 20 away is 14 distant, and nearer than 6 counts as 0.
  const double d = figure_->Qry_Distance(point) - (Qry_EffectiveLineWeight() / 2 + 1);
  return std::max(d, 0.0);
}

bool kCfWrap::Qry_InteriorHit() const {
  // A filled figure can be hit anywhere inside. A hollow one can be too when it has neither a
  // visible line nor text, as there would otherwise be nothing to see and pick it by.
  if (!Qry_HollowFill()) return true;
  viColor line;
  if (!Style.Qry_LineColor(line)) return false;
  return line.Color == viColor::kNone && Style.Qry_Text() == nullptr;
}
