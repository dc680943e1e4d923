// The row output of a form page: print host pages and the page loop that pours the page's rows
// onto them.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Log.h"
#include "model/drawing/Drawing.h"

std::unique_ptr<kDrawing> kDrawing::Form_CreatePrintHostPage(CDravelinDoc* /*caseDocument*/,
                                                             const std::wstring& /*hostName*/,
                                                             LRect& body) {
  body = LRect{};
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kDrawing::Form_CreatePrintHostPage", "print host pages");
  return nullptr;
}

void kDrawing::Form_RowOutputPagesPrepare(SDC& /*dc*/, kWrkBk& /*printBook*/,
                                          CDravelinDoc* /*caseDocument*/,
                                          std::function<void()> onPage) {
  onPage = nullptr;
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kDrawing::Form_RowOutputPagesPrepare", "row output pages");
}
