// The figure wrapper's commands: text and dimension commands, property and fill-profile edits,
// the context menu and its commands, the drawing cursor and placing by drag. Every edit takes a
// snapshot first, changes the shape, repaints the old and new extents and queues the command
// that keeps the snapshot for undo.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdEditShape.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/StructureHooks.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/ShapePropertyNames.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/xml/FillProfile.h"
#include "model/xml/StyleFillDocument.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// Menu command ids.
constexpr int kCmdEditVertex = ids::commands::kEditVertex;
constexpr int kCmdMergeSegments = ids::commands::kMergeSegments;
constexpr int kCmdOpen = ids::commands::kOpenShape;
constexpr int kCmdSplitSegment = ids::commands::kSplitSegment;
constexpr int kCmdToCircle = ids::commands::kToCircle;
constexpr int kCmdToEllipse = ids::commands::kToEllipse;
constexpr int kCmdToRectangle = ids::commands::kToRectangle;
constexpr int kCmdToSquare = ids::commands::kToSquare;
constexpr int kCmdToStructure = ids::commands::kToStructure;
constexpr int kCmdProperties = ids::commands::kProperties;
constexpr int kCmdUngroup = ids::commands::kUngroup;
constexpr int kCmdClosedShape = ids::commands::kClosedShape;

// String ids: menu item texts and command labels.
constexpr unsigned kTextOpen = 5424;
constexpr unsigned kTextSplitSegment = 5425;
constexpr unsigned kTextMergeSegments = 5426;
constexpr unsigned kTextEditVertex = 5427;
constexpr unsigned kTextUngroup = 5554;
constexpr unsigned kTextToStructure = 33249;
// The wall width of a converted polygon when the setting is not a length.
constexpr std::int32_t kWallWidthFallback = 100;
constexpr unsigned kLabelSetProfile = 5535;
constexpr unsigned kLabelSetProperty = 5539;
constexpr unsigned kLabelSnapSetting = 5562;
constexpr unsigned kLabelEditPoint = 6100;
constexpr unsigned kShapePropertiesTitle = 5813;
constexpr unsigned kLabelChangeStyle = 6150;
constexpr unsigned kLabelSplitSegment = 6200;
constexpr unsigned kLabelMergeSegment = 6201;

// Cursor resources of the shape flags of word 1.
constexpr std::uint32_t kCursorFlag1 = ids::cursors::kLasso;
constexpr std::uint32_t kCursorFlag200 = ids::cursors::kCrop;
// The priority that Ntfy_toolMouse passes along with the cursor it offers to the event context.
constexpr std::int32_t kCursorPriority = 5;

// Double click, which event_mouse has no name for.
constexpr int kMouseDoubleClick = 3;

// Limits in logical units for a width, height or radius, applied by SetDimension after the line
// weight has been taken off. The upper limit comes first and the lower one last, so a result of 4
// or less ends as exactly 4.
constexpr std::int32_t kLargestDimension = 11430000;
constexpr std::int32_t kSmallestDimension = 4;

constexpr const wchar_t* kUnicodeTextFormat = L"text/plain;charset=utf-8";

// Yields null when the core figure is not a crosswalk, and the callers use that as their type
// test. The const is cast away because they change the geometry in place, so they must take their
// snapshot before the first change.
cfCrossWalk* CoreCrossWalk(closedFigure* figure) {
  // The figure that carries the geometry, reached through wrapping figures.
  return dynamic_cast<cfCrossWalk*>(const_cast<closedFigure*>(figure->Qry_CoreFigure()));
}

// The text after key + "=" in the dimension text, up to ';', CR or LF; null when absent.
std::wstring_view DimensionField(std::wstring_view text, std::wstring_view key) {
  // The result is a view into the caller's text, so that text must outlive it.
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(key, from);
    if (at == std::wstring_view::npos) return {};
    // A hit counts only at the start of a field and with '=' right behind it. Looking for
    // "_width_" in "x_width_=5;_width_=120", the hit at index 1 follows an 'x' and is passed over;
    // the one at index 11 follows ';' and gives "120".
    const bool startsField =
        at == 0 || text[at - 1] == L';' || text[at - 1] == L'\n' || text[at - 1] == L'\r';
    const std::size_t valueAt = at + key.size();
    if (startsField && valueAt < text.size() && text[valueAt] == L'=') {
      std::wstring_view rest = text.substr(valueAt + 1);
      // The last field may lack a terminator: find_first_of then gives npos and substr keeps the
      // whole rest.
      return rest.substr(0, rest.find_first_of(L";\r\n"));
    }
    // Going on one character past the rejected hit keeps overlapping matches in reach and still
    // guarantees that the loop ends.
    from = at + 1;
  }
}

