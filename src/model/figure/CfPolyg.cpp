// The polygon: construction, storage, the figure contract answered edge by edge, the oriented
// rect refit, the exact area, the vertex edits and the corner-by-corner drawing tool.
#include "model/figure/CfPolyg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/CNumber.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/ArcList.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"

// Keeps a polygon as an ordered ring of owned edges, straight or curved, where the end of one edge
// is the start of the next. Two things are derived from the ring: an oriented rect that carries
// the rotation, and a trace of points used for drawing and for the inside test. Since each corner
// is stored twice, code that changes one edge must update its neighbour or run RepairJoints, and
// then refresh the trace and, where needed, the rect. During a handle drag the rect is left behind
// until Exec_AfterHandleMove refits it. The drawing tool uses the last edge as a rubber band
// between the last fixed corner and the pointer.
FW_IMPLEMENT_SERIAL(cfPolyg, closedFigure, 1)

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

// The total starts from the first edge's box, not from an empty one, which would pull the origin
// into the result. No edges give a default box.
LRect BoxOf(const cfPolyg::Segments& segments) {
  if (segments.empty()) return LRect{};
  LRect total = segments.front()->Qry_BoundRect();
  for (std::size_t i = 1; i < segments.size(); ++i) UniteRects(total, segments[i]->Qry_BoundRect());
  return total;
}

kRect RectOfBox(const LRect& box) {
  // The difference of two 32-bit coordinates may need 33 bits, hence the 64-bit sums. Halving
  // truncates: left 10 and right 15 give width 5 and centre 12.
  const std::int64_t width = std::int64_t{box.right} - box.left;
  const std::int64_t height = std::int64_t{box.top} - box.bottom;
  return kRect(SPoint(WrapToInt32(box.left + width / 2), WrapToInt32(box.bottom + height / 2)),
               WrapToInt32(width), WrapToInt32(height), 0.0);
}

// The signed area between an arc and its chord: positive for a counter-clockwise arc.
double SignedSegmentArea(const olArc& arc) {
  // Flat and undrawn arcs add nothing to the chord polygon's area.
  if (arc.Qry_IsFlat() || arc.Qry_Direction() == olArc::kUndrawn) return 0.0;
  const SPoint c = arc.Qry_Centre();
  const SPoint s = arc.Qry_StartPoint();
  const SPoint e = arc.Qry_EndPoint();
  if (s == e) return 0.0;
  const double t0 = std::atan2(static_cast<double>(s.y) - c.y, static_cast<double>(s.x) - c.x);
  const double t1 = std::atan2(static_cast<double>(e.y) - c.y, static_cast<double>(e.x) - c.x);
  const double full = 2.0 * std::acos(-1.0);
  const bool ccw = arc.Qry_Direction() == olArc::kCounterClockwise;
  // The sweep is measured in the arc's own direction and brought into 0 to a full turn. A
  // clockwise arc from 0 to 180 degrees gives 0 - 180 = -180, which becomes 180.
  double sweep = std::fmod(ccw ? t1 - t0 : t0 - t1, full);
  if (sweep < 0) sweep += full;
  const double r = arc.Qry_Radius();
  // Sector minus triangle. A quarter turn of radius 10 gives 50 * (1.5708 - 1) = 28.5. Past a half
  // turn the sine is negative, so the triangle is added as it should be.
  const double area = 0.5 * r * r * (sweep - std::sin(sweep));
  return ccw ? area : -area;
}

// White XOR pen, transparent background: drawing the outline twice restores the screen.
void DrawXor(cfPolyg& polygon, SDC* dc) {
  if (dc == nullptr) return;
  kStyle band;
  band.SetLineColorRgb(0xFFFFFF, 0);
  band.SetLinePattern(0);
  band.SetNoFill();
  band.SetRop2(7);
  band.SetBkMode(1);
  // The band style applies to the context while this scope object lives, so the drawing call has
  // to stay below it.
  const SDCStyleScope scope(*dc, band);
  polygon.RiraSelected(*dc);
}

// An event may come without a window; then there is no capture to give back.
void ReleaseCapture(const event_mouse& event) {
  if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
}

}  // namespace

// ---- Construction ----

cfPolyg::cfPolyg(const Quad& corners) {
  AppendStraight(corners[0], corners[1]);
  AppendStraight(corners[1], corners[2]);
  AppendStraight(corners[2], corners[3]);
  // A fourth corner equal to the first already closes the outline; another edge would have length
  // zero.
  if (corners[3] != corners[0]) AppendStraight(corners[3], corners[0]);
  FitBox();
  Retrace();
}

