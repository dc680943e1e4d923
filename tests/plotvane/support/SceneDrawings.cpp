// The drawings of SceneDrawings.h, built as the program builds them.
#include "SceneDrawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "fw/core/Profile.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Lasso.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnTp.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/structures/Door.h"
// Counter tops.
#include "shapes/structures/CtrTop.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "shapes/structures/WallWindow.h"
#include "foundation/FreeSub.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Zone.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/RSymb.h"
#include "settings/KVSettings.h"
#include "support/LogFonts.h"

namespace test {

namespace {

// Colours are stored 0x00BBGGRR.
constexpr std::int32_t kBlue = 0xFF0000;

void AddText(kShape& shape, const std::wstring& text, std::int32_t height = 200) {
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  node->SetFont(ArialFont(height));
  shape.GetStyle().InsertNext(std::move(node));
}

kShape& Put(kLayer& layer, std::unique_ptr<kShape> shape) {
  kShape& added = *shape;
  static_cast<void>(layer.AddShape(std::move(shape), 0));
  return added;
}

kShape& Figure(kLayer& layer, std::unique_ptr<closedFigure> figure) {
  return Put(layer, std::make_unique<kCfWrap>(std::move(figure)));
}

kShape& TextBox(kLayer& layer, const std::wstring& text, const kRect& frame,
                std::int32_t height = 180) {
  ksText style;
  style.SetText(text);
  style.SetFont(ArialFont(height));
  return Put(layer, std::make_unique<kCfTxt>(style, frame, 0.0));
}

void Styled(kShape& shape, std::int32_t line, std::uint16_t weight, std::int32_t fill) {
  shape.GetStyle().SetLineColorRgb(line, 0);
  shape.GetStyle().SetLineWeight(weight);
  shape.GetStyle().SetFillRgb(fill, 1, 0);
}

std::unique_ptr<olArc> Edge(const SPoint& a, const SPoint& b) {
  return std::make_unique<olArc>(a, b, olArc::kStraight, SPoint());
}

std::unique_ptr<kDrawing> Diagram(const std::wstring& name, const kScale& scale) {
  auto drawing = std::make_unique<kDrawing>(name, scale);
  drawing->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  return drawing;
}

// A door of the class in the structure's wall, made as the structure's door-adding command
// makes it (its row of the creation values), centred at the position, the width long.
template <typename Door>
Door& AddDoor(scStructure& structure, const seWall& host, double position, double width,
              const wchar_t* command) {
  auto added = std::make_unique<Door>();
  ApplyDoorCreationValues(*added, *FindDoorCreationValues(command));
  added->SetLineId(host.Qry_Id());
  added->SetLineCopy(host.Qry_WorkingLine());
  added->SetWidth(width);
  added->SetPosition(position);
  Door& door = *added;
  structure.Qry_Walls().AddTail(std::move(added));
  return door;
}

}  // namespace

std::unique_ptr<kDrawing> SceneDiagram() {
  auto drawing = Diagram(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 381));
  kLayer& streets = *drawing->AddLayer(L"Streets");
  kLayer& map = *drawing->AddLayer(L"Map");
  kLayer& measurements = *drawing->AddLayer(L"Field Measurements");
  kLayer& labels = *drawing->AddLayer(L"Labels");
  kLayer& symbols = *drawing->AddLayer(L"Symbols");
  kLayer& drag = *drawing->AddLayer(L"Drag Image");
  kLayer& mine = *drawing->AddLayer(L"My Layer #2");

  // The road with a crosswalk of bars and one of bands.
  Styled(Figure(streets, std::make_unique<cfRect>(SPoint(6000, 4000), 12000, 1500, 0.0)), 0x404040,
         20, 0x909090);
  {
    auto walk = std::make_unique<cfCrossWalk>(olLn({3000, 3250}, {3000, 4750}), 600);
    walk->SetFromDrag({3000, 3250}, {3000, 4750});
    walk->StepStyle();  // bars
    Styled(Figure(streets, std::move(walk)), 0x000000, 20, 0xFFFFFF);
  }
  {
    auto walk = std::make_unique<cfCrossWalk>(olLn({9000, 3250}, {9400, 4750}), 500);
    walk->SetFromDrag({9000, 3250}, {9400, 4750});
    Styled(Figure(streets, std::move(walk)), 0x0000C0, 40, 0xF0F0F0);
  }

  // A park and a pond under the streets.
  Styled(Figure(map, std::make_unique<cfRect>(SPoint(2000, 6500), 3000, 2000, 0.0)), 0x208020, 10,
         0x90EE90);
  {
    cfPolyg::Segments edges;
    edges.push_back(Edge({1000, 6000}, {2400, 6000}));
    edges.push_back(std::make_unique<olArc>(SPoint(2400, 6000), SPoint(2400, 7000), std::uint8_t{2},
                                            SPoint(2400, 6500)));
    edges.push_back(Edge({2400, 7000}, {1000, 6000}));
    Styled(Figure(map, std::make_unique<cfPolyg>(std::move(edges))), 0x804000, 10, 0xE0C080);
  }

  // Measurement points (blue, made black when loaded) that join the symbols.
  measurements.GetStyle().SetLineColorRgb(kBlue, 0);
  Styled(Figure(measurements, std::make_unique<cfCirc>(SPoint(9000, 6500), 150)), kBlue, 10,
         0xFFFFFF);

  // Labels that join the symbols.
  TextBox(labels, L"Main Street", kRect(SPoint(6000, 4000), 2600, 450, 0.0), 220);
  TextBox(labels, L"Oak Avenue\r\nnorth of the park", kRect(SPoint(6000, 6800), 2400, 900, 0.0));

  // Vehicles, marks and objects.
  {
    kShape& vehicle = Figure(symbols, std::make_unique<cfRect>(SPoint(4500, 4300), 1200, 600, 0.0));
    Styled(vehicle, 0x996633, 30, 0xFFEECC);
    AddText(vehicle, L"V1");
  }
  {
    kShape& vehicle =
        Figure(symbols, std::make_unique<cfRndRect>(SPoint(7500, 3700), 1200, 600, 150, 0.2));
    Styled(vehicle, 0x333399, 30, 0xCCEEFF);
    AddText(vehicle, L"V2");
  }
  {
    kShape& mark = Figure(symbols, std::make_unique<cfCirc>(SPoint(9000, 2000), 400));
    Styled(mark, 0x000000, 20, 0x00FFFF);
    AddText(mark, L"1", 300);
  }
  Styled(Figure(symbols, std::make_unique<cfEllip>(kRect(SPoint(2000, 2000), 1200, 600, M_PI / 4))),
         0x008000, 20, 0xD0F0D0);
  Styled(Figure(symbols, std::make_unique<cfSq>(SPoint(10500, 6500), 800, M_PI / 6)), 0x000080, 20,
         0xC0C0FF);
  {
    auto bitmap = std::make_unique<kBM>(kRect(SPoint(11000, 1500), 800, 600, 0.0), nullptr);
    bitmap->GetStyle().SetLineColorRgb(0x404040, 0);
    bitmap->GetStyle().SetFillRgb(0xA0C0E0, 1, 0);
    Put(symbols, std::move(bitmap));
  }

  // Left out of the picture.
  Styled(Figure(drag, std::make_unique<cfRect>(SPoint(0, 0), 500, 500, 0.0)), 0, 10, 0x0000FF);

  // A note whose text height the conversion fixes (a negative height is a cell height).
  {
    kShape& note =
        Figure(mine, std::make_unique<cfEllip>(kRect(SPoint(10500, 2000), 1400, 700, 0.0)));
    Styled(note, 0x800080, 20, 0xFFE0FF);
    AddText(note, L"Note", -160);
  }
  return drawing;
}

