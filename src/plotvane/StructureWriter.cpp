// The structure's writer: the structure group, the core group that carries the line attributes
// and the rotation, the member pass (walls before openings) and the label above the frame.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/LogFont.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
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
#include "plotvane/TextWriter.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/StructureColl.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace plotvane {

namespace {

// Rounded slightly above 2 pi, so an angle of exactly one turn in double precision still counts as
// inside the range.
constexpr double kFullTurn = 6.28318531;
constexpr double kHalfDegree = 0.0087266465;
constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kThreeQuarterTurns = 3 * std::numbers::pi / 2;
constexpr std::uint16_t kSolidFill = 1;

// The frame rectangle as the structure keeps it.
const kRect& FrameOf(const scStructure& structure) { return structure.Qry_Frame().Rect(); }

// Sets the chain's last entry to the shape for the scope and back to what it was after.
class ChainTop {
 public:
  ChainTop(kParentResources& parents, kShape& shape) : parents_(parents) {
    // Needs a chain that is not empty, as back() on an empty one is undefined; WriteLabel tests
    // for that before it builds the guard.
    saved_ = parents_.parents.back();
    parents_.parents.back() = &shape;
  }
  ~ChainTop() { parents_.parents.back() = saved_; }
  ChainTop(const ChainTop&) = delete;
  ChainTop& operator=(const ChainTop&) = delete;

 private:
  // Held by reference, so the chain must outlive the guard, and nothing may leave extra entries on
  // it before the destructor runs, or the wrong one would be restored.
  kParentResources& parents_;
  kShape* saved_ = nullptr;
};

// The label as a temporary text box over the label rectangle, written after the structure's
// group.
void WriteLabel(scStructure& structure, SvgWriteContext& context, kParentResources& parents,
                LRect& extents) {
  kBaseStyle line;
  ksFill fill;
  ksText text;
  // The style is resolved while the chain still ends in its original entry, before the temporary
  // box takes that place.
  GetEffectiveStyle(parents, line, fill, text);
  LRect rect;
  double rotation = 0.0;
  if (!scStructureWriter::Qry_LabelRect(structure, text, rect, rotation)) return;
  kRect frame;
  frame.SetFromRect(rect);
  kCfTxt box(text, frame, rotation);
  // The text's background becomes the box's solid fill, and the text node's own background is then
  // set to none so that the same colour is not painted a second time behind the text.
  if ((text.IncludeBits & ksText::kIncludeBkColor) != 0) {
    box.GetStyle().SetFillColor(text.BkColor, kSolidFill);
    if (ksText* node = box.GetStyle().Qry_Text()) {
      node->SetTextBkColor(viColor(viColor::kNone, 0));
    }
  }
  if (parents.parents.empty()) return;
  // Declared after the box, so it is destroyed first: the chain's pointer to the box is gone
  // before the box itself is.
  ChainTop top(parents, box);
  plotvane::RenderSvg(box, context, parents, extents);
}

}  // namespace

std::wstring scStructureWriter::TransformText(const scStructure& structure) {
  const double angle = structure.Qry_Angle();
  // An exact comparison is enough, because a tiny angle merely takes the general form below.
  if (angle == 0.0) return L"translate(0,0)";
  const SPoint centre = FrameOf(structure).centre;
  const SPoint back(-centre.x, -centre.y);
  // SVG applies such a list from right to left: the centre is moved to the origin, the turn is
  // made there, and the centre is moved back.
  return L"translate(" + SvgPointText(centre) + L"), rotate(" + TurnDegreesText(angle, 6) +
         L"), translate(" + SvgPointText(back) + L")";
}

double scStructureWriter::LabelRotation(double rotation) {
  if (rotation == 0.0) return 0.0;
  // Three turns bound the loop for absurd angles: -1 becomes about 5.28 after one turn, while -20
  // is still negative after three and ends as 0.
  for (int turn = 0; turn < 3 && (rotation < 0.0 || rotation > kFullTurn); ++turn) {
    rotation += rotation < 0.0 ? kFullTurn : -kFullTurn;
  }
  // Also a rotation that is no number.
  if (!(rotation >= 0.0 && rotation <= kFullTurn)) return 0.0;
  if (rotation < kHalfDegree || kFullTurn - rotation < kHalfDegree) return 0.0;
  // Turning by half a turn keeps the text readable: 3.5 becomes about 0.36. The result may be
  // negative, as 2.0 becomes about -1.14. Exactly a quarter or three quarters of a turn is left as
  // it is.
  if (rotation > kQuarterTurn && rotation < kThreeQuarterTurns) rotation -= std::numbers::pi;
  return rotation;
}