// Edges are owned through unique pointers, so they are cloned one by one. The rect is copied and
// not refitted, because FitBox would lose the rotation. The trace is made anew.
cfPolyg::cfPolyg(const cfPolyg& other) : closedFigure(other), rect_(other.rect_) {
  for (const auto& segment : other.segments_)
    segments_.push_back(std::make_unique<olArc>(*segment));
  Retrace();
}

cfPolyg::cfPolyg(Segments&& edges) {
  TakeSegments(edges);
  edges.clear();
  edges.shrink_to_fit();
}

cfPolyg::cfPolyg(const olPolyArc& chain) {
  for (int i = 0; i < chain.Qry_SegmentCount(); ++i) {
    segments_.push_back(std::make_unique<olArc>(chain.Qry_Segment(i)));
  }
  // An open chain gets a straight closing edge. It has to be there before RepairJoints, which also
  // pairs the last edge with the first.
  if (!segments_.empty() && chain.Qry_StartPoint() != chain.Qry_EndPoint()) {
    AppendStraight(chain.Qry_EndPoint(), chain.Qry_StartPoint());
  }
  RepairJoints();
  FitBox();
  Retrace();
}

cfPolyg::~cfPolyg() = default;

std::unique_ptr<cfPolyg> cfPolyg::FromPoints(const SPointArray& points) {
  const int n = points.GetSize();
  // No points give null, while a single point gives a polygon without edges.
  if (n == 0) return nullptr;
  auto polygon = std::make_unique<cfPolyg>();
  for (int i = 1; i < n; ++i) polygon->AppendStraight(points[i - 1], points[i]);
  // Closes the ring unless the list already does: four distinct points give four edges, and so do
  // five points whose last repeats the first.
  if (n > 1 && points[n - 1] != points[0]) polygon->AppendStraight(points[n - 1], points[0]);
  polygon->FitBox();
  polygon->Retrace();
  return polygon;
}

// Leaves rect and trace untouched, so that several edges can be added before one refresh by the
// caller.
void cfPolyg::AppendStraight(const SPoint& from, const SPoint& to) {
  segments_.push_back(std::make_unique<olArc>(from, to, olArc::kStraight, SPoint()));
}

const olArc& cfPolyg::Qry_Segment(int index) const {
  if (index < 0 || index >= Qry_SegmentCount()) {
    throw std::invalid_argument("cfPolyg: edge index outside the polygon");
  }
  return *segments_[static_cast<std::size_t>(index)];
}

// An empty list keeps the present edges, yet rect and trace are still refreshed. The list is
// cleared after the move because a moved-from vector has no promised content.
void cfPolyg::TakeSegments(Segments& edges) {
  if (!edges.empty()) {
    segments_ = std::move(edges);
    edges.clear();
  }
  FitBox();
  Retrace();
}

// Drops the edges alone; rect and trace keep their old values until the caller refreshes them.
void cfPolyg::DeleteSegments() { segments_.clear(); }

olArc& cfPolyg::LastSegment() {
  if (segments_.empty()) throw std::invalid_argument("cfPolyg: no edges");
  return *segments_.back();
}

void cfPolyg::RepairJoints() {
  const std::size_t n = segments_.size();
  // Index 0 is paired with the last edge, which closes the ring: four edges are joined as (3,0),
  // (0,1), (1,2), (2,3). Needed after edits that change edges one by one, since both edges at a
  // corner hold their own copy of it.
  for (std::size_t i = 0; i < n; ++i) JoinArcs(*segments_[i == 0 ? n - 1 : i - 1], *segments_[i]);
}

// Gives an upright rect with rotation 0. Use RefitAt where the present rotation must survive.
void cfPolyg::FitBox() { rect_ = RectOfBox(BoxOf(segments_)); }

void cfPolyg::CollectVertices(SPointArray& out) const {
  out.RemoveAll();
  for (const auto& segment : segments_) {
    const SPoint start = segment->Qry_StartPoint();
    // Skips a start equal to the corner just added, as an edge of length zero would repeat it. The
    // last corner is not compared with the first.
    if (out.GetSize() > 0 && out[out.GetSize() - 1] == start) continue;
    out.Add(start);
  }
}

