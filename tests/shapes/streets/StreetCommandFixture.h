// A street on the layer of a drawing at 120 logical units to the foot, driven through the
// drawing's dispatchers as the editor sends the street tools' drops, the property bar's words
// and the keys. The street runs from (100, 700) to (1300, 700); with lane width 120 and no
// shoulders its stripes lie at y = 700 + 120 * (lanes / 2 - i).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Profile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "support/LayerMouseFixture.h"
#include "support/UndoLabel.h"

namespace street_command_test {

inline constexpr int kImageSize = 1400;
inline constexpr std::int32_t kLaneWidth = 120;
inline const SPoint kStart(100, 700);
inline const SPoint kEnd(1300, 700);

class StreetCommandFixture : public test::LayerMouseFixture {
 protected:
  StreetCommandFixture()
      : LayerMouseFixture(kImageSize, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 120)) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  // The settings of the section [StreetDefaults] (lines "Key=value\n").
  void StreetDefaults(const std::string& lines) {
    fw::Profile::SetPath(
        tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n[StreetDefaults]\n" + lines));
    settings_ = std::make_unique<CKVSettings>();
  }

  // The only shape of the layer, selected, with an empty history.
  kStrt* AddStreet(int lanes = 2, std::int32_t laneWidth = kLaneWidth, bool shoulders = false) {
    return AddStreet(
        std::make_unique<kStrt>(kStart, kEnd, scale_, lanes, laneWidth, shoulders, kLaneWidth / 2));
  }
  kStrt* AddStreet(std::unique_ptr<kStrt> street) {
    // Loaded once, as a stored street is: loading fills properties 21 and 5901.
    street->SerializeFromMemory(kShape::SerializeToMemory(*street).get());
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    kStrt* raw = street.get();
    layer_->AddShape(std::move(street), 0);
    // Its components inherit its style, as after every change.
    raw->Recalc();
    layer_->Manager().Select(*raw);
    return raw;
  }
  kStrt* Street() { return LastShape<kStrt>(); }

  // The tool's word and arguments dropped at the point.
  void Drop(const wchar_t* word, const wchar_t* argument, const SPoint& at,
            const wchar_t* argument2 = L"") {
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, at);
    event.texts[0] = word;
    event.texts[1] = argument;
    event.texts[2] = argument2;
    drawing_->DispatchOleDrag(event);
  }
  // The feedback of the tool's word hovering at the point.
  std::unique_ptr<kShape> Hover(const wchar_t* word, const wchar_t* argument, const SPoint& at) {
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, at);
    event.texts[0] = word;
    event.texts[1] = argument;
    drawing_->DispatchOleDrag(event);
    return std::move(event.feedback);
  }
  // The property bar's word on the street (a dimension word's key is its value text).
  void Attrib(const wchar_t* word, std::int32_t number1, std::int32_t number2 = 0,
              const wchar_t* value = L"") {
    event_shapeAttrib event(&context_, word, L"", value, L"", number1, number2, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), Street()->GetId()});
  }
  void Key(int keyCode) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, keyCode, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  std::wstring UndoLabel() { return test::UndoLabel(drawing_->History()); }

  // The component of the kind at the index among those of its kind.
  template <typename T>
  T* Nth(int index) {
    for (const auto& member : Street()->Components().Members()) {
      auto* component = dynamic_cast<T*>(member.get());
      if (component != nullptr && index-- == 0) return component;
    }
    return nullptr;
  }
  template <typename T>
  int CountOf() {
    int count = 0;
    for (const auto& member : Street()->Components().Members()) {
      if (dynamic_cast<T*>(member.get()) != nullptr) ++count;
    }
    return count;
  }
  void Select(kStComp& component) {
    Street()->Components().SelectById(component.GetId(), context_);
  }
};

}  // namespace street_command_test
