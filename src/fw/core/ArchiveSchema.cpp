// The schema byte of stored records.
#include "fw/core/ArchiveSchema.h"

#include <cstdint>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

namespace fw {

void RefuseNewerSchema(int schema, int newest, std::wstring_view record) {
  if (schema <= newest) return;
  throw ArchiveException(ArchiveException::kBadSchema,
                         std::wstring(record) + L": record schema " + std::to_wstring(schema) +
                             L" is newer than the newest known schema " + std::to_wstring(newest));
}

void RefuseOlderSchema(int schema, int oldest, std::wstring_view record) {
  if (schema >= oldest) return;
  throw ArchiveException(ArchiveException::kBadSchema,
                         std::wstring(record) + L": record schema " + std::to_wstring(schema) +
                             L" is older than the oldest known schema " + std::to_wstring(oldest));
}

}  // namespace fw