// The field is copied into a string because wcstoll needs a terminated text and the view ends in
// the middle of a larger one. A missing or non-numeric field gives 0, and "120.5" gives 120.
std::int64_t DimensionInt(std::wstring_view text, std::wstring_view key) {
  const std::wstring field(DimensionField(text, key));
  if (field.empty()) return 0;
  return std::wcstoll(field.c_str(), nullptr, 10);
}

// A missing field gives 0.0, which SetDimension treats as an unrotated shape.
double DimensionReal(std::wstring_view text, std::wstring_view key) {
  const std::wstring field(DimensionField(text, key));
  if (field.empty()) return 0.0;
  // The text is written in the C locale: '.' is the decimal mark.
  return fw::LeadingDecimalSaturated(field);
}

// The scale of the event's drawing context, else the drawing's.
kScale EventScale(const kEvent& event, const kCmdMachine& machine) {
  // The drawing context wins over the drawing; with neither of them a default-constructed scale is
  // returned.
  if (const SDC* dc = event.Qry_Dc()) return dc->scale;
  if (const kDrawing* drawing = machine.Qry_Drawing()) return drawing->Qry_Scale();
  return {};
}

// The matrix that scales by w about the centre along the axes the key names.
kMatrix DimensionMatrix(double w, const SPoint& c, bool uniform, bool width) {
  // The third row holds the shift that keeps the centre in place. With w = 2 and c.x = 100, x
  // becomes 2x - 100: 100 stays at 100 while 150 moves to 200. A uniform figure scales on both
  // axes whichever key was given.
  kMatrix m(3, 3);
  const bool scaleX = uniform || width;
  const bool scaleY = uniform || !width;
  m.At(0, 0) = scaleX ? w : 1.0;
  m.At(1, 1) = scaleY ? w : 1.0;
  m.At(2, 0) = scaleX ? c.x * (1.0 - w) : 0.0;
  m.At(2, 1) = scaleY ? c.y * (1.0 - w) : 0.0;
  m.At(2, 2) = 1.0;
  return m;
}

// Repainting is optional: an event without a context still changes the shape and queues its
// command.
void InvalidateRect(kEventContext* context, const LRect& rect) {
  if (context != nullptr) context->InvalidateLogicalRect(rect);
}

void InvalidateExtent(kEventContext* context, const kShape& shape, int flag) {
  if (context != nullptr) context->InvalidateExtentOf(shape, flag);
}

// The profile folder of the program data; empty (logged once) without one.
std::wstring FillProfileFolder() {
  // Static, so the flag is shared by all calls and the message is logged once per run instead of
  // at each attempt.
  static std::atomic<bool> noGlobals{false};
  const kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || globals->dataFolder.empty()) {
    Log::NotAvailableOnce(noGlobals, "kCfWrap::Exec_shapeEdit", "the program data folder");
    return {};
  }
  return fw::ProgramSubfolders::Join(globals->dataFolder, fw::ProgramSubfolders::kSymbDev);
}

// The edges of the polygon with the edge whose middle is the point split there; empty when no
// edge's middle is the point.
cfPolyg::Segments SplitAtMidPoint(const cfPolyg& polygon, const SPoint& point) {
  // Works on clones and leaves the polygon itself alone, so the caller can give up on an empty
  // result without undoing anything.
  cfPolyg::Segments edges;
  bool split = false;
  for (int i = 0; i < polygon.Qry_SegmentCount(); ++i) {
    const olArc& edge = polygon.Qry_Segment(i);
    std::unique_ptr<kFigure> copy = edge.Clone();
    // The cast is tested while the clone still belongs to its first pointer; ownership moves only
    // after that, so a failed cast frees the clone and leaks nothing.
    auto* own = dynamic_cast<olArc*>(copy.get());
    if (own == nullptr) return {};
    std::unique_ptr<olArc> owned(static_cast<olArc*>(copy.release()));
    // The comparison is exact and only the first match is split. For an edge from (0,0) to (100,0)
    // and the point (50,0), the result has (0,0)-(50,0) followed by (50,0)-(100,0), one edge more
    // than before.
    if (!split && edge.Qry_MidPoint() == point) {
      std::unique_ptr<kFigure> firstCopy = edge.Clone();
      auto* first = dynamic_cast<olArc*>(firstCopy.get());
      if (first == nullptr) return {};
      std::unique_ptr<olArc> head(static_cast<olArc*>(firstCopy.release()));
      head->SetEnd(point);
      owned->SetStart(point);
      // The first half goes in ahead of the second so that the edges stay in outline order.
      edges.push_back(std::move(head));
      split = true;
    }
    edges.push_back(std::move(owned));
  }
  // An unsplit copy would look like a success to the caller, so it is dropped and the empty list
  // reports that nothing matched.
  if (!split) edges.clear();
  return edges;
}

