// Without the shape library the model's sites of linear shapes answer null and say once each
// that linear shapes are not available.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/Log.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/Shape.h"
#include "support/LogFile.h"

namespace model_shape_linear_hooks_test {
namespace {

TEST(LinearHooksTest, WithoutTheShapeLibraryEachSiteAnswersNullAndSaysSoOnce) {
  RegisterModelClasses();
  ASSERT_EQ(LinearHooks::Get().fromOutline, nullptr);
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  const olLn segment(SPoint(0, 0), SPoint(100, 0));
  const struct {
    const char* what;
    std::function<std::unique_ptr<kShape>()> make;
  } cases[] = {
      {"linear shape wrapper", [&] { return segment.NewShapeWrapper(); }},
      {"linear shapes", [] { return LinearHooks::NewLine(SPoint(0, 0), SPoint(5, 5)); }},
      {"default lines", [&] { return drawing.NewDefaultLine(1); }},
      {"dimension lines", [&] { return drawing.NewDimensionLine(1); }},
      {"callouts", [] { return LinearHooks::NewCallout(SPoint(0, 0), SPoint(5, 5)); }},
      {"parking stalls",
       [&] {
         return LinearHooks::NewParkingStalls(drawing.Qry_Scale(), SPoint(0, 0), SPoint(5, 0));
       }},
      {"measuring tapes", [] { return LinearHooks::NewMeasuringTape(SPoint(0, 0), SPoint(5, 0)); }},
      {"symbol lines",
       [&] {
         const kLayer layer(L"Symbol");
         return LinearHooks::NewSymbolLine(layer, drawing.Qry_Scale());
       }},
  };
  const test::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.make(), nullptr);
    EXPECT_EQ(c.make(), nullptr);
    EXPECT_EQ(log.Count(Log::kWrn, "LinearHooks", std::string(c.what) + " not available"), 1);
  }
  // No shape is a tape to whiten, and nothing is said about it.
  const test::LogCapture whitening;
  kShape shape;
  EXPECT_FALSE(LinearHooks::WhitenTape(shape));
  EXPECT_TRUE(whitening.Empty());
  // A null outline is no request.
  EXPECT_EQ(LinearHooks::NewFromOutline(nullptr), nullptr);
}

}  // namespace
}  // namespace model_shape_linear_hooks_test
