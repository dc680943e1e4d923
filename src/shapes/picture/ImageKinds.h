// The image kinds the picture code does not decode, and the code it answers for them.
#pragma once

#include "foundation/ISImageEx.h"

namespace ImageKinds {

// The code of a format that has no decoder here.
inline constexpr unsigned kUnsupportedFormat = 9999;

// Metafiles have no decoder here, whatever the image object would make of them.
[[nodiscard]] constexpr bool IsMetafile(unsigned kind) {
  return kind == CISImageEx::kKindWmf || kind == CISImageEx::kKindEmf;
}

}  // namespace ImageKinds
