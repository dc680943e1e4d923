// A drawing of ten logical units to the foot whose layer holds one street of two 10 ft lanes
// from (100, 200) to (500, 200) (stripes at y 300, 200 and 100, lanes centred at 250 and 150),
// driven through the drawing's dispatchers as the editor does, or through the street's own
// handlers with a machine whose path leads to it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/figure/CfRect.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/LayerMouseFixture.h"

namespace test {

inline constexpr std::int32_t kStreetFoot = 10;
inline constexpr std::int32_t kStreetLane = 10 * kStreetFoot;
inline const SPoint kStreetStart(100, 200);
inline const SPoint kStreetEnd(500, 200);

inline std::unique_ptr<outlineFigure> ChainThrough(std::initializer_list<SPoint> vertices) {
  SPointArray points;
  for (const SPoint& point : vertices) points.Add(point);
  return std::make_unique<olPolyArc>(points);
}

class StreetLayerTest : public LayerMouseFixture {
 protected:
  StreetLayerTest()
      : LayerMouseFixture(600, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, kStreetFoot)) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  kStrt* AddStreet(const SPoint& start = kStreetStart, const SPoint& end = kStreetEnd) {
    auto street = std::make_unique<kStrt>(start, end, scale_, 2, kStreetLane, false, 0);
    streetId_ = layer_->AddShape(std::move(street), 0);
    return Street();
  }
  kStrt* Street() {
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(streetId_, shape) ? dynamic_cast<kStrt*>(shape) : nullptr;
  }
  // A name label 60 by 20 beside the street, outside its stripes.
  kSCName* AddName() {
    auto name = std::make_unique<kSCName>(L"Main", nullptr, ShapeIdPath{});
    name->Box().CopyGeometry(cfRect(SPoint(0, 0), 60, 20, 0.0));
    name->SetSideOffset(200);
    kSCName* raw = name.get();
    Street()->Components().SetName(std::move(name));
    Street()->LayoutComponents();
    return raw;
  }
  static SPoint CentreOf(const kShape& shape) {
    const LRect bound = shape.Qry_BoundRect();
    return SPoint(bound.left + (bound.right - bound.left) / 2,
                  bound.bottom + (bound.top - bound.bottom) / 2);
  }
  void SetProfile(std::unique_ptr<outlineFigure> figure) {
    Street()->Profile().SetFigure(std::move(figure));
    Street()->LayoutComponents();
  }
  std::vector<kStComp*> Components() {
    std::vector<kStComp*> out;
    for (const auto& member : Street()->Components().Members()) {
      out.push_back(dynamic_cast<kStComp*>(member.get()));
    }
    return out;
  }
  // A machine whose path leads to the street.
  std::unique_ptr<kCmdMachine> StreetMachine() {
    auto machine = std::make_unique<kCmdMachine>(drawing_.get());
    machine->PushPath(layer_->Qry_Id());
    machine->PushPath(streetId_);
    return machine;
  }
  // The machine run as one action; false when nothing was queued.
  bool Run(std::unique_ptr<kCmdMachine> machine) {
    if (machine->Commands().empty() && machine->Deferred().empty()) return false;
    return drawing_->RunAction(std::move(machine), context_) != 0;
  }
  // A click of the kind on the street itself, as its layer passes it on.
  int Click(int kind, const SPoint& point, int flags = 0) {
    event_mouse event(&context_, kind, flags, point, point);
    auto machine = StreetMachine();
    return Street()->Ntfy_mouseClick(event, *machine);
  }
  // A left click through the drawing: press and release at the point.
  void LeftClick(const SPoint& point) {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, point, point);
    Mouse(event_mouse::kLeftUp, 0, point, point);
  }
  // Selects the street by a click on its middle lane stripe's far end, off every handle.
  void SelectStreet() { LeftClick(SPoint(480, 250)); }

  std::int32_t streetId_ = 0;
};

}  // namespace test
