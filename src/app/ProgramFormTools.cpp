// The light-sequence workbook of the program folder's form tools: three traffic signals drawn
// from rounded rectangles and circles, as symbols and as icons.
#include "app/ProgramFormTools.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/DravelinDoc.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfRndRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"

namespace app {
namespace {

// One logical unit a pixel: the icon strip shows its drawing at that mapping.
const kScale kPixelScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1);

constexpr std::int32_t kHousingWidth = 24;
constexpr std::int32_t kHousingHeight = 62;
constexpr std::int32_t kHousingCorner = 6;
constexpr std::int32_t kLampRadius = 8;
// From the housing's centre to the centres of the top and bottom lamps.
constexpr std::int32_t kLampStep = 19;
constexpr std::uint32_t kHousingColour = 0x262626;
constexpr std::uint32_t kDarkLampColour = 0x4A4A4A;
constexpr std::uint32_t kOutlineColour = 0x000000;
// The icons' cells: the width of [Symbols] IconCellWidth's default, one signal high with room.
constexpr std::int32_t kCellWidth = 62;
constexpr std::int32_t kCellHeight = 74;

std::unique_ptr<kCfWrap> Filled(std::unique_ptr<closedFigure> figure, std::uint32_t fill) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->GetStyle().SetLineColorRgb(static_cast<std::int32_t>(kOutlineColour), 0);
  shape->GetStyle().SetLineWeight(1);
  shape->GetStyle().SetFillRgb(static_cast<std::int32_t>(fill), ksFill::kSolid, 0);
  return shape;
}

// The signal of the symbol around the centre on the layer: the housing, then its lamps from the
// top (red, amber, green), the symbol's own lit and the others dark.
void AddSignal(kLayer& layer, std::size_t symbol, const SPoint& centre) {
  auto housing = Filled(
      std::make_unique<cfRndRect>(centre, kHousingWidth, kHousingHeight, kHousingCorner, 0.0),
      kHousingColour);
  housing->SetProperty(kShape::kPropName, kLightSequenceSymbols[symbol]);
  layer.AddShape(std::move(housing), 0);
  // Symbols are Green, Amber, Red; lamps from the top are red, amber, green.
  const std::size_t litFromTop = kLightSequenceSymbols.size() - 1 - symbol;
  for (std::size_t lamp = 0; lamp < kLightSequenceSymbols.size(); ++lamp) {
    const std::int32_t y = centre.y + kLampStep - static_cast<std::int32_t>(lamp) * kLampStep;
    const std::uint32_t colour =
        lamp == litFromTop ? kLightSequenceLampColours[symbol] : kDarkLampColour;
    layer.AddShape(Filled(std::make_unique<cfCirc>(SPoint(centre.x, y), kLampRadius), colour), 0);
  }
}

std::unique_ptr<kDrawing> SymbolScene(std::size_t symbol) {
  auto scene = std::make_unique<kDrawing>(kLightSequenceSymbols[symbol], kPixelScale);
  AddSignal(*scene->AddLayer(std::wstring(L"Symbol")), symbol, SPoint(0, 0));
  return scene;
}

// One column of cells below the origin, the first at the top.
std::unique_ptr<kDrawing> IconsDrawing() {
  auto icons = std::make_unique<kDrawing>(L"*Icons*", kPixelScale);
  kLayer* layer = icons->AddLayer(std::wstring(L"IconLayer1"));
  for (std::size_t symbol = 0; symbol < kLightSequenceSymbols.size(); ++symbol) {
    const std::int32_t row = static_cast<std::int32_t>(symbol);
    AddSignal(*layer, symbol, SPoint(kCellWidth / 2, -(kCellHeight / 2 + row * kCellHeight)));
  }
  icons->ActivateLayer(L"IconLayer1", nullptr);
  return icons;
}

}  // namespace

bool WriteLightSequenceWorkbook(const std::wstring& path, std::wstring& error) {
  CDravelinDoc workbookDoc;
  kWrkBk* workbook = workbookDoc.GetWorkbook();
  for (std::size_t symbol = 0; symbol < kLightSequenceSymbols.size(); ++symbol)
    workbook->AppendScene(SymbolScene(symbol));
  workbook->AppendScene(IconsDrawing());
  return workbookDoc.StoreToLegacyFile(path, error);
}

}  // namespace app
