// The link-symbol library's drawings: a camera (body, lens, glass, viewfinder, flash) and an
// arrow (shaft and head, tail ring), coloured by drawing-kind suffix.
#include "symbols/program/LinkLibraryWriter.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"

namespace shipped {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// A hundred logical units a foot.
const kScale kLibraryScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);

// Colours as 0x00BBGGRR.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kDark = 0x404040;
// Read from the low byte up: red 0x40, green 0x80, blue 0xC0, a mid blue.
constexpr std::int32_t kGlass = 0xC08040;

// One colour scheme of the library; the suffix is appended to both drawing names.
struct Variant {
  const wchar_t* suffix;
  std::int32_t body;  // the main fill
};
// Blue, light grey and orange bodies. Only the main fill changes between variants; the dark, glass
// and white parts are the same in all three.
constexpr Variant kVariants[] = {{L"", 0xB07030}, {L"_P", 0xE0E0E0}, {L"_C", 0x20A0F0}};

// Takes over the figure and gives it the look shared by all parts: a solid fill and a black
// outline of weight 1.
std::unique_ptr<kShape> Figure(std::unique_ptr<closedFigure> figure, std::int32_t fill) {
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->GetStyle().SetLineColorRgb(kBlack, 0);
  shape->GetStyle().SetLineWeight(1);
  shape->GetStyle().SetFillRgb(fill, ksFill::kSolid, 0);
  return shape;
}

// The corners are taken in the order given, so they must run around the outline.
std::unique_ptr<closedFigure> Polygon(std::initializer_list<std::pair<int, int>> corners) {
  SPointArray points;
  for (const auto& [x, y] : corners) points.Add(SPoint(x, y));
  return cfPolyg::FromPoints(points);
}

// The parts are listed in the order LinkDrawing adds them to the layer, so the body precedes the
// lens, glass and flash that lie within it. Rectangles are placed by their centre: the body spans
// 95 either side of the origin in y, and the viewfinder, from 90 to 120, overlaps its edge by 5.
std::vector<std::unique_ptr<kShape>> Camera(std::int32_t body) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Figure(std::make_unique<cfRect>(SPoint(-60, 105), 70, 30, 0.0), kDark));
  shapes.push_back(Figure(std::make_unique<cfRndRect>(SPoint(0, 0), 300, 190, 24, 0.0), body));
  shapes.push_back(Figure(std::make_unique<cfCirc>(SPoint(10, -5), 70), kDark));
  // Shares its centre with the lens before it and is smaller, which leaves the dark lens showing
  // as a rim.
  shapes.push_back(Figure(std::make_unique<cfCirc>(SPoint(10, -5), 45), kGlass));
  shapes.push_back(Figure(std::make_unique<cfRect>(SPoint(105, 65), 40, 24, 0.0), kWhite));
  return shapes;
}

// The shaft is 60 wide and runs from x = -150 to 40, where the head widens to 180 and narrows to
// the tip at x = 170. The two circles share the centre of the shaft's tail end; the white one
// comes after the shaft so that it is added on top of it.
std::vector<std::unique_ptr<kShape>> Arrow(std::int32_t body) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Figure(std::make_unique<cfCirc>(SPoint(-150, 0), 40), kDark));
  shapes.push_back(
      Figure(Polygon({{-150, -30}, {40, -30}, {40, -90}, {170, 0}, {40, 90}, {40, 30}, {-150, 30}}),
             body));
  shapes.push_back(Figure(std::make_unique<cfCirc>(SPoint(-150, 0), 16), kWhite));
  return shapes;
}

std::unique_ptr<kDrawing> LinkDrawing(const std::wstring& name,
                                      std::vector<std::unique_ptr<kShape>> shapes) {
  auto drawing = std::make_unique<kDrawing>(name, kLibraryScale);
  // The drawing owns the layer; this pointer is only borrowed to fill it.
  kLayer* layer = drawing->AddLayer(std::wstring(L"Symbol"));
  // Each shape is moved into the layer, which leaves the vector holding null pointers.
  for (std::unique_ptr<kShape>& shape : shapes) layer->AddShape(std::move(shape), 0);
  return drawing;
}

}  // namespace

// All six drawings are built in memory before the file is touched. They are appended variant by
// variant, the camera before the arrow, and that order is their position in the workbook.
bool WriteLinkLibrary(const std::wstring& path, std::wstring& error) {
  CDravelinDoc doc;
  for (const Variant& variant : kVariants) {
    doc.GetWorkbook()->AppendScene(
        LinkDrawing(std::wstring(L"CAMERA") + variant.suffix, Camera(variant.body)));
    doc.GetWorkbook()->AppendScene(
        LinkDrawing(std::wstring(L"ARROW") + variant.suffix, Arrow(variant.body)));
  }
  // The folder has to exist before the storage can be created in it; a folder that could not be
  // made shows up as the create error below.
  FileUtil::EnsureDir(FileUtil::GetParentPath(path));
  std::unique_ptr<fw::Storage> storage;
  if (fw::Storage::Create(path, kCreate, storage) != fw::kStgOk) {
    error = L"Unable to create " + path;
    return false;
  }
  // The reason is filled in by the callee here, unlike in the other two failures. Returning now
  // skips the commit.
  if (!CDravelinDoc::StoreWorkbookToContents(doc, *storage, error)) return false;
  // Storing can succeed and the final write still fail, so success is reported only after the
  // commit.
  if (storage->Commit() != fw::kStgOk) {
    error = L"Unable to write " + path;
    return false;
  }
  return true;
}

}  // namespace shipped