void cfPolyg::Tessellate(SPointArray& out, double step) const {
  for (const auto& segment : segments_) segment->Tessellate(out, step);
}

// ---- Vertex edits ----

bool cfPolyg::EditPointAt(const SPoint& point) {
  const int n = Qry_SegmentCount();
  bool edited = false;
  // A lone edge has no neighbour to keep in step.
  if (n == 1) {
    edited = segments_.front()->EditPointAt(point);
  } else {
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
      // The first match wins, so a corner shared by edges 0 and 1 is found as the end of edge 0,
      // whereas corner 0 is found as a start.
      if (Vertex(i) == point || Edge(i).Qry_EndPoint() == point) found = i;
    }
    if (found < 0) return false;
    olArc& edge = Edge(found);
    // Must be read before the edit, which may move the start point and make the comparison fail.
    const bool startEdited = edge.Qry_StartPoint() == point;
    if (!edge.EditPointAt(point)) return false;
    edited = true;
    if (startEdited) {
      // The neighbour takes the edited corner from the edge itself and not from the argument, so
      // both copies agree.
      Edge(found == 0 ? n - 1 : found - 1).SetEnd(edge.Qry_StartPoint());
    } else {
      Edge(found == n - 1 ? 0 : found + 1).SetStart(edge.Qry_EndPoint());
    }
  }
  FitBox();
  Retrace();
  return edited;
}

bool cfPolyg::RemoveVertexAt(const SPoint& point) {
  const int n = Qry_SegmentCount();
  // A polygon keeps at least three corners.
  if (n <= 3) return false;
  for (int i = 0; i < n; ++i) {
    if (Vertex(i) != point) continue;
    // The edge before the corner is stretched to the next corner and the edge after it is erased.
    // Removing C from A, B, C, D, E turns B-C into B-D and drops C-D. The end is set first because
    // erasing shifts the indices.
    Edge(i == 0 ? n - 1 : i - 1).SetEnd(Edge(i).Qry_EndPoint());
    segments_.erase(segments_.begin() + i);
    FitBox();
    Retrace();
    return true;
  }
  return false;
}

std::unique_ptr<olPolyArc> cfPolyg::OpenAt(const SPoint& point) const {
  const int n = Qry_SegmentCount();
  if (n < 2) return nullptr;
  // The edge whose middle lies nearest to the point is the one left out; on a tie the lower index
  // wins.
  int left = 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < n; ++i) {
    const double d = segments_[static_cast<std::size_t>(i)]->Qry_MidPoint().DistanceSquared(point);
    if (d < nearest) {
      nearest = d;
      left = i;
    }
  }
  olPolyArc::Segments pieces;
  // The chain starts just after the gap and wraps round to just before it, so its pieces stay
  // connected. With five edges and edge 2 dropped the order is 3, 4, 0, 1. Edges are copied, and
  // the polygon keeps its own.
  for (int i = left + 1; i < n; ++i) pieces.push_back(std::make_unique<olArc>(Qry_Segment(i)));
  for (int i = 0; i < left; ++i) pieces.push_back(std::make_unique<olArc>(Qry_Segment(i)));
  if (pieces.empty()) return nullptr;
  auto chain = std::make_unique<olPolyArc>();
  chain->TakeSegments(pieces);
  return chain;
}

