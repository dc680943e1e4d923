// Builds the element tree of a checked compound file (any version, 3 or 4) from its structure.
// Stream bytes stay in the file and are read in place when asked for: large streams through
// their sector chains, small ones through the mini stream.
#pragma once

#include <memory>

#include "fw/core/SectorFile.h"
#include "fw/core/StorageError.h"
#include "fw/core/StorageNode.h"

namespace fw {

class CompoundFileReader {
 public:
  // The tree under the root of file's committed structure.
  [[nodiscard]] static HResult BuildTree(const std::shared_ptr<SectorFile>& file,
                                         std::shared_ptr<StorageNode>& root);
};

}  // namespace fw