// The anchor of the handle under the point; false without a drawing context or a handle.
bool HandleAnchorAt(kCfWrap& shape, SDC* dc, const SPoint& point, SPoint& anchor) {
  // The handle cache is built on demand for this drawing context, which is why there is no answer
  // without one. The anchor is meaningful only when the result is true.
  if (dc == nullptr) return false;
  ksHandleCache* cache = shape.GetStyle().EnsureHandleCache(shape, *dc);
  return cache != nullptr && cache->Qry_HandleAt(point, anchor);
}

// Tells a vertex handle from one in the middle of an edge. Looking at start points is enough,
// since in a closed outline the end of each edge is the start of the next.
bool IsEdgeStart(const cfPolyg& polygon, const SPoint& point) {
  for (int i = 0; i < polygon.Qry_SegmentCount(); ++i) {
    if (polygon.Qry_Segment(i).Qry_StartPoint() == point) return true;
  }
  return false;
}

// The "SETDIMENSION" command: the key names the dimension, the number is its new size in
// logical units (degrees for the rotation).
int SetDimension(kCfWrap& shape, closedFigure& figure, event_shapeAttrib& event,
                 kCmdMachine& machine) {
  kStyle& style = shape.GetStyle();
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const std::wstring& key = event.value;
  const std::int32_t value = event.number1;
  // Text, extent and centre are all read before any change: the scale factor, the old area to
  // repaint and the fixed point of the scaling depend on the shape as it was.
  const std::wstring dimensions = shape.Qry_DimensionText();
  const LRect before = shape.Qry_ExtentRect(dc, 0);
  const SPoint centre = shape.Qry_Center();

  // The common end of the successful branches. It repaints the area covered before and the one
  // covered now, hands over the snapshot for undo and drops the handle cache, whose anchors belong
  // to the old geometry.
  const auto finish = [&](std::unique_ptr<GlobalBlock> snapshot) {
    InvalidateRect(context, before);
    InvalidateExtent(context, shape, 1);
    // The label is passed as text here, with 0 for the string id; other edits pass an empty text
    // and an id.
    QueueMorphPosition(machine, std::move(snapshot), event.text2, 0);
    style.RemoveHandleCache();
    return 1;
  };

  if (key == L"_width_" || key == L"_height_" || key == L"_radius_") {
    const kScale scale = EventScale(event, machine);
    // The line weight comes off both the current and the requested size, so the factor compares
    // the bare figure. With a weight of 10, going from 110 to 210 gives 200 / 100 = 2.
    const std::int64_t lw = shape.Qry_EffectiveLineWeight();
    const std::int64_t current = DimensionInt(dimensions, key) - lw;
    // Calculated in 64 bits so that taking off the line weight cannot overflow; the cap then
    // brings the result back into the 32-bit range.
    std::int64_t target = std::min<std::int64_t>(std::int64_t{value} - lw, kLargestDimension);
    // The smallest size is half of one subdivision of the scale: a divisor of 1000 with 10
    // subdivisions gives 1000 / 20 = 50.
    const std::int64_t floor = scale.divisor / (2 * std::int64_t{scale.Qry_Subdivisions()});
    target = std::max(target, floor);
    if (target <= kSmallestDimension) target = kSmallestDimension;
    // An unchanged size counts as done, but no snapshot is taken and no undo step is queued for
    // it.
    if (current == target) return 1;
    // The current size is the divisor of the scale factor below, so a size of zero or less, which
    // also results from a missing field, ends the command here.
    if (current < 1) {
      style.RemoveHandleCache();
      return 1;
    }
    auto snapshot = kShape::CaptureState(shape);
    if (!snapshot) {
      style.RemoveHandleCache();
      return 1;
    }
    if (cfCrossWalk* crosswalk = CoreCrossWalk(&figure)) {
      if (key == L"_width_") {
        // A crosswalk is never made narrower than one real foot, converted to logical units by the
        // scale in use.
        const std::int32_t foot = scale.ValueToLu(1.0, kScale::kRealFoot);
        if (foot >= target) target = foot;
        // Axis and extents are read first and handed back unchanged, so only the width differs.
        // The outline must be rebuilt after that and before the change is announced.
        const olLn axis = crosswalk->Axis();
        const std::array<std::int32_t, 4> extents = crosswalk->Extents();
        crosswalk->SetGeometry(static_cast<std::int32_t>(target), extents, axis);
        crosswalk->RebuildOutline();
        shape.Ntfy_changed();
      }
    } else {
      const double rotation = DimensionReal(dimensions, L"_rotation_");
      const double w = static_cast<double>(target) / static_cast<double>(current);
      const kMatrix m = DimensionMatrix(w, centre, figure.Qry_IsUniform(), key == L"_width_");
      // The matrix scales along the axes of the drawing, not those of the figure. A turned shape
      // is therefore turned back to zero, scaled and turned again about the same centre; scaling
      // it directly would skew it.
      if (rotation != 0.0) {
        shape.RotateAbout(-rotation, centre);
        shape.Transform(m);
        shape.RotateAbout(rotation, centre);
      } else {
        shape.Transform(m);
      }
    }
    return finish(std::move(snapshot));
  }

  if (key == L"_rcorner_") {
    auto snapshot = kShape::CaptureState(shape);
    if (!snapshot) {
      style.RemoveHandleCache();
      return 1;
    }
    std::int32_t radius = value;
    // A positive radius is limited to half the shorter side of the oriented box: 60 asked for on a
    // box of 300 by 80 becomes 40.
    if (radius > 0) {
      if (const std::unique_ptr<cfRect> box = figure.Qry_OrientedRect()) {
        const std::int32_t half = std::max(0, std::min(box->Qry_Width(), box->Qry_Height()) / 2);
        radius = std::min(radius, half);
      }
    }
    if (auto* rounded = dynamic_cast<cfRndRect*>(&figure)) {
      // This reference points into the figure about to be replaced. The new figure is fully built
      // from it before ReplaceFigure runs, and neither it nor the figure may be used after that.
      const kRect& r = rounded->Rect();
      if (radius != 0) {
        shape.ReplaceFigure(
            std::make_unique<cfRndRect>(r.centre, r.width, r.height, radius, r.rotation));
      } else {
        // Radius 0 turns the rounded rectangle into a plain one with the same centre, size and
        // rotation.
        shape.ReplaceFigure(std::make_unique<cfRect>(r.centre, r.width, r.height, r.rotation));
      }
    } else if (typeid(figure) == typeid(cfRect) && radius >= 1) {
      // The exact type test keeps classes derived from cfRect from being rebuilt as rounded
      // rectangles.
      const kRect& r = static_cast<cfRect&>(figure).Rect();
      shape.ReplaceFigure(
          std::make_unique<cfRndRect>(r.centre, r.width, r.height, radius, r.rotation));
    }
    return finish(std::move(snapshot));
  }

  if (key == L"_rotation_") {
    auto snapshot = kShape::CaptureState(shape);
    if (!snapshot) return 1;
    // The rotation is set, not added to the present one. The remainder keeps its sign: 450 gives
    // 90 degrees and -90 stays -90.
    figure.SetRotation(DegreesToRadians(value % 360));
    if (cfCrossWalk* crosswalk = CoreCrossWalk(&figure);
        crosswalk != nullptr && (shape.WrapFlags() & kCfWrap::kFlagSnapToStreet) != 0) {
      // Turning moves the outline, so a crosswalk with the snap flag is fitted to the layer again
      // before the change is announced.
      crosswalk->FitToLayer(machine.Qry_Layer());
    }
    shape.Ntfy_changed();
    return finish(std::move(snapshot));
  }

  // A key that names no known dimension changes nothing but is still answered as handled.
  style.RemoveHandleCache();
  return 1;
}

