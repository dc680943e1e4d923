// Photo and video records for the item slide pass tests, saved through the store's setters,
// and a run log that writes the current template in front of each line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexslide/support/RecordingLog.h"

namespace vex {
class FormItemInfoCls;
}

namespace test {

// One meta item: its name, text and type.
struct MetaDef {
  std::wstring name;
  std::wstring text;
  std::wstring type = L"fiText";
};

// One photo or video: ID, file path, Guid and the meta items in order (usually the selector
// first).
struct ItemDef {
  std::wstring id;
  std::wstring path;
  std::wstring guid;
  std::vector<MetaDef> meta;
};

void SavePhoto(vex::FormItemInfoCls& store, const ItemDef& item);
void SaveVideo(vex::FormItemInfoCls& store, const ItemDef& item);

// Lines as "[<current template>] <text>".
class TemplatedLog : public RecordingLog {
 public:
  void LogProcessError(std::wstring_view text) override {
    lines.push_back(L"[" + CurrentTemplate() + L"] " + std::wstring(text));
  }
};

}  // namespace test
