// What the model asks of a street, with the real street: the trace of its surface, a crosswalk
// fitted across it and its ends snapped square to it, a dragged component laid out again on
// redo and undo, and the add-shape command's street insert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDrag.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_streets_strt_services_test {
namespace {

constexpr double kPi = std::numbers::pi;

SPoint Polar(const SPoint& from, double radians, double length) {
  return SPoint(from.x + static_cast<std::int32_t>(std::lround(length * std::cos(radians))),
                from.y + static_cast<std::int32_t>(std::lround(length * std::sin(radians))));
}

// Distance from the point to the line through a and b.
double Across(const SPoint& p, const SPoint& a, const SPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

class StrtServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("street.ini", "[StreetDefaults]\n"));
    settings_ = std::make_unique<CKVSettings>();
    layer_ = drawing_.AddLayer(std::wstring(L"Main"));
  }

  // Two lanes of 200 from start to end, no shoulders: edge stripes 200 either side.
  std::unique_ptr<kStrt> Street(const SPoint& start, const SPoint& end) const {
    return std::make_unique<kStrt>(start, end, scale_, 2, 200, false, 0);
  }
  kStrt* AddStreet(const SPoint& start, const SPoint& end) {
    auto street = Street(start, end);
    kStrt* raw = street.get();
    layer_->AddShape(std::move(street), 0);
    return raw;
  }
  static std::vector<kSCStrp*> Stripes(const kStrt& street) {
    std::vector<kSCStrp*> stripes;
    street.Components().CollectStripes(stripes);
    return stripes;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 1.0, 120};
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kDrawing drawing_{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 120)};
  kLayer* layer_ = nullptr;
  kEventContext context_;
};

// ---- Trace ----

TEST_F(StrtServicesTest, TheTraceRunsAlongOneEdgeStripeAndBackAlongTheOther) {
  const auto street = Street(SPoint(0, 0), SPoint(1000, 0));
  kTracer tracer;
  fw::ImageBuffer image(8, 8);
  const std::unique_ptr<fw::DeviceContext> device = fw::DeviceContext::ForImage(image, 96);
  SDC sdc(*device, scale_, 1);
  SDC* dc = &sdc;
  ASSERT_TRUE(tracer.TraceStreet(*street, *dc));
  ASSERT_GE(tracer.points.GetSize(), 4);
  EXPECT_EQ(tracer.stale, 1);
  const std::vector<kSCStrp*> stripes = Stripes(*street);
  const olStrp& first = stripes.front()->MainLine();
  const olStrp& last = stripes.back()->MainLine();
  EXPECT_EQ(tracer.points[0], first.Qry_StartPoint());
  EXPECT_EQ(tracer.points[tracer.points.GetSize() - 1], last.Qry_StartPoint());
  // The far end of the first edge, then the far end of the last one: a closed ring.
  bool turned = false;
  for (int i = 0; i + 1 < tracer.points.GetSize(); ++i) {
    if (tracer.points[i] == first.Qry_EndPoint() && tracer.points[i + 1] == last.Qry_EndPoint()) {
      turned = true;
    }
  }
  EXPECT_TRUE(turned);
  for (int i = 0; i < tracer.points.GetSize(); ++i) {
    EXPECT_EQ(std::abs(tracer.points[i].y), 200) << i;
  }

  // A street of one stripe, or no street at all, traces nothing.
  kStrt bare;
  EXPECT_FALSE(tracer.TraceStreet(bare, *dc));
  EXPECT_EQ(tracer.points.GetSize(), 0);
  kCfWrap box(std::make_unique<cfRect>(LRect{0, 10, 10, 0}));
  EXPECT_FALSE(tracer.TraceStreet(box, *dc));
}

// ---- Crosswalk ----

