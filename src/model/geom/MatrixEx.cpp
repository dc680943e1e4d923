// Matrix exception texts.
#include "model/geom/MatrixEx.h"

// Maps an integer failure code to a fixed text, which the constructor hands to the base exception.
// The code is kept as well, so WriteMessage can look the text up again, and unknown codes get a
// general text.
MatrixEx::MatrixEx(int code) : fw::Exception(CodeText(code)), code_(code) {}

std::wstring MatrixEx::CodeText(int code) {
  switch (code) {
    case kNoMemory:
      return L"Can't allocate memory for matrix";
    case kIncompatible:
      return L"Operation involves incompatible matrices";
    case kIndexOutOfRange:
      return L"Out-of-range index for matrix";
    case kSingular:
      return L"Can't invert singular matrix";
    case kTooBig:
      return L"Requested matrix too big";
    case kZeroDimension:
      return L"Matrix row and column must be > 0";
    case kDivisionByZero:
      return L"Matrix division by zero";
    default:
      return L"Unknown matrix exception";
  }
}

void MatrixEx::WriteMessage(std::wostream& out) const { out << CodeText(code_); }