void cfPolyg::MoveMirrored(const SPoint& point, int kind, int index, double angle,
                           std::int32_t& extra1, std::int32_t& extra2) {
  const int n = Qry_SegmentCount();
  // An odd corner count is needed: corner (n - 1) / 2 is then the apex on the mirror axis,
  // opposite the edge from corner n - 1 to corner 0. For five corners the apex is 2, and the pairs
  // are 0 with 4 and 1 with 3.
  if (n <= 2 || n % 2 == 0) return;
  const int a = (n - 1) / 2;
  const SPoint apex = Vertex(a);
  SPoint first = Vertex(0);
  SPoint second = Vertex(n - 1);
  // When a corner of the base pair is the one being dragged, it cannot define the axis; the next
  // pair, 1 and n - 2, takes over.
  if ((kind == 2 && (index == 0 || index == n - 1)) || (kind == 3 && index == n - 2)) {
    first = Vertex(1);
    second = Vertex(n - 2);
  }
  const SPoint middle = TruncatedHalfSum(first, second);
  double turn = 0.0;
  // A level pair needs no turn whichever way it runs, since mirroring left to right is the same
  // for both.
  if (first.y != second.y) {
    const double between = AngleBetween(first, second, SPoint(first.x + 1, first.y));
    turn = first.y < second.y ? between : kFullTurn - between;
  }
  // The apex has no partner. It is held on the mirror axis instead, which is built by turning the
  // pair a quarter turn about its middle.
  if ((kind == 2 && index == a) || (kind == 3 && index == a - 1)) {
    SPoint axisA = first;
    SPoint axisB = second;
    axisA.RotateAbout(kQuarterTurn, middle);
    axisB.RotateAbout(kQuarterTurn, middle);
    const double reach = middle.Distance(apex);
    // The unmoved end is kept so that the second end is pushed away from the same point as before.
    // With a pair 40 apart and the apex 30 from the middle, the axis reaches 50 to both sides.
    const SPoint farA = axisA;
    axisA.MoveToward(axisB, -reach);
    axisB.MoveToward(farA, -reach);
    MoveHandle(SPoint::FromNearestOnSegment(point, axisA, axisB), kind, index, angle, extra1,
               extra2);
    return;
  }
  // Edge i joins corners i and i + 1, whose mirror images bound edge n - 2 - i. For n = 5, edge 0
  // goes with 3 and edge 1 with 2; the base edge 4 gives -1 and has no partner.
  const int partner = n - index - 2;
  if (partner < 0 || partner == index) return;
  SPoint mirrored = point;
  // Turned so that the pair lies level, the point can be mirrored in x alone, and is then turned
  // back.
  mirrored.RotateAbout(-turn, middle);
  mirrored.x = MirrorCoordinate(middle.x, mirrored.x);
  mirrored.RotateAbout(turn, middle);
  // The partner edge runs the other way round the axis, so the start of one corresponds to the end
  // of the other.
  const int partnerKind = kind == 2 ? 3 : (kind == 3 ? 2 : kind);
  MoveHandle(mirrored, partnerKind, partner, angle, extra1, extra2);
}

double cfPolyg::Qry_Area() const {
  SPointArray vertices;
  CollectVertices(vertices);
  const int n = vertices.GetSize();
  // Products of 32-bit coordinates take up to 62 bits, so a sum over many corners could leave 64
  // bits.
  __int128 twice = 0;
  for (int i = 0; i < n; ++i) {
    const SPoint& p = vertices[i];
    const SPoint& q = vertices[(i + 1) % n];
    // Twice the signed area: a square of side 10 gives +200 counter-clockwise and -200 clockwise.
    twice += static_cast<__int128>(p.x) * q.y - static_cast<__int128>(q.x) * p.y;
  }
  double area = static_cast<double>(static_cast<long double>(twice) / 2.0L);
  // Arc parts carry the same sign rule as the sum, so the absolute value must wait until the end.
  // A clockwise square of side 10 with an outward half circle of radius 5 gives -100 - 39.3, hence
  // 139.3.
  for (const auto& segment : segments_) area += SignedSegmentArea(*segment);
  return std::fabs(area);
}

// ---- Storage ----

void cfPolyg::Serialize(fw::Archive& archive) {
  const int schema = SerializeByte(archive, kSchema);
  SerializeArcList(archive, segments_, L"cfPolyg: an edge of the polygon is null");
  if (archive.IsStoring()) {
    rect_.Serialize(archive);
    return;
  }
  // Schema 1 has no rect in the record, so an upright one is measured from the edges. Schema 2
  // holds a line whose direction gives the rotation, and the rect is refitted at that angle. Other
  // schemas read the rect itself.
  if (schema == 1) {
    FitBox();
  } else if (schema == 2) {
    olLn orientation;
    orientation.Serialize(archive);
    const double angle =
        kFullTurn - AngleOfLine(orientation.Qry_StartPoint(), orientation.Qry_EndPoint());
    rect_ = RefitAt(angle, RectOfBox(BoxOf(segments_)).centre);
  } else {
    rect_.Serialize(archive);
  }
  trace_.Reset();
}

// ---- Oriented rect ----

