// The merged print pages of a run of form pages that name one host form.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintContext.h"

void kWrkBk::AddMergedPrintPages(kPrintContext& /*context*/, fw::DeviceContext& /*printer*/,
                                 const std::wstring& /*hostName*/,
                                 const std::vector<kDrawing*>& /*run*/,
                                 std::unique_ptr<kDrawing> /*host*/, kWrkBk& /*printBook*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kWrkBk::AddMergedPrintPages", "merged print pages");
}
