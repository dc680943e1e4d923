// The street layer's preparation (lane width, curb returns and break lines with the library's
// fixed lengths) and its writer (the crossing surfaces after the members).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/StreetLayerWriters.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"

namespace plotvane {

namespace {

// Prepares the streets of a layer and writes the surfaces where they cross. BuildCurbReturns sorts
// the streets by surface kind, creates curb returns group by group and has the streets build break
// lines that refer to those curb returns by id. When the layer is rendered, RenderStreetSurfaces
// gathers the break lines, follows the shared ids around each crossing and writes the closed
// outline as one path. Curb returns not covered by a written outline then render their own
// surface. The preparation must therefore come before rendering, and curb return ids must stay
// unchanged between the two.
constexpr std::int32_t kGravel = 20;
constexpr std::int32_t kDirt = 30;
// The debugging colour of a crossing surface (red in the low byte).
constexpr std::int32_t kDebugFill = 0xFF9966;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Plain pointers to shapes that the layer owns; they hold as long as those streets stay in the
// layer.
struct SurfaceGroups {
  std::vector<kStrt*> paved;
  std::vector<kStrt*> gravel;
  std::vector<kStrt*> dirt;
};

SurfaceGroups GroupStreets(const kLayer& layer) {
  SurfaceGroups groups;
  for (const auto& member : layer.Manager().Members()) {
    auto* street = dynamic_cast<kStrt*>(member.get());
    if (street == nullptr) continue;
    // Kind 20 goes to gravel and 30 to dirt; every other value, including 0, counts as paved.
    const std::int32_t kind = street->Qry_PropertyInt(kStrt::kPropSurfaceKind);
    (kind == kGravel ? groups.gravel
     : kind == kDirt ? groups.dirt
                     : groups.paved)
        .push_back(street);
  }
  return groups;
}

const kCrbRet* CurbReturnWithId(const kLayer& layer, std::int32_t id) {
  // Id 0 stands for no curb return. An unknown id and a shape of another class give null as well,
  // so callers need a single test.
  if (id == 0) return nullptr;
  kShape* shape = nullptr;
  if (!layer.Manager().Lookup(id, shape) || shape == nullptr) return nullptr;
  return dynamic_cast<const kCrbRet*>(shape);
}

// Appends the curb return's curve with it on the parent chain; nothing without one.
void AppendCurbReturn(const kLayer& layer, std::int32_t id, kParentResources& parents,
                      std::wstring& path) {
  const kCrbRet* curb = CurbReturnWithId(layer, id);
  if (curb == nullptr) return;
  kParentResources::ChainEntry entry(parents);
  entry.Set(const_cast<kCrbRet*>(curb));
  kCrbRetWriter::AppendCurvePath(*curb, path, parents);
}

bool Detached(const kLayer& layer, const kCrbRet& curb) {
  for (const int side : {kCrbRet::kSideA, kCrbRet::kSideB}) {
    // Both ends must still find their street border; one missing border is enough to count the
    // curb return as detached.
    const kCrbRet::End& end = curb.Qry_End(side);
    if (kCrbRet::FindBorder(layer, end.street, end.border) == nullptr) return true;
  }
  return false;
}

}  // namespace

std::int32_t FixedLength(const kScale& scale, std::wstring_view text, std::int32_t fallback) {
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::int32_t lu = 0;
  // The fallback is used when the text cannot be parsed, not when it parses to 0.
  const bool read =
      scale.ParseLength(0, text, kScale::kRealFoot, withUnit, withoutUnit, lu, true, nullptr,
                        CAppGlobals::Get().settings.worldUnits, false, kScale::UserUsLinearStyle());
  return read ? lu : fallback;
}

void ApplyTravelLaneWidth(kLayer& layer, const kScale& scale) {
  if ((layer.GetLayerFlags() & kStrtLayer::kFlagPendingLaneWidth) == 0) return;
  // The flag is cleared before the width is worked out, so the width is applied at most once per
  // request, even when the text cannot be read and the streets keep their widths.
  layer.SetLayerFlags(layer.GetLayerFlags() & ~kStrtLayer::kFlagPendingLaneWidth);
  const std::int32_t width = FixedLength(scale, kTravelLaneWidth, 0);
  if (width == 0) return;
  for (const auto& member : layer.Manager().Members()) {
    if (auto* street = dynamic_cast<kStrt*>(member.get())) street->SetLaneWidth(width);
  }
}

void BuildCurbReturns(kLayer& layer, const kScale& scale,
                      const std::map<std::wstring, std::wstring>& options) {
  // Streets are joined within their own group, so a gravel street gets no curb return with a paved
  // one here. Gravel and dirt share one setback but still run as separate passes.
  const SurfaceGroups groups = GroupStreets(layer);
  const std::int32_t paved = FixedLength(scale, kPavedReturnSetback, kReturnSetbackFallback);
  const std::int32_t unpaved = FixedLength(scale, kUnpavedReturnSetback, kReturnSetbackFallback);
  const struct {
    const std::vector<kStrt*>& streets;
    std::int32_t setback;
  } passes[] = {{groups.paved, paved}, {groups.gravel, unpaved}, {groups.dirt, unpaved}};
  for (const auto& pass : passes) {
    if (pass.streets.empty()) continue;
    const std::span<kStrt* const> group(pass.streets);
    // The curb returns must exist before the break lines, which are built from them. Every street
    // of the group gets the whole group and all its curb returns.
    const std::vector<kCrbRet*> curbs = BuildCurbReturnsForGroup(layer, group, pass.setback);
    for (kStrt* street : pass.streets)
      street->BuildBreakLines(group, curbs, scale, options, pass.setback);
  }

  // Ids are collected first and removed afterwards, because removing a shape inside the loop would
  // change the member list being walked.
  std::vector<std::int32_t> detached;
  for (const auto& member : layer.Manager().Members()) {
    const auto* curb = dynamic_cast<const kCrbRet*>(member.get());
    if (curb != nullptr && Detached(layer, *curb)) detached.push_back(curb->GetId());
  }
  for (const std::int32_t id : detached) static_cast<void>(layer.RemoveShape(id));

  // When gravel or dirt streets are present, paved streets without a fill colour are given solid
  // white; a street that already has a fill colour keeps it.
  if (!groups.gravel.empty() || !groups.dirt.empty()) {
    for (kStrt* street : groups.paved) {
      viColor fill;
      if (street->GetStyle().Qry_FillColor(fill)) continue;
      static_cast<void>(street->GetStyle().SetFillRgb(kWhite, ksFill::kSolid, 0));
    }
  }
  // Done last, so that the derived data reflects the removed curb returns and the new fills.
  if (auto* streets = dynamic_cast<kStrtLayer*>(&layer)) streets->Exec_refreshDerived();
}

std::unique_ptr<kLayer> NewStreetLayer(const std::wstring& name, const kScale& scale) {
  auto layer = std::make_unique<kStrtLayer>();
  layer->SetName(name);
  static_cast<void>(layer->GetStyle().SetLineWeight(
      FixedLength(scale, kStreetLayerLineWidth, kStreetLayerLineWidthFallback)));
  return layer;
}

// Returns copies, so RenderStreetSurfaces can erase lines from its working list without changing
// the streets. Paved lines come first, then gravel, then dirt.
std::vector<kBrkLn> Qry_LayerBreakLines(const kLayer& layer) {
  const SurfaceGroups groups = GroupStreets(layer);
  std::vector<kBrkLn> lines;
  for (const std::vector<kStrt*>* group : {&groups.paved, &groups.gravel, &groups.dirt}) {
    for (const kStrt* street : *group) {
      const std::vector<kBrkLn>& own = street->Qry_BreakLines();
      lines.insert(lines.end(), own.begin(), own.end());
    }
  }
  return lines;
}

// ---- kStrtLayerWriter ----

void kStrtLayerWriter::RenderChildrenSvg(kLayer& layer, SvgWriteContext& context,
                                         kParentResources& parents, LRect& extents,
                                         bool withStreets) const {
  kLayerWriter::RenderChildrenSvg(layer, context, parents, extents, withStreets);
  if (withStreets) RenderStreetSurfaces(layer, context, parents);
}

bool kStrtLayerWriter::ChainIntersectionOutline(const kLayer& layer,
                                                const std::vector<kBrkLn>& lines,
                                                kParentResources& parents,
                                                std::vector<std::size_t>& used,
                                                std::wstring& path) {
  used.clear();
  path.clear();
  // A closed outline needs at least three lines; with fewer, both outputs are left empty.
  if (lines.size() < 3) return false;
  const kBrkLn& first = lines.front();
  std::int32_t start = first.idA;
  std::int32_t current = first.idB;
  if (const kCrbRet* curb = CurbReturnWithId(layer, first.idA)) {
    const SPoint& p = curb->Qry_Apex();
    const SPoint& s = first.pointA;
    const SPoint& e = first.pointB;
    // The sign of the cross product tells on which side of the line from s to e the apex lies, and
    // so which way round to walk. With s (0,0) and e (10,0), an apex at (5,5) gives 50 > 0 and
    // keeps the order; (5,-5) gives -50 and swaps the ends, as does an apex on the line itself.
    const double lhs = (static_cast<double>(p.y) - s.y) * (static_cast<double>(e.x) - s.x);
    const double rhs = (static_cast<double>(e.y) - s.y) * (static_cast<double>(p.x) - s.x);
    if (!(lhs > rhs)) std::swap(start, current);
  }
  used.push_back(0);
  AppendCurbReturn(layer, start, parents, path);
  AppendCurbReturn(layer, current, parents, path);
  // Takes the first unused line that touches the current id and moves to its other end. Lines
  // (1,2), (2,3), (3,1) without a swap start at 1 with 2 as current, then go to 3 and back to 1.
  // Each round uses up a line or stops, so the walk ends.
  while (current != start) {
    bool found = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (std::find(used.begin(), used.end(), i) != used.end()) continue;
      if (lines[i].idA != current && lines[i].idB != current) continue;
      used.push_back(i);
      current = lines[i].idA == current ? lines[i].idB : lines[i].idA;
      found = true;
      break;
    }
    // Stops on reaching the start before appending, since the starting curb return's curve is
    // already in the path.
    if (!found || current == start) break;
    AppendCurbReturn(layer, current, parents, path);
  }
  // Two lines joining the same pair of curb returns also come back to the start, but with two
  // lines used they are not accepted as a crossing.
  if (used.size() >= 3 && current == start) {
    path += L" Z";
    return true;
  }
  used.clear();
  path.clear();
  return false;
}

