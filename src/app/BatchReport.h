// How a batch action reports a failure: the message is logged as critical under the action's
// scope and appended to the run's error list, and the action's code becomes the run's failure
// code. The list and the code belong to the application object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

class BatchReport {
 public:
  BatchReport(std::vector<std::wstring>& errors, int& code) : errors_(errors), code_(code) {}

  // Logs and appends the message, sets the code; answers false for the action to return.
  bool Fail(std::string_view scope, std::wstring_view message, int code);
  // Logs and appends the message only.
  void Add(std::string_view scope, std::wstring_view message);
  // A later code replaces an earlier one.
  void SetCode(int code) { code_ = code; }

  const std::vector<std::wstring>& Errors() const { return errors_; }
  // The list itself, for services that append their own (already logged) errors.
  std::vector<std::wstring>& Errors() { return errors_; }
  [[nodiscard]] int Code() const { return code_; }

 private:
  std::vector<std::wstring>& errors_;
  int& code_;
};

}  // namespace app
