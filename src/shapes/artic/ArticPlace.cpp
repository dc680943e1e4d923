// The articulated symbol as one shape: whole-symbol placement through the matrix, the frame,
// centre, bounds, hits and distance, the dimension and size texts and SETDIMENSION.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/scale/Scale.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnSymb.h"

namespace {

// Places the symbol as a whole and reports its frame, bounds and sizes. Placement steps are
// composed into one matrix in page coordinates, and Rebuild then renews the display parts, except
// in Offset, which shifts them directly. Frame, centre and corners come from the definition's
// extent put through that matrix, while bounds and hits come from the display parts. SetDimension
// reads the size text, takes a snapshot and resizes through the same placement methods;
// Exec_shapeAttrib wraps it with repainting and the queued command.
constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

SPoint ExtentCentre(const LRect& e) {
  // Half the width is added to the left edge, in 64 bits, so the sum of two large coordinates
  // cannot overflow. Edges 10 and 15 give 12.
  return SPoint(static_cast<std::int32_t>(e.left + (std::int64_t{e.right} - e.left) / 2),
                static_cast<std::int32_t>(e.bottom + (std::int64_t{e.top} - e.bottom) / 2));
}

std::int32_t KeyedInt(const std::wstring& text, const std::wstring& key) {
  return static_cast<std::int32_t>(
      std::wcstol(GetKeyedValue(text, key, L"0").c_str(), nullptr, 10));
}

double KeyedDouble(const std::wstring& text, const std::wstring& key) {
  return std::wcstod(GetKeyedValue(text, key, L"0.0").c_str(), nullptr);
}

void Repaint(kEventContext* context, const LRect& rect) {
  if (context != nullptr) context->InvalidateLogicalRect(rect);
}

}  // namespace

// ---- Placement ----

void kArtic::Compose(const kMatrix& m) {
  // A matrix that is not 3 by 3 is replaced by the identity before the step is added.
  if (matrix_.Rows() != 3 || matrix_.Cols() != 3) SetIdentity();
  // Callers give m in page coordinates, with pivots taken from the present placement, so it has to
  // act after the steps already held. The display parts are not renewed here; that is left to the
  // caller.
  kMatrix::Multiply(matrix_, m, matrix_);
}

void kArtic::Transform(const kMatrix& matrix) {
  Compose(matrix);
  Rebuild();
}

void kArtic::Scale(double factor) {
  // The style is scaled apart from the matrix, since the matrix acts on points and not on line
  // weights.
  Style.Scale(factor);
  kMatrix m;
  // Sets up the rest of the matrix, since the lines below write just the two scale entries. The
  // scaling is about the origin, so the symbol's position changes along with its size.
  m.SetTranslation(0, 0);
  m.At(0, 0) = factor;
  m.At(1, 1) = factor;
  Compose(m);
  Rebuild();
}

void kArtic::Offset(std::int32_t dx, std::int32_t dy) {
  kMatrix m;
  m.SetTranslation(dx, dy);
  Compose(m);
  // A shift changes no shape, so parts and joints are moved in place instead of being rebuilt. The
  // matrix gets the same shift, or the next Rebuild would undo it.
  for (const auto& part : displayParts_.Members()) part->Offset(dx, dy);
  for (const auto& joint : joints_) {
    joint->curPoint.x = WrapToInt32(std::int64_t{joint->curPoint.x} + dx);
    joint->curPoint.y = WrapToInt32(std::int64_t{joint->curPoint.y} + dy);
  }
}

void kArtic::RotateAbout(double radians, const SPoint& pivot) {
  kMatrix m;
  m.SetRotationAbout(radians, pivot);
  Compose(m);
  Rebuild();
}

void kArtic::MoveCenterTo(const SPoint& point) {
  SPoint centre = Qry_Center();
  // In this conversion mode the centre is that of the definition parts' bounds, put through the
  // matrix to compare with a page point.
  if (kConversionContext::Current().articCentreOfAllParts) {
    LRect all;
    parts_.Qry_BoundRect(all);
    centre = ExtentCentre(all);
    if (matrix_.Rows() == 3 && matrix_.Cols() == 3) matrix_.Transform(centre);
  }
  Offset(WrapToInt32(std::int64_t{point.x} - centre.x),
         WrapToInt32(std::int64_t{point.y} - centre.y));
}

