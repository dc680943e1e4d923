// A form page of 2,000 check boxes, light sequences and highlight regions painted in the form
// entry window into a 2000 x 2600 image, against a page of the same figures and styles as plain
// figure wrappers (a light sequence's housing, lamps and letters; the others' rectangles).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "RatioReporter.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

namespace {

// The counts divide the image evenly: 2000 / 40 gives cells 50 wide and 2600 / 50 gives cells 52
// high, so the grid covers the whole image. A count that leaves a remainder would leave an
// unpainted strip, since the cell sizes are integer quotients.
constexpr int kWidth = 2000;
constexpr int kHeight = 2600;
constexpr int kColumns = 40;
constexpr int kRows = 50;  // 2,000 items
constexpr int kCellWidth = kWidth / kColumns;
constexpr int kCellHeight = kHeight / kRows;

// Built once on first use and then shared, so the drawing and the device context that paints it
// work with the same scale.
const kScale& PageScale() {
  static const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 16);
  return scale;
}

// The index alone picks the kind: 2,000 items give 667 check boxes, 667 light sequences and 666
// regions. Both pages call this with the same index and rectangle, which keeps their figures
// comparable.
std::unique_ptr<formItem> MakeItem(int index, const kRect& rect) {
  const std::wstring name = L"I" + std::to_wstring(index);
  switch (index % 3) {
    case 0: {
      auto box = std::make_unique<fiCBox>(rect, name);
      // Check box indexes are multiples of 3, so the parity test alternates along them: 0 is
      // checked, 3 is not, 6 is.
      box->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, index % 2 == 0);
      return box;
    }
    case 1: {
      auto lights = std::make_unique<fiLtSeq>(rect, name);
      lights->layout = static_cast<std::uint8_t>(index % 3);
      lights->lamps = {0x0003, 0x0002, 0x0001, 0x0101};
      return lights;
    }
    default: {
      auto region = std::make_unique<fiHighlightRgn>(rect, name);
      region->GetStyle().SetFillRgb(0x00FFFF, ksFill::kSolid, 0);
      return region;
    }
  }
}

// A form page in a workbook: the items, or wrappers of the same figures and styles.
struct Page {
  explicit Page(bool items) {
    auto owned = std::make_unique<kDrawing>(L"Page", PageScale());
    owned->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    kLayer* layer = owned->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    // The plain pointer is taken before ownership moves to the workbook; Paint needs it later for
    // the scene id and the drawing call.
    drawing = owned.get();
    workbook.AppendScene(std::move(owned));
    for (int index = 0; index < kColumns * kRows; ++index) {
      const int column = index % kColumns;
      const int row = index / kColumns;
      // The rectangle is given by centre, width and height. Index 41 falls in column 1, row 1, so
      // its centre is (75, 78) and its size 44 by 46, which leaves 6 units between neighbours.
      const kRect rect(
          SPoint{column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2},
          kCellWidth - 6, kCellHeight - 6, 0.0);
      std::unique_ptr<formItem> item = MakeItem(index, rect);
      if (items) {
        layer->AddShape(std::move(item), 0);
        continue;
      }
      // A light sequence draws its housing, lamps and letters; the others their rectangle.
      if (auto* lights = dynamic_cast<fiLtSeq*>(item.get())) {
        // Rebuild runs after the layout and lamps are set and before the parts are read. The layer
        // gets clones because the item itself is destroyed at the end of this loop turn.
        lights->Rebuild();
        layer->AddShape(lights->Housing()->Clone(nullptr), 0);
        for (const auto& lamp : lights->LampShapes()) layer->AddShape(lamp->Clone(nullptr), 0);
        for (const auto& letter : lights->LetterShapes()) {
          layer->AddShape(letter->Clone(nullptr), 0);
        }
        continue;
      }
      auto plain = std::make_unique<kCfWrap>(rect);
      plain->GetStyle().Assign(item->GetStyle());
      layer->AddShape(std::move(plain), 0);
    }
  }
  kWrkBk workbook;
  kDrawing* drawing = nullptr;
};

void Paint(benchmark::State& state, bool items) {
  Log::GetLogger().SetSeverityMask(0);
  InstallFormItems();
  Page page(items);
  fw::ImageBuffer image(kWidth, kHeight);
  auto device = fw::DeviceContext::ForImage(image, 96);
  SDC sdc(*device, PageScale(), 1);
  // With extents of 1 to 1 and 1 to -1 and the origin at 2600, a page point (x, y) lands on pixel
  // (x, 2600 - y). Page y therefore grows upward, and row 0, centred at y 26, appears near the
  // bottom of the image at 2574.
  device->SetMapMode(fw::kMmAnisotropic);
  device->SetWindowExt(1, 1);
  device->SetViewportExt(1, -1);
  device->SetViewportOrg(0, kHeight);
  // Comes after the mapping calls so that the mapping saved is the flipped one.
  sdc.SaveMapping();
  sdc.workbook = &page.workbook;
  sdc.sceneId = page.drawing->Qry_Id();
  sdc.formDisplay = 1;
  for (auto _ : state) {
    // Every round starts from the same white background; without this, later rounds would paint
    // over the previous result.
    device->FillSolidRect(fw::Rect{0, 0, kWidth, kHeight}, 0xFFFFFF);
    page.drawing->Rira(sdc);
    // Flushing inside the timed loop charges drawing the device may have put off to the round that
    // caused it.
    device->Flush();
    benchmark::DoNotOptimize(image.Pixel(kWidth / 2, kHeight / 2));
  }
}

void BM_PaintFormItems(benchmark::State& state) { Paint(state, true); }
void BM_PaintPlainWrappers(benchmark::State& state) { Paint(state, false); }

BENCHMARK(BM_PaintFormItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPlainWrappers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // These strings must match the benchmark function names above, so renaming a function means
  // changing them here too.
  bench::RatioReporter reporter("BM_PaintFormItems", "BM_PaintPlainWrappers",
                                "form items / plain wrappers");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
