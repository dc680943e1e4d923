// The literal terms of formulas: quoted texts and numbers.
#include "forms/formula/FtLiteral.h"

int ftLiteral::Parse(const std::wstring& source, kParentResources* /*resources*/,
                     formItem* /*item*/, std::wstring& /*error*/) {
  text = source;
  return 1;
}

int ftLiteral::Evaluate(kParentResources* /*resources*/, std::wstring& value) {
  value = text;
  return 1;
}