kRect cfPolyg::RefitAt(double angle, const SPoint& pivot) const {
  // Without rotation the upright box is the answer, and no copies are made.
  if (angle == 0.0) return RectOfBox(BoxOf(segments_));
  Segments turned;
  for (const auto& segment : segments_) {
    turned.push_back(std::make_unique<olArc>(*segment));
    // Turning copies back by the angle lets an upright box measure the tilted outline; the
    // polygon's own edges stay as they are.
    turned.back()->RotateAbout(-angle, pivot);
  }
  cfPolyg copy(std::move(turned));
  copy.RepairJoints();
  kRect result = RectOfBox(BoxOf(copy.segments_));
  // The box was measured in the turned-back position, so its centre is brought forward again. The
  // corners are built last because they depend on the final centre and rotation.
  if (result.centre != pivot) result.centre.RotateAbout(angle, pivot);
  result.rotation = NormalizeAngle(angle, kRect::kRotationTolerance);
  result.BuildCorners();
  return result;
}

std::unique_ptr<cfRect> cfPolyg::Qry_OrientedRect() const {
  const double angle = rect_.rotation;
  // Takes just the rotation and the pivot from rect_. The size is measured again from the current
  // edges.
  if (angle == 0.0) return std::make_unique<cfRect>(BoxOf(segments_));
  const SPoint pivot = rect_.centre;
  Segments turned;
  for (const auto& segment : segments_) {
    turned.push_back(std::make_unique<olArc>(*segment));
    turned.back()->RotateAbout(-angle, pivot);
  }
  cfPolyg copy(std::move(turned));
  copy.RepairJoints();
  auto rect = std::make_unique<cfRect>(BoxOf(copy.segments_));
  rect->RotateAbout(angle, pivot);
  return rect;
}

std::unique_ptr<closedFigure> cfPolyg::Qry_AsPolygon() const { return nullptr; }

SPoint cfPolyg::Qry_SideHandlePoint(double distance) const {
  // The middle of the side between corners 2 and 3; the negative distance moves it outward, away
  // from the centre.
  SPoint point = TruncatedHalfSum(rect_.corners[2], rect_.corners[3]);
  point.MoveToward(rect_.centre, -distance);
  return point;
}

void cfPolyg::Exec_AfterHandleMove(kShape& /*owner*/, kLayer* /*layer*/, int handleKind) {
  // Kinds 2 to 4 are an edge's start, end and middle. MoveHandle leaves rect_ as it was, so the
  // refit happens here.
  if (handleKind < 2 || handleKind > 4 || segments_.empty()) return;
  const SPoint middle = TruncatedHalfSum(rect_.corners[2], rect_.corners[3]);
  // The pivot is the corner farthest from the side between corners 2 and 3. A pivot does not move
  // under its own rotation, so that corner enters the refit without rounding. Squared distances
  // are enough for the comparison.
  SPoint pivot = Vertex(0);
  double farthest = pivot.DistanceSquared(middle);
  for (int i = 1; i < Qry_SegmentCount(); ++i) {
    const double d = Vertex(i).DistanceSquared(middle);
    if (d > farthest) {
      farthest = d;
      pivot = Vertex(i);
    }
  }
  // Keeps the rotation and renews size and centre.
  rect_ = RefitAt(rect_.rotation, pivot);
}

std::wstring cfPolyg::Qry_DimensionText(int /*unused*/, std::uint16_t /*addition*/) const {
  return L"_area_=" + fw::FormatFixed(Qry_Area(), 1) + L";_rotation_=" +
         FormatDimensionReal(Qry_Rotation());
}

// ---- Figure contract ----

void cfPolyg::XmlExchange(XmlExchangeContext& /*context*/, int /*argument*/, bool /*store*/) {}

int cfPolyg::Qry_ToolMessageId() const {
  return Qry_TouchScreenMode() != 0 ? ids::strings::kPolygonTouchToolMessage
                                    : ids::strings::kPolygonToolMessage;
}

// A polygon has no single size to show. The edge being bent or drawn reports its own through the
// two methods below.
void cfPolyg::WriteSizeText(std::wostream& /*out*/, const kScale& /*scale*/) const {}

void cfPolyg::WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                                int handleIndex) const {
  // The index is checked here because Qry_Segment throws when it is out of range.
  if (handleKind == 4 && handleIndex >= 0 && handleIndex < Qry_SegmentCount()) {
    Qry_Segment(handleIndex).WriteSizeText(out, scale);
  }
}

void cfPolyg::WriteHandleText(std::wostream& out, const kScale& scale) const {
  // While the drawing tool runs, the last edge is the one that follows the pointer.
  if (!segments_.empty()) segments_.back()->WriteSizeText(out, scale);
}

