// The drawing tools: one row per tool command with its switch-off rule, whether it clears the
// selection, the seed shape it builds and the tool id it records, and the switch from the
// running tool to the chosen one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CmdBtn.h"
#include "model/shape/CraterHooks.h"
#include "model/shape/Lasso.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/RSect.h"
#include "model/shape/StreetHooks.h"
#include "model/shape/StructureHooks.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"

namespace {

using namespace layer_cmd;

constexpr const char* kScope = "kLayer::Ntfy_event";

// The crop tool's target (text 3 of the event).
constexpr std::uint16_t kPropCropTarget = 11001;
// Seed sizes in logical units.
constexpr std::int32_t kSeedSize = 5;
// The star tool's seed.
constexpr std::int32_t kStarSide = 1000;
constexpr std::int16_t kStarPoints = 5;
constexpr std::uint16_t kPropDragCursor = 25;
constexpr std::int32_t kCrosswalkSeedLength = 10;
// Fallbacks (logical units) of the crosswalk's length settings.
constexpr std::int32_t kCrossWalkWidthFallback = 600;
constexpr std::int32_t kCrossWalkLineWidthFallback = 80;
// The stripe tool's line weight when the setting gives none (logical units).
constexpr std::int32_t kStripeWidthFallback = 5;
// The street tools' lane and shoulder widths when the settings give none (logical units).
constexpr std::int32_t kLaneWidthFallback = 1200;
constexpr std::int32_t kShoulderWidthFallback = 480;
// The structure tool's wall width when the setting gives none (logical units).
constexpr std::int32_t kWallWidthFallback = 100;
// The highlighter's stroke: its colour and the drag tolerance in device pixels.
constexpr std::uint32_t kHighlighterColor = 0xFFFF;
constexpr int kHighlighterPixels = 6;
// The lasso output tool's outline: dashed, red (a COLORREF), and the width setting's default for
// drawings of kind 3; the hit tolerance in device pixels when no setting applies.
constexpr std::uint16_t kLassoLinePattern = 1;
constexpr std::int32_t kLassoLineColor = 0xFF0000;
constexpr const wchar_t* kLassoLineWidthWide = L"2 in";
constexpr int kHitTolerancePixels = 3;
// The area tool's fill.
constexpr std::int32_t kAreaFillColor = 0xF0CAA6;
constexpr std::uint16_t kAreaFillPattern = 106;
// Flag word 4 of a linear shape: a dimension line, a highlighter stroke.
constexpr int kLinearFlagWord = 4;
constexpr std::uint32_t kLinearDimensionLine = 0x8;
constexpr std::uint32_t kLinearHighlighter = 0x10;

// What a running tool must be for a tool command to end it without starting itself.
enum class SwitchOff { kNever, kName, kToolId };
// When the tool clears the selection.
enum class Clears { kNo, kBefore, kAfterBuilding };

struct ToolBuild {
  const event_cmd& event;
  kDrawing* drawing;
  std::int32_t layerId;
  const SDC* dc;
};

using Builder = std::unique_ptr<kShape> (*)(const ToolBuild& build);

struct ToolRow {
  int command;
  SwitchOff switchOff;
  std::uint32_t nameId;  // the running tool's name id for SwitchOff::kName
  Clears clears;
  Builder build;
  std::int32_t toolId;
};

// ---- Seed shapes ----

std::unique_ptr<kShape> Wrap(std::unique_ptr<closedFigure> figure) {
  return std::make_unique<kCfWrap>(std::move(figure));
}

// The empty rectangle at the origin that rectangle tools start from.
kRect EmptyRect() { return kRect(SPoint(0, 0), 0, 0, 0.0); }

std::unique_ptr<kShape> BuildCircle(const ToolBuild& /*build*/) {
  return Wrap(std::make_unique<cfCirc>(SPoint(0, 0), kSeedSize));
}

std::unique_ptr<kShape> BuildCommandButton(const ToolBuild& /*build*/) {
  return std::make_unique<kCmdBtn>(EmptyRect());
}

std::unique_ptr<kShape> BuildCrosswalk(const ToolBuild& build) {
  const kScale scale = build.drawing != nullptr ? build.drawing->Qry_Scale() : kScale();
  const auto& width = setting::kCrossWalkWidth;
  const auto& lineWidth = setting::kCrossWalkLineWidth;
  auto shape = Wrap(std::make_unique<cfCrossWalk>(
      olLn(SPoint(0, 0), SPoint(kCrosswalkSeedLength, 0)),
      scale.ReadLengthSetting(width.section, width.key, width.defaultValue,
                              kCrossWalkWidthFallback)));
  shape->GetStyle().SetLineWeight(scale.ReadLengthSetting(
      lineWidth.section, lineWidth.key, lineWidth.defaultValue, kCrossWalkLineWidthFallback));
  shape->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagSnapToStreet, true);
  return shape;
}

