// The stripe outline: construction, the record and the forwarders.
#include "shapes/streets/OlStrp.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/figure/Arc.h"

FW_IMPLEMENT_SERIAL_VERSIONABLE(olStrp, olWrap, olStrp::kSchema)

olStrp::olStrp() = default;

olStrp::olStrp(const SPoint& start, const SPoint& end, const SPoint& /*centre*/)
    : olWrap(std::make_unique<olArc>(start, end, olArc::kStraight, start)) {}

olStrp::olStrp(std::unique_ptr<outlineFigure> base) : olWrap(std::move(base)) {}

olStrp::olStrp(const olStrp& other) : olWrap(other), patterns_(other.patterns_) {}

olStrp::~olStrp() = default;

void olStrp::AssignStripe(const olStrp& /*other*/) {}
kStrpPtrn olStrp::DefaultPattern() { return kStrpPtrn(); }
int olStrp::Qry_StripeWidth() const { return 0; }
double olStrp::Qry_FractionAt(const SPoint& /*point*/) const { return 0.0; }
void olStrp::RebuildStripe() {}
void olStrp::DeriveSections() {}
void olStrp::SetPattern(const kStrpPtrn& /*pattern*/) {}
void olStrp::SetPatternAt(std::wstring_view /*word*/, const SPoint& /*point*/,
                          const kScale& /*scale*/) {}
void olStrp::CyclePatternAt(int /*index*/, const kScale& /*scale*/) {}
void olStrp::SetSectionCount(int /*count*/) {}
void olStrp::SetDashLength(double /*value*/) {}
void olStrp::SetGapLength(double /*value*/) {}
void olStrp::IsolateSectionAt(const SPoint& /*point*/, int /*separation*/) {}
void olStrp::ApplyPatternToRange(const SPoint& /*point1*/, const SPoint& /*point2*/, int /*type*/,
                                 const kScale& /*scale*/) {}
void olStrp::DragBoundary(int /*index*/, const SPoint& /*previous*/, const SPoint& /*point*/) {}
void olStrp::ReplacePatterns(const kSPArray& /*list*/) {}
void olStrp::SetBreaks(kZoneArray& /*breaks*/) {}
void olStrp::ClearBreaks() {}
void olStrp::BuildBoundaryHandles(SDC& /*dc*/, HandleList& /*handles*/) const {}
void olStrp::RiraBoundaryMark(SDC& /*dc*/, int /*index*/) {}
std::wstring olStrp::Qry_PatternText() const { return {}; }
int olStrp::Qry_TypeAt(const SPoint& /*point*/) const { return 1; }
void olStrp::Serialize(fw::Archive& archive) { olWrap::Serialize(archive); }
bool olStrp::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return olWrap::Qry_OnEdge(point, tolerance);
}
double olStrp::Qry_Distance(const SPoint& point) const { return olWrap::Qry_Distance(point); }
LRect olStrp::Qry_BoundRect() const { return olWrap::Qry_BoundRect(); }
std::unique_ptr<kFigure> olStrp::Clone() const { return std::make_unique<olStrp>(*this); }
bool olStrp::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  return olWrap::Qry_HandleRole(point, kind, index, angle);
}
void olStrp::Transform(const kMatrix& matrix) { olWrap::Transform(matrix); }
void olStrp::Scale(double factor) { olWrap::Scale(factor); }
void olStrp::Offset(std::int32_t dx, std::int32_t dy) { olWrap::Offset(dx, dy); }
void olStrp::RotateAbout(double angle, const SPoint& centre) { olWrap::RotateAbout(angle, centre); }
void olStrp::FlipHorizontalAbout(std::int32_t x) { olWrap::FlipHorizontalAbout(x); }
void olStrp::FlipVerticalAbout(std::int32_t y) { olWrap::FlipVerticalAbout(y); }
void olStrp::Rira(SDC& dc) { olWrap::Rira(dc); }
void olStrp::MoveHandle(const SPoint& point, int kind, int index, double angle,
                        std::int32_t& extra1, std::int32_t& extra2) {
  olWrap::MoveHandle(point, kind, index, angle, extra1, extra2);
}
void olStrp::Ntfy_dragEnd() { olWrap::Ntfy_dragEnd(); }
void olStrp::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  olWrap::SetFromDrag(anchor, current);
}
std::unique_ptr<outlineFigure> olStrp::NewOffset(int distance) const {
  return olWrap::NewOffset(distance);
}
std::wstring olStrp::Qry_ClassTag() const { return L"outlinestripe"; }
void olStrp::SetStart(const SPoint& point) { olWrap::SetStart(point); }
void olStrp::SetEnd(const SPoint& point) { olWrap::SetEnd(point); }
void olStrp::AssignFrom(const outlineFigure& /*other*/) {}
void olStrp::RiraSection(SDC& /*dc*/, const kStrpPtrn& /*section*/, double /*from*/, double /*to*/,
                         double /*step*/) {}
void olStrp::Discard() {}
