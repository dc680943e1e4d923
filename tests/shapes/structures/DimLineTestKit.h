// Small makers for the structure dimension line's tests: lines with a label in Arial, a
// measuring context in pixels, wall lines, and a screen-like context over a white image with
// ten logical units to the pixel.
#pragma once

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/StyleText.h"
#include "shapes/structures/StructDimLine.h"

namespace dimline_test {

inline fw::LogFont Arial(int height) {
  fw::LogFont font{};
  font.height = height;
  // The default character set, which a loaded text node keeps.
  font.charSet = 1;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// Logical units per device pixel of the contexts below.
inline constexpr int kUnitsPerPixel = 10;
// The label's font: 14 pixels high.
inline constexpr int kFontPixels = 14;

// A context that measures text in pixels with the label's font.
class Measure {
 public:
  Measure() : image_(8, 8), dc_(fw::DeviceContext::ForImage(image_, 96)) {
    dc_->SetMapMode(fw::kMmText);
    dc_->SelectFont(fw::Font::Create(Arial(kFontPixels)));
  }
  fw::DeviceContext& Dc() { return *dc_; }

 private:
  fw::ImageBuffer image_;
  std::unique_ptr<fw::DeviceContext> dc_;
};

// A drawing context over a white image of width x height pixels: logical (0, 0) at the bottom
// left, y up, kUnitsPerPixel units to the pixel.
class Screen {
 public:
  Screen(int width, int height)
      : image_(width, height), device_(fw::DeviceContext::ForImage(image_, 96)) {
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120), 1);
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(kUnitsPerPixel, kUnitsPerPixel);
    device_->SetViewportExt(1, -1);
    device_->SetViewportOrg(0, height);
    device_->SetBkMode(fw::kTransparent);
    sdc_->SaveMapping();
  }
  SDC& Sdc() { return *sdc_; }
  fw::DeviceContext& Device() { return *device_; }
  fw::ImageBuffer& Image() {
    device_->Flush();
    return image_;
  }
  // The pixels, for comparing two states of the image.
  std::vector<std::uint32_t> Pixels() {
    fw::ImageBuffer& image = Image();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.Pixel(x, y) & 0xFFFFFF);
    }
    return pixels;
  }
  // Pixels that are not white.
  int Inked() {
    int count = 0;
    for (const std::uint32_t pixel : Pixels()) count += pixel != 0xFFFFFF ? 1 : 0;
    return count;
  }

 private:
  fw::ImageBuffer image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

// A dimension line with a text node in the label's font (logical height for the screen above).
inline std::unique_ptr<kStructDimLine> DimLine(SPoint start, SPoint end,
                                               const std::wstring& label = L"12'",
                                               const std::wstring& key = L"") {
  auto line = std::make_unique<kStructDimLine>();
  line->SetFromLine(olLn(start, end));
  line->SetLabelText(label);
  line->SetGroupKey(key);
  line->GetStyle().GetOrAddText(Arial(kFontPixels * kUnitsPerPixel), ksText::kAlignCentre,
                                ksText::kAlignMiddle);
  return line;
}

inline std::vector<std::unique_ptr<olLn>> Walls(
    std::initializer_list<std::pair<SPoint, SPoint>> ends) {
  std::vector<std::unique_ptr<olLn>> walls;
  for (const auto& [from, to] : ends) walls.push_back(std::make_unique<olLn>(from, to));
  return walls;
}

}  // namespace dimline_test
