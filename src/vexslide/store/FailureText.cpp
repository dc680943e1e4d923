// Failure texts of the run log's convention.
#include "vexslide/store/FailureText.h"

namespace vex {

std::wstring FailureText(std::wstring_view procedure, const VexError& error) {
  std::wstring text(procedure);
  text += std::to_wstring(error.Number());
  text += L" (";
  text += error.Source();
  text += L") ";
  text += error.Description();
  text += L' ';
  text += std::to_wstring(error.SysError());
  return text;
}

std::wstring FailureTextAtStep(std::wstring_view procedure, const VexError& error, int step) {
  return FailureText(procedure, error) + L" Error Line: " + std::to_wstring(step);
}

}  // namespace vex
