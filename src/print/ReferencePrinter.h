// The printer device the print book is measured on while no printer is installed: a recording
// at 600 dpi of the case's paper (its printer set-up, document property 27), Letter when the
// case names none, marked as printing so that the shapes draw their print form.
#pragma once

#include <memory>

#include "fw/draw/Recording.h"
#include "print/PaperSizes.h"

class CDravelinDoc;

namespace print {

inline constexpr int kReferenceDpi = 600;

// The paper of the case's printer set-up (PaperOfSetup); Letter for a null document, a case
// without a set-up or a set-up text that does not read.
[[nodiscard]] PaperSize CasePaperSize(const CDravelinDoc* document);

// A printing recording of the paper at kReferenceDpi; null when it cannot be made.
[[nodiscard]] std::unique_ptr<fw::Recording> CreateReferencePrinter(const PaperSize& paper);

}  // namespace print
