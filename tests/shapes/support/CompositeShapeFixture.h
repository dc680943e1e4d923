// One composite shape (a form layout, a circuit: a shape whose collection holds lines and the
// elements on them) on a layer of its own, driven through the drawing's dispatchers as the editor
// window sends its input (test::LayerMouseFixture): keys, tool drops and drag-overs, attribute
// words to the shape or a path below it, and the shape's stored bytes for the undo checks.
//
// The image is 400 pixels square at one logical unit per pixel, so a pixel step is 1 and a drop
// tolerance of six pixels is 6 units. The layer is named by the test ("Form Rows" for layouts) and
// made the active one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Layer.h"
#include "support/LayerMouseFixture.h"
#include "support/ObjectRecord.h"

namespace shape_test {

template <class Composite>
class CompositeShapeFixture : public test::LayerMouseFixture {
 protected:
  explicit CompositeShapeFixture(std::wstring layerName)
      : LayerMouseFixture(400), layerName_(std::move(layerName)) {}

  void SetUp() override {
    LayerMouseFixture::SetUp();
    home_ = drawing_->AddLayer(std::make_unique<kLayer>(layerName_));
    drawing_->ActivateLayer(layerName_, nullptr);
  }

  // Puts the shape on the layer and keeps its id.
  Composite& AddComposite(std::unique_ptr<Composite> shape) {
    compositeId_ = home_->AddShape(std::move(shape), 0);
    return Shape();
  }
  Composite& Shape() {
    kShape* shape = nullptr;
    home_->Manager().Lookup(compositeId_, shape);
    return *dynamic_cast<Composite*>(shape);
  }
  // The shape selected on its layer, as a click leaves it.
  void SelectComposite() {
    home_->Manager().DeselectAll(context_);
    home_->Manager().Select(Shape());
  }

  void Key(int code, int flags = 0) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, flags);
    drawing_->DispatchKeyboard(event);
  }
  // A tool dropped at the point as the editor's drop target hands it to the drawing: the word
  // and its first and fourth argument texts.
  void Drop(const wchar_t* word, const wchar_t* first, const SPoint& point,
            const wchar_t* fourth = L"") {
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = word;
    event.texts[1] = first;
    event.texts[4] = fourth;
    drawing_->DispatchOleDrag(event);
  }
  // The feedback shape of the tool dragged over the point; null when no shape takes it.
  std::unique_ptr<kShape> DragOver(const wchar_t* word, const wchar_t* first, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, point);
    event.texts[0] = word;
    event.texts[1] = first;
    drawing_->DispatchOleDrag(event);
    return std::move(event.feedback);
  }
  // An attribute word sent to the path below the shape (empty: the shape itself).
  void Attrib(const wchar_t* word, std::int32_t number, std::vector<std::int32_t> below = {},
              const wchar_t* key = L"") {
    event_shapeAttrib event(&context_, word, key, L"", L"", number, 0, nullptr);
    ShapeIdPath path{home_->Qry_Id(), compositeId_};
    for (std::int32_t id : below) path.push_back(id);
    drawing_->ExecShapeCommand(event, path);
  }

  // The shape's stored bytes.
  std::vector<std::uint8_t> ShapeBytes() { return test::StoreRecord(Shape()); }

  const std::wstring layerName_;
  kLayer* home_ = nullptr;
  std::int32_t compositeId_ = 0;
};

}  // namespace shape_test
