// A form page's "Form Rows" layer holding one form layout, driven through the drawing's
// dispatchers as the editor window sends its input (test::LayerMouseFixture): mouse, keys,
// tool drops and drag-overs, attribute words and editor commands; the layout's stored bytes and
// the undo checks. Circuits reuse it with their own shape in place of the layout.
//
// The scale is one logical unit to the pixel, so a pixel step is 1 and the drop tolerance
// 6 units; the layout's lines are 40 units wide unless the test sets another width.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Layer.h"
#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "support/LayerMouseFixture.h"
#include "support/ObjectRecord.h"

namespace form_layout_test {

struct Segment {
  SPoint start, end;
};

class FormLayoutFixture : public test::LayerMouseFixture {
 protected:
  static constexpr int kLineWidth = 40;

  FormLayoutFixture() : LayerMouseFixture(400) {}

  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    rows_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Form Rows"));
    drawing_->ActivateLayer(L"Form Rows", nullptr);
  }

  // A layout of the lines, each width kLineWidth, on "Form Rows"; its id is kept.
  kFormLayout& AddLayout(const std::vector<Segment>& lines) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const Segment& s : lines) shapes.push_back(std::make_unique<flLine>(s.start, s.end));
    auto layout = std::make_unique<kFormLayout>(shapes);
    layout->GetStyle().SetLineWeight(kLineWidth);
    layoutId_ = rows_->AddShape(std::move(layout), 0);
    Layout().Recalc();
    return Layout();
  }
  kFormLayout& Layout() {
    kShape* shape = nullptr;
    rows_->Manager().Lookup(layoutId_, shape);
    return *dynamic_cast<kFormLayout*>(shape);
  }
  // The layout's child with the id as a T, or null.
  template <class T>
  T* Child(std::int32_t id) {
    kShape* shape = nullptr;
    if (!Layout().Members().Lookup(id, shape)) return nullptr;
    return dynamic_cast<T*>(shape);
  }
  // A tag without symbol on the line at the position, of the length; its id.
  std::int32_t AddTag(std::int32_t lineId, double position, double length) {
    auto tag = std::make_unique<flInline>();
    tag->Place(lineId, Child<flLine>(lineId)->Qry_Effective(), position, length);
    tag->SetProperty(flElement::kPropFormRowAffinity, L"0");
    const std::int32_t id = Layout().Members().AddTail(std::move(tag));
    Layout().Recalc();
    return id;
  }
  // The layout and the child selected as a click would leave them.
  void Select(std::int32_t childId) {
    rows_->Manager().DeselectAll(context_);
    rows_->Manager().Select(Layout());
    Layout().SelectChild(Child<kShape>(childId));
  }

  void Key(int code, int flags = 0) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, flags);
    drawing_->DispatchKeyboard(event);
  }
  // A tool dropped at the point as the editor's drop target hands it to the drawing.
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
  // An attribute word sent to the path below the layout (empty: the layout itself).
  void Attrib(const wchar_t* word, std::int32_t number, std::vector<std::int32_t> below = {},
              const wchar_t* key = L"") {
    event_shapeAttrib event(&context_, word, key, L"", L"", number, 0, nullptr);
    ShapeIdPath path{rows_->Qry_Id(), layoutId_};
    for (std::int32_t id : below) path.push_back(id);
    drawing_->ExecShapeCommand(event, path);
  }

  // The layout's stored bytes.
  std::vector<std::uint8_t> LayoutBytes() { return test::StoreRecord(Layout()); }

  kLayer* rows_ = nullptr;
  std::int32_t layoutId_ = 0;
};

}  // namespace form_layout_test
