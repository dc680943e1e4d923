// Bounds that every XML reader of the framework applies to outside input.
#pragma once

#include <cstddef>

namespace fw {

struct XmlLimits {
  // Largest document (or element text gathered by a streaming reader), in bytes.
  std::size_t maxBytes = std::size_t{512} * 1024 * 1024;
  // Deepest element nesting accepted.
  int maxDepth = 512;
  // A document with a document type declaration fails to load (declarations are never read or
  // expanded either way).
  bool refuseDocumentType = false;
};

}  // namespace fw