std::unique_ptr<kDrawing> SymbolDrawing() {
  auto drawing = std::make_unique<kDrawing>(
      L"Stop sign", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& symbol = *drawing->AddLayer(L"Symbol");
  kLayer& thumbnail = *drawing->AddLayer(L"Thumbnail");
  symbol.GetStyle().SetFillRgb(0x0000FF, 1, 0);
  cfPolyg::Segments edges;
  constexpr int kCorners = 8;
  SPoint previous;
  for (int i = 0; i <= kCorners; ++i) {
    const double angle = M_PI / kCorners + 2 * M_PI * i / kCorners;
    const SPoint corner(static_cast<std::int32_t>(std::lround(600 * std::cos(angle))),
                        static_cast<std::int32_t>(std::lround(600 * std::sin(angle))));
    if (i > 0) edges.push_back(Edge(previous, corner));
    previous = corner;
  }
  kShape& sign = Figure(symbol, std::make_unique<cfPolyg>(std::move(edges)));
  Styled(sign, 0xFFFFFF, 40, 0x0000FF);
  AddText(sign, L"STOP", 250);
  Styled(Figure(thumbnail, std::make_unique<cfSq>(SPoint(0, 0), 900, 0.0)), 0x000000, 20, 0x0000FF);
  return drawing;
}

std::unique_ptr<kDrawing> TemplateDiagram() {
  auto drawing = Diagram(L"Intersection", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  drawing->SetProperty(kDrawing::kPropIconLabel, L"Four-way intersection");
  kLayer& streets = *drawing->AddLayer(L"Streets");
  kLayer& symbols = *drawing->AddLayer(L"Symbols");
  Styled(Figure(streets, std::make_unique<cfRect>(SPoint(0, 0), 12000, 1500, 0.0)), 0x404040, 20,
         0x909090);
  Styled(Figure(streets, std::make_unique<cfRect>(SPoint(0, 0), 1500, 12000, 0.0)), 0x404040, 20,
         0x909090);
  TextBox(symbols, L"Stop", kRect(SPoint(-1800, 1400), 900, 400, 0.0));
  return drawing;
}

std::wstring TemplateDescription() {
  return L"<Template><Group>Intersections</Group><Label>Four-way intersection</Label>"
         L"<Description>Two two-lane streets crossing at right angles</Description>"
         L"<KeywordList><Keyword>intersection</Keyword><Keyword>stop</Keyword></KeywordList>"
         L"</Template>";
}

std::unique_ptr<kDrawing> LargeDiagram(int count) {
  auto drawing = Diagram(L"Large", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& symbols = *drawing->AddLayer(L"Symbols");
  drawing->AddLayer(L"Streets");
  constexpr int kColumns = 100;
  constexpr std::int32_t kCell = 1600;
  for (int i = 0; i < count; ++i) {
    const SPoint centre((i % kColumns) * kCell, -(i / kColumns) * kCell);
    const auto tint = static_cast<std::int32_t>((i * 2654435761u) & 0xFFFFFF);
    kShape* shape = nullptr;
    switch (i % 5) {
      case 0:
        shape = &Figure(symbols, std::make_unique<cfRect>(centre, 1200, 600, 0.0));
        break;
      case 1:
        shape = &Figure(symbols, std::make_unique<cfCirc>(centre, 500));
        break;
      case 2:
        shape = &Figure(symbols, std::make_unique<cfEllip>(kRect(centre, 1200, 700, 0.5)));
        break;
      case 3:
        shape = &Figure(symbols, std::make_unique<cfRndRect>(centre, 1200, 800, 200, 0.0));
        break;
      default:
        shape = &TextBox(symbols, L"Item " + std::to_wstring(i), kRect(centre, 1300, 400, 0.0));
        break;
    }
    if (i % 5 != 4) Styled(*shape, 0x202020, 20, tint);
    if (i % 5 == 0) AddText(*shape, L"P" + std::to_wstring(i));
  }
  return drawing;
}

namespace {

// A line on the layer with its weight and colour, heads of the kind at the flagged ends, and the
// label at the position when the text is not empty.
kLnWrap& Line(kLayer& layer, std::unique_ptr<outlineFigure> outline, std::int32_t color,
              std::uint16_t weight, std::uint8_t kind, std::int32_t size, std::uint32_t ends,
              const std::wstring& label = L"", std::uint8_t position = 1) {
  auto line = std::make_unique<kLnWrap>(std::move(outline));
  line->GetStyle().SetLineColorRgb(color, 0);
  line->GetStyle().SetLineWeight(weight);
  line->Terminator().kind = kind;
  line->Terminator().SetLength(size);
  line->SetFlag(1, ends, true);
  line->SetTextPosition(position);
  if (!label.empty()) AddText(*line, label, 220);
  line->Rebuild();
  return static_cast<kLnWrap&>(Put(layer, std::move(line)));
}

std::unique_ptr<olLn> Segment(const SPoint& a, const SPoint& b) {
  return std::make_unique<olLn>(a, b);
}

}  // namespace

std::unique_ptr<kDrawing> LinesDiagram() {
  auto drawing = Diagram(L"Lines", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& lines = *drawing->AddLayer(L"Lines");
  constexpr std::uint32_t kStart = kLnWrap::kFlagHeadAtStart;
  constexpr std::uint32_t kEnd = kLnWrap::kFlagHeadAtEnd;

  // Row 1: the three head kinds at the end, at the start, and at both ends.
  const std::uint8_t kinds[] = {lnTerm::kArrow, lnTerm::kArrowBar, lnTerm::kArrowBarbed};
  const std::int32_t colors[] = {0x000000, 0x0000C0, 0x008000};
  const std::uint32_t ends[] = {kEnd, kStart, kStart | kEnd};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 3; ++k) {
      const std::int32_t x = 500 + k * 5000;
      const std::int32_t y = 9600 - row * 900;
      Line(lines, Segment({x, y}, {x + 4000, y}), colors[k], 30, kinds[k], 300, ends[row]);
    }
  }

  // Row 2: labels at the six positions, on lines that climb and fall.
  for (int position = 0; position < 6; ++position) {
    const std::int32_t x = 500 + (position % 3) * 5000;
    const std::int32_t y = position < 3 ? 6200 : 4400;
    const std::int32_t rise = position < 3 ? 600 : -600;
    Line(lines, Segment({x, y}, {x + 4000, y + rise}), 0x404040, 20, lnTerm::kNone, 0, 0,
         L"Position " + std::to_wstring(position), static_cast<std::uint8_t>(position));
  }

  // Row 3: an arc with simple heads, a chain with a barbed head and a label, and a dashed line
  // with a barred head.
  Line(lines,
       std::make_unique<olArc>(SPoint(500, 1000), SPoint(4500, 1000), olArc::kClockwise,
                               SPoint(2500, 0)),
       0x800000, 30, lnTerm::kArrow, 250, kStart | kEnd);
  {
    auto chain = std::make_unique<olPolyArc>();
    chain->AppendSegment(
        std::make_unique<olArc>(SPoint(5500, 300), SPoint(7000, 1800), olArc::kStraight, SPoint()));
    chain->AppendSegment(std::make_unique<olArc>(SPoint(7000, 1800), SPoint(9500, 1800),
                                                 olArc::kCounterClockwise, SPoint(8250, 1800)));
    Line(lines, std::move(chain), 0x008080, 30, lnTerm::kArrowBarbed, 300, kEnd, L"Path", 4);
  }
  {
    kLnWrap& dashed = Line(lines, Segment({10500, 300}, {14500, 1500}), 0xC000C0, 30,
                           lnTerm::kArrowBar, 300, kStart);
    dashed.GetStyle().SetLinePattern(2);
  }

  // Row 4: a dimension line whose label is the length, as the program leaves it after drawing.
  {
    kLnWrap& dimension =
        Line(lines, Segment({500, -1200}, {14500, -1200}), 0x000000, 20, lnTerm::kNone, 0, 0);
    dimension.MakeDimensionLine(drawing.get(), lines.GetId());
    if (ksText* text = dimension.GetStyle().Qry_Text()) {
      text->SetText(dimension.Qry_FormattedLength(drawing->Qry_Scale()));
      text->SetFont(ArialFont(220));
    }
  }
  return drawing;
}

std::unique_ptr<kDrawing> OffsetLinesDiagram() {
  auto drawing = Diagram(L"Offsets", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& lines = *drawing->AddLayer(L"Offsets");
  constexpr std::uint32_t kStart = kLnWrap::kFlagHeadAtStart;
  constexpr std::uint32_t kEnd = kLnWrap::kFlagHeadAtEnd;
  const auto shift = [](olArc base, double offset, double ratio, double position) {
    return std::make_unique<olOffsetArc>(base, offset, ratio, position);
  };

  // Row 1: lane shifts over straight bases, to the left and to the right, with heads.
  Line(lines,
       shift(olArc(SPoint(500, 6000), SPoint(6500, 6000), olArc::kStraight, SPoint()), 400.0,
             olOffsetArc::kDefaultRatio, 0.5),
       0x000000, 30, lnTerm::kArrow, 300, kEnd);
  Line(lines,
       shift(olArc(SPoint(8000, 6000), SPoint(14000, 6000), olArc::kStraight, SPoint()), -400.0,
             2.0, 0.35),
       0x0000C0, 30, lnTerm::kArrowBar, 300, kStart | kEnd);

  // Row 2: over arcs bending both ways, one labelled with a barbed head.
  Line(lines,
       shift(olArc(SPoint(500, 2500), SPoint(6500, 2500), olArc::kClockwise, SPoint(3500, -3500)),
             350.0, olOffsetArc::kDefaultRatio, 0.5),
       0x008000, 30, lnTerm::kArrowBarbed, 300, kEnd, L"Shift", 1);
  Line(lines,
       shift(olArc(SPoint(8000, 3500), SPoint(14000, 3500), olArc::kCounterClockwise,
                   SPoint(11000, 9500)),
             -300.0, 1.0, 0.6),
       0x800000, 20, lnTerm::kNone, 0, 0);

  // Row 3: an offset too small to shift (drawn as its base) and one reduced to fit its chord.
  Line(lines,
       shift(olArc(SPoint(500, 500), SPoint(6500, 500), olArc::kStraight, SPoint()), 5.0,
             olOffsetArc::kDefaultRatio, 0.5),
       0x404040, 20, lnTerm::kArrow, 250, kStart);
  Line(lines,
       shift(olArc(SPoint(8000, 500), SPoint(10000, 500), olArc::kStraight, SPoint()), 900.0,
             olOffsetArc::kDefaultRatio, 0.5),
       0xC000C0, 30, lnTerm::kNone, 0, 0);

  // Row 4: poly offset chains, shifted by dragging their end handles as the editor does: one
  // shifted at both ends, one of a line and an arc shifted at its start, with heads.
  const auto polyShift = [](std::initializer_list<olArc> segments, const SPoint* startDrag,
                            const SPoint* endDrag) {
    auto chain = std::make_unique<olPolyOffsetArc>();
    for (const olArc& segment : segments) {
      chain->Chain().AppendSegment(std::make_unique<olArc>(segment));
    }
    chain->Rebuild();
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    if (startDrag != nullptr) {
      chain->MoveHandle(*startDrag, olPolyOffsetArc::kStartHandle, 0, 0.0, extra1, extra2);
    }
    if (endDrag != nullptr) {
      chain->MoveHandle(*endDrag, olPolyOffsetArc::kEndHandle, 0, 0.0, extra1, extra2);
    }
    chain->Ntfy_dragEnd();
    return chain;
  };
  {
    const SPoint start(500, -2300);
    const SPoint end(6500, -1300);
    Line(lines,
         polyShift({olArc(SPoint(500, -2000), SPoint(3500, -2000), olArc::kStraight, SPoint()),
                    olArc(SPoint(3500, -2000), SPoint(3500, -1000), olArc::kStraight, SPoint()),
                    olArc(SPoint(3500, -1000), SPoint(6500, -1000), olArc::kStraight, SPoint())},
                   &start, &end),
         0x008080, 30, lnTerm::kNone, 0, 0);
  }
  {
    const SPoint start(8000, -2400);
    Line(lines,
         polyShift({olArc(SPoint(8000, -2000), SPoint(11000, -2000), olArc::kStraight, SPoint()),
                    olArc(SPoint(11000, -2000), SPoint(14000, -2000), olArc::kCounterClockwise,
                          SPoint(12500, -2000))},
                   &start, nullptr),
         0x000000, 30, lnTerm::kArrow, 300, kStart | kEnd, L"Chain", 1);
  }
  return drawing;
}

std::unique_ptr<kDrawing> CalloutsDiagram() {
  auto drawing = Diagram(L"Callouts", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& notes = *drawing->AddLayer(L"Notes");
  const auto callout = [&notes](SPoint anchor, SPoint note, std::uint16_t style, double angle,
                                std::uint8_t arrow, std::int32_t width, std::int32_t color,
                                std::int32_t fill, const std::wstring& text) {
    auto shape = std::make_unique<kCallout>(olLn(anchor, note));
    shape->GetStyle().SetLineColorRgb(color, 0);
    shape->GetStyle().SetLineWeight(20);
    shape->GetStyle().SetFillColor(viColor(fill, 0), ksFill::kSolid);
    shape->SetNoteStyle(style);
    shape->SetNoteAngle(angle);
    shape->SetArrow(arrow, width);
    if (!text.empty()) AddText(*shape, text, 220);
    Put(notes, std::move(shape));
  };
  // Row 1: the three styles, upright.
  callout({500, 3000}, {2500, 4200}, kCallout::kStyleBoxed, 0.0, lnTerm::kArrow, 250, 0x000000,
          0xE0FFFF, L"Exit B");
  callout({5500, 3000}, {7500, 4200}, kCallout::kStyleUnderlined, 0.0, lnTerm::kArrowBar, 250,
          0xC00000, 0xFFFFFF, L"Skid 14 ft");
  callout({10500, 3000}, {12500, 4200}, kCallout::kStyleNoOutline, 0.0, lnTerm::kArrowBarbed, 250,
          0x008000, 0xD0F0D0, L"Debris");
  // Row 2: the three styles turned; a note without text and one without an arrow.
  callout({500, 300}, {2500, 1300}, kCallout::kStyleBoxed, 0.35, lnTerm::kArrow, 250, 0x000000,
          0xE0FFFF, L"Exit B");
  callout({5500, 300}, {7500, 1300}, kCallout::kStyleUnderlined, 5.9, lnTerm::kNone, 0, 0xC00000,
          0xFFFFFF, L"Skid 14 ft");
  callout({10500, 300}, {12500, 1300}, kCallout::kStyleNoOutline, 1.2, lnTerm::kArrowBarbed, 250,
          0x008000, 0xD0F0D0, L"");
  return drawing;
}

std::unique_ptr<kDrawing> PlansDiagram() {
  auto drawing = Diagram(L"Plans", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& plans = *drawing->AddLayer(L"Plans");
  // A closed chain of walls through the corners, six inches thick (381 units at 762 a foot).
  const auto plan = [](std::initializer_list<SPoint> corners, std::int32_t color) {
    std::vector<std::unique_ptr<kShape>> walls;
    const std::vector<SPoint> points(corners);
    for (std::size_t i = 0; i < points.size(); ++i) {
      walls.push_back(std::make_unique<seWall>(points[i], points[(i + 1) % points.size()]));
    }
    auto structure = std::make_unique<scStructure>(walls);
    structure->GetStyle().SetLineWeight(381);
    structure->GetStyle().SetLineColorRgb(color, 0);
    return structure;
  };
  const auto wall = [](scStructure& structure, int index) -> seWall& {
    return *dynamic_cast<seWall*>(structure.Qry_Walls().Members()[index].get());
  };
  const auto window = [&wall](scStructure& structure, int index, double position, double width) {
    const seWall& host = wall(structure, index);
    structure.Qry_Walls().AddTail(
        std::make_unique<seWin>(host.Qry_Id(), host.Qry_WorkingLine(), position, width));
  };
  const auto label = [](kShape& shape, const std::wstring& text, std::int32_t background) {
    AddText(shape, text, 300);
    if (background >= 0) shape.GetStyle().Qry_Text()->SetTextBkColor(viColor(background, 0));
  };

  // 16 by 12 feet: the top wall dashed; a three-foot doorway in the bottom wall, a standard door
  // open 90 degrees in the right wall, a French door open 45 degrees in the left wall, a window
  // and a sliding door in the top wall.
  {
    auto room = plan({{0, 0}, {12192, 0}, {12192, 9144}, {0, 9144}}, 0x000000);
    wall(*room, 2).GetStyle().SetLinePattern(2);
    AddDoor<seDoor>(*room, wall(*room, 0), 0.5, 2286, L"DOORWAYADD");
    AddDoor<seDoor>(*room, wall(*room, 1), 0.3, 2286, L"DOORSTDADD");
    auto& french = AddDoor<seFrenchDoor>(*room, wall(*room, 3), 0.5, 3658, L"DOORFRENCHADD");
    french.SetLeafPos1(45);
    french.SetLeafPos2(-45);
    window(*room, 2, 0.25, 2286);
    auto& sliding = AddDoor<seSlidingDoor>(*room, wall(*room, 2), 0.7, 3048, L"DOORSLIDINGADD");
    sliding.SetLeafPos1(30);
    sliding.SetLeafPos2(-60);
    label(*room, L"Living room", -1);
    room->Recalc();
    Put(plans, std::move(room));
  }
  // A hexagon of eight-foot walls: corners of 120 degrees, a window of four feet, a left pocket
  // door open 40 percent and a right one slid all the way into its pocket.
  {
    const SPoint centre(24000, 4572);
    std::vector<SPoint> corners;
    for (int i = 0; i < 6; ++i) {
      const double turn = i * std::numbers::pi / 3;
      corners.emplace_back(
          centre.x + static_cast<std::int32_t>(std::lround(6096 * std::cos(turn))),
          centre.y + static_cast<std::int32_t>(std::lround(6096 * std::sin(turn))));
    }
    auto hexagon =
        plan({corners[0], corners[1], corners[2], corners[3], corners[4], corners[5]}, 0x804000);
    window(*hexagon, 1, 0.5, 3048);
    AddDoor<sePocketDoor>(*hexagon, wall(*hexagon, 3), 0.5, 2286, L"DOORPOCKETLEFTADD")
        .SetLeafPos1(40);
    AddDoor<sePocketDoor>(*hexagon, wall(*hexagon, 4), 0.5, 2286, L"DOORPOCKETRIGHTADD")
        .SetLeafPos2(-100);
    hexagon->Recalc();
    Put(plans, std::move(hexagon));
  }
  // An L of 90-degree corners turned by 30 degrees about its middle: a garage door with its
  // overhead door, a door hinged at its stop open 45 degrees outward, and a label on a pale
  // background.
  {
    auto shed = plan({{2000, -16000},
                      {11144, -16000},
                      {11144, -12000},
                      {6572, -12000},
                      {6572, -8000},
                      {2000, -8000}},
                     0x0000A0);
    auto& garage = AddDoor<seGarageDoor>(*shed, wall(*shed, 0), 0.4, 4572, L"DOORGARAGEADD");
    garage.SetElemDepth(3048);
    auto& hinged = AddDoor<seDoor>(*shed, wall(*shed, 1), 0.5, 1524, L"DOORSTDADD");
    hinged.SetLeafMode(seDoor::kHingeEnd);
    hinged.SetLeafPos1(0);
    hinged.SetLeafPos2(45);
    label(*shed, L"Shed", 0xE0F0FF);
    shed->Recalc();
    shed->RotateAbout(std::numbers::pi / 6, shed->Qry_Frame().Qry_Center());
    Put(plans, std::move(shed));
  }
  // The walls' own drawing's plan at 24 times its size, upright and turned by 30 degrees: four
  // walls of their own styles (a right angle at the second corner, 120 degrees at the third),
  // the third thicker, blue and dashed.
  for (const double angle : {0.0, std::numbers::pi / 6}) {
    const std::int32_t dx = angle == 0.0 ? 0 : 10800;
    const SPoint corners[] = {
        {1440 + dx, 13440}, {8640 + dx, 13440}, {8640 + dx, 19200}, {4488 + dx, 21600}};
    std::vector<std::unique_ptr<kShape>> walls;
    for (int i = 0; i < 4; ++i) {
      auto own = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
      own->GetStyle().SetLineColorRgb(i == 2 ? 0xC00000 : 0x000000, 0);
      own->GetStyle().SetLineWeight(i == 2 ? 576 : 384);
      if (i == 2) own->GetStyle().SetLinePattern(ksLn::kPatternDash);
      walls.push_back(std::move(own));
    }
    auto four = std::make_unique<scStructure>(walls);
    four->SetAngle(angle);
    four->Recalculate();
    Put(plans, std::move(four));
  }
  return drawing;
}

namespace {

// A stripe pattern starting at the fraction: dashes of 600 and gaps of 300, the double kinds'
// lines and the circles 120 apart.
kStrpPtrn Marking(std::uint16_t kind, double start = 0.0) {
  kStrpPtrn pattern;
  pattern.startPct = start;
  pattern.pattern = kind;
  pattern.InnerStripeGap = 120;
  pattern.dashLength = 600.0;
  pattern.gapLength = 300.0;
  pattern.initDash = 600.0;
  pattern.initGap = 0.0;
  if (kind == kStrpPtrn::kCircles) pattern.gapLength = 250.0;
  return pattern;
}

kFrStrp& FreeStripe(kLayer& layer, std::unique_ptr<outlineFigure> base,
                    const std::vector<kStrpPtrn>& patterns, std::int32_t color) {
  auto stripe = std::make_unique<kFrStrp>(std::move(base));
  kSPArray list;
  for (const kStrpPtrn& pattern : patterns) list.Add(pattern);
  stripe->Stripe().ReplacePatterns(list);
  stripe->GetStyle().SetLineColorRgb(color, 0);
  stripe->GetStyle().SetLineWeight(40);
  return static_cast<kFrStrp&>(Put(layer, std::move(stripe)));
}

// Every kind in turn, one eighth of the stripe each.
std::vector<kStrpPtrn> EveryKind() {
  const std::uint16_t kinds[] = {kStrpPtrn::kSingleSolid, kStrpPtrn::kSingleDash,
                                 kStrpPtrn::kDoubleSolid, kStrpPtrn::kDashSolid,
                                 kStrpPtrn::kSolidDash,   kStrpPtrn::kCircles,
                                 kStrpPtrn::kIrregular,   kStrpPtrn::kDoubleDash};
  std::vector<kStrpPtrn> patterns;
  for (int i = 0; i < 8; ++i) patterns.push_back(Marking(kinds[i], i / 8.0));
  return patterns;
}

void Stalls(kLayer& layer, const SPoint& start, const SPoint& end, std::int32_t style,
            std::int32_t width, std::int32_t length, double angle) {
  auto row = std::make_unique<kLnParking>(start, end,
                                          SPoint((start.x + end.x) / 2, (start.y + end.y) / 2));
  row->SetStallStyle(style);
  row->SetStallWidth(width);
  row->SetStallLength(length);
  row->SetStallAngle(angle);
  row->GetStyle().SetLineColorRgb(0x404040, 0);
  row->GetStyle().SetLineWeight(40);
  row->LayoutStalls();
  Put(layer, std::move(row));
}

}  // namespace

std::unique_ptr<kDrawing> MarkingsDiagram() {
  auto drawing = Diagram(L"Markings", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& layer = *drawing->AddLayer(L"Markings");

  // Left column: each kind alone along a line.
  const std::uint16_t kinds[] = {kStrpPtrn::kSingleSolid, kStrpPtrn::kSingleDash,
                                 kStrpPtrn::kDoubleSolid, kStrpPtrn::kDashSolid,
                                 kStrpPtrn::kSolidDash,   kStrpPtrn::kCircles,
                                 kStrpPtrn::kIrregular,   kStrpPtrn::kDoubleDash};
  for (int i = 0; i < 8; ++i) {
    const std::int32_t y = 9600 - i * 700;
    FreeStripe(layer, std::make_unique<olLn>(SPoint(500, y), SPoint(6500, y)), {Marking(kinds[i])},
               0x000000);
  }

  // Right column: sections with an invisible one and a break, a lane shift's offset arc, and
  // every kind in turn along an arc.
  {
    kFrStrp& broken =
        FreeStripe(layer, std::make_unique<olLn>(SPoint(8000, 9600), SPoint(14000, 9600)),
                   {Marking(kStrpPtrn::kSingleSolid), Marking(kStrpPtrn::kInvisible, 0.2),
                    Marking(kStrpPtrn::kSingleDash, 0.3), Marking(kStrpPtrn::kDoubleDash, 0.75)},
                   0x0000C0);
    kZoneArray breaks;
    breaks.push_back(std::make_unique<kZone>(2700.0, 3300.0, 6000.0));
    broken.Stripe().SetBreaks(breaks);
  }
  FreeStripe(layer,
             std::make_unique<olOffsetArc>(
                 olArc(SPoint(8000, 8600), SPoint(14000, 8600), olArc::kStraight, SPoint()), 400.0,
                 olOffsetArc::kDefaultRatio, 0.5),
             {Marking(kStrpPtrn::kSolidDash)}, 0x008000);
  FreeStripe(layer,
             std::make_unique<olArc>(SPoint(8000, 5000), SPoint(14000, 5000), olArc::kClockwise,
                                     SPoint(11000, 2000)),
             EveryKind(), 0x800000);

  // Every kind in turn along a chain of a line and an arc, shifted at its start.
  {
    auto chain = std::make_unique<olPolyOffsetArc>();
    chain->Chain().AppendSegment(
        std::make_unique<olArc>(SPoint(500, 3000), SPoint(3500, 3000), olArc::kStraight, SPoint()));
    chain->Chain().AppendSegment(std::make_unique<olArc>(
        SPoint(3500, 3000), SPoint(6500, 3000), olArc::kCounterClockwise, SPoint(5000, 3000)));
    chain->Rebuild();
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    chain->MoveHandle(SPoint(500, 3400), olPolyOffsetArc::kStartHandle, 0, 0.0, extra1, extra2);
    chain->Ntfy_dragEnd();
    FreeStripe(layer, std::move(chain), EveryKind(), 0x008080);
  }

  // Parking rows: side by side, end to end, end to end with tees, and side by side at 60
  // degrees along a slanted curb.
  Stalls(layer, SPoint(500, -1500), SPoint(6500, -1500), kLnParking::kStyleSideBySide, 700, 1400,
         std::numbers::pi / 2);
  Stalls(layer, SPoint(8000, -1500), SPoint(14000, -1500), kLnParking::kStyleEndToEnd, 1400, 700,
         std::numbers::pi / 2);
  Stalls(layer, SPoint(500, -4000), SPoint(6500, -4000), kLnParking::kStyleTee, 1400, 700,
         std::numbers::pi / 2);
  Stalls(layer, SPoint(8000, -4500), SPoint(14000, -3500), kLnParking::kStyleSideBySide, 800, 1200,
         std::numbers::pi / 3);
  return drawing;
}

namespace {

// The program's street defaults (an empty "StreetDefaults" section) while streets are made: a
// settings store over a profile of its own, the previous profile path restored afterwards.
class StreetDefaults {
 public:
  StreetDefaults() : previous_(fw::Profile::Path()) {
    path_ = std::filesystem::temp_directory_path() /
            ("plotvane-streets-" + std::to_string(::getpid()) + ".ini");
    std::ofstream(path_) << "[StreetDefaults]\n";
    fw::Profile::SetPath(path_.wstring());
    settings_ = std::make_unique<CKVSettings>();
  }
  StreetDefaults(const StreetDefaults&) = delete;
  StreetDefaults& operator=(const StreetDefaults&) = delete;
  ~StreetDefaults() {
    settings_.reset();
    fw::Profile::SetPath(previous_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

 private:
  std::wstring previous_;
  std::filesystem::path path_;
  std::unique_ptr<CKVSettings> settings_;
};

// Streets at the standard scale: lanes of 10 feet, shoulders of 4 feet.
constexpr std::int32_t kLaneWidth = 7620;
constexpr std::int32_t kShoulderWidth = 3048;

kStrt& AddStreet(kLayer& layer, const kScale& scale, const SPoint& start, const SPoint& end,
                 int lanes, bool shoulders) {
  return static_cast<kStrt&>(Put(
      layer,
      std::make_unique<kStrt>(start, end, scale, lanes, kLaneWidth, shoulders, kShoulderWidth)));
}

// The street's name in a box of the size beside it, as the name command leaves it.
void Name(kStrt& street, const std::wstring& text, std::int32_t width, std::int32_t height) {
  auto label = std::make_unique<kSCName>(text, nullptr, ShapeIdPath{});
  label->SetSideOffset(static_cast<double>(street.Qry_LaneWidth() / 2));
  label->Box().CopyGeometry(cfRect(street.Qry_Center(), width, height, 0.0));
  street.Components().SetName(std::move(label));
  street.LayoutComponents();
}

// A divider of the kind at the street's divider site, laid out.
void Divided(kStrt& street, int kind, const kScale& scale) {
  street.Components().SetDivider(kind, scale);
  street.LayoutComponents();
}

// The street along another profile, laid out again.
void Reprofile(kStrt& street, std::unique_ptr<outlineFigure> profile) {
  street.Profile().SetFigure(std::move(profile));
  street.LayoutComponents();
}

}  // namespace

std::unique_ptr<kDrawing> StreetsDiagram() {
  const StreetDefaults defaults;
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  auto drawing = Diagram(L"Streets", scale);
  kLayer& layer = *drawing->AddLayer(L"Streets");

  // Left column, straight: two lanes with shoulders and a name; four lanes with a painted
  // divider; two lanes with a two-way left-turn lane; gravel; dirt.
  Name(AddStreet(layer, scale, SPoint(0, 300000), SPoint(120000, 300000), 2, true), L"Main Street",
       30000, 5000);
  Divided(AddStreet(layer, scale, SPoint(0, 240000), SPoint(120000, 240000), 4, false),
          kSCDiv::kPainted, scale);
  Divided(AddStreet(layer, scale, SPoint(0, 180000), SPoint(120000, 180000), 2, false),
          kSCDiv::kTwoWayLeftTurn, scale);
  AddStreet(layer, scale, SPoint(0, 120000), SPoint(120000, 120000), 2, false)
      .SetSurfaceKind(kStrt::kGravel, scale);
  AddStreet(layer, scale, SPoint(0, 60000), SPoint(120000, 60000), 1, false)
      .SetSurfaceKind(kStrt::kDirt, scale);

  // Right column: an arc, an offset arc and a chain of a line and an arc as profiles, and a
  // street crossed by an intersection area.
  Reprofile(AddStreet(layer, scale, SPoint(160000, 270000), SPoint(280000, 270000), 2, false),
            std::make_unique<olArc>(SPoint(160000, 270000), SPoint(280000, 270000),
                                    olArc::kClockwise, SPoint(220000, 200000)));
  Reprofile(AddStreet(layer, scale, SPoint(160000, 190000), SPoint(280000, 190000), 2, false),
            std::make_unique<olOffsetArc>(
                olArc(SPoint(160000, 190000), SPoint(280000, 190000), olArc::kStraight, SPoint()),
                15000.0, olOffsetArc::kDefaultRatio, 0.5));
  {
    auto chain = std::make_unique<olPolyArc>();
    chain->AppendSegment(std::make_unique<olArc>(SPoint(160000, 120000), SPoint(210000, 120000),
                                                 olArc::kStraight, SPoint()));
    chain->AppendSegment(std::make_unique<olArc>(SPoint(210000, 120000), SPoint(280000, 120000),
                                                 olArc::kCounterClockwise, SPoint(245000, 120000)));
    kStrt& street =
        AddStreet(layer, scale, SPoint(160000, 120000), SPoint(280000, 120000), 2, false);
    Reprofile(street, std::move(chain));
    Name(street, L"Crescent", 20000, 4000);
  }
  {
    kStrt& street = AddStreet(layer, scale, SPoint(160000, 40000), SPoint(280000, 40000), 2, true);
    auto area = std::make_unique<kSCInt>();
    area->firstIds[0] = 3;
    area->firstIds[1] = 4;
    area->secondIds[0] = 5;
    area->secondIds[1] = 6;
    area->endKind = kSCInt::kInside;
    area->suppressStripes = 0;
    area->firstBoundary = olLn(SPoint(210000, 52000), SPoint(210000, 28000));
    area->secondBoundary = olLn(SPoint(230000, 52000), SPoint(230000, 28000));
    street.Components().AddTail(std::move(area));
    street.LayoutComponents();
    Name(street, L"Cross Road", 20000, 4000);
  }
  return drawing;
}

std::unique_ptr<kDrawing> JunctionsDiagram() {
  const StreetDefaults defaults;
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  auto drawing = Diagram(L"Junctions", scale);
  kLayer& layer = *drawing->AddLayer(L"Streets");
  // A cross junction of two-lane streets, and a two-lane street ending at a four-lane one.
  std::vector<kStrt*> streets;
  streets.push_back(&AddStreet(layer, scale, SPoint(0, 150000), SPoint(120000, 150000), 2, false));
  streets.push_back(
      &AddStreet(layer, scale, SPoint(60000, 100000), SPoint(60000, 200000), 2, false));
  streets.push_back(&AddStreet(layer, scale, SPoint(0, 40000), SPoint(120000, 40000), 4, false));
  streets.push_back(&AddStreet(layer, scale, SPoint(30000, 46000), SPoint(30000, 85000), 2, false));
  // The curb returns as the street layer's paved group pass makes them, 5 ft from each apex.
  const std::vector<kCrbRet*> curbs =
      BuildCurbReturnsForGroup(layer, streets, RoundToInt(5.0 * scale.divisor));
  for (kCrbRet* curb : curbs) curb->RefreshFromStreets(layer);
  return drawing;
}

std::unique_ptr<kDrawing> SurfaceJunctionsDiagram() {
  const StreetDefaults defaults;
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  auto drawing = Diagram(L"Surface junctions", scale);
  kLayer& layer = *drawing->AddLayer(L"Streets");
  // One row per surface, paved at the top: a cross junction, a street ending at another, and
  // two streets meeting one from both sides at different places.
  const int surfaces[] = {kStrt::kPaved, kStrt::kGravel, kStrt::kDirt};
  for (int row = 0; row < 3; ++row) {
    const std::int32_t y = 250000 - row * 100000;
    const auto add = [&](const SPoint& start, const SPoint& end) {
      kStrt& street = AddStreet(layer, scale, start, end, 2, false);
      if (surfaces[row] != kStrt::kPaved) street.SetSurfaceKind(surfaces[row], scale);
    };
    add(SPoint(0, y), SPoint(80000, y));
    add(SPoint(40000, y - 40000), SPoint(40000, y + 40000));
    add(SPoint(100000, y), SPoint(180000, y));
    add(SPoint(140000, y), SPoint(140000, y + 40000));
    add(SPoint(200000, y), SPoint(280000, y));
    add(SPoint(225000, y), SPoint(225000, y + 40000));
    add(SPoint(255000, y - 40000), SPoint(255000, y));
  }
  return drawing;
}

std::unique_ptr<kDrawing> StreetGridDiagram(int count) {
  const StreetDefaults defaults;
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  auto drawing = Diagram(L"Street grid", scale);
  kLayer& layer = *drawing->AddLayer(L"Streets");
  // Blocks of 300 ft; each street runs 150 ft past the outer ones.
  constexpr std::int32_t kBlock = 228600;
  const int across = count / 2;
  const int along = count - across;
  const std::int32_t width = std::max(across, along) * kBlock;
  for (int i = 0; i < along; ++i) {
    const std::int32_t y = i * kBlock;
    AddStreet(layer, scale, SPoint(-kBlock / 2, y), SPoint(width - kBlock / 2, y), 2, false);
  }
  for (int i = 0; i < across; ++i) {
    const std::int32_t x = i * kBlock;
    AddStreet(layer, scale, SPoint(x, -kBlock / 2), SPoint(x, width - kBlock / 2), 2, false);
  }
  return drawing;
}

std::unique_ptr<kDrawing> CurvedStreetsDiagram(int count) {
  const StreetDefaults defaults;
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  auto drawing = Diagram(L"Curved streets", scale);
  kLayer& layer = *drawing->AddLayer(L"Streets");
  constexpr int kColumns = 10;
  for (int i = 0; i < count; ++i) {
    const std::int32_t x = (i % kColumns) * 160000;
    const std::int32_t y = (i / kColumns) * 90000;
    const SPoint start(x, y);
    const SPoint end(x + 120000, y);
    kStrt& street = AddStreet(layer, scale, start, end, 4, false);
    Reprofile(street,
              std::make_unique<olArc>(start, end, olArc::kClockwise, SPoint(x + 60000, y - 90000)));
    Name(street, L"Street " + std::to_wstring(i + 1), 24000, 4000);
  }
  return drawing;
}

// ---- Symbol lines ----

namespace {

kLnShadow& AddShadowMember(kLnSymb& line, std::int32_t offset, bool fillEdge) {
  auto shadow = std::make_unique<kLnShadow>();
  shadow->SetSideDistance(offset);
  shadow->GetStyle().SetLineWeight(line.GetStyle().LineWeightLu);
  shadow->SetFlag(1, kLnSymb::kFlagFillEdge, fillEdge);
  kLnShadow& added = *shadow;
  line.AddMember(std::move(shadow));
  return added;
}

void AddFigureMember(kLnSymb& line, std::unique_ptr<kFigure> figure, std::int32_t along,
                     std::int32_t lateral, std::int32_t repeat) {
  auto figures = std::make_unique<kMultiFigWrap>();
  figures->SetBaseFigure(std::move(figure));
  figures->GetPlacement() = kLnConn(along, lateral);
  figures->SetSpacing(repeat);
  line.AddMember(std::move(figures));
}

void AddShapeMember(kLnSymb& line, std::unique_ptr<kShape> shape, std::int32_t along,
                    std::int32_t lateral, std::int32_t repeat) {
  auto shapes = std::make_unique<kMultiShapeWrap>();
  shapes->SetPrototype(std::move(shape));
  shapes->GetPlacement() = kLnConn(along, lateral);
  shapes->SetSpacing(repeat);
  line.AddMember(std::move(shapes));
}

kLnSymb& SymbolLine(kLayer& layer, std::unique_ptr<outlineFigure> outline, std::int32_t color,
                    std::int32_t weight) {
  auto line = std::make_unique<kLnSymb>();
  line->SetOutline(std::move(outline));
  line->GetStyle().SetLineColorRgb(color, 0);
  line->GetStyle().SetLineWeight(weight);
  return static_cast<kLnSymb&>(Put(layer, std::move(line)));
}

}  // namespace

std::unique_ptr<kDrawing> SymbolLinesDiagram() {
  auto drawing = Diagram(L"Symbol lines", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& layer = *drawing->AddLayer(L"Symbol lines");

  // A fence: square posts every 1000 between two rails that bound its brown fill band.
  {
    kLnSymb& fence = SymbolLine(
        layer, std::make_unique<olLn>(SPoint(500, 8000), SPoint(6500, 8000)), 0x204060, 20);
    fence.GetStyle().SetFillRgb(0x4080C0, 1, 0);
    AddShadowMember(fence, 60, true);
    AddShadowMember(fence, -60, true);
    AddFigureMember(fence, std::make_unique<cfRect>(SPoint(0, 0), 200, 200, 0.0), 0, 0, 1000);
    fence.SetProperty(9, L"Fence.sym");
    AddText(fence, L"Fence", 240);
    fence.Rebuild();
  }

  // A guard rail along an arc: two rail lines and posts on its right as a shape repeater,
  // the axis drawn.
  {
    kLnSymb& rail = SymbolLine(layer,
                               std::make_unique<olArc>(SPoint(8000, 7000), SPoint(14000, 7000),
                                                       olArc::kClockwise, SPoint(11000, 4000)),
                               0x606060, 20);
    rail.SetFlag(kLnWrap::kFlagWord, 0x2, true);
    AddShadowMember(rail, 80, false);
    AddShadowMember(rail, 160, false);
    auto post = std::make_unique<kCfWrap>(SPoint(0, 0), 120, 300);
    post->GetStyle().SetFillRgb(0x808080, 1, 0);
    AddShapeMember(rail, std::move(post), 300, -150, 1200);
    AddText(rail, L"Guard rail", 240);
    rail.SetTextPosition(kLnWrap::kTextMiddleRight);
    rail.Rebuild();
  }

  // A dimension symbol: the line as a shadow on it, a tick at both ends and its length as the
  // label.
  {
    kLnSymb& dimension = SymbolLine(
        layer, std::make_unique<olLn>(SPoint(500, 4000), SPoint(6500, 4000)), 0x000000, 10);
    AddShadowMember(dimension, 0, false);
    AddFigureMember(dimension, std::make_unique<olLn>(SPoint(-120, -200), SPoint(120, 200)), 0, 0,
                    kMultiFigWrap::kSpacingBothEnds);
    dimension.SetProperty(32, L"Dimension");
    AddText(dimension, L"7' 10\"", 240);
    dimension.Rebuild();
  }

  // A measuring tape, printed, far below the rest: it writes nothing and adds no extent.
  {
    auto tape = std::make_unique<kLnTp>(SPoint(500, -20000), SPoint(10000, -20000), SPoint(0, 0));
    tape->SetNotPrinted(false);
    Put(layer, std::move(tape));
  }
  return drawing;
}

// ---- Placed symbols ----

namespace {

kCfWrap& Member(std::vector<std::unique_ptr<kShape>>& shapes, std::unique_ptr<closedFigure> figure,
                std::int32_t fill) {
  auto member = std::make_unique<kCfWrap>(std::move(figure));
  Styled(*member, 0x000000, 10, fill);
  kCfWrap& added = *member;
  shapes.push_back(std::move(member));
  return added;
}

// A body of width x height about the origin with a darker band across its front.
std::vector<std::unique_ptr<kShape>> Body(std::int32_t width, std::int32_t height,
                                          std::int32_t fill) {
  std::vector<std::unique_ptr<kShape>> shapes;
  Member(shapes, std::make_unique<cfRect>(SPoint(0, 0), width, height, 0.0), fill);
  Member(shapes, std::make_unique<cfRect>(SPoint(width * 3 / 8, 0), width / 4, height, 0.0),
         0x404040);
  return shapes;
}

kRSymb& Placed(kLayer& layer, std::unique_ptr<kRSymb> symbol, const std::wstring& label,
               std::uint8_t position, double turn, std::int32_t x, std::int32_t y) {
  AddText(*symbol, label, 240);
  symbol->SetTextPosition(position);
  if (turn != 0.0) symbol->RotateAbout(turn, SPoint(0, 0));
  symbol->Offset(x, y);
  symbol->Recalc();
  return static_cast<kRSymb&>(Put(layer, std::move(symbol)));
}

// A link symbol of the members, its label (if any) in the place given, at (x, y).
kLinkSymb& Link(kLayer& layer, std::vector<std::unique_ptr<kShape>> shapes,
                const std::wstring& source, const std::wstring& label, std::int32_t x,
                std::int32_t y) {
  auto link = std::make_unique<kLinkSymb>(kRSymb(shapes));
  link->SetProperty(32, source);
  link->SetLinkKind(kLinkSymb::kLinkAttachment);
  link->SetLinkTarget(L"{" + source + L"-1}");
  if (!label.empty()) {
    AddText(*link, label, 200);
    link->SetTextPosition(kRSymb::kTextVehicle);
  }
  link->Offset(x, y);
  link->Recalc();
  return static_cast<kLinkSymb&>(Put(layer, std::move(link)));
}

}  // namespace

std::unique_ptr<kDrawing> SymbolsDiagram() {
  auto drawing = Diagram(L"Symbols", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& layer = *drawing->AddLayer(L"Symbols");

  // A car turned by 30 degrees, labelled on its right.
  {
    std::vector<std::unique_ptr<kShape>> shapes = Body(1600, 800, 0x3030C0);
    auto car = std::make_unique<kRSymb>(shapes);
    car->SetProperty(9, L"Car.sym");
    Placed(layer, std::move(car), L"Car 1", kRSymb::kTextRight, std::numbers::pi / 6, 2000, 6000);
  }
  // An upright truck labelled above.
  {
    std::vector<std::unique_ptr<kShape>> shapes = Body(2400, 900, 0x30A030);
    auto truck = std::make_unique<kRSymb>(shapes);
    truck->SetProperty(9, L"Truck.sym");
    Placed(layer, std::move(truck), L"Truck 2", kRSymb::kTextTop, 0.0, 7500, 6000);
  }
  // A vehicle of the class "Unit": its label in the text member across its body.
  {
    std::vector<std::unique_ptr<kShape>> shapes = Body(2000, 900, 0xC0A040);
    auto place = std::make_unique<kCfWrap>(SPoint(-200, 0), 1200, 500);
    place->SetProperty(kRSymb::kPropTextPosn, L"5");
    shapes.push_back(std::move(place));
    auto unit = std::make_unique<kRSymb>(shapes);
    unit->SetProperty(kShape::kPropClass, L"Unit");
    unit->SetProperty(kRSymb::kPropUnitFill, L"255|50");
    Placed(layer, std::move(unit), L"Unit 3", kRSymb::kTextVehicle, 0.0, 2000, 2500);
  }
  // A camera link with its label in the link's place, and an arrow link of three members.
  {
    std::vector<std::unique_ptr<kShape>> camera;
    Member(camera, std::make_unique<cfRect>(SPoint(0, 0), 900, 600, 0.0), 0xA0A0A0);
    Member(camera, std::make_unique<cfCirc>(SPoint(0, 0), 200), 0x202020);
    auto place = std::make_unique<kCfWrap>(SPoint(0, -550), 900, 300);
    place->SetPropertyInt(kRSymb::kPropTextPosn, kRSymb::kVehiclePlaceMark);
    camera.push_back(std::move(place));
    Link(layer, std::move(camera), L"Camera", L"Photo 1", 5000, 3000);
  }
  {
    std::vector<std::unique_ptr<kShape>> arrow;
    Member(arrow, std::make_unique<cfRect>(SPoint(-200, 0), 600, 200, 0.0), 0x0080FF);
    Member(arrow, std::make_unique<cfRect>(SPoint(200, 0), 200, 500, 0.0), 0x0080FF);
    Member(arrow, std::make_unique<cfRect>(SPoint(400, 0), 200, 300, 0.0), 0x0080FF);
    Link(layer, std::move(arrow), L"Arrow", L"", 7800, 3000);
  }
  // A lasso over the lower row: it writes nothing and adds no extent.
  Put(layer,
      std::make_unique<kLasso>(std::make_unique<cfRect>(SPoint(5500, 2500), 9000, 3000, 0.0)));
  return drawing;
}

// Counter tops.
std::unique_ptr<kDrawing> CounterTopsDiagram() {
  auto drawing = Diagram(L"Counter tops", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& layer = *drawing->AddLayer(L"Kitchen");
  const auto add = [&](const SPoint& origin, std::initializer_list<std::array<double, 3>> sections,
                       std::initializer_list<std::array<std::uint32_t, 3>> corners,
                       std::int32_t fill) {
    auto top = std::make_unique<kCtrTop>();
    top->SetOrigin(origin);
    for (const auto& s : sections) top->AddSection(s[0], s[1], s[2]);
    for (const auto& c : corners) top->SetCorner(c[0], c[1], c[2]);
    top->GetStyle().SetLineColorRgb(0x202020, 0);
    top->GetStyle().SetLineWeight(30);
    top->GetStyle().SetFillRgb(fill, 1, 0);
    top->Rebuild();
    layer.AddShape(std::move(top), 0);
  };
  const double up = std::numbers::pi / 2;
  // The L: along x, then up; its outer corner rounded, the free end of the first section cut.
  add(SPoint(1000, 2000), {{6000.0, 1900.0, 0.0}, {5000.0, 1900.0, up}},
      {{kCtrTop::kRightSide + 1, kCtrTop::kStyleRound, 1200},
       {kCtrTop::kRightSide + 0, kCtrTop::kStyleAngle, 600},
       {0, kCtrTop::kStyleAngle, 600}},
      0xE8D8B0);
  // The U: up, along x, down; its inner corners rounded.
  add(SPoint(10000, 7000), {{4000.0, 1900.0, 3 * up}, {6000.0, 1900.0, 0.0}, {4000.0, 1900.0, up}},
      {{1, kCtrTop::kStyleRound, 600}, {2, kCtrTop::kStyleRound, 600}}, 0xB0E0C0);
  // A straight counter with two round ends.
  add(SPoint(10000, 9000), {{6000.0, 1500.0, 0.0}},
      {{0, kCtrTop::kStyleRound, 700}, {kCtrTop::kRightSide + 0, kCtrTop::kStyleRound, 700}},
      0xC8C8F0);
  return drawing;
}

// ---- Articulated symbols ----

namespace {

std::unique_ptr<kShape> ArticLine(SPoint a, SPoint b, const wchar_t* name) {
  auto line = std::make_unique<kLnWrap>(olLn(a, b));
  line->SetProperty(kShape::kPropName, name);
  return line;
}

std::unique_ptr<kShape> ArticJoint(SPoint at, const wchar_t* parent, const wchar_t* child) {
  auto marker = std::make_unique<kCfWrap>(at, 40, 40);
  marker->SetProperty(kArtic::kPropArticConn1, parent);
  marker->SetProperty(kArtic::kPropArticConn2, child);
  return marker;
}

}  // namespace

std::unique_ptr<kDrawing> ArticDiagram() {
  auto drawing = Diagram(L"Articulated", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer& layer = *drawing->AddLayer(L"Figures");
  {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(ArticLine(SPoint(0, 0), SPoint(0, 2000), L"ArticPrimary"));
    shapes.push_back(ArticJoint(SPoint(0, 2000), L"ArticPrimary", L"Upper"));
    shapes.push_back(ArticLine(SPoint(0, 2000), SPoint(1000, 2000), L"Upper"));
    shapes.push_back(ArticJoint(SPoint(1000, 2000), L"Upper", L"Fore"));
    shapes.push_back(ArticLine(SPoint(1000, 2000), SPoint(2000, 2000), L"Fore"));
    shapes.push_back(ArticJoint(SPoint(2000, 2000), L"Fore", L""));
    auto figure = std::make_unique<kArtic>(shapes);
    figure->Events().push_back(std::make_unique<kArticEvCS>(2, 1.5, 1.0));
    figure->Events().push_back(std::make_unique<kArticEvCR>(2, std::numbers::pi / 4));
    figure->Events().push_back(std::make_unique<kArticEvCR>(3, -std::numbers::pi / 2));
    figure->GetStyle().SetLineColorRgb(0xC03030, 0);
    figure->GetStyle().SetLineWeight(60);
    figure->Offset(2000, 2000);
    figure->Rebuild();
    Put(layer, std::move(figure));
  }
  {
    std::vector<std::unique_ptr<kShape>> shapes;
    auto body = std::make_unique<kCfWrap>(SPoint(0, 0), 3000, 1200);
    body->SetProperty(kShape::kPropName, L"ArticPrimary");
    body->GetStyle().SetFillRgb(0xE0FFFF, 1, 0);
    shapes.push_back(std::move(body));
    auto leader = ArticLine(SPoint(0, -600), SPoint(1500, -2500), L"Leader");
    leader->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp | kLnWrap::kFlagHeadAtEnd, true);
    auto* line = dynamic_cast<kLnWrap*>(leader.get());
    line->Terminator().kind = lnTerm::kArrow;
    line->Terminator().SetLength(200);
    line->Rebuild();
    shapes.push_back(std::move(leader));
    shapes.push_back(ArticJoint(SPoint(0, -600), L"ArticPrimary", L"Leader"));
    shapes.push_back(ArticJoint(SPoint(1500, -2500), L"Leader", L""));
    auto place = std::make_unique<kCfWrap>(SPoint(0, 0), 2600, 800);
    place->SetProperty(kArtic::kPropTxtPosn, L"5");
    place->GetStyle().SetLineColor(viColor(viColor::kNone, 0));
    shapes.push_back(std::move(place));
    auto callout = std::make_unique<kArtic>(shapes);
    callout->GetStyle().SetLineColorRgb(0x202020, 0);
    callout->GetStyle().SetLineWeight(30);
    AddText(*callout, L"Point of impact", 240);
    callout->Offset(8000, 4000);
    callout->Rebuild();
    Put(layer, std::move(callout));
  }
  return drawing;
}

}  // namespace test
