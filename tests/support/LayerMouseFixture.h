// A drawing of the scene kind with one active layer "Main", driven through the drawing's
// dispatchers as the editor window sends its mouse events: an event context over a square image
// at one logical unit per pixel (y up, logical (0, 0) at the image's bottom left), a recording
// window, recording editor services and a profile of its own with TextZoom=1. The test's shape
// classes are registered by the test before SetUp. The scale is one logical unit to the pixel
// unless the test gives its own.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

namespace test {

class LayerMouseFixture : public ::testing::Test {
 protected:
  explicit LayerMouseFixture(int imageSize,
                             const kScale& scale = kScale(kScale::kPaperPixel, kScale::kRealPixel,
                                                          1.0, 1))
      : imageSize_(imageSize), scale_(scale) {}

  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Labels read "#<string id>", so each can be told apart.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    previous_ = EditorServices::Install(services_);
    image_ = std::make_unique<fw::ImageBuffer>(imageSize_, imageSize_);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, scale_, 1);
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(1, 1);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetViewportOrg(0, imageSize_);
    dc_->SaveMapping();
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Main"));
    drawing_->ActivateLayer(L"Main", nullptr);
    context_.window = &window_;
    context_.dc = dc_.get();
    context_.drawing = drawing_.get();
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  // A mouse event at the point whose press was at down, dispatched through the drawing.
  void Mouse(int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    drawing_->DispatchEvent(event);
  }
  // Press with the left button, moves in four steps and release.
  void Drag(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
    for (int step = 1; step <= 4; ++step) {
      const SPoint at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      Mouse(event_mouse::kMove, key_flags::kLeftButton, at, from);
    }
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }
  // The editor command at the point, through the drawing.
  void Command(int id, const SPoint& point = {}) {
    event_cmd event(&context_, id);
    event.point = point;
    drawing_->Exec_EditorCommand(event);
  }
  void Undo() { drawing_->History().Undo(context_); }
  void Redo() { drawing_->History().Redo(context_); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }

  // The drawing's layers, active layer and scale: its record less the change stamp, which only
  // moves forward.
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  // The image's pixels, row by row from the top.
  std::vector<std::uint32_t> Pixels() {
    device_->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < imageSize_; ++y) {
      for (int x = 0; x < imageSize_; ++x) pixels.push_back(image_->Pixel(x, y));
    }
    return pixels;
  }
  // The layer's topmost shape if it is a T, else null.
  template <class T>
  T* LastShape() {
    const auto& members = layer_->Manager().Members();
    return members.empty() ? nullptr : dynamic_cast<T*>(members.back().get());
  }
  // One more action than before, whose undo and redo give back the bytes before and after it.
  void ExpectOneUndoableAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    EXPECT_EQ(Actions(), actions + 1);
    const auto after = Bytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }

  const int imageSize_;
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  kScale scale_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  std::unique_ptr<kDrawing> drawing_;
  kLayer* layer_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

}  // namespace test