// The figure replaced by one of its conversions; nothing without one.
int ReplaceByConversion(kCfWrap& shape, std::unique_ptr<closedFigure> converted, kEvent& event,
                        kCmdMachine& machine) {
  // Null means that the figure has no such form. The test comes before the snapshot, so a refused
  // conversion leaves neither a repaint nor an undo step.
  if (!converted) return 0;
  auto snapshot = kShape::CaptureState(shape);
  if (!snapshot) return 0;
  kEventContext* context = event.Qry_Context();
  // The old extent has to be marked before the figure is replaced, because it can no longer be
  // asked for afterwards.
  InvalidateExtent(context, shape, 0);
  shape.ReplaceFigure(std::move(converted));
  InvalidateExtent(context, shape, 1);
  QueueMorphPosition(machine, std::move(snapshot), {}, kLabelSetProfile);
  return 1;
}

// The path of a new shape in the container of the shape the machine's path names.
ShapeIdPath SiblingPath(const kCmdMachine& machine) {
  // Only the last id is cleared and the container part stays: {7, 12} becomes {7, 0}. An empty
  // path stays empty.
  ShapeIdPath path = machine.Qry_Path();
  if (!path.empty()) path.back() = 0;
  return path;
}

// The polygon opened at the point becomes a linear shape with this shape's attributes, which
// replaces it; nothing without a chain there or without the linear shapes.
int OpenIntoLine(kCfWrap& shape, const cfPolyg& polygon, const SPoint& point,
                 kCmdMachine& machine) {
  // Both steps that can fail come before the first queued command, so a failure never deletes the
  // shape without its replacement.
  std::unique_ptr<olPolyArc> chain = polygon.OpenAt(point);
  if (!chain) return 0;
  std::unique_ptr<kShape> line = LinearHooks::NewFromOutline(std::move(chain));
  if (!line) return 0;
  line->CopyAttributes(shape);
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path(),
                                              std::wstring_view{}, kTextOpen));
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), SiblingPath(machine),
                                                std::move(line), 1, 1));
  return 1;
}

