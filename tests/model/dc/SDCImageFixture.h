// A test fixture with a settings profile and a drawing context over a white image whose
// logical y grows upward from the image's bottom edge, and helpers to read what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace test {

class SDCImageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nGrayInactiveLayers=1\n"));
    settings_ = std::make_unique<CKVSettings>();
  }

  // unitsPerPixel logical units make one pixel; logical (0, 0) is the bottom-left pixel.
  SDC& MakeSdc(int width, int height, int unitsPerPixel = 1) {
    sdc_.reset();
    device_.reset();
    image_ = std::make_unique<fw::ImageBuffer>(width, height);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(unitsPerPixel, unitsPerPixel);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(0, height);
    sdc_->SaveMapping();
    return *sdc_;
  }

  // Selects an Arial font of a height in logical units.
  void UseFont(int height) {
    fw::LogFont font{};
    font.height = height;
    std::wcscpy(font.faceName, L"Arial");
    sdc_->SelectFont(font);
  }

  // The logical box of the pixels that pass the test; false when there are none.
  bool BoxOf(const std::function<bool(std::uint32_t argb)>& wanted, LRect& box) {
    device_->Flush();
    bool any = false;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) {
        if (!wanted(image_->Pixel(x, y))) continue;
        const fw::Point p = device_->DPtoLP(fw::Point{x, y});
        if (!any) box = {p.x, p.y, p.x, p.y};
        box = {std::min(box.left, p.x), std::max(box.top, p.y), std::max(box.right, p.x),
               std::min(box.bottom, p.y)};
        any = true;
      }
    }
    return any;
  }

  // The box of the dark pixels (text in black).
  bool InkBox(LRect& box) {
    return BoxOf(
        [](std::uint32_t argb) { return (argb & 0xFF) < 128 && ((argb >> 16) & 0xFF) < 128; }, box);
  }

  // The colour (0x00BBGGRR) of the pixel under a logical point.
  fw::ColorRef ColourAt(std::int32_t x, std::int32_t y) {
    device_->Flush();
    const fw::Point p = device_->LPtoDP(fw::Point{x, y});
    const std::uint32_t argb = image_->Pixel(p.x, p.y);
    return fw::MakeColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }

  // The image's pixels, row by row from the top.
  std::vector<std::uint32_t> Pixels() {
    device_->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image_->Height(); ++y) {
      for (int x = 0; x < image_->Width(); ++x) pixels.push_back(image_->Pixel(x, y));
    }
    return pixels;
  }

  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

}  // namespace test
