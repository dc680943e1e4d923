// A shape that notes the names of the broadcasts it hears (with their texts when asked); its
// copies note into the same list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/shape/Shape.h"

namespace test {

class HearingShape : public kShape {
 public:
  explicit HearingShape(std::vector<std::wstring>* heard, bool withText = false)
      : heard_(heard), withText_(withText) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* /*payload*/) override {
    heard_->push_back(withText_ ? name + L" " + text : name);
    return 0;
  }
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<HearingShape>(heard_, withText_);
  }

 private:
  std::vector<std::wstring>* heard_;
  bool withText_;
};

}  // namespace test
