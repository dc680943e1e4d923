// The laid-out lines of text ranges and frames.
#include <algorithm>
#include <string>
#include <vector>

#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// The first and last of the laid lines a range of characters touches; an empty range touches
// the line its position is in.
struct Touched {
  std::size_t first = 0;
  std::size_t last = 0;
};

Touched TouchedBy(const ooxml::LaidText& laid, int start, int length) {
  const std::vector<ooxml::LaidLine>& lines = laid.lines;
  const int end = start + std::max(length, 1);
  Touched touched{lines.size(), lines.size() - 1};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].end <= start && i + 1 < lines.size()) continue;
    if (lines[i].start >= end && touched.first < lines.size()) break;
    if (touched.first == lines.size()) touched.first = i;
    touched.last = i;
  }
  return touched;
}

}  // namespace

TextRange TextRange::Lines(int start, int length) const {
  if (start == 0 || start < -1 || length < -1) {
    throw VexError(kErrBadArgument, L"Lines are counted from 1.");
  }
  const ooxml::LaidText laid = ooxml::LayOut(host_);
  const int from = Start();
  const int size = Length();
  const Touched touched = TouchedBy(laid, from, size);
  const std::size_t first = touched.first + (start == -1 ? 0 : static_cast<std::size_t>(start) - 1);
  if (first > touched.last) return TextRange(host_, from + size, 0);
  const ooxml::LaidLine& head = laid.lines[first];
  if (length == 0) return TextRange(host_, head.start, 0);
  std::size_t last = touched.last;
  if (length != -1) last = std::min(last, first + static_cast<std::size_t>(length) - 1);
  return TextRange(host_, head.start, laid.lines[last].end - head.start);
}

int TextRange::Count() const {
  const ooxml::LaidText laid = ooxml::LayOut(host_);
  const Touched touched = TouchedBy(laid, Start(), Length());
  return static_cast<int>(touched.last - touched.first + 1);
}

float TextRange::BoundHeight() const {
  const ooxml::LaidText laid = ooxml::LayOut(host_);
  const Touched touched = TouchedBy(laid, Start(), Length());
  const ooxml::LaidLine& last = laid.lines[touched.last];
  return static_cast<float>(last.top + last.height - laid.lines[touched.first].top);
}

TextFrame::LineFit TextFrame::FitLines(double room) const {
  const ooxml::LaidText laid = ooxml::LayOutUntil(host_, room);
  const int total = vex::TextRange(host_).Length();
  LineFit fit;
  // The lines' bottoms rise line by line: the kept lines are those whose bottom is in the room.
  const auto fitting = std::partition_point(
      laid.lines.begin(), laid.lines.end(),
      [room](const ooxml::LaidLine& line) { return line.top + line.height <= room + 1e-9; });
  auto kept = static_cast<std::size_t>(fitting - laid.lines.begin());
  if (kept == 0 && total > 0) kept = 1;
  if (kept == 0) return fit;
  const ooxml::LaidLine& last = laid.lines[kept - 1];
  fit.lines = static_cast<int>(kept);
  fit.chars = last.end;
  fit.height = last.top + last.height;
  fit.all = last.end == total && fit.height <= room + 1e-9;
  return fit;
}

}  // namespace vex
