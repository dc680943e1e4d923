// The circle figure: measures, texts, transforms, tracing and the record around its square.
#include "model/figure/CfCirc.h"

#include <cmath>

#include <algorithm>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/dc/SDC.h"
#include "model/figure/CfEllip.h"
#include "model/figure/FigureMath.h"
#include "model/figure/OutlineFigure.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(cfCirc, cfWrap, 1)

cfCirc::cfCirc(const SPoint& centre, std::int32_t radius)
    : cfWrap(std::make_unique<cfSq>(centre, WrapToInt32(std::int64_t{radius} * 2), 0.0)) {}

const cfSq* cfCirc::Square() const { return dynamic_cast<const cfSq*>(Inner()); }

std::int32_t cfCirc::Side() const { return Inner() != nullptr ? Inner()->Qry_Width() : 0; }

std::int32_t cfCirc::Qry_Radius() const { return RoundToInt(Side() * 0.5); }

void cfCirc::SetFromFigure(const closedFigure& figure) {
  SetInner(std::make_unique<cfSq>(figure.Qry_CenterPoint(), figure.Qry_Width(), 0.0));
}

void cfCirc::TracePoints(SPointArray& points, double step) const {
  points.RemoveAll();
  if (Inner() == nullptr) return;
  const SPoint c = Inner()->Qry_CenterPoint();
  const double half = Side() * 0.5;
  const double ratio = step > 0.0 ? kFullTurn / step : 0.0;
  // A step finer than a millionth of a turn counts as that.
  const int n = static_cast<int>(std::min(ratio, 1.0e6));
  double x = c.x + half;
  double y = c.y;
  points.Add(SPoint(RoundToInt(x), RoundToInt(y)));
  if (n <= 1) return;
  const double angle = kFullTurn / (n - 1);
  const double cosA = std::cos(angle);
  const double sinA = std::sin(angle);
  for (int i = 1; i < n; ++i) {
    const double dx = x - c.x;
    const double dy = y - c.y;
    x = c.x + dx * cosA - dy * sinA;
    y = c.y + dx * sinA + dy * cosA;
    points.Add(SPoint(RoundToInt(x), RoundToInt(y)));
  }
}

void cfCirc::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  cfWrap::Serialize(archive);
}

int cfCirc::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  return closedFigure::Ntfy_mouse(event, tracker);
}

void cfCirc::WriteSizeText(std::wostream& out, const kScale& scale) const {
  std::wstring label = fw::StringTable::Load(static_cast<unsigned>(ids::strings::kRadiusLabel));
  if (label.empty()) label = L"Radius: ";
  out << label << scale.FormatLuForUser(Qry_Radius());
}

void cfCirc::WriteHandleText(std::wostream& out, const kScale& scale) const {
  WriteSizeText(out, scale);
}

bool cfCirc::Qry_ContainsPoint(const SPoint& point) const {
  if (Inner() == nullptr || !Inner()->Qry_ContainsPoint(point)) return false;
  return point.Distance(Inner()->Qry_CenterPoint()) <= Side() * 0.5;
}

bool cfCirc::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return Qry_Distance(point) <= tolerance;
}

double cfCirc::Qry_Distance(const SPoint& point) const {
  const SPoint c = Inner() != nullptr ? Inner()->Qry_CenterPoint() : SPoint();
  return std::fabs(Side() * 0.5 - point.Distance(c));
}

std::unique_ptr<kFigure> cfCirc::Clone() const {
  auto circle = std::make_unique<cfCirc>();
  if (Inner() != nullptr) {
    std::unique_ptr<kFigure> copy = Inner()->Clone();
    if (auto* square = dynamic_cast<closedFigure*>(copy.get())) {
      copy.release();
      circle->SetInner(std::unique_ptr<closedFigure>(square));
    }
  }
  return circle;
}

void cfCirc::Transform(const kMatrix& matrix) {
  if (Inner() == nullptr) return;
  cfSq copy(*Inner());
  copy.Transform(matrix);
  SetFromFigure(copy);
}

void cfCirc::Scale(double factor) {
  if (Inner() == nullptr) return;
  cfSq copy(*Inner());
  copy.Scale(factor);
  SetFromFigure(copy);
}

void cfCirc::Rotate(double /*angle*/) {}

void cfCirc::RotateAbout(double angle, const SPoint& centre) {
  if (Inner() == nullptr) return;
  SPoint c = Inner()->Qry_CenterPoint();
  if (centre == c) return;
  c.RotateAbout(angle, centre);
  MoveCenterTo(c);
}

void cfCirc::FlipHorizontalAbout(std::int32_t /*x*/) {}

void cfCirc::FlipVerticalAbout(std::int32_t /*y*/) {}

void cfCirc::Rira(SDC& dc) { dc.RiraCircleFigure(*this); }

void cfCirc::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  if (current == anchor) return;
  const std::int32_t r = RoundToInt(anchor.Distance(current));
  SetInner(std::make_unique<cfSq>(anchor, WrapToInt32(std::int64_t{r} * 2), 0.0));
}

std::unique_ptr<cfEllip> cfCirc::Qry_AsCircumscribedEllipse() const { return Qry_AsEllipse(); }

std::unique_ptr<closedFigure> cfCirc::Qry_TransformedCopy(const kMatrix& matrix) const {
  if (Inner() == nullptr) return nullptr;
  const cfSq square(*Inner());
  std::unique_ptr<closedFigure> result = square.Qry_TransformedCopy(matrix);
  if (!result) return nullptr;
  if (dynamic_cast<const cfSq*>(result.get()) != nullptr) {
    return std::make_unique<cfCirc>(result->Qry_CenterPoint(), result->Qry_Width() / 2);
  }
  if (const auto* rect = dynamic_cast<const cfRect*>(result.get())) {
    return std::make_unique<cfEllip>(rect->Rect());
  }
  // A polygon (the square sheared): the circle of its box's mean half-size.
  const LRect box = result->Qry_BoundRect();
  const std::int64_t sum =
      (std::int64_t{box.right} - box.left) + (std::int64_t{box.top} - box.bottom);
  return std::make_unique<cfCirc>(result->Qry_CenterPoint(), WrapToInt32(2 * sum / 8));
}

std::wstring cfCirc::Qry_DimensionText(int /*unused*/, std::uint16_t addition) const {
  return L"_radius_=" + FormatDimensionInt(std::int64_t{Qry_Radius()} + addition);
}

int cfCirc::Qry_NameId() const { return ids::strings::kCircleName; }

int cfCirc::Qry_ToolMessageId() const { return ids::strings::kCircleToolMessage; }