std::unique_ptr<kShape> BuildEllipse(const ToolBuild& /*build*/) {
  return Wrap(std::make_unique<cfEllip>(kRect(SPoint(0, 0), kSeedSize, kSeedSize, 0.0)));
}

std::unique_ptr<kShape> BuildLassoZoom(const ToolBuild& /*build*/) {
  auto shape = Wrap(std::make_unique<cfRectLasso>(EmptyRect()));
  shape->SetStateFlags(shape->GetStateFlags() | kStateLassoZoom);
  return shape;
}

std::unique_ptr<kShape> BuildClosedShape(const ToolBuild& /*build*/) {
  return Wrap(std::make_unique<cfPolyg>());
}

std::unique_ptr<kShape> BuildRectangle(const ToolBuild& /*build*/) {
  return Wrap(std::make_unique<cfRect>(EmptyRect()));
}

std::unique_ptr<kShape> BuildSquare(const ToolBuild& /*build*/) {
  return Wrap(std::make_unique<cfSq>(SPoint(0, 0), kSeedSize, 0.0));
}

// A placed symbol of a five-pointed star on a square of side 1000 at the origin.
std::unique_ptr<kShape> BuildStar(const ToolBuild& /*build*/) {
  const cfSq square(SPoint(0, 0), kStarSide, 0.0);
  std::unique_ptr<cfPolyg> star = closedFigure::NewStarPolygon(square, kStarPoints);
  if (!star) return nullptr;
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Wrap(std::move(star)));
  std::unique_ptr<kShape> symbol = SymbolHooks::NewPlacedSymbol(shapes);
  if (symbol) symbol->SetProperty(kPropDragCursor, L"PREDRAWSTAR");
  return symbol;
}

std::unique_ptr<kShape> BuildCrop(const ToolBuild& build) {
  auto shape = Wrap(std::make_unique<cfRectCrop>(EmptyRect()));
  shape->SetStateFlags(shape->GetStateFlags() | kStateCrop);
  shape->SetProperty(kPropCropTarget, build.event.texts[2]);
  return shape;
}

// A lasso over an empty rectangle: dashed red outline, hollow, kept out of print, as wide as the
// drawing kind's setting says (the hit tolerance for other kinds and unreadable settings).
std::unique_ptr<kShape> BuildLassoOutput(const ToolBuild& build) {
  auto shape = std::make_unique<kLasso>(std::make_unique<cfRect>(EmptyRect()));
  kStyle& style = shape->GetStyle();
  style.SetLinePattern(kLassoLinePattern);
  style.SetLineColorRgb(kLassoLineColor, 0);
  style.SetNoFill();
  shape->SetFlag(1, kShape::kFlagSuppressPrint, true);
  const std::int32_t tolerance =
      static_cast<std::int32_t>(kEventContext::DeviceTolerance(build.dc, kHitTolerancePixels));
  const setting::TextSetting* width = nullptr;
  const wchar_t* defaultText = nullptr;
  switch (build.drawing != nullptr ? build.drawing->Qry_SceneKind() : 0) {
    case 1:
    case 4:
      width = &setting::kLassoLineWidthForm;
      break;
    case 2:
      width = &setting::kLassoLineWidthPerson;
      break;
    case 3:
      width = &setting::kLassoLineWidthForm;
      defaultText = kLassoLineWidthWide;
      break;
    case 5:
      width = &setting::kLassoLineWidthVehicle;
      break;
    default:
      break;
  }
  std::int32_t weight = tolerance;
  if (width != nullptr) {
    const kScale scale = build.drawing->Qry_Scale();
    weight = scale.ReadLengthSetting(width->section, width->key,
                                     defaultText != nullptr ? defaultText : width->defaultValue,
                                     tolerance);
  }
  style.SetLineWeight(weight);
  return shape;
}

// An area shape over an empty polygon, filled light blue.
std::unique_ptr<kShape> BuildArea(const ToolBuild& /*build*/) {
  auto shape = std::make_unique<kRSect>(std::make_unique<cfPolyg>());
  kStyle& style = shape->GetStyle();
  style.SetFillRgb(kAreaFillColor, kAreaFillPattern, 0);
  style.SetPatternColor(-1, 0);
  return shape;
}