// Walls between the polygon's vertices become a structure that replaces the shape in one action;
// nothing with fewer than 3 walls or without the structures.
int ConvertToStructure(const cfPolyg& polygon, const kEvent& event, kCmdMachine& machine) {
  SPointArray corners;
  polygon.CollectVertices(corners);
  // Each vertex starts one wall of the closed outline, so fewer than three cannot enclose
  // anything.
  if (corners.GetSize() < 3) return 0;
  const std::vector<SPoint> vertices(corners.GetData(), corners.GetData() + corners.GetSize());
  const auto& width = setting::kConvertedWallWidth;
  const std::int32_t wallWidth =
      EventScale(event, machine)
          .ReadLengthSetting(width.section, width.key, width.defaultValue, kWallWidthFallback);
  // Built before the delete command is queued, so that a null result leaves the drawing as it is.
  std::unique_ptr<kShape> structure = StructureHooks::NewFromVertices(vertices, wallWidth);
  if (!structure) return 0;
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path(),
                                              std::wstring_view{}, kTextToStructure));
  machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), SiblingPath(machine),
                                                std::move(structure), 1, 1));
  return 1;
}

// The rectangle's four sides, corner k to corner k + 1, become lines that replace the shape in
// one action. The lines take the shape's style without its text and fill, or keep a new line's
// style while Shift is held. Nothing without the linear shapes.
int UngroupIntoLines(kCfWrap& shape, const cfRect& rect, kCmdMachine& machine) {
  const Quad& corners = rect.Rect().corners;
  std::vector<std::unique_ptr<kShape>> lines;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    // The modulo closes the outline: after the last corner, index 3, comes (3 + 1) % 4 = 0. All
    // lines are created before any command is queued, so one failure drops them all and keeps the
    // rectangle.
    std::unique_ptr<kShape> line =
        LinearHooks::NewLine(corners[k], corners[(k + 1) % corners.size()]);
    if (!line) return 0;
    lines.push_back(std::move(line));
  }
  // Text and fill are removed from a copy, so the rectangle keeps its own style intact for undo.
  kStyle sides;
  shape.GetStyle().CopyTo(sides);
  sides.RemoveNodeOfClass(ksText::StaticClass());
  sides.RemoveNodeOfClass(ksFill::StaticClass());
  // Read once ahead of the loop, so all the lines are treated alike even if the key is released
  // meanwhile.
  const bool keepOwnStyle = EditorServices::Get().Qry_KeyDown(EditorServices::kKeyShift);
  machine.AddCmd(std::make_unique<kCmdDelete>(machine.Qry_Drawing(), machine.Qry_Path(),
                                              std::wstring_view{}, kTextUngroup));
  const ShapeIdPath path = SiblingPath(machine);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!keepOwnStyle) lines[k]->GetStyle().Assign(sides);
    machine.AddCmd(std::make_unique<kCmdAddShape>(machine.Qry_Drawing(), path, std::move(lines[k]),
                                                  1, k == 0 ? 1 : 0));
  }
  return 1;
}

}  // namespace

