// Looking up the batch actions by word and by code.
#include "app/BatchActions.h"

#include "fw/core/Text.h"

namespace app {

const BatchAction* FindBatchAction(std::wstring_view word) {
  for (const BatchAction& entry : kBatchActions) {
    if (fw::EqualsNoCase(word, entry.word)) return &entry;
  }
  return nullptr;
}

const BatchAction* FindBatchAction(std::uint32_t code) {
  for (const BatchAction& entry : kBatchActions) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace app