// ---- Lines (through the linear hooks) ----

SPoint SeedEnd() { return SPoint(kSeedSize, 0); }

std::unique_ptr<kShape> BuildArc(const ToolBuild& /*build*/) {
  // The three-point line is a straight arc about (0, 0).
  return LinearHooks::NewLine(SPoint(0, 0), SeedEnd());
}

std::unique_ptr<kShape> BuildLine(const ToolBuild& /*build*/) {
  return LinearHooks::NewFromOutline(std::make_unique<olLn>(SPoint(0, 0), SeedEnd()));
}

std::unique_ptr<kShape> BuildConnectedLines(const ToolBuild& /*build*/) {
  auto chain = std::make_unique<olPolyArc>();
  chain->AppendSegment(
      std::make_unique<olArc>(SPoint(0, 0), SeedEnd(), olArc::kStraight, SPoint(0, 0)));
  chain->Retrace();
  return LinearHooks::NewFromOutline(std::move(chain));
}

std::unique_ptr<kShape> BuildHighlighter(const ToolBuild& build) {
  std::unique_ptr<kShape> shape = BuildConnectedLines(build);
  if (!shape) return nullptr;
  shape->SetFlag(kLinearFlagWord, kLinearHighlighter, true);
  kStyle& style = shape->GetStyle();
  style.SetLineColorRgb(kHighlighterColor, 0);
  const double width = kEventContext::DeviceTolerance(build.dc, kHighlighterPixels);
  style.SetLineWeight(static_cast<std::uint16_t>(static_cast<std::int32_t>(width)));
  return shape;
}

std::unique_ptr<kShape> BuildDimensionLine(const ToolBuild& build) {
  if (build.drawing == nullptr) return nullptr;
  std::unique_ptr<kShape> shape = LinearHooks::NewDimensionLine(*build.drawing, build.layerId);
  if (shape) shape->SetFlag(kLinearFlagWord, kLinearDimensionLine, true);
  return shape;
}

// The callout over an empty leader at the origin; its tool asks for the note when the leader is
// drawn.
std::unique_ptr<kShape> BuildCallout(const ToolBuild& /*build*/) {
  return LinearHooks::NewCallout(SPoint(0, 0), SPoint(0, 0));
}

// The stripe over a straight arc at the origin, as wide as the setting says.
std::unique_ptr<kShape> BuildStripe(const ToolBuild& build) {
  const kScale scale = build.drawing != nullptr ? build.drawing->Qry_Scale() : kScale();
  auto shape = LinearHooks::NewStripe(
      std::make_unique<olArc>(SPoint(0, 0), SeedEnd(), olArc::kStraight, SPoint(0, 0)));
  if (!shape) return nullptr;
  const auto& width = setting::kStripeWidth;
  shape->GetStyle().SetLineWeight(
      scale.ReadLengthSetting(width.section, width.key, width.defaultValue, kStripeWidthFallback));
  return shape;
}

// A row of parking stalls over a short straight arc at the origin, drawn by the drag.
std::unique_ptr<kShape> BuildParkingStalls(const ToolBuild& build) {
  const kScale scale = build.drawing != nullptr ? build.drawing->Qry_Scale() : kScale();
  return LinearHooks::NewParkingStalls(scale, SPoint(0, 0), SeedEnd());
}

// A measuring tape over a short straight segment at the origin, drawn by the drag.
std::unique_ptr<kShape> BuildMeasuringTape(const ToolBuild& /*build*/) {
  return LinearHooks::NewMeasuringTape(SPoint(0, 0), SeedEnd());
}

// A structure without walls, drawn wall by wall; its walls as wide as the setting says. On a
// layer named exactly "Circuit" an empty circuit, drawn wire by wire.
std::unique_ptr<kShape> BuildStructure(const ToolBuild& build) {
  if (build.drawing != nullptr) {
    const kLayer* layer = build.drawing->FindLayerById(build.layerId);
    if (layer != nullptr && layer->GetName() == L"Circuit")
      return StructureHooks::NewEmptyCircuit();
  }
  const kScale scale = build.dc != nullptr        ? build.dc->scale
                       : build.drawing != nullptr ? build.drawing->Qry_Scale()
                                                  : kScale{};
  const auto& width = setting::kStructureToolWallWidth;
  return StructureHooks::NewEmpty(
      scale.ReadLengthSetting(width.section, width.key, width.defaultValue, kWallWidthFallback));
}