bool scStructureWriter::Qry_LabelRect(const scStructure& structure, const ksText& style,
                                      LRect& rect, double& rotation) {
  if (style.TheText.empty()) return false;
  const fw::LogFont font =
      (style.IncludeBits & ksText::kIncludeFont) != 0 ? style.Font : DefaultTextFont();
  // Font heights can be negative, so the magnitude is taken, in 64 bits because the smallest
  // 32-bit value has no positive counterpart there.
  const std::int64_t b = std::llabs(std::int64_t{font.height});
  const std::int64_t d = b * 15 / 100;
  const kRect& frame = FrameOf(structure);
  const std::int64_t h = frame.height;
  const std::int64_t lw = structure.GetStyle().Qry_LineWeight();
  // Half the label's estimated height, rounded up. A font height of -200 gives b = 200 and d = 30,
  // so m is 131 with a margin of at least 1 and 100 without.
  const std::int64_t m = (b + (style.MarginPts >= 1 ? 2 * d + 2 : 0) + 1) / 2;
  // The anchor is the label's middle, measured from the frame's centre: half the line weight, half
  // the label and half the frame. With a line weight of 20, m = 131 and a height of 1001 that is
  // 10 + 131 + 501 = 642.
  SPoint anchor(frame.centre.x,
                static_cast<std::int32_t>(frame.centre.y + lw / 2 + m + (h + 1) / 2));
  // The offset was computed for an unturned frame; turning it about the centre keeps the label at
  // the same edge of the turned one. The label's own angle is normalised separately, so it can
  // differ from the frame's by half a turn.
  if (frame.rotation != 0.0) anchor.RotateAbout(frame.rotation, frame.centre);
  rotation = LabelRotation(frame.rotation);
  rect = ksTextWriter::Qry_LabelRect(style, anchor, nullptr);
  return true;
}

bool scStructureWriter::Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                                    double& rotation) const {
  const auto* structure = dynamic_cast<const scStructure*>(&shape);
  // For another kind of shape, or an empty text, the box and rotation are left unset and the
  // result is false.
  return structure != nullptr && Qry_LabelRect(*structure, style, box, rotation);
}

void scStructureWriter::RenderSvg(kShape& shape, SvgWriteContext& context,
                                  kParentResources& parents, LRect& extents) const {
  auto* structure = dynamic_cast<scStructure*>(&shape);
  if (structure == nullptr) return;
  GrowExtents(extents, structure->Qry_BoundRect());
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"structure");
  context.SetMetadataInt(L"version", plotvane::Qry_SvgVersion(shape));
  const std::wstring transform = TransformText(*structure);

  markup.IntoElem();
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  // Black is the fallback when the effective style has no line colour, so the core carries a
  // stroke for the walls to inherit.
  viColor core(viColor::kBlack, 0);
  if (viColor color; line.Qry_LineColor(color)) core = color;
  SvgAddElement(context, L"g", L"core", L"structureCore");
  markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(core));
  markup.SetAttrib(L"stroke-width", IntegerText(shape.GetStyle().Qry_LineWeight()));
  markup.SetAttrib(L"stroke-linecap", L"butt");
  markup.SetAttrib(L"fill", L"none");
  markup.SetAttrib(L"transform", transform);
  // The members are written one level below the core, which is what lets them take its stroke and
  // transform.
  markup.IntoElem();
  RenderSvgMembers(structure->Qry_Walls(), context, parents, extents);
  // Leaves the members' level before the metadata is set and the core's level after it; the two
  // calls must match the two IntoElem calls, or the label would end up nested in the group.
  markup.OutOfElem();
  context.SetMetadataInt(L"nextKey",
                         static_cast<std::int32_t>(structure->Qry_Walls().Qry_LastId() + 1));
  context.SetMetadataInt(L"version", 1);
  markup.OutOfElem();

  // Written outside the core group, so the label does not get its transform and brings its own
  // rotation. WriteLabel can still write nothing when the effective style's text is empty.
  if (!shape.Qry_Text().empty()) WriteLabel(*structure, context, parents, extents);
}

void RenderSvgMembers(const scShapeColl& members, SvgWriteContext& context,
                      kParentResources& parents, LRect& extents) {
  // One entry serves both passes and is pointed at each member before its writer runs, since
  // writers look up their surroundings through the chain.
  kParentResources::ChainEntry entry(parents);
  for (const std::unique_ptr<kShape>& member : members.Members()) {
    if (dynamic_cast<seWall*>(member.get()) == nullptr) continue;
    entry.Set(member.get());
    plotvane::RenderSvg(*member, context, parents, extents);
  }
  // A second pass, because SVG paints later elements over earlier ones: an opening stored before
  // its wall in the collection must still come out on top of it.
  for (const std::unique_ptr<kShape>& member : members.Members()) {
    if (dynamic_cast<seWallElement*>(member.get()) == nullptr) continue;
    entry.Set(member.get());
    plotvane::RenderSvg(*member, context, parents, extents);
  }
}

// The table takes ownership of each writer, keyed by the shape's class.
void RegisterStructureWriters(kSvgWriterTable& table) {
  table.Register(seWall::StaticClass(), std::make_unique<seWallWriter>());
  table.Register(scStructure::StaticClass(), std::make_unique<scStructureWriter>());
  RegisterOpeningWriters(table);
}

}  // namespace plotvane
