// The paragraph format of a text range: the alignment of the paragraphs it touches.
#pragma once

#include "vexslide/ooxml/TextRange.h"

namespace vex {

// Alignment values as the automation model numbers them.
enum ParagraphAlignment : int {
  kAlignLeft = 1,
  kAlignCenter = 2,
  kAlignRight = 3,
  kAlignJustify = 4,
};

class ParagraphFormat {
 public:
  explicit ParagraphFormat(TextRange range) : range_(std::move(range)) {}

  // The first paragraph's alignment (left when nothing says).
  int Alignment() const;
  // kErrBadArgument for a value outside 1 ... 4.
  void SetAlignment(int alignment);

 private:
  TextRange range_;
};

}  // namespace vex