bool cfPolyg::Qry_ContainsPoint(const SPoint& point) const {
  if (trace_.stale != 0) {
    // A trace already refined below the coarse step is renewed at that same step; otherwise the
    // default step applies. Curved edges are thus tested through their traced points.
    const double step = trace_.step < kTracer::kCoarseStep ? trace_.step : kDefaultTraceStep;
    trace_.RefreshPolygonAt(*this, step);
  }
  return point.IsInsidePolygon(trace_.points);
}

bool cfPolyg::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return std::any_of(segments_.begin(), segments_.end(),
                     [&](const auto& segment) { return segment->Qry_OnEdge(point, tolerance); });
}

double cfPolyg::Qry_Distance(const SPoint& point) const {
  // Without edges the result stays at the largest double, so an empty polygon loses a comparison
  // for the nearest figure.
  double nearest = std::numeric_limits<double>::max();
  for (const auto& segment : segments_) nearest = std::min(nearest, segment->Qry_Distance(point));
  return nearest;
}

void cfPolyg::BuildHandles(SDC& dc, HandleList& handles) const {
  const std::uint32_t square = 3;
  const std::uint32_t diamond = 2;
  for (int i = 0; i < Qry_SegmentCount(); ++i) {
    const olArc& segment = Qry_Segment(i);
    const SPoint start = segment.Qry_StartPoint();
    // A corner gets its handle from the edge that starts there; a handle for the end as well would
    // put two on one spot. Four edges give eight handles, corner and middle alternating.
    handles.push_back(std::make_unique<CRectHandlePoint>(
        start, start, square, CHandlePoint::kCrossCursor, -1, i, dc, -1));
    const SPoint middle = segment.Qry_MidPoint();
    auto handle = std::make_unique<CDiamondHandlePoint>(middle, middle, diamond, dc);
    // The edge number is what MoveHandle later receives as its index.
    handle->index = i;
    handles.push_back(std::move(handle));
  }
}

LRect cfPolyg::Qry_BoundRect() const { return BoxOf(segments_); }

std::unique_ptr<kFigure> cfPolyg::Clone() const { return std::make_unique<cfPolyg>(*this); }

bool cfPolyg::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  for (int i = 0; i < Qry_SegmentCount(); ++i) {
    int edgeKind = 0;
    int edgeIndex = 0;
    double edgeAngle = 0.0;
    // The first edge that recognises the point wins. Its own index is replaced by its place in the
    // ring, and on failure the outputs are left unchanged.
    if (Qry_Segment(i).Qry_HandleRole(point, edgeKind, edgeIndex, edgeAngle)) {
      kind = edgeKind;
      index = i;
      angle = 0.0;
      return true;
    }
  }
  return false;
}

void cfPolyg::Transform(const kMatrix& matrix) {
  for (auto& segment : segments_) segment->Transform(matrix);
  // Runs after the whole ring has been changed; joining earlier would match a changed edge to an
  // unchanged one.
  RepairJoints();
  trace_.stale = 1;
  rect_.TransformCorners(matrix);
}

void cfPolyg::Scale(double factor) {
  for (auto& segment : segments_) segment->Scale(factor);
  RepairJoints();
  trace_.Reset();
  rect_.Scale(factor);
}

void cfPolyg::Offset(std::int32_t dx, std::int32_t dy) {
  for (auto& segment : segments_) segment->Offset(dx, dy);
  // A whole-number shift treats both copies of a corner alike, so no joint repair is needed and
  // the trace can move along.
  trace_.Offset(dx, dy);
  const auto shift = [dx, dy](SPoint& p) {
    // Sums are formed in 64 bits and wrapped, because signed 32-bit overflow is undefined.
    p = SPoint(WrapToInt32(std::int64_t{p.x} + dx), WrapToInt32(std::int64_t{p.y} + dy));
  };
  shift(rect_.centre);
  for (SPoint& corner : rect_.corners) shift(corner);
}

void cfPolyg::RotateAbout(double angle, const SPoint& centre) {
  for (auto& segment : segments_) segment->RotateAbout(angle, centre);
  RepairJoints();
  trace_.stale = 1;
  rect_.RotateAbout(angle, centre);
}

void cfPolyg::FlipHorizontalAbout(std::int32_t x) {
  for (auto& segment : segments_) segment->FlipHorizontalAbout(x);
  RepairJoints();
  trace_.FlipHorizontalAbout(x);
  if (rect_.centre.x != x) rect_.centre.x = MirrorCoordinate(x, rect_.centre.x);
  // The corners are rebuilt from the mirrored centre, so this has to follow the line above.
  rect_.BuildCorners();
}

