// Where the rendering library's conversion of a legacy drawing differs from the program's own.
#include "model/ConversionContext.h"

namespace {

thread_local const kConversionContext* current = nullptr;

}  // namespace

const kConversionContext& kConversionContext::Current() {
  static const kConversionContext defaults;
  return current != nullptr ? *current : defaults;
}

kConversionContext::Scope::Scope(const kConversionContext& context) : previous_(current) {
  current = &context;
}

kConversionContext::Scope::~Scope() { current = previous_; }
