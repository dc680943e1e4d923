// The parent chain's scoped entry.
#include "model/cmd/ParentResources.h"

kParentResources::ChainEntry::ChainEntry(kParentResources& resources)
    : resources_(resources), index_(resources.parents.size()) {
  resources_.parents.push_back(nullptr);
}

kParentResources::ChainEntry::~ChainEntry() {
  // Entries pushed by members and not popped (never by a scoped entry) go with this one.
  if (resources_.parents.size() > index_) resources_.parents.resize(index_);
}

void kParentResources::ChainEntry::Set(kShape* shape) {
  if (index_ < resources_.parents.size()) resources_.parents[index_] = shape;
}
