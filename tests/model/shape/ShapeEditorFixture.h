// A drawing with one layer of test shapes and an editor context over an image device, for the
// tests of the shape base's editor behaviour. Labels read "#<string id>", so each label can be
// told apart.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "support/EditorRecorders.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace test {

template <typename TestShape>
class ShapeEditorTest : public ::testing::Test {
 protected:
  // The mapping of the context: units logical units over pixels device pixels, y up.
  ShapeEditorTest(int units, int pixels) : units_(units), pixels_(pixels) {}

  void SetUp() override {
    fw::RegisterRuntimeClass(TestShape::StaticClass());
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, scale_, 1);
    MapUnitsPerPixel(units_, pixels_);
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Main"));
    context_.dc = sdc_.get();
    context_.drawing = drawing_.get();
    context_.window = &window_;
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  void MapUnitsPerPixel(int units, int pixels) {
    sdc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    sdc_->Dc()->SetWindowExt(units, units);
    sdc_->Dc()->SetViewportExt(pixels, -pixels);
    sdc_->SaveMapping();
  }

  TestShape* Add(const LRect& rect) {
    auto shape = std::make_unique<TestShape>(rect);
    TestShape* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }

  // A machine for the drawing with the layer's id on its path.
  std::unique_ptr<kCmdMachine> Machine() {
    auto machine = std::make_unique<kCmdMachine>(drawing_.get());
    machine->PushPath(layer_->Qry_Id());
    return machine;
  }

  int units_;
  int pixels_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
  std::unique_ptr<kDrawing> drawing_;
  kLayer* layer_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

}  // namespace test