TEST_F(StrtServicesTest, ACrosswalkFitsAcrossTheStreetBetweenItsEdgeStripes) {
  struct Case {
    const char* name;
    double degrees;  // the street's direction
    double across;   // the crosswalk's direction against it
    double shift;    // the crosswalk's middle off the street's axis
  } cases[] = {
      {"level street", 0, 90, 60},
      {"steep street", 90, -90, -40},
      {"slanted street", 30, 90, 30},
      {"slanted, crossed backwards", 30, -90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double along = c.degrees * kPi / 180;
    const SPoint start(1000, 1000);
    const auto street = Street(start, Polar(start, along, 2000));
    street->SetId(7);
    const SPoint middle = Polar(Polar(start, along, 1000), along + kPi / 2, c.shift);
    const double way = along + c.across * kPi / 180;
    cfCrossWalk crosswalk(olLn(Polar(middle, way, -150), Polar(middle, way, 150)), 100);
    crosswalk.FitToStreet(*street);

    EXPECT_EQ(crosswalk.StreetId(), 7);
    const SPoint s = crosswalk.Axis().Qry_StartPoint();
    const SPoint e = crosswalk.Axis().Qry_EndPoint();
    const SPoint a = street->Profile().Qry_StartPoint();
    const SPoint b = street->Profile().Qry_EndPoint();
    // Centred on the street's axis, from one edge stripe to the other, in its own direction.
    EXPECT_LE(Across(crosswalk.Axis().Qry_MidPoint(), a, b), 2.0);
    EXPECT_NEAR(Across(s, a, b), 200, 2.0);
    EXPECT_NEAR(Across(e, a, b), 200, 2.0);
    EXPECT_NEAR(s.Distance(e), 400, 3.0);
    EXPECT_GT((e.x - s.x) * std::cos(way) + (e.y - s.y) * std::sin(way), 0.0);
    for (std::int32_t extent : crosswalk.Extents()) EXPECT_NEAR(extent, 200, 2);
    // Square ends on a straight street.
    const auto& angles = crosswalk.EndAngles();
    for (std::int16_t angle : angles) EXPECT_EQ(angle, angles[0]);
    EXPECT_EQ(crosswalk.BandWidth(), 100);
  }
}

TEST_F(StrtServicesTest, ACrosswalkFitsToTheFirstStreetOfTheLayerUnderItsMiddle) {
  layer_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 5000, 5000, 0})), 0);
  kStrt* street = AddStreet(SPoint(0, 0), SPoint(2000, 0));
  const olLn over(SPoint(1000, -30), SPoint(1000, 90));
  cfCrossWalk fitted(over, 100);
  fitted.FitToLayer(layer_);
  EXPECT_EQ(fitted.StreetId(), street->GetId());
  EXPECT_EQ(fitted.Axis().Qry_StartPoint(), SPoint(1000, -200));
  EXPECT_EQ(fitted.Axis().Qry_EndPoint(), SPoint(1000, 200));

  // Beside the street, or without a layer, the crosswalk stays as it is.
  const olLn beside(SPoint(1000, 600), SPoint(1000, 900));
  cfCrossWalk away(beside, 100);
  away.FitToLayer(layer_);
  away.FitToLayer(nullptr);
  EXPECT_EQ(away.StreetId(), 0);
  EXPECT_EQ(away.Axis().Qry_StartPoint(), beside.Qry_StartPoint());
  EXPECT_EQ(away.Axis().Qry_EndPoint(), beside.Qry_EndPoint());
}

