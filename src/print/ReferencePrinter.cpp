// The reference printer: the case's paper and a recording of its size.
#include "print/ReferencePrinter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "model/drawing/PrtSettings.h"

namespace print {

namespace {

// The case's printer set-up ("name|orientation|paper size|...").
constexpr std::uint16_t kPropPrintSettings = 27;
constexpr int kLandscape = 2;

struct PaperCode {
  int code;
  PaperSize size;
};

constexpr double kInchesPerMm = 1.0 / 25.4;

constexpr PaperCode kPapers[] = {
    {1, {8.5, 11.0}},
    {3, {11.0, 17.0}},
    {5, {8.5, 14.0}},
    {8, {297 * kInchesPerMm, 420 * kInchesPerMm}},
    {9, {210 * kInchesPerMm, 297 * kInchesPerMm}},
    {11, {148 * kInchesPerMm, 210 * kInchesPerMm}},
};

}  // namespace

PaperSize CasePaperSize(const CDravelinDoc* document) {
  PaperSize paper;
  if (document == nullptr) return paper;
  const std::wstring text = document->GetProperty(kPropPrintSettings);
  if (text.empty()) return paper;
  kPrtSettingsEx setup;
  setup.FromString(text);
  for (const PaperCode& known : kPapers) {
    if (known.code == setup.paperSize) paper = known.size;
  }
  if (setup.orientation == kLandscape) std::swap(paper.widthInches, paper.heightInches);
  return paper;
}

std::unique_ptr<fw::Recording> CreateReferencePrinter(const PaperSize& paper) {
  const int width = static_cast<int>(std::lround(paper.widthInches * kReferenceDpi));
  const int height = static_cast<int>(std::lround(paper.heightInches * kReferenceDpi));
  std::unique_ptr<fw::Recording> printer = fw::Recording::Create(width, height, kReferenceDpi);
  if (printer) printer->Context().SetPrinting(true);
  return printer;
}

}  // namespace print
