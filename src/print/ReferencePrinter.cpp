// The reference printer: the case's paper and a recording of its size.
#include "print/ReferencePrinter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "document/DravelinDoc.h"
#include "model/drawing/PrtSettings.h"

namespace print {

namespace {

// The case's printer set-up ("name|orientation|paper size|...").
constexpr std::uint16_t kPropPrintSettings = 27;

}  // namespace

PaperSize CasePaperSize(const CDravelinDoc* document) {
  PaperSize paper;
  if (document == nullptr) return paper;
  const std::wstring text = document->GetProperty(kPropPrintSettings);
  if (text.empty()) return paper;
  kPrtSettingsEx setup;
  if (!setup.FromString(text)) return paper;
  return PaperOfSetup(setup);
}

std::unique_ptr<fw::Recording> CreateReferencePrinter(const PaperSize& paper) {
  const int width = static_cast<int>(std::lround(paper.widthInches * kReferenceDpi));
  const int height = static_cast<int>(std::lround(paper.heightInches * kReferenceDpi));
  std::unique_ptr<fw::Recording> printer = fw::Recording::Create(width, height, kReferenceDpi);
  if (printer) printer->Context().SetPrinting(true);
  return printer;
}

}  // namespace print
