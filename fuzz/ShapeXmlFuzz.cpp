// Fuzz target of the shape XML reader: the bytes as a UTF-8 document whose root element a layer
// reads itself from (members of every registered shape class). What a read layer writes must
// read back, and after one such round the written document no longer changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/FormClasses.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/drawing/Layer.h"
#include "model/xml/XmlExchange.h"
#include "shapes/ShapeClasses.h"

namespace {

std::wstring Write(kLayer& layer) {
  fw::XmlDocument document;
  document.AddElem(L"kLayer");
  document.IntoElem();
  XmlExchangeContext context(document);
  if (!layer.XmlExchange(context, true)) __builtin_trap();
  return document.GetDoc();
}

bool Read(kLayer& layer, std::wstring_view text) {
  fw::XmlDocument document;
  if (!document.SetDoc(text) || !document.FindElem() || !document.IntoElem()) return false;
  XmlExchangeContext context(document);
  return layer.XmlExchange(context, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterModelClasses();
  RegisterShapeClasses();
  RegisterFormClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kLayer layer;
  if (!Read(layer, fw::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size)))) {
    return 0;
  }
  const std::wstring first = Write(layer);
  kLayer again;
  if (!Read(again, first)) __builtin_trap();
  const std::wstring second = Write(again);
  kLayer third;
  if (!Read(third, second) || Write(third) != second) __builtin_trap();
  return 0;
}