// ---- Text commands ----

int kCfWrap::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring& word = event.command;
  kEventContext* context = event.Qry_Context();
  // The commands below dereference the figure, so a wrapper without one leaves everything to the
  // base class.
  if (!figure_) return kShape::Exec_shapeAttrib(event, machine);

  if (fw::EqualsNoCase(word, L"STYLENEXT")) {
    cfCrossWalk* crosswalk = CoreCrossWalk(figure_.get());
    // Answers 0 for any other figure, before a snapshot is taken or anything is queued.
    if (crosswalk == nullptr) return 0;
    auto snapshot = CaptureState(*this);
    if (!snapshot) return 0;
    InvalidateExtent(context, *this, 1);
    crosswalk->StepStyle();
    Ntfy_changed();
    QueueMorphPosition(machine, std::move(snapshot), {}, kLabelChangeStyle);
    return 1;
  }
  if (fw::EqualsNoCase(word, L"SNAP2ST")) {
    cfCrossWalk* crosswalk = CoreCrossWalk(figure_.get());
    if (crosswalk == nullptr) return 0;
    // This edit also changes the wrapper's flags, so it uses the serialized shape with
    // QueueMorphShape. Throughout these edits CaptureState goes with QueueMorphPosition and
    // SerializeToMemory with QueueMorphShape; keep the pairs together.
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    InvalidateExtent(context, *this, 1);
    // Any nonzero number turns snapping on and fits the crosswalk at once. Zero clears the flag
    // and rebuilds the outline without the layer.
    if (event.number1 != 0) {
      flags_ |= kFlagSnapToStreet;
      crosswalk->FitToLayer(machine.Qry_Layer());
    } else {
      flags_ &= ~kFlagSnapToStreet;
      crosswalk->RebuildOutline();
    }
    Ntfy_changed();
    QueueMorphShape(machine, std::move(snapshot), kLabelSnapSetting);
    return 1;
  }
  if (fw::EqualsNoCase(word, L"SETDIMENSION")) return SetDimension(*this, *figure_, event, machine);
  return kShape::Exec_shapeAttrib(event, machine);
}

// ---- Edit commands ----

int kCfWrap::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  // Handled here are only drops whose first text is exactly "SETPROPERTY", in capitals; the second
  // text is the property name and the third its value.
  if (event.kind != event_OLEDrag::kDrop || event.texts[0] != L"SETPROPERTY") {
    return kShape::Exec_shapeEdit(event, machine);
  }
  const std::wstring& name = event.texts[1];
  const std::wstring& value = event.texts[2];

  // The table of known property names is asked first; the special names below are reached only
  // when it has no entry.
  if (const ShapePropertyName* entry = ShapePropertyNames::FindByName(name)) {
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    SetProperty(entry->id, value);
    QueueMorphShape(machine, std::move(snapshot), kLabelSetProperty);
    return 1;
  }
  if (fw::EqualsNoCase(name, L"FillProfile")) {
    const std::wstring folder = FillProfileFolder();
    fw::XmlDocument document;
    // A profile that holds no readable fill leaves the shape as it is.
    if (folder.empty() || !LoadFillProfile(folder, value, document, "kCfWrap::Exec_shapeEdit")) {
      return 0;
    }
    auto snapshot = SerializeToMemory(*this);
    if (!snapshot) return 0;
    // The fill is set to white before the profile is read into it, so the profile is applied over
    // white and not over the shape's previous colour.
    Style.SetFillRgb(0xFFFFFF, 1, 0);
    if (ksFill* fill = Style.Qry_Fill()) ReadStyleFillDocument(*fill, document);
    Ntfy_changed();
    QueueMorphShape(machine, std::move(snapshot), kLabelSetProperty);
    return 1;
  }
  if (fw::EqualsNoCase(name, L"ShapeFillGet")) {
    // This request only reads, so it takes no snapshot and queues no command. A shape without a
    // fill answers 0 and leaves the clipboard alone.
    ksFill* fill = Style.Qry_Fill();
    if (fill == nullptr) return 0;
    const std::string text = fw::WideToUtf8(WriteStyleFillText(*fill));
    std::vector<ClipboardItem> items;
    // The block is made from the UTF-8 bytes alone; no terminating zero is added here.
    items.push_back({kUnicodeTextFormat, GlobalBlock(text.begin(), text.end())});
    EditorServices::Get().SetClipboard(std::move(items));
    return 1;
  }
  return kShape::Exec_shapeEdit(event, machine);
}