// A street from (0, 0) to (5, 0) with the lanes and shoulders of the settings, stretched by the
// drag; every street tool builds the same one.
std::unique_ptr<kShape> BuildStreet(const ToolBuild& build) {
  const kScale scale = build.drawing != nullptr ? build.drawing->Qry_Scale() : kScale();
  const auto& lane = setting::kTravelLaneWidth;
  const auto& shoulder = setting::kShoulderWidth;
  return StreetHooks::NewStreet(
      SPoint(0, 0), SeedEnd(), scale, setting::kNumberOfTravelLanes.Get(),
      scale.ReadLengthSetting(lane.section, lane.key, lane.defaultValue, kLaneWidthFallback),
      setting::kUseShoulders.Get() != 0,
      scale.ReadLengthSetting(shoulder.section, shoulder.key, shoulder.defaultValue,
                              kShoulderWidthFallback));
}

// A crater on the square of side 1000 with "*" (through the shape library's hook).
std::unique_ptr<kShape> BuildCrater(const ToolBuild& build) {
  return CraterHooks::NewToolCrater(build.drawing);
}

// The library symbol of text 1, placed from the first drawing of its document at the edited
// drawing's scale (a line symbol over a fresh short segment); failures are logged only.
std::unique_ptr<kShape> BuildSymbolPaint(const ToolBuild& build) {
  constexpr const char* kEventScope = "kLayer::Ntfy_event";
  const auto& answer = SymbolHooks::Get().symbolDocument;
  const SymbolHooks::SymbolDocument document =
      answer ? answer(build.event.texts[0]) : SymbolHooks::SymbolDocument{};
  if (!document.found) {
    KLOG(Log::kErr, kEventScope,
         "Error processing ID_LSYMB_PAINT cmd - SymbolInstance object invalid");
    return nullptr;
  }
  kDrawing* symbol = document.workbook ? document.workbook->Qry_SceneAt(0) : nullptr;
  if (symbol == nullptr) {
    KLOG(Log::kErr, kEventScope,
         L"Error processing ID_LSYMB_PAINT cmd - Error message: " << document.error);
    return nullptr;
  }
  symbol->SetProperty(kDrawing::kPropFile, document.file);
  const kScale scale = build.drawing != nullptr ? build.drawing->Qry_Scale() : kScale();
  symbol->SetScale(scale);
  std::unique_ptr<kShape> shape = symbol->AddSymbol(scale, build.event.texts[0]);
  // A line symbol starts as a short segment, so the user draws its line.
  if (shape && shape->Qry_AsLnWrap() != nullptr) {
    auto chain = std::make_unique<olPolyArc>();
    chain->AppendSegment(
        std::make_unique<olArc>(SPoint(0, 0), SPoint(5, 0), olArc::kStraight, SPoint(0, 0)));
    chain->Retrace();
    (void)LinearHooks::SetOutline(*shape, std::move(chain));
  }
  return shape;
}

// A tool whose shape class is not there yet: no shape, so no tool starts.
template <const char* What>
std::unique_ptr<kShape> NotBuilt(const ToolBuild& /*build*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, kScope, What);
  return nullptr;
}

std::unique_ptr<kShape> BuildTextBox(const ToolBuild& /*build*/) {
  return std::make_unique<kCfTxt>(EmptyRect());
}

