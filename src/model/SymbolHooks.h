// What the model asks of the symbol library, which lives above it. The application installs the
// answers from its symbol manager once the start-up has joined the library's worker and removes
// them before the manager goes (symbols/SymbolModelHooks.h); until then no symbol path has an
// entry, so placed symbols keep the texts they were built with.
#pragma once

#include <functional>
#include <memory>
#include <string>

class kScale;
class kShape;

struct SymbolHooks {
  // The display text of the library's entry for the symbol path; empty when the library has no
  // entry for the path or the entry no text. Asked on the user-interface thread only.
  std::function<std::wstring(const std::wstring& symbolPath)> displayText;
  // The symbol of the shape's ring the step (+1 or -1) away from the shape's own entry, loaded
  // for the scale and owned by the caller; null when the ring has none. Without it no shape is
  // in a ring (kShape::Qry_RingMembers).
  std::function<std::unique_ptr<kShape>(const kShape& shape, const kScale& scale, int step)>
      ringMembers;

  static SymbolHooks& Get();
};