// ---- Context menu ----

std::vector<kCfWrap::MenuAddition> kCfWrap::Qry_ContextMenuAdditions(const SPoint& point, SDC* dc,
                                                                     SPoint& openAt) {
  std::vector<MenuAddition> items;
  // The click point is the default and is replaced by the handle's anchor once a handle is found.
  openAt = point;
  // A rectangle gets the ungroup item and nothing else, whether or not the click is on a handle.
  if (dynamic_cast<const cfRect*>(figure_.get()) != nullptr) {
    items.push_back({kCmdUngroup, kTextUngroup, true});
    return items;
  }
  const auto* polygon = dynamic_cast<const cfPolyg*>(figure_.get());
  if (polygon == nullptr) return items;
  SPoint anchor;
  // The polygon items act on a single handle, so a click elsewhere, or a missing drawing context,
  // adds none.
  if (!HandleAnchorAt(*this, dc, point, anchor)) return items;
  openAt = anchor;
  // A handle at an edge start is a vertex and can be edited or merged away; any other handle
  // offers splitting or opening there.
  if (IsEdgeStart(*polygon, anchor)) {
    items.push_back({kCmdEditVertex, kTextEditVertex, true});
    if (polygon->Qry_SegmentCount() >= 3) {
      items.push_back({kCmdMergeSegments, kTextMergeSegments, true});
    }
  } else {
    items.push_back({kCmdSplitSegment, kTextSplitSegment, true});
    items.push_back({kCmdOpen, kTextOpen, false});
  }
  return items;
}

// A double click queues the text editor. Releasing the right button only fills the popup fields of
// the context with items, menu id and point, and needs a context for that; other mouse events go
// to the base class.
int kCfWrap::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == kMouseDoubleClick) {
    machine.AddCmd(std::make_unique<kCmdEditText>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::wstring_view{}));
    return 1;
  }
  if (event.kind != event_mouse::kRightUp) return kShape::Ntfy_mouseClick(event, machine);
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  // Set by the call that collects the items, so that call has to come before popupPoint is
  // assigned. The popup point is then the handle's exact anchor and not the raw click.
  SPoint openAt;
  context->popupItems = Qry_ContextMenuAdditions(event.point, event.Qry_Dc(), openAt);
  context->popupMenu = Qry_ContextMenuId();
  context->popupPoint = openAt;
  return 1;
}

// ---- Menu commands ----

