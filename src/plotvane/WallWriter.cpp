// The wall's writer: the base line broken at the wall's openings, the corner pieces that close
// its joints, and the metadata a reader rebuilds the wall from.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/style/BaseStyle.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/StructureWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureColl.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace plotvane {

namespace {

// The face extensions the corner join stores: left and right face at the start, at the end.
constexpr std::uint16_t kPropExtStartLeft = 34;
constexpr std::uint16_t kPropExtStartRight = 35;
constexpr std::uint16_t kPropExtStopLeft = 37;
constexpr std::uint16_t kPropExtStopRight = 38;

const seWall* AsWall(const kShape& shape) { return dynamic_cast<const seWall*>(&shape); }

// The structure right below the shape being written on the parent chain; null when there is
// none.
const scStructure* ParentStructure(const kParentResources& parents) {
  const std::size_t count = parents.parents.size();
  if (count < 2) return nullptr;
  return dynamic_cast<const scStructure*>(parents.parents[count - 2]);
}

// "M" from " L" to, without a trailing blank.
std::wstring Piece(const SPoint& from, const SPoint& to) {
  return L"M" + SvgPointText(from) + L" L" + SvgPointText(to);
}

// The extension text as a number; a text that is no number extends by 0.
double Extension(const std::wstring& text) { return fw::LeadingDecimalSaturated(text); }

// The face's start moved away from its end (its end away from its start) by the distance;
// a face that is a single point stays.
SPoint ExtendedStart(const olLn& face, double distance) {
  SPoint point = face.Qry_StartPoint();
  point.MoveToward(face.Qry_EndPoint(), -distance);
  return point;
}

SPoint ExtendedEnd(const olLn& face, double distance) {
  SPoint point = face.Qry_EndPoint();
  point.MoveToward(face.Qry_StartPoint(), -distance);
  return point;
}

// A total order of positions: a position that is no number comes after every other.
bool Before(double a, double b) {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

// "M" a " L" b " L" c " Z".
std::wstring Triangle(const SPoint& a, const SPoint& b, const SPoint& c) {
  return L"M" + SvgPointText(a) + L" L" + SvgPointText(b) + L" L" + SvgPointText(c) + L" Z";
}

}  // namespace

std::vector<const seWallElement*> seWallWriter::Openings(const seWall& wall,
                                                         const kParentResources& parents) {
  std::vector<const seWallElement*> openings;
  const scStructure* structure = ParentStructure(parents);
  if (structure == nullptr) return openings;
  const std::int32_t key = wall.Qry_Id();
  for (const std::unique_ptr<kShape>& member : structure->Qry_Walls().Members()) {
    const auto* opening = dynamic_cast<const seWallElement*>(member.get());
    if (opening != nullptr && opening->Qry_LineId() == key) openings.push_back(opening);
  }
  // Equal positions go by key, so the same plan is written the same way on every run.
  std::stable_sort(openings.begin(), openings.end(),
                   [](const seWallElement* a, const seWallElement* b) {
                     if (Before(a->Qry_Position(), b->Qry_Position())) return true;
                     if (Before(b->Qry_Position(), a->Qry_Position())) return false;
                     return a->Qry_Id() < b->Qry_Id();
                   });
  return openings;
}

std::wstring seWallWriter::BuildRenderPath(const seWall& wall, const kParentResources& parents) {
  const olLn& line = wall.Qry_BaseLine();
  const double length = line.Qry_Length();
  std::vector<std::pair<double, double>> spans;
  for (const seWallElement* opening : Openings(wall, parents)) {
    const auto span = plotvane::Qry_SpanAlongWall(*opening, length);
    // A stored position or width that is no number cuts nothing.
    if (!std::isnan(span.first) && !std::isnan(span.second)) spans.push_back(span);
  }
  // The spans are cut as one union: an opening that starts inside another's span, or lies
  // within it, never brings the wall back there, whatever the order of their positions.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::wstring path;
  const auto append = [&path, &line](double from, double to) {
    if (!path.empty()) path += L' ';
    path += Piece(line.Qry_PointAtLength(from), line.Qry_PointAtLength(to));
  };
  double pos = 0.0;
  for (const auto& [from, to] : spans) {
    if (from > pos) append(pos, from);
    pos = std::max(pos, to);
  }
  if (pos < length) append(pos, length);
  return path;
}

std::pair<olLn, olLn> seWallWriter::GetFaces(const seWall& wall) {
  olLn left;
  olLn right;
  wall.Qry_SideLines(left, right);
  return {left, right};
}

std::wstring seWallWriter::BuildJoinPath(const seWall& wall, const olLn& left, const olLn& right) {
  std::wstring path;
  const SPoint l0 = left.Qry_StartPoint();
  const SPoint r0 = right.Qry_StartPoint();
  if (const std::wstring ext = wall.Qry_Property(kPropExtStartLeft); !ext.empty()) {
    path = Triangle(r0, ExtendedStart(left, Extension(ext)), l0) + L' ';
  } else if (const std::wstring ext = wall.Qry_Property(kPropExtStartRight); !ext.empty()) {
    path = Triangle(r0, ExtendedStart(right, Extension(ext)), l0) + L' ';
  }
  const SPoint le0 = left.Qry_EndPoint();
  const SPoint re0 = right.Qry_EndPoint();
  if (const std::wstring ext = wall.Qry_Property(kPropExtStopLeft); !ext.empty()) {
    path += Triangle(re0, ExtendedEnd(left, Extension(ext)), le0);
  } else if (const std::wstring ext = wall.Qry_Property(kPropExtStopRight); !ext.empty()) {
    path += Triangle(re0, ExtendedEnd(right, Extension(ext)), le0);
  }
  return fw::TrimRight(path);
}

void seWallWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                             LRect& /*extents*/) const {
  const seWall* wall = AsWall(shape);
  if (wall == nullptr) return;
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  viColor joinColor(viColor::kBlack, 0);
  if (viColor color; line.Qry_LineColor(color)) joinColor = color;

  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", L"wall", L"structureWall");
  markup.IntoElem();
  SvgAddElementWithRole(context, L"path", L"render");
  markup.SetAttrib(L"d", BuildRenderPath(*wall, parents));
  SvgSetAgent(context, L"polyArc");
  const auto [left, right] = GetFaces(*wall);
  if (const std::wstring join = BuildJoinPath(*wall, left, right); !join.empty()) {
    SvgAddElementWithRole(context, L"path", L"join");
    markup.SetAttrib(L"d", join);
    markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(joinColor));
    SvgHideStroke(context);
  }
  markup.OutOfElem();

  context.SetMetadataInt(L"version", plotvane::Qry_SvgVersion(shape));
  context.SetMetadataInt(L"key", shape.Qry_Id());
  std::wstring profile;
  plotvane::AppendSvgPathData(wall->Qry_BaseLine(), profile);
  context.SetMetadataString(L"profile", profile);
  if (viColor color; shape.GetStyle().Qry_LineColor(color)) {
    markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(color));
  }
  // A wall of its own thickness (its width command) is drawn with it, as its faces are.
  if ((shape.GetStyle().IncludeBits & kStyle::kIncludeLineWeight) != 0) {
    markup.SetAttrib(L"stroke-width", IntegerText(wall->Qry_Thickness()));
  }
}

}  // namespace plotvane