TEST_F(StrtServicesTest, ADraggedCrosswalkEndSnapsSquareToTheStreetUnderIt) {
  const double along = 30 * kPi / 180;
  kStrt* street = AddStreet(SPoint(0, 0), Polar(SPoint(0, 0), along, 2000));
  static_cast<void>(street);
  const SPoint fixed = Polar(SPoint(0, 0), along, 1000);
  struct Case {
    const char* name;
    double degrees;  // of the dragged end about the fixed one, against the street
    bool snaps;
    double expected;
  } cases[] = {
      {"just off square", 91, true, 90},
      {"just off square the other way", -88.5, true, -90},
      {"far off square", 80, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wrap = std::make_unique<kCfWrap>(
        std::make_unique<cfCrossWalk>(olLn(fixed, Polar(fixed, along + kPi / 2, 100)), 100));
    kCfWrap* raw = wrap.get();
    layer_->AddShape(std::move(wrap), 0);
    raw->GetStyle().EnsureDragTracker(*raw, raw->Qry_BoundRect(), 3, fixed);
    const double way = along + c.degrees * kPi / 180;
    const SPoint to = Polar(fixed, way, 150);
    event_mouse event(nullptr, event_mouse::kMove, key_flags::kLeftButton, to, fixed);
    kCmdMachine machine(&drawing_);
    machine.PushPath(layer_->GetId());
    raw->Ntfy_dragMove(event, machine);
    if (!c.snaps) {
      EXPECT_EQ(event.point, to);
    } else {
      const double turned = std::atan2(event.point.y - fixed.y, event.point.x - fixed.x);
      EXPECT_NEAR(std::remainder(turned - along - c.expected * kPi / 180, 2 * kPi), 0.0, 0.01);
      EXPECT_NEAR(event.point.Distance(fixed), 150, 2.0);
    }
    layer_->RemoveShape(raw->GetId());
  }
}

// ---- Commands ----

TEST_F(StrtServicesTest, ADraggedComponentIsLaidOutAgainOnRedoAndUndo) {
  kStrt* street = AddStreet(SPoint(0, 0), SPoint(2000, 0));
  kStComp* lane = nullptr;
  for (const auto& member : street->Components().Members()) {
    if (dynamic_cast<kSCLane*>(member.get()) != nullptr) {
      lane = dynamic_cast<kStComp*>(member.get());
      break;
    }
  }
  ASSERT_NE(lane, nullptr);
  const LRect laidOut = lane->Qry_BoundRect();
  const ShapeIdPath path{layer_->GetId(), street->GetId(), lane->GetId()};
  // The drag began with the lane off its place and left it there.
  lane->Offset(0, 300);
  kCmdDrag drag(&drawing_, path, kShape::CaptureState(*lane), L"", 0);
  // Do: the street lays the lane out again.
  EXPECT_EQ(drag.Do(context_), 1);
  EXPECT_EQ(lane->Qry_BoundRect(), laidOut);
  // Undo restores the lane as the drag began; the street puts it in its place again.
  drag.Undo(context_);
  EXPECT_EQ(lane->Qry_BoundRect(), laidOut);
  lane->Offset(0, -500);
  drag.Do(context_);
  EXPECT_EQ(lane->Qry_BoundRect(), laidOut);
}

TEST_F(StrtServicesTest, AStreetGoesInThroughTheLayersStreetInsert) {
  layer_->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 50, 50, 0})), 0);
  const ShapeIdPath path{layer_->GetId(), 0};
  kStrt* street = nullptr;
  {
    auto made = Street(SPoint(0, 0), SPoint(1000, 0));
    street = made.get();
    kCmdAddShape add(&drawing_, path, std::move(made), 0, 0, L"", 0);
    ASSERT_EQ(add.Do(context_), 1);
    // Under the shapes already there.
    ASSERT_EQ(layer_->Manager().GetCount(), 2u);
    EXPECT_EQ(layer_->Manager().Members().front().get(), street);
    add.Undo(context_);
    EXPECT_EQ(layer_->Manager().GetCount(), 1u);
    ASSERT_EQ(add.Do(context_), 1);
    EXPECT_EQ(layer_->Manager().Members().front().get(), street);
  }
  // Any other shape still goes on top.
  auto box = std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 20, 20, 0}));
  const kShape* boxRaw = box.get();
  kCmdAddShape add(&drawing_, path, std::move(box), 0, 0, L"", 0);
  ASSERT_EQ(add.Do(context_), 1);
  EXPECT_EQ(layer_->Manager().Members().back().get(), boxRaw);
}

}  // namespace
}  // namespace shapes_streets_strt_services_test