int kCfWrap::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  auto* command = dynamic_cast<event_cmd*>(&event);
  // Anything but a menu command, and any command to a wrapper without a figure, goes to the base
  // class. The cases below can therefore use the figure without testing it.
  if (command == nullptr || !figure_) return kShape::Ntfy_event(event, machine);
  kEventContext* context = event.Qry_Context();
  auto* polygon = dynamic_cast<cfPolyg*>(figure_.get());
  const SPoint& point = command->point;

  switch (command->commandId) {
    case kCmdEditVertex: {
      if (polygon == nullptr) return 0;
      SPoint anchor;
      if (!HandleAnchorAt(*this, event.Qry_Dc(), point, anchor)) return 0;
      // EditPointAt changes the polygon in place, so snapshot and old extent are taken first. If
      // it refuses, the snapshot is simply discarded and nothing is queued.
      auto snapshot = CaptureState(*this);
      if (!snapshot) return 0;
      const LRect before = Qry_ExtentRect(event.Qry_Dc(), 0);
      if (!polygon->EditPointAt(anchor)) return 0;
      Ntfy_changed();
      InvalidateRect(context, before);
      InvalidateExtent(context, *this, 1);
      QueueMorphPosition(machine, std::move(snapshot), {}, kLabelEditPoint);
      return 1;
    }
    case kCmdMergeSegments: {
      if (polygon == nullptr) return 0;
      auto snapshot = CaptureState(*this);
      if (!snapshot) return 0;
      const LRect before = Qry_ExtentRect(event.Qry_Dc(), 0);
      // Removing the vertex joins its two edges. A point that matches no removable vertex returns
      // 0 with no undo step.
      if (!polygon->RemoveVertexAt(point)) return 0;
      Ntfy_changed();
      InvalidateRect(context, before);
      InvalidateExtent(context, *this, 1);
      QueueMorphPosition(machine, std::move(snapshot), LoadResString(kLabelMergeSegment), 0);
      return 1;
    }
    case kCmdSplitSegment: {
      if (polygon == nullptr) return 0;
      auto snapshot = CaptureState(*this);
      if (!snapshot) return 0;
      // The edges are prepared as copies and handed to the polygon only when a split took place,
      // so an unmatched point leaves the outline untouched.
      cfPolyg::Segments edges = SplitAtMidPoint(*polygon, point);
      if (edges.empty()) return 0;
      const LRect before = Qry_ExtentRect(event.Qry_Dc(), 0);
      polygon->TakeSegments(edges);
      Ntfy_changed();
      InvalidateRect(context, before);
      InvalidateExtent(context, *this, 1);
      QueueMorphPosition(machine, std::move(snapshot), LoadResString(kLabelSplitSegment), 0);
      return 1;
    }
    case kCmdOpen:
      return polygon != nullptr ? OpenIntoLine(*this, *polygon, point, machine) : 0;
    case kCmdToCircle:
      // The conversion is a separate new figure, made before the present one is replaced; a null
      // result makes the command answer 0. The same holds for the other conversions below.
      return ReplaceByConversion(*this, figure_->Qry_AsCircle(), event, machine);
    case kCmdToEllipse:
      return ReplaceByConversion(*this, figure_->Qry_AsEllipse(), event, machine);
    case kCmdToRectangle:
      return ReplaceByConversion(*this, figure_->Qry_OrientedRect(), event, machine);
    case kCmdToSquare:
      return ReplaceByConversion(*this, figure_->Qry_AsSquare(), event, machine);
    case kCmdClosedShape:
      return ReplaceByConversion(*this, figure_->Qry_AsPolygon(), event, machine);
    case kCmdToStructure:
      return polygon != nullptr ? ConvertToStructure(*polygon, event, machine) : 0;
    case kCmdProperties:
      // The sheet's command: its own label, the line page first.
      machine.AddCmd(std::make_unique<kCmdEditShape>(
          machine.Qry_Drawing(), machine.Qry_Path(), LoadResString(kShapePropertiesTitle),
          std::vector<unsigned>{kCmdEditShape::kPageLine, kCmdEditShape::kPageInterior,
                                kCmdEditShape::kPageText},
          std::wstring_view{}));
      return 1;
    case kCmdUngroup: {
      const auto* rect = dynamic_cast<const cfRect*>(figure_.get());
      return rect != nullptr ? UngroupIntoLines(*this, *rect, machine) : 0;
    }
    default:
      return kShape::Ntfy_event(event, machine);
  }
}

// ---- Cursor and placing ----

int kCfWrap::Ntfy_toolMouse(event_mouse& event) {
  if (!figure_) return 1;
  // The tracker lives in the style between mouse events and so carries the state of the drawing
  // gesture from one call to the next.
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return 1;
  // A nonzero answer ends the gesture: the tracker is removed so that the next one starts afresh.
  // Zero means drawing goes on, and a cursor is offered.
  if (const int answer = figure_->Ntfy_mouse(event, *tracker); answer != 0) {
    Style.RemoveRiraTracker();
    return answer;
  }
  std::uint32_t cursor = 0;
  // Flag 0x1 wins over 0x200 when both are set. Only without either does the tracker's state
  // choose between the shape's two cursors.
  if ((GetFlags() & 0x1) != 0) {
    cursor = kCursorFlag1;
  } else if ((GetFlags() & 0x200) != 0) {
    cursor = kCursorFlag200;
  } else {
    cursor = tracker->State != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor();
  }
  if (kEventContext* context = event.Qry_Context()) context->OfferCursor(cursor, kCursorPriority);
  return 0;
}

// Adapts the figure before the base class places it, and takes no snapshot of its own. Without a
// figure the call goes straight through.
int kCfWrap::Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) {
  if (figure_) {
    if (cfCrossWalk* crosswalk = CoreCrossWalk(figure_.get())) {
      // Placing always switches snapping on, so a new crosswalk is fitted to the layer from the
      // start.
      flags_ |= kFlagSnapToStreet;
      crosswalk->FitToLayer(machine.Qry_Layer());
    }
    // An ellipse can take a different width and height, which a circle cannot. If no ellipse is
    // returned, the circle is placed as it is.
    if (dynamic_cast<const cfCirc*>(figure_.get()) != nullptr) {
      if (std::unique_ptr<cfEllip> ellipse = figure_->Qry_AsEllipse()) {
        ReplaceFigure(std::move(ellipse));
      }
    }
  }
  return kShape::Exec_placeDrag(event, machine, insert);
}