bool kStrtLayerWriter::RenderIntersectionSurfaces(const std::wstring& surface,
                                                  const std::wstring& path,
                                                  SvgWriteContext& context,
                                                  kParentResources& parents) {
  if (surface.empty() || path.empty()) return false;
  fw::XmlDocument& markup = context.Markup();
  // The position name joins the surface and the layer name, so "paved" looks for
  // "streetsurfacepaved" followed by the layer's name. If no such position was saved, nothing is
  // written and the caller learns it from the result.
  const std::wstring position = L"streetsurface" + surface + GetLayerName(parents);
  markup.SavePos(L"appendToLayer");
  const bool found = markup.RestorePos(position);
  if (found) {
    markup.AddElem(L"path");
    markup.SetAttrib(L"d", path);
    markup.SetAttrib(L"trv-role", L"isectFill");
    if (context.OptionIsTrue(L"intersectionDebug")) {
      markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(viColor(kDebugFill, 0)));
    }
    // Saved again after the new path was added, so that the next surface of this kind continues
    // from there. The writing position on entry is restored below in either case.
    markup.SavePos(position);
  }
  markup.RestorePos(L"appendToLayer");
  return found;
}

void kStrtLayerWriter::RenderStreetSurfaces(kLayer& layer, SvgWriteContext& context,
                                            kParentResources& parents) {
  std::vector<kBrkLn> working;
  for (const kBrkLn& line : Qry_LayerBreakLines(layer)) {
    // A line across to the other edge names that edge's stripe, not a curb return, there.
    if (line.kind == kBrkLn::kAtCrossing) continue;
    // A line with an id of 0 at one end cannot be linked to a neighbour, so it is left out of the
    // chains.
    if (line.idA != 0 && line.idB != 0) working.push_back(line);
  }
  std::set<std::int32_t> usedIds;
  std::vector<std::size_t> outline;
  std::wstring path;
  while (working.size() >= 3) {
    if (!ChainIntersectionOutline(layer, working, parents, outline, path)) {
      // Every chain starts at the front line, so when that one does not close it is dropped and
      // the next gets its turn. Each round removes at least one line, which ends the loop.
      working.erase(working.begin());
      continue;
    }
    // Read before the lines of the outline are erased, since the front line is part of it. The
    // first curb return names the surface for the whole crossing; "paved" is used if there is
    // none.
    const kCrbRet* first = CurbReturnWithId(layer, working.front().idA);
    const std::wstring surface = first != nullptr ? kCrbRetWriter::SurfaceName(*first) : L"paved";
    // Only a surface that was written stands for its curb returns' own pieces.
    const bool written = RenderIntersectionSurfaces(surface, path, context, parents);
    // Erased from the highest index down, because erasing shifts the later elements: for 0, 2, 4
    // the order is 4, 2, 0 and the remaining indexes stay valid.
    std::sort(outline.begin(), outline.end());
    for (std::size_t k = outline.size(); k-- > 0;) {
      const kBrkLn& line = working[outline[k]];
      if (written) {
        usedIds.insert(line.idA);
        usedIds.insert(line.idB);
      }
      working.erase(working.begin() + static_cast<std::ptrdiff_t>(outline[k]));
    }
  }
  kParentResources::ChainEntry entry(parents);
  for (const auto& member : layer.Manager().Members()) {
    const auto* curb = dynamic_cast<const kCrbRet*>(member.get());
    // Curb returns in a written outline are skipped, as their area is already covered; the others
    // are drawn one by one with themselves on the parent chain.
    if (curb == nullptr || usedIds.count(curb->GetId()) != 0) continue;
    entry.Set(member.get());
    kCrbRetWriter::RenderSurfaceSvg(*curb, context, parents);
  }
}

void RegisterStreetLayerWriter(kSvgWriterTable& table) {
  table.Register(kStrtLayer::StaticClass(), std::make_unique<kStrtLayerWriter>());
}

}  // namespace plotvane