void cfPolyg::FlipVerticalAbout(std::int32_t y) {
  for (auto& segment : segments_) segment->FlipVerticalAbout(y);
  RepairJoints();
  trace_.FlipVerticalAbout(y);
  if (rect_.centre.y != y) rect_.centre.y = MirrorCoordinate(y, rect_.centre.y);
  rect_.BuildCorners();
}

void cfPolyg::Rira(SDC& dc) {
  if (segments_.empty()) return;
  // A single edge encloses no area and is drawn as an open line, which takes at least two points.
  if (segments_.size() == 1) {
    trace_.RefreshArc(*segments_.front(), dc);
    if (trace_.points.GetSize() > 1)
      dc.RiraPolyline(trace_.points.GetData(), trace_.points.GetSize());
    return;
  }
  trace_.RefreshPolygon(*this, dc);
  if (trace_.points.GetSize() > 0) dc.RiraPolygon(trace_.points.GetData(), trace_.points.GetSize());
}

void cfPolyg::RiraSelected(SDC& dc) {
  // Draws a line and not a filled polygon, which also suits the unfinished outline of the drawing
  // tool.
  trace_.RefreshPolygon(*this, dc);
  if (trace_.points.GetSize() > 1)
    dc.RiraPolyline(trace_.points.GetData(), trace_.points.GetSize());
}

// ---- Handles ----

void cfPolyg::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  const int n = Qry_SegmentCount();
  const int kind = tracker.DragKind;
  const int index = tracker.HandleParams.ints[0];
  const bool control = (event.keyFlags & key_flags::kControl) != 0;
  std::optional<SPoint> anchor;
  if (kind == 2 && control) {
    // With Ctrl, a dragged start is kept on 15-degree steps around the corner before it. For
    // corner 0 that is the start of the last edge.
    if (index == 0 && n > 0) {
      anchor = Vertex(n - 1);
    } else if (index > 0 && index < n) {
      anchor = Vertex(index - 1);
    }
  } else if (kind == 3 && control && index >= 0 && index < n) {
    // A dragged end turns around the start of its own edge.
    anchor = Vertex(index);
  } else if (kind == 4 && index >= 0 && index < n) {
    // The middle handle is left to the edge, with or without Ctrl.
    Edge(index).Ntfy_trackPoint(tracker, event);
  }
  if (anchor) {
    event.point = SPoint::SnapTo15Degrees(event.point, *anchor);
    event.xLocked = 1;
    event.yLocked = 1;
  }
}

void cfPolyg::MoveHandle(const SPoint& point, int kind, int index, double angle,
                         std::int32_t& extra1, std::int32_t& extra2) {
  const int n = Qry_SegmentCount();
  if (index >= 0 && index < n) {
    Edge(index).MoveHandle(point, kind, index, angle, extra1, extra2);
    // The edge before shares this corner and has to follow; for index 0 that is the last edge.
    if (kind == 2) Edge(index == 0 ? n - 1 : index - 1).SetEnd(point);
    if (kind == 3 && index < n - 1) Edge(index + 1).SetStart(point);
  }
  // Refreshes the trace alone, even for an index outside the ring.
  Retrace();
}

// ---- Drawing tool ----

