// What the build stages need of the run: the run log's failure lines and current template, and
// the progress window's caption. The run's ErrorClass and frmProgressBar provide them.
#pragma once

#include <string>
#include <string_view>

namespace vex {

class RunLog {
 public:
  virtual ~RunLog() = default;
  // One dated line in the run log.
  virtual void LogProcessError(std::wstring_view text) = 0;
  // The template file the run is taking slides from (or the item being worked on).
  [[nodiscard]] virtual const std::wstring& CurrentTemplate() const = 0;
  virtual void SetCurrentTemplate(std::wstring_view text) = 0;
};

class ProgressCaption {
 public:
  virtual ~ProgressCaption() = default;
  virtual void SetCaption(std::wstring_view text) = 0;
};

}  // namespace vex
