// The case document's shared state: made and let go where its commit thread's type is complete.
#include "document/DocState.h"

#include "document/save/DocCommitThread.h"

namespace document {

DocState::DocState() = default;
DocState::~DocState() = default;

}  // namespace document
