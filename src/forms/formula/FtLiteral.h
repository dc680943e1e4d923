// The literal terms: a quoted text (kept without its quotes) and a number (kept exactly as
// written: digits and points). Both evaluate to their text and read no item.
#pragma once

#include <string>

#include "forms/formula/FormulaTerm.h"

// The literals' shared compilation: the text is kept; always succeeds.
class ftLiteral : public formulaTerm {
 public:
  int Parse(const std::wstring& text, kParentResources* resources, formItem* item,
            std::wstring& error) override;
  int Evaluate(kParentResources* resources, std::wstring& value) override;
};

class ftLitStr : public ftLiteral {};

class ftLitNbr : public ftLiteral {};
