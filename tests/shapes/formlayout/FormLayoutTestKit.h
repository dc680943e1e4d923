// A form page's "Form Rows" layer holding one form layout (shape_test::CompositeShapeFixture):
// the layout built from segments, its children by id, tags without symbols, a child selected as
// a click leaves it, and the layout's stored bytes. The layout's lines are 40 units wide unless
// the test sets another width.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/support/CompositeShapeFixture.h"

namespace form_layout_test {

struct Segment {
  SPoint start, end;
};

class FormLayoutFixture : public shape_test::CompositeShapeFixture<kFormLayout> {
 protected:
  static constexpr int kLineWidth = 40;

  FormLayoutFixture() : CompositeShapeFixture(L"Form Rows") {}

  void SetUp() override {
    RegisterShapeClasses();
    CompositeShapeFixture::SetUp();
    rows_ = home_;
  }

  // A layout of the lines, each width kLineWidth, on "Form Rows"; its id is kept.
  kFormLayout& AddLayout(const std::vector<Segment>& lines) {
    std::vector<std::unique_ptr<kShape>> shapes;
    for (const Segment& s : lines) shapes.push_back(std::make_unique<flLine>(s.start, s.end));
    auto layout = std::make_unique<kFormLayout>(shapes);
    layout->GetStyle().SetLineWeight(kLineWidth);
    AddComposite(std::move(layout));
    layoutId_ = compositeId_;
    Layout().Recalc();
    return Layout();
  }
  kFormLayout& Layout() { return Shape(); }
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
  // The layout and the child selected as a click would leave them (0: no child).
  void Select(std::int32_t childId) {
    SelectComposite();
    Layout().SelectChild(Child<kShape>(childId));
  }

  // The layout's stored bytes.
  std::vector<std::uint8_t> LayoutBytes() { return ShapeBytes(); }

  kLayer* rows_ = nullptr;
  std::int32_t layoutId_ = 0;
};

}  // namespace form_layout_test
