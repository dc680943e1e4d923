// The failure of a matrix operation: an exception carrying one of the codes below, with the
// code's text as its message.
#pragma once

#include <ostream>
#include <string>

#include "fw/core/Exception.h"

class MatrixEx : public fw::Exception {
 public:
  enum Code : int {
    kNoMemory = 0,
    kIncompatible = 1,
    kIndexOutOfRange = 2,
    kSingular = 3,
    kTooBig = 4,
    kZeroDimension = 5,
    kDivisionByZero = 6,
  };

  explicit MatrixEx(int code);

  [[nodiscard]] int GetCode() const { return code_; }
  // Writes the code's text ("Unknown matrix exception" for codes outside the table).
  void WriteMessage(std::wostream& out) const;
  [[nodiscard]] static std::wstring CodeText(int code);

 private:
  int code_;
};
