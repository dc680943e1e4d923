// The schema byte that opens a stored record: one byte naming the layout of the fields after it.
// A writer stores its newest layout; a reader takes that one and every older one, and refuses a
// newer one, whose fields it cannot know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fw/core/Archive.h"

namespace fw {

// Throws ArchiveException (kBadSchema) naming the record when schema is newer than newest.
void RefuseNewerSchema(int schema, int newest, std::wstring_view record);

// Storing: writes newest as the schema byte. Loading: reads the byte and refuses a schema newer
// than newest (RefuseNewerSchema). Answers the schema (newest when storing).
inline int SerializeSchema(Archive& archive, int newest, std::wstring_view record) {
  if (archive.IsStoring()) {
    archive.WriteByte(static_cast<std::uint8_t>(newest & 0xFF));
    return newest;
  }
  const int schema = archive.ReadByte();
  if (schema > newest) RefuseNewerSchema(schema, newest, record);
  return schema;
}

// The same for a literal record name, whose length is known without counting it at every record.
template <std::size_t N>
int SerializeSchema(Archive& archive, int newest, const wchar_t (&record)[N]) {
  return SerializeSchema(archive, newest, std::wstring_view(record, N - 1));
}

// Throws ArchiveException (kBadSchema) naming the record when schema is older than oldest.
void RefuseOlderSchema(int schema, int oldest, std::wstring_view record);

}  // namespace fw