// ---- Frame and queries ----

kRect kArtic::Frame() const {
  // Starts as the upright extent with rotation 0; putting its corners through the matrix gives the
  // placed size and rotation.
  kRect frame(ExtentCentre(extent_), WrapToInt32(std::int64_t{extent_.right} - extent_.left),
              WrapToInt32(std::int64_t{extent_.top} - extent_.bottom), 0.0);
  if (matrix_.Rows() == 3 && matrix_.Cols() == 3) frame.TransformCorners(matrix_);
  return frame;
}

std::array<SPoint, 4> kArtic::FrameCorners() const {
  // The order is left top, left bottom, right bottom, right top. CollectHandles counts on corners
  // 2 and 3 being the right side. Corners are transformed one by one, so the result follows the
  // matrix even where it is no rectangle.
  std::array<SPoint, 4> corners{
      SPoint(extent_.left, extent_.top), SPoint(extent_.left, extent_.bottom),
      SPoint(extent_.right, extent_.bottom), SPoint(extent_.right, extent_.top)};
  if (matrix_.Rows() == 3 && matrix_.Cols() == 3) {
    for (SPoint& corner : corners) matrix_.Transform(corner);
  }
  return corners;
}

SPoint kArtic::Qry_Center() const {
  SPoint centre = ExtentCentre(extent_);
  if (matrix_.Rows() == 3 && matrix_.Cols() == 3) matrix_.Transform(centre);
  return centre;
}

LRect kArtic::Qry_BoundRect() const {
  LRect bounds;
  bool any = false;
  for (const auto& part : displayParts_.Members()) {
    // The flag tells whether bounds holds a rectangle yet, so the empty starting value does not
    // pull the union to the origin.
    UniteUnlessZero(bounds, any, part->Qry_BoundRect());
  }
  return bounds;
}

LRect kArtic::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect;
  bool any = false;
  for (const auto& part : displayParts_.Members()) {
    UniteUnlessZero(rect, any, part->Qry_ExtentRect(dc, flag));
  }
  // The frame's corners are added to the parts, so the area covers the outline drawn in a drag. Y
  // grows upward here: top takes the larger value.
  for (const SPoint& corner : FrameCorners()) {
    if (!any) {
      rect = LRect{corner.x, corner.y, corner.x, corner.y};
      any = true;
      continue;
    }
    rect.left = std::min(rect.left, corner.x);
    rect.right = std::max(rect.right, corner.x);
    rect.top = std::max(rect.top, corner.y);
    rect.bottom = std::min(rect.bottom, corner.y);
  }
  return rect;
}

bool kArtic::Qry_HitOutline(const SPoint& point, double tolerance) const {
  return displayParts_.AnyHitOutline(point, tolerance);
}

double kArtic::Qry_Distance(const SPoint& point) const { return displayParts_.MinDistance(point); }

std::int32_t kArtic::DimensionWeight() const {
  // A symbol drawn without lines adds nothing to its sizes, whatever weight its style holds.
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

std::wstring kArtic::Qry_DimensionText() const {
  const kRect frame = Frame();
  const std::int32_t w = DimensionWeight();
  wchar_t buffer[160];
  // Sizes are given to the outside of the line: a frame 1000 wide with a weight of 20 reads 1020.
  // SetDimension takes the weight off again. The rotation is in radians.
  std::swprintf(buffer, std::size(buffer), L"_height_=%d;_width_=%d;_rotation_=%f",
                WrapToInt32(std::int64_t{frame.height} + w),
                WrapToInt32(std::int64_t{frame.width} + w), frame.rotation);
  return buffer;
}

void kArtic::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) cfRect(Frame()).WriteSizeText(out, *scale);
}

// ---- SETDIMENSION ----