int cfPolyg::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // A left click fixes a corner and starts a new band, a move drags the band's end, right button
  // up or Enter finishes, and cancel takes back one corner. The pointer is snapped before the
  // switch, so the cases below work with the adjusted point.
  const bool active = (tracker.State & ksRiraTracker::kActive) != 0;
  const bool leftHeld = (event.keyFlags & key_flags::kLeftButton) != 0;
  SDC* dc = event.Qry_Dc();
  if ((event.keyFlags & key_flags::kControl) != 0 && active && !segments_.empty() &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown)) {
    event.point = SPoint::SnapTo15Degrees(event.point, LastSegment().Qry_StartPoint());
    event.xLocked = 1;
    event.yLocked = 1;
  }
  if (active &&
      ((event.kind == event_mouse::kMove && !leftHeld) || event.kind == event_mouse::kLeftDown)) {
    // More than two edges means at least two fixed ones plus the band, the least that can close
    // into a triangle.
    if (segments_.size() > 2) {
      // Near the first corner the pointer closes onto it.
      if (event.SnapToPoint(Vertex(0)) == 0) event.SnapToAxis(Vertex(0));
    }
    if (!segments_.empty()) event.SnapToAxis(LastSegment().Qry_StartPoint());
  }
  switch (event.kind) {
    case event_mouse::kMove: {
      if (!active || segments_.empty()) return kMouseGoOn;
      olArc& last = LastSegment();
      if (!leftHeld) {
        // XOR drawing needs a strict order: erase with the old shape, change the edge, reset the
        // trace, draw again. Changing the edge first would leave the old line on the screen.
        DrawXor(*this, dc);
        last.SetEnd(event.point);
        trace_.Reset();
        DrawXor(*this, dc);
        return kMouseGoOn;
      }
      // With the button held, corners are laid freehand, one whenever the pointer is more than
      // kFreehandSteps trace steps from the last corner. Without a context the step counts as 1.
      const double gap = dc != nullptr ? kTracer::StepOf(*dc) : 1.0;
      if (event.point.Distance(last.Qry_EndPoint()) > kFreehandSteps * gap) {
        DrawXor(*this, dc);
        // Just after a click the band still has length zero; it is stretched first, so no empty
        // edge stays in the outline.
        if (last.Qry_StartPoint() == last.Qry_EndPoint()) {
          last.SetEnd(event.point);
        } else {
          AppendStraight(last.Qry_EndPoint(), event.point);
        }
        trace_.Reset();
        DrawXor(*this, dc);
      }
      return kMouseGoOn;
    }
    case event_mouse::kLeftDown: {
      if (!active) {
        // The first click starts afresh, and the capture lets the tool follow the pointer outside
        // the window.
        DeleteSegments();
        tracker.StartPoint = event.point;
        tracker.CurrentPoint = event.point;
        tracker.State |= ksRiraTracker::kActive;
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      } else {
        DrawXor(*this, dc);
        if (!segments_.empty() && LastSegment().Qry_EndPoint() != event.point) {
          LastSegment().SetEnd(event.point);
        }
        tracker.CurrentPoint = event.point;
      }
      // The new band starts with length zero at the click, ready for the next move.
      AppendStraight(event.point, event.point);
      trace_.Reset();
      DrawXor(*this, dc);
      return kMouseGoOn;
    }
    case event_mouse::kRightUp:
    case event_mouse::kEnter: {
      ReleaseCapture(event);
      DrawXor(*this, dc);
      // Counted with the band: fewer than three edges means at most one fixed edge, which cannot
      // form a polygon.
      if (segments_.size() < 3) return kMouseStop;
      // The band's end was not clicked, so it is dropped. Three edges leave two fixed ones, and
      // closing them makes a triangle.
      segments_.pop_back();
      const SPoint end = LastSegment().Qry_EndPoint();
      const SPoint first = Vertex(0);
      double pixels = end.Distance(first);
      if (dc != nullptr) {
        // Closeness is judged in device pixels, so it feels the same at different zooms. Without a
        // context the distance in drawing units stands in.
        const double dx = static_cast<double>(dc->LPtoDPX(end.x)) - dc->LPtoDPX(first.x);
        const double dy = static_cast<double>(dc->LPtoDPY(end.y)) - dc->LPtoDPY(first.y);
        pixels = std::hypot(dx, dy);
      }
      if (pixels < kClosePixels) {
        // A last corner this near the first is pulled onto it; a closing edge would be only a few
        // pixels long.
        LastSegment().SetEnd(first);
      } else {
        AppendStraight(end, first);
      }
      // The rect was not maintained while drawing, so it is measured now that the ring is closed.
      FitBox();
      trace_.Reset();
      return kMouseDone;
    }
    case event_mouse::kCancel: {
      // With just the first band left there is no corner to take back, so the tool beeps and
      // stops.
      if (segments_.size() < 2) {
        ReleaseCapture(event);
        DrawXor(*this, dc);
        EditorServices::Get().MessageBeep();
        return kMouseStop;
      }
      DrawXor(*this, dc);
      // The pointer's position is saved before the band goes, then the previous edge becomes the
      // band. A-B, B-C and band C-P turn into A-B and band B-P.
      const SPoint end = LastSegment().Qry_EndPoint();
      segments_.pop_back();
      LastSegment().SetEnd(end);
      trace_.Reset();
      DrawXor(*this, dc);
      return kMouseGoOn;
    }
    default:
      return kMouseGoOn;
  }
}

int cfPolyg::Qry_NameId() const { return ids::strings::kPolygonName; }
