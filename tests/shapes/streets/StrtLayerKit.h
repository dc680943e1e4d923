// A drawing of ten logical units to the foot whose active layer is its "Streets" street layer,
// driven through the drawing's dispatchers as the editor does; streets of two 10 ft lanes made
// of any surface, and the layer's curb returns. Imperial units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/LayerMouseFixture.h"

namespace test {

inline constexpr std::int32_t kLayerFoot = 10;

class StreetLayerFixture : public LayerMouseFixture {
 protected:
  StreetLayerFixture()
      : LayerMouseFixture(600, kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, kLayerFoot)) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    UseStreetDefaults("");
    streets_ = dynamic_cast<kStrtLayer*>(drawing_->AddLayer(std::wstring(L"Streets")));
    ASSERT_NE(streets_, nullptr);
    drawing_->ActivateLayer(L"Streets", nullptr);
    layer_ = streets_;
  }
  void UseStreetDefaults(const std::string& lines) {
    fw::Profile::SetPath(tree_.WriteFile("street.ini",
                                         "[Visual]\nTextZoom=1\n[User]\nMeasurementSystem=0\n"
                                         "[StreetDefaults]\n" +
                                             lines));
    settings_ = std::make_unique<CKVSettings>();
  }

  // A street of two 10 ft lanes of the surface kind, not yet in a layer.
  std::unique_ptr<kStrt> MakeStreet(const SPoint& start, const SPoint& end,
                                    int kind = kStrt::kPaved) const {
    auto street = std::make_unique<kStrt>(start, end, scale_, 2, 10 * kLayerFoot, false, 0);
    street->SetSurfaceKind(kind, scale_);
    return street;
  }
  // The same appended to the street layer (outside the history); answers its id.
  std::int32_t AddStreet(const SPoint& start, const SPoint& end, int kind = kStrt::kPaved) {
    return streets_->AddShape(MakeStreet(start, end, kind), 0);
  }
  void Rebuild() { streets_->BuildCurbReturns(scale_, {{L"legacyIsect", L"true"}}); }

  std::vector<kCrbRet*> CurbReturns() const { return streets_->Qry_CurbReturns(); }
  std::vector<std::int32_t> CurbReturnIds() const {
    std::vector<std::int32_t> ids;
    for (const kCrbRet* curbReturn : CurbReturns()) ids.push_back(curbReturn->Qry_Id());
    return ids;
  }
  // The members' surface kinds (0 for what is no street) in layer order.
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const auto& member : streets_->Manager().Members()) {
      const auto* street = dynamic_cast<const kStrt*>(member.get());
      kinds.push_back(street != nullptr ? street->Qry_SurfaceKind() : 0);
    }
    return kinds;
  }

  kStrtLayer* streets_ = nullptr;
};

}  // namespace test
