// Maps a drawing context over an image so that one logical unit is one pixel with y growing
// upward from the image's bottom edge, as pages are drawn; the mapping is saved in the SDC.
#pragma once

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"

namespace test {

inline void MapUpright(fw::DeviceContext& device, SDC& sdc, int imageHeight, int originX = 0) {
  device.SetMapMode(fw::kMmAnisotropic);
  device.SetWindowExt(1, 1);
  device.SetViewportExt(1, -1);
  device.SetViewportOrg(originX, imageHeight);
  sdc.SaveMapping();
  device.SetBkMode(fw::kTransparent);
}

}  // namespace test
