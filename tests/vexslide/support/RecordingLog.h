// A run log for builder tests: keeps every failure line and keeps the current template set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/store/RunLog.h"

namespace test {

class RecordingLog : public vex::RunLog {
 public:
  explicit RecordingLog(std::wstring currentTemplate = L"Form.pptx")
      : template_(std::move(currentTemplate)) {}

  void LogProcessError(std::wstring_view text) override { lines.emplace_back(text); }
  const std::wstring& CurrentTemplate() const override { return template_; }
  void SetCurrentTemplate(std::wstring_view text) override { template_ = text; }

  // Every line as UTF-8, each ended by a newline: for failure messages.
  [[nodiscard]] std::string Text() const {
    std::string text;
    for (const std::wstring& line : lines) text += fw::WideToUtf8(line) + "\n";
    return text;
  }

  std::vector<std::wstring> lines;

 private:
  std::wstring template_;
};

}  // namespace test
