// The placed symbol's dimensions, sizing, line widths following the area, and its transforms.
// Every change goes through the matrix; the members stay in symbol coordinates.
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <numbers>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "model/figure/FigureMath.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/symbols/RSymb.h"

namespace {

constexpr double kFullTurn = 6.28318531;

std::wstring Format6(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, std::size(buffer), L"%.6f", value);
  return buffer;
}

std::int32_t ReadInt(const std::wstring& text) {
  return static_cast<std::int32_t>(std::wcstol(text.c_str(), nullptr, 10));
}

// Metres of one real unit of the scale (1 for metres and unknown kinds).
double MetresPerUnit(const kScale& scale) { return kScale::MetresPerUnit(scale.realUnit); }

// Logical units of a width in metres.
std::int32_t MetresToLu(double metres, const kScale& scale) {
  return RoundToInt(scale.divisor * metres / MetresPerUnit(scale));
}

// At most four turns are added or taken off, then angles within the tolerance of 0 or a full turn
// become exactly 0. An angle of -0.5 gives 5.78318531.
double NormalizeTurn(double angle) {
  for (int turns = 0; turns < 4 && (angle < 0.0 || angle > kFullTurn); ++turns)
    angle += angle < 0.0 ? kFullTurn : -kFullTurn;
  if (std::abs(angle) < kRect::kRotationTolerance ||
      std::abs(angle - kFullTurn) < kRect::kRotationTolerance)
    return 0.0;
  return angle;
}

// Scales along one axis (or both) about the centre; points are row vectors.
kMatrix AxisScale(double ux, double uy, const SPoint& centre) {
  kMatrix m;
  m.SetTranslation(0, 0);
  m.At(0, 0) = ux;
  m.At(1, 1) = uy;
  // This shift keeps the centre in place: with ux = 2 and centre.x = 100 it is -100, so x = 100
  // stays at 100 and x = 150 goes to 200.
  m.At(2, 0) = (1.0 - ux) * centre.x;
  m.At(2, 1) = (1.0 - uy) * centre.y;
  return m;
}

SPoint Mid(const SPoint& a, const SPoint& b) { return TruncatedHalfSum(a, b); }

// The midpoint of the label edge of the place (top 3-0, right 2-3, bottom 1-2, left 0-1).
SPoint EdgeMid(const kRect& frame, int place) {
  static constexpr int kFrom[4] = {3, 2, 1, 0};
  static constexpr int kTo[4] = {0, 3, 2, 1};
  return Mid(frame.corners[static_cast<std::size_t>(kFrom[place])],
             frame.corners[static_cast<std::size_t>(kTo[place])]);
}