constexpr ToolRow kTools[] = {
    {kToolStraightStreet, SwitchOff::kNever, 0, Clears::kBefore, BuildStreet, kToolStraightStreet},
    {kToolRoundabout, SwitchOff::kNever, 0, Clears::kBefore, BuildStreet, kToolRoundabout},
    {kToolCurvedStreet, SwitchOff::kNever, 0, Clears::kBefore, BuildStreet, kToolCurvedStreet},
    {kToolClosedStreet, SwitchOff::kNever, 0, Clears::kBefore, BuildStreet, kToolClosedStreet},
    {kSymbolPaint, SwitchOff::kNever, 0, Clears::kBefore, BuildSymbolPaint, kSymbolPaint},
    {kToolArc, SwitchOff::kName, ids::strings::kArcName, Clears::kBefore, BuildArc, kToolArc},
    {kToolCallout, SwitchOff::kToolId, 0, Clears::kBefore, BuildCallout, kToolCallout},
    {kToolCircle, SwitchOff::kName, ids::strings::kCircleName, Clears::kBefore, BuildCircle,
     kToolCircle},
    {kToolCommandButton, SwitchOff::kNever, 0, Clears::kBefore, BuildCommandButton,
     kToolCommandButton},
    {kToolCrosswalk, SwitchOff::kName, ids::strings::kCrosswalkName, Clears::kAfterBuilding,
     BuildCrosswalk, kToolCrosswalk},
    {kToolDimensionLine, SwitchOff::kToolId, 0, Clears::kBefore, BuildDimensionLine,
     kToolDimensionLine},
    {kToolEllipse, SwitchOff::kName, ids::strings::kEllipseName, Clears::kBefore, BuildEllipse,
     kToolEllipse},
    {kToolLassoZoom, SwitchOff::kName, ids::strings::kLassoZoomName, Clears::kNo, BuildLassoZoom,
     kToolLassoZoom},
    {kToolLine, SwitchOff::kName, ids::strings::kLineName, Clears::kBefore, BuildLine, kToolLine},
    {kToolMeasuringTape, SwitchOff::kName, ids::strings::kMeasuringTapeName, Clears::kBefore,
     BuildMeasuringTape, kToolMeasuringTape},
    {kToolParkingStalls, SwitchOff::kName, ids::strings::kParkingStallName, Clears::kBefore,
     BuildParkingStalls, kToolParkingStalls},
    {kToolConnectedLines, SwitchOff::kName, ids::strings::kPolyArcName, Clears::kBefore,
     BuildConnectedLines, kToolConnectedLines},
    {kToolClosedShape, SwitchOff::kName, ids::strings::kPolygonName, Clears::kBefore,
     BuildClosedShape, kToolClosedShape},
    {kToolRectangle, SwitchOff::kName, ids::strings::kRectName, Clears::kBefore, BuildRectangle,
     kToolRectangle},
    {kToolSquare, SwitchOff::kName, ids::strings::kSquareName, Clears::kBefore, BuildSquare,
     kToolSquare},
    {kToolStripe, SwitchOff::kName, ids::strings::kStripeName, Clears::kBefore, BuildStripe,
     kToolStripe},
    {kToolTextBox, SwitchOff::kName, ids::strings::kTextBoxName, Clears::kBefore, BuildTextBox,
     kToolTextBox},
    // A highlighter is a connected line: either tool switches the other off.
    {kToolHighlighter, SwitchOff::kName, ids::strings::kPolyArcName, Clears::kBefore,
     BuildHighlighter, kToolConnectedLines},
    {kToolStructure, SwitchOff::kName, ids::strings::kStructureName, Clears::kBefore,
     BuildStructure, kToolStructure},
    // A crop rectangle's name is "Crop Image": its own command starts a fresh one.
    {kToolCrop, SwitchOff::kNever, 0, Clears::kBefore, BuildCrop, kToolCrop},
    {kToolLassoOutput, SwitchOff::kName, ids::strings::kLassoOutputName, Clears::kNo,
     BuildLassoOutput, kToolLassoOutput},
    {kToolBlastCrater, SwitchOff::kNever, 0, Clears::kBefore, BuildCrater, kToolBlastCrater},
    {kToolStar, SwitchOff::kToolId, 0, Clears::kBefore, BuildStar, kToolStar},
    // The area tool records the closed-shape tool's id.
    {kToolArea, SwitchOff::kName, ids::strings::kAreaToolName, Clears::kBefore, BuildArea,
     kToolClosedShape},
};

const ToolRow* FindTool(int command) {
  for (const ToolRow& row : kTools) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

}  // namespace

bool kLayer::Exec_toolCommand(const event_cmd& event, kCmdMachine& machine,
                              std::uint32_t runningNameId, std::int32_t runningToolId) {
  const ToolRow* row = FindTool(event.commandId);
  if (row == nullptr) return false;
  if (toolShape_) {
    EndTool();
    const bool switchesOff =
        (row->switchOff == SwitchOff::kName && runningNameId == row->nameId) ||
        (row->switchOff == SwitchOff::kToolId && runningToolId == row->command);
    if (switchesOff) return true;
  }
  kEventContext scratch;
  kEventContext& context = event.Qry_Context() != nullptr ? *event.Qry_Context() : scratch;
  if (row->clears == Clears::kBefore) manager_.DeselectAll(context);
  kDrawing* drawing = machine.Qry_Drawing() != nullptr ? machine.Qry_Drawing() : context.drawing;
  std::unique_ptr<kShape> shape = row->build(ToolBuild{event, drawing, Qry_Id(), context.dc});
  if (!shape) return true;
  if (row->clears == Clears::kAfterBuilding) manager_.DeselectAll(context);
  SetActiveTool(std::move(shape), row->toolId);
  return true;
}
