// Doors of each kind on a horizontal line copy from (0, 0) to (4000, 0), centred at 0.5 and 1000
// wide (the opening runs from (1500, 0) to (2500, 0)), and an image context to draw them on.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "shapes/structures/Door.h"

namespace door_kinds_test {

template <typename Door>
std::unique_ptr<Door> MakeDoor(std::int32_t leafMode, std::int32_t thickness = 40) {
  auto door = std::make_unique<Door>();
  door->SetLineCopy(olLn(SPoint(0, 0), SPoint(4000, 0)));
  door->SetWidth(1000.0);
  door->SetPosition(0.5);
  door->SetLeafMode(leafMode);
  door->SetLeafThickness(thickness);
  return door;
}

// 240 logical units per foot: the default thickness is 40.
inline kScale FeetScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240); }

// An image with y up, one logical unit per pixel from the origin at (ox, oy).
struct ImageContext {
  ImageContext(int width, int height, int ox = 0, int oy = 0, const kScale& scale = FeetScale())
      : image(width, height), device(fw::DeviceContext::ForImage(image, 96)) {
    sdc = std::make_unique<SDC>(*device, scale, 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(-ox, height + oy);
    sdc->SaveMapping();
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

}  // namespace door_kinds_test
