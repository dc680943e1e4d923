// The rectangle of a diagram: reading and writing its text forms, fitting to an aspect ratio.
#include "foundation/DiagramRect.h"

#include <locale>
#include <sstream>

// Reads a rectangle from text, fits it to an aspect ratio about its centre and writes the zoom
// text, using the classic locale both ways so that the decimal mark is a point.
bool DiagramRect::Parse(std::wstring_view text) {
  *this = DiagramRect();
  std::wistringstream stream{std::wstring(text)};
  stream.imbue(std::locale::classic());
  for (double* field : {&left, &top, &width, &height}) {
    double number = 0;
    // A failed read leaves the stream failed, so the later fields stay 0 too: "5 x 7 8" gives left
    // 5 and zeros.
    if (stream >> number) {
      *field = number;
    }
  }
  return !IsEmpty();
}

void DiagramRect::FitToAspect(double aspect, bool expand) {
  if (height == 0 || aspect == 0) {
    return;
  }
  const double current = width / height;
  // For 200 by 100 and aspect 1, expanding makes the height 200 and moves top by -50; shrinking
  // makes the width 100 and moves left by +50.
  const bool widen = expand ? aspect > current : current > aspect;
  const bool heighten = expand ? current > aspect : aspect > current;
  if (widen) {
    const double grown = height * aspect;
    left -= (grown - width) / 2;
    width = grown;
  } else if (heighten) {
    const double grown = width / aspect;
    top -= (grown - height) / 2;
    height = grown;
  }
}

// The negated test also counts a NaN side as empty.
bool DiagramRect::IsEmpty() const { return !(width > 0 && height > 0); }

std::wstring DiagramRect::ToZoomText() const {
  std::wostringstream stream;
  stream.imbue(std::locale::classic());
  stream.precision(6);
  // 0 - top, not -top: a top of 0 writes "0", never "-0".
  stream << left << L' ' << (0.0 - top) << L' ' << width << L' ' << height;
  return stream.str();
}
