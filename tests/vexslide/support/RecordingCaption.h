// A progress caption for builder tests: keeps every caption set, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexslide/store/RunLog.h"

namespace test {

class RecordingCaption : public vex::ProgressCaption {
 public:
  void SetCaption(std::wstring_view text) override { captions.emplace_back(text); }

  std::vector<std::wstring> captions;
};

}  // namespace test