std::unique_ptr<GlobalBlock> kArtic::SetDimension(const std::wstring& key, std::int32_t value,
                                                  std::int32_t smallest) {
  const std::wstring dims = Qry_DimensionText();
  const SPoint c = Qry_Center();
  SPoint tip;
  const bool hasTip = Qry_LeaderTip(tip);
  const double rho = KeyedDouble(dims, L"_rotation_");
  std::unique_ptr<GlobalBlock> snapshot;
  if (key == L"_width_" || key == L"_height_") {
    const std::int32_t w = DimensionWeight();
    const std::int64_t current = std::int64_t{KeyedInt(dims, key)} - w;
    // The limits apply to the size without the line: first the upper one, then the caller's
    // smallest, then kMinDimension.
    std::int64_t wanted = std::min<std::int64_t>(std::int64_t{value} - w, kMaxDimension);
    if (wanted <= smallest) wanted = smallest;
    wanted = std::max<std::int64_t>(wanted, kMinDimension);
    if (current == wanted || current <= 0) return nullptr;
    // Taken before the first change, and if it fails the symbol is left untouched.
    snapshot = CaptureState(*this);
    if (!snapshot) return nullptr;
    // With a shown width of 1020, a weight of 20 and a request for 520, this is 500 / 1000 = 0.5.
    const double f = static_cast<double>(wanted) / static_cast<double>(current);
    kMatrix m;
    m.SetTranslation(0, 0);
    if (key == L"_width_") {
      m.At(0, 0) = f;
      // Keeps the centre in place: for a centre at 300 and a factor of 0.5 the shift is 150, and
      // 300 * 0.5 + 150 is 300 again.
      m.At(2, 0) = (1.0 - f) * c.x;
    } else {
      m.At(1, 1) = f;
      m.At(2, 1) = (1.0 - f) * c.y;
    }
    // The scaling runs along the page's axes, so a turned symbol is set upright, scaled and turned
    // back about the same centre. Scaled while turned, it would be sheared.
    if (rho != 0.0) RotateAbout(-rho, c);
    Transform(m);
    if (rho != 0.0) RotateAbout(rho, c);
  } else if (key == L"_rotation_") {
    // Whole turns are dropped: 450 degrees becomes 90, and -90 stays -90.
    const double wanted = (value % 360) * kDegreesToRadians;
    if (wanted == rho) return nullptr;
    snapshot = CaptureState(*this);
    if (!snapshot) return nullptr;
    RotateAbout(wanted - rho, c);
  } else {
    return nullptr;
  }
  // Resizing or turning has carried the leader's tip along, so it is aimed back at the point read
  // at the start.
  if (hasTip) {
    AimLeaderAt(tip);
    Rebuild();
  }
  return snapshot;
}

int kArtic::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word != L"SETDIMENSION") {
    // Words other than SETDIMENSION go to the leader's commands first, and to the base class if
    // those do not take them.
    bool handled = false;
    const int result = ExecLeaderCommand(event, machine, handled);
    return handled ? result : kShape::Exec_shapeAttrib(event, machine);
  }
  const std::wstring key = event.value;
  // The command word is matched in either case, but the key has to match exactly. Other keys are
  // left to the base class.
  if (key != L"_width_" && key != L"_height_" && key != L"_rotation_") {
    return kShape::Exec_shapeAttrib(event, machine);
  }
  SDC* dc = event.Qry_Dc();
  const kScale* scale = nullptr;
  // The drawing's scale is preferred, the device context's comes second, and with neither the
  // smallest size falls back to kMinDimension.
  if (const kDrawing* drawing = machine.Qry_Drawing()) {
    scale = &drawing->Qry_Scale();
  } else if (dc != nullptr) {
    scale = &dc->scale;
  }
  const std::int32_t smallest =
      scale != nullptr ? kLnSymb::SmallestClampedLength(*scale) : kMinDimension;
  // Must be read before the change, so that the area the symbol leaves is repainted along with the
  // one it comes to fill.
  const LRect before = Qry_ExtentRect(dc, 0);
  std::unique_ptr<GlobalBlock> snapshot = SetDimension(key, event.number1, smallest);
  // Nothing changed, so there is nothing to repaint or queue, but the command still counts as
  // handled.
  if (!snapshot) return 1;
  Repaint(event.Qry_Context(), before);
  Repaint(event.Qry_Context(), Qry_ExtentRect(dc, 0));
  // The snapshot of the earlier state is handed over here and cannot be used afterwards.
  QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
  // The handles follow the new frame.
  Style.RemoveHandleCache();
  return 1;
}