double Distance2(const SPoint& a, const SPoint& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// The same frame is named differently: 400 wide and 200 high reads "_length_=400;_width_=200" for
// a vehicle but "_height_=200;_width_=400" for other symbols. Rotation is in radians here, while
// SetDimension takes it in degrees.
std::wstring kRSymb::Qry_DimensionText() const {
  const kRect& frame = frame_.Rect();
  wchar_t buffer[160];
  if (IsVehicle()) {
    std::swprintf(buffer, std::size(buffer), L"_length_=%d;_width_=%d;_rotation_=%f", frame.width,
                  frame.height, frame.rotation);
  } else {
    std::swprintf(buffer, std::size(buffer), L"_height_=%d;_width_=%d;_rotation_=%f", frame.height,
                  frame.width, frame.rotation);
  }
  return buffer;
}

std::int32_t kRSymb::ClampDimension(std::int32_t value, const kScale& scale) {
  std::int32_t target = std::min(value, kMaxDimension);
  target = std::max(target, kLnSymb::SmallestClampedLength(scale));
  return std::max(target, kMinDimension);
}

// Returns the state before the change for undo, owned by the caller, or null when the key is
// unknown or nothing changed.
std::unique_ptr<GlobalBlock> kRSymb::SetDimension(const std::wstring& key, std::int32_t value,
                                                  const kScale& scale) {
  if (key == L"_rotation_") {
    // Whole turns drop out and the sign stays: 450 becomes 90 degrees, -90 stays -90. The value is
    // an absolute angle, so only its difference from the present rotation is turned.
    const double rotation = (value % 360) * std::numbers::pi / 180.0;
    if (rotation == frame_.Rect().rotation) return nullptr;
    std::unique_ptr<GlobalBlock> snapshot = CaptureState(*this);
    RotateAbout(rotation - frame_.Rect().rotation, Qry_Center());
    return snapshot;
  }
  const bool vehicle = IsVehicle();
  std::wstring other;
  if (key == L"_length_" || key == L"_height_") {
    other = L"_width_";
  } else if (key == L"_width_") {
    other = vehicle ? L"_length_" : L"_height_";
  } else {
    return nullptr;
  }
  // The other side is noted first, because sizing one side can move the other when the line widths
  // and the frame are recalculated. Setting the two in turn brings both towards their values; a
  // side already there returns early in SetOneDimension.
  const std::int32_t otherValue = ReadInt(GetKeyedValue(Qry_DimensionText(), other, L"0"));
  std::unique_ptr<GlobalBlock> snapshot = CaptureState(*this);
  SetOneDimension(key, value, scale);
  if (otherValue > 0) {
    SetOneDimension(other, otherValue, scale);
    SetOneDimension(key, value, scale);
    SetOneDimension(other, otherValue, scale);
  } else {
    SetOneDimension(key, value, scale);
  }
  // A side already at its size changes nothing.
  if (*CaptureState(*this) == *snapshot) return nullptr;
  return snapshot;
}

void kRSymb::SetOneDimension(const std::wstring& key, std::int32_t value, const kScale& scale) {
  if (key != L"_length_" && key != L"_width_" && key != L"_height_") return;
  const std::int32_t current = ReadInt(GetKeyedValue(Qry_DimensionText(), key, L"0"));
  const std::int32_t target = ClampDimension(value, scale);
  if (current == target || current <= 0) return;
  const double u = static_cast<double>(target) / current;
  // A vehicle's length runs along x and its width along y; for other symbols the width is along x.
  // Bringing a vehicle's length from 400 to 600 scales x by 1.5 and leaves y.
  const bool alongX = IsVehicle() ? key == L"_length_" : key == L"_width_";
  const kMatrix m = AxisScale(alongX ? u : 1.0, alongX ? 1.0 : u, Qry_Center());
  ApplySizing(m, scale, true);
}

void kRSymb::SetSize(std::int32_t width, std::int32_t height, const kScale& scale) {
  const bool vehicle = IsVehicle();
  const std::wstring dims = Qry_DimensionText();
  const std::int32_t currentX =
      ReadInt(GetKeyedValue(dims, vehicle ? L"_length_" : L"_width_", L"0"));
  const std::int32_t currentY =
      ReadInt(GetKeyedValue(dims, vehicle ? L"_width_" : L"_height_", L"0"));
  const std::int32_t targetX = ClampDimension(width, scale);
  const std::int32_t targetY = ClampDimension(height, scale);
  if ((targetX == currentX && targetY == currentY) || currentX <= 0 || currentY <= 0) return;
  const kMatrix m = AxisScale(static_cast<double>(targetX) / currentX,
                              static_cast<double>(targetY) / currentY, Qry_Center());
  ApplySizing(m, scale, !Qry_StyleHit(SPoint(), 0, 0));
}

// The matrix scales along the axes of an unrotated frame, so the symbol is turned upright,
// transformed and turned back; scaling it while tilted would skew it. Angle and centre are copied
// first because frame_ changes on the way.
void kRSymb::ApplySizing(const kMatrix& m, const kScale& scale, bool rescaleLines) {
  const double r = frame_.Rect().rotation;
  const SPoint centre = Qry_Center();
  if (rescaleLines) {
    const kRect& frame = frame_.Rect();
    cfRect upright(SPoint(frame.centre), frame.width, frame.height, frame.rotation);
    upright.RotateAbout(-r, centre);
    upright.SetRotation(NormalizeTurn(upright.Qry_Rotation()));
    upright.Transform(m);
    const double oldArea = scale.LuToMetres(frame.height) * scale.LuToMetres(frame.width);
    const double newArea =
        scale.LuToMetres(upright.Qry_Width()) * scale.LuToMetres(upright.Qry_Height());
    ScaleLineWidths(oldArea, newArea, scale);
  }
  if (r != 0.0) RotateAbout(-r, centre);
  Transform(m);
  if (r != 0.0) RotateAbout(r, centre);
}

// The memory property holds three numbers: reference area, reference width and the width last set.
// Widths are computed from the reference and not from the previous result, so rounding does not
// build up over many sizings.
void kRSymb::ScaleLineWidths(double oldArea, double newArea, const kScale& scale) {
  // One direct line member without a line weight of its own stops the adjustment for the whole
  // symbol.
  for (const auto& member : members_.Members()) {
    if (dynamic_cast<const kLnSymb*>(member.get()) != nullptr &&
        (member->GetStyle().IncludeBits & kStyle::kIncludeLineWeight) == 0)
      return;
  }
  const bool ownWidth = (Style.IncludeBits & kStyle::kIncludeLineWeight) != 0;
  const std::int32_t w = ownWidth ? Style.LineWeightLu : 0;
  const std::wstring g = Format6(scale.LuToReal(w) * MetresPerUnit(scale));
  const std::wstring memory = Qry_Property(kPropLineWidthMemory);
  std::wstring refArea;
  std::wstring refWidth;
  std::wstring lastWidth;
  {
    const std::size_t a = memory.find(L',');
    const std::size_t b = a == std::wstring::npos ? a : memory.find(L',', a + 1);
    refArea = memory.substr(0, a);
    if (a != std::wstring::npos)
      refWidth = memory.substr(a + 1, b == std::wstring::npos ? b : b - a - 1);
    if (b != std::wstring::npos) lastWidth = memory.substr(b + 1);
  }
  double a = oldArea;
  double t = 0.0;
  // A current width that differs from the last one set was changed elsewhere, so the present area
  // and width become the new reference.
  if (memory.empty() || g != lastWidth) {
    refArea = Format6(oldArea);
    refWidth = g;
    t = std::wcstod(g.c_str(), nullptr);
  } else {
    a = std::wcstod(refArea.c_str(), nullptr);
    t = std::wcstod(refWidth.c_str(), nullptr);
  }
  // The area is kept only while both are positive: no factor from an empty outline.
  if (!(newArea > 0.0 && a > 0.0)) return;
  // Width follows length, which goes with the square root of the area. With memory
  // "1.000000,0.010000,0.020000", a present width of 0.02 m and a new area of 9, f is 3 and, apart
  // from rounding to units, the width is 0.03 m and the last field becomes 0.030000.
  const double f = std::sqrt(newArea / a);
  const std::int32_t width = MetresToLu(f * t, scale);
  if (ownWidth) Style.SetLineWeight(width);
  // The last field is the width after rounding to logical units, formatted just as g will be next
  // time, so the texts match unless the width was changed in between.
  SetProperty(kPropLineWidthMemory, refArea + L"," + refWidth + L"," +
                                        Format6(scale.LuToReal(width) * MetresPerUnit(scale)));
  ApplyLineWidthFactor(f, scale);
}

namespace {

void ApplyFactorTo(const kShapeColl& members, double f, const kScale& scale) {
  for (const auto& member : members.Members()) {
    kStyle& style = member->GetStyle();
    // The member's unscaled width is stored once and each factor is applied to that stored value:
    // 0.01 m gives 0.03 m for a factor of 3 and then 0.02 m for 2, not 0.06 m. Members with
    // neither the property nor a weight of their own keep their width.
    if (member->Qry_Property(kRSymb::kPropLineWidth).empty() &&
        (style.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
      member->SetProperty(kRSymb::kPropLineWidth,
                          Format6(scale.LuToReal(style.LineWeightLu) * MetresPerUnit(scale)));
    }
    const std::wstring lw = member->Qry_Property(kRSymb::kPropLineWidth);
    if (!lw.empty()) style.SetLineWeight(MetresToLu(std::wcstod(lw.c_str(), nullptr) * f, scale));
    if (auto* nested = dynamic_cast<kRSymb*>(member.get()))
      ApplyFactorTo(nested->Members(), f, scale);
  }
}

}  // namespace

void kRSymb::ApplyLineWidthFactor(double factor, const kScale& scale) {
  ApplyFactorTo(members_, factor, scale);
}

void kRSymb::InitLineWidthMemory(const kScale& scale) {
  const kRect& frame = frame_.Rect();
  const double area = scale.LuToMetres(frame.height) * scale.LuToMetres(frame.width);
  const std::int32_t w =
      (Style.IncludeBits & kStyle::kIncludeLineWeight) != 0 ? Style.LineWeightLu : 0;
  const std::wstring width = Format6(scale.LuToReal(w) * MetresPerUnit(scale));
  // Reference and last width start out equal, so the next sizing finds the current width unchanged
  // and scales from this area: 2 m by 3 m with a width of 0.05 m gives
  // "6.000000,0.050000,0.050000".
  SetProperty(kPropLineWidthMemory, Format6(area) + L"," + width + L"," + width);
}

void kRSymb::EnsurePlacement() {
  if (matrix_.Rows() == 3 && matrix_.Cols() == 3) return;
  matrix_.SetTranslation(0, 0);
}

void kRSymb::Transform(const kMatrix& m) {
  // The gradient's placement point or axis, carried through the transform below.
  ksFill* fill = Style.Qry_Fill();
  const bool radial = fill != nullptr && (fill->Pattern == ksFill::kBlendRadial ||
                                          fill->Pattern == ksFill::kBlendRadial2);
  kRect gradientFrame;
  const bool sided = textPosition_ <= kTextLeft;
  // These read the frame: a held display is brought up to date for them.
  const bool readsFrame = radial || sided || Qry_GradientFrame(gradientFrame);
  if (readsFrame && displayStale_) FlushHeldDisplay();
  SPoint placement;
  const bool placed = radial && fill->Qry_PlacementAt(*this, placement);
  const bool axis = Qry_GradientFrame(gradientFrame);
  SPoint axisStart = axis ? Mid(gradientFrame.corners[0], gradientFrame.corners[1]) : SPoint();
  SPoint edge;
  if (sided) {
    edge = EdgeMid(frame_.Rect(), textPosition_);
    m.Transform(edge);
  }
  kMatrix product;
  EnsurePlacement();
  // Points are row vectors, so the new transform stands on the right and acts after the existing
  // placement.
  kMatrix::Multiply(matrix_, m, product);
  matrix_ = product;
  if (readsFrame) {
    RebuildDisplay();
  } else {
    RecalcFrame();
  }
  if (sided) {
    // A mirroring can swap opposite edges of the rebuilt frame. If the carried midpoint is now
    // nearer the opposite edge, the label place follows it: top 0 becomes bottom 2, left 3 becomes
    // right 1.
    const int opposite = (textPosition_ + 2) % 4;
    if (Distance2(edge, EdgeMid(frame_.Rect(), opposite)) <
        Distance2(edge, EdgeMid(frame_.Rect(), textPosition_)))
      textPosition_ = static_cast<std::uint8_t>(opposite);
  }
  if (fill == nullptr) return;
  if (placed) {
    m.Transform(placement);
    fill->PlaceAt(*this, placement);
    return;
  }
  if (!axis) return;
  m.Transform(axisStart);
  const kRect& frame = frame_.Rect();
  const SPoint left = Mid(frame.corners[0], frame.corners[1]);
  const SPoint centre = Mid(left, Mid(frame.corners[2], frame.corners[3]));
  double angle = AngleBetween(centre, left, axisStart);
  // The angle is tried both ways on the left edge's midpoint, and the sign that lands nearer the
  // carried axis start is kept.
  if (angle != 0.0) {
    SPoint forward = left;
    SPoint back = left;
    forward.RotateAbout(angle, centre);
    back.RotateAbout(-angle, centre);
    if (Distance2(forward, axisStart) > Distance2(back, axisStart)) angle = -angle;
  }
  fill->SetFillRotation(angle);
}

void kRSymb::Scale(double factor) {
  Style.Scale(factor);
  kMatrix uniform;
  uniform.SetTranslation(0, 0);
  uniform.At(0, 0) = factor;
  uniform.At(1, 1) = factor;
  kMatrix product;
  EnsurePlacement();
  kMatrix::Multiply(matrix_, uniform, product);
  matrix_ = product;
  ScaleMembers(members_, factor);
  RecalcFrame();
}

void kRSymb::ScaleMembers(const kShapeColl& members, double factor) {
  for (const auto& member : members.Members()) {
    if (auto* line = dynamic_cast<kLnSymb*>(member.get())) {
      // The qualified call runs kLnWrap's own scaling by the inverse factor before the line's
      // Scale by the factor: for 2, first 0.5 and then 2. The factor must not be 0.
      line->kLnWrap::Scale(1.0 / factor);
      line->Scale(factor);
      continue;
    }
    member->GetStyle().Scale(factor);
    if (auto* nested = dynamic_cast<kRSymb*>(member.get())) ScaleMembers(nested->members_, factor);
  }
}

void kRSymb::Offset(std::int32_t dx, std::int32_t dy) {
  kMatrix move;
  move.SetTranslation(dx, dy);
  kMatrix product;
  EnsurePlacement();
  kMatrix::Multiply(matrix_, move, product);
  matrix_ = product;
  // The matrix has the move already. While the display is stale the shift is only queued for it;
  // otherwise shapes and frame are moved directly, without a rebuild.
  if (displayStale_) {
    heldOffsets_.emplace_back(dx, dy);
    return;
  }
  OffsetDisplay(dx, dy);
}

void kRSymb::OffsetDisplay(std::int32_t dx, std::int32_t dy) {
  for (const auto& shape : displayShapes_.Members()) shape->Offset(dx, dy);
  frame_.Offset(dx, dy);
  // The cached label layout has corners of its own, so they move along with the frame and shapes.
  if (ksText* label = Style.Qry_Text(); label != nullptr && label->LayoutCache) {
    for (SPoint& corner : label->LayoutCache->corners) {
      corner.x += dx;
      corner.y += dy;
    }
  }
}
