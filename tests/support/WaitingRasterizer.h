// A rasterizer for code that waits for its images: any background request fails the test.
// Tests derive from it and answer RasterizeImage.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DiagramRasterizer.h"

namespace test {

class WaitingRasterizer : public kDiagramRasterizer {
 public:
  std::wstring NewRequestId() override {
    ADD_FAILURE() << "a background request from code that waits for its images";
    return {};
  }
  RasterizerResult StartRasterize(const std::wstring&, const std::wstring&,
                                  const std::wstring&) override {
    ADD_FAILURE() << "a background request from code that waits for its images";
    return kRasterizerError;
  }
  RasterizerResult GetImage(const std::wstring&, std::vector<std::uint8_t>&, std::wstring&,
                            std::wstring&) override {
    ADD_FAILURE() << "a background request from code that waits for its images";
    return kRasterizerError;
  }
};

}  // namespace test
