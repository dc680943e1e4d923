// A drawing with one layer of rectangle shapes, an event context over an image device and a
// recording window, and recorders for the editor services, for the tests of the editing core.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "support/EditorRecorders.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Matrix.h"
#include "model/shape/Shape.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

// Each test file gets its own copy (one test case runs per process).
namespace {

// A rectangle shape: its state and record are the rect and a text.
class kRectShape : public kShape {
  FW_DECLARE_SERIAL(kRectShape)

 public:
  kRectShape() = default;
  kRectShape(const LRect& rect, std::wstring name) : rect(rect), text(std::move(name)) {}

  void Serialize(fw::Archive& archive) override {
    kShape::Serialize(archive);
    SerializeState(archive);
  }
  void SerializeState(fw::Archive& archive) override {
    if (archive.IsStoring()) {
      archive << rect.left << rect.top << rect.right << rect.bottom;
      archive.WriteString(text);
    } else {
      archive >> rect.left >> rect.top >> rect.right >> rect.bottom;
      text = archive.ReadString();
    }
  }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
  }
  void Scale(double factor) override {
    const auto s = [factor](std::int32_t v) { return static_cast<std::int32_t>(v * factor); };
    rect = LRect{s(rect.left), s(rect.top), s(rect.right), s(rect.bottom)};
  }
  // Turns the rect's corners and keeps their bounding box.
  void Transform(const kMatrix& matrix) override {
    std::vector<SPoint> corners{{rect.left, rect.top},
                                {rect.right, rect.top},
                                {rect.right, rect.bottom},
                                {rect.left, rect.bottom}};
    for (SPoint& corner : corners) matrix.Transform(corner);
    rect = LRect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const SPoint& corner : corners) {
      rect.left = std::min(rect.left, corner.x);
      rect.right = std::max(rect.right, corner.x);
      rect.top = std::max(rect.top, corner.y);
      rect.bottom = std::min(rect.bottom, corner.y);
    }
  }
  void RotateAbout(double radians, const SPoint& pivot) override {
    kMatrix matrix;
    matrix.SetRotationAbout(radians, pivot);
    Transform(matrix);
  }
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect; }
  [[nodiscard]] std::wstring Qry_Text() const override { return text; }
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext*) const override {
    auto copy = std::make_unique<kRectShape>(rect, text);
    copy->CopyAttributes(*this);
    copy->SetId(GetId());
    return copy;
  }

  LRect rect;
  std::wstring text;
};

FW_IMPLEMENT_SERIAL(kRectShape, kShape, 1)

// The drawing's record as bytes.
inline std::vector<std::uint8_t> Record(kShape& shape) { return *kShape::SerializeToMemory(shape); }

// The drawing's layers, active layer and scale as bytes (the record without its change stamp).
inline std::vector<std::uint8_t> Settings(kShape& shape) { return *kShape::CaptureState(shape); }

class EditorTest : public ::testing::Test {
 public:
  // The texts of the string ids the fixture's commands and menus use; none for the others.
  static std::optional<std::wstring> FixtureStrings(unsigned id) {
    switch (id) {
      case 5691:
        return L"&Undo";
      case 5692:
        return L"&Redo";
      case 40651:
        return L"the last action.";
      case 40652:
        return L"the previously undone action.";
      case 5553:
        return L"Move Shape.";
      case 7100:
        return L"Delete Shape.";
      case 5559:
        return L"Add Shape.";
      case 5532:
        return L"Set Text.";
      case 5529:
        return L"Set Name.";
      case 7103:
        return L"Drag Shape.";
      default:
        return std::nullopt;
    }
  }

 protected:
  void SetUp() override {
    fw::RegisterRuntimeClass(kRectShape::classkRectShape);
    fw::Profile::SetPath(tree_.WriteFile("app.ini", profile_));
    settings_ = std::make_unique<CKVSettings>();
    fw::StringTable::SetProvider(&FixtureStrings);
    recorder_ = std::make_shared<test::RecordingEditorServices>();
    previous_ = EditorServices::Install(recorder_);

    image_ = std::make_unique<fw::ImageBuffer>(400, 300);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, drawing_.Qry_Scale(), 1);
    // One device pixel is one logical unit, y up.
    MapPixels(1);

    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    layer_ = drawing_.AddLayer(std::make_unique<kLayer>(L"Symbols"));
    drawing_.ActivateLayer(L"Symbols", nullptr);
    a_ = Add(LRect{0, 100, 100, 0}, L"A");
    b_ = Add(LRect{200, 100, 300, 0}, L"B");
    c_ = Add(LRect{400, 100, 500, 0}, L"C");

    context_.window = &window_;
    context_.dc = dc_.get();
    context_.drawing = &drawing_;
  }

  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  // Logical units per device pixel, y up, origin at the device's top left.
  void MapPixels(int unitsPerPixel) {
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(unitsPerPixel, unitsPerPixel);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetWindowOrg(0, 0);
    dc_->Dc()->SetViewportOrg(0, 0);
    dc_->SaveMapping();
  }

  std::int32_t Add(const LRect& rect, const wchar_t* name) {
    return layer_->AddShape(std::make_unique<kRectShape>(rect, name), 0);
  }

  kRectShape* Shape(std::int32_t id) {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id, shape) ? static_cast<kRectShape*>(shape) : nullptr;
  }

  ShapeIdPath PathOf(std::int32_t id) const { return ShapeIdPath{layer_->GetId(), id}; }

  std::vector<std::wstring> Order() const {
    std::vector<std::wstring> names;
    for (const auto& member : layer_->Manager().Members()) names.push_back(member->Qry_Text());
    return names;
  }

  // One action of the given commands, run and handed to the history on success.
  template <typename... Commands>
  int Act(std::unique_ptr<Commands>... commands) {
    auto machine = std::make_unique<kCmdMachine>(&drawing_);
    (machine->AddCmd(std::move(commands)), ...);
    return drawing_.RunAction(std::move(machine), context_);
  }

  void Undo() { drawing_.History().Undo(context_); }
  void Redo() { drawing_.History().Redo(context_); }

  std::string profile_ = "[Visual]\nTextZoom=1\n";
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<test::RecordingEditorServices> recorder_;
  std::shared_ptr<EditorServices> previous_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  kDrawing drawing_{L"Diagram 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)};
  kLayer* layer_ = nullptr;
  std::int32_t a_ = 0;
  std::int32_t b_ = 0;
  std::int32_t c_ = 0;
};

}  // namespace
