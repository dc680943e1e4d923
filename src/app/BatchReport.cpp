// The batch failure report.
#include "app/BatchReport.h"

#include "foundation/Log.h"

namespace app {

bool BatchReport::Fail(std::string_view scope, std::wstring_view message, int code) {
  Add(scope, message);
  // A second failure replaces the first one's code, while both messages stay in the list in order.
  SetCode(code);
  return false;
}

void BatchReport::Add(std::string_view scope, std::wstring_view message) {
  KLOG(Log::kFtl, scope, message);
  errors_.emplace_back(message);
}

}  // namespace app
