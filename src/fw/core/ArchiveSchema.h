// The schema byte that opens a stored record: one byte naming the layout of the fields after it.
// A writer stores its newest layout; a reader takes that one and every older one, and refuses a
// newer one, whose fields it cannot know.
#pragma once

#include <string_view>

namespace fw {

class Archive;

// Storing: writes newest as the schema byte. Loading: reads the byte and refuses a schema newer
// than newest (RefuseNewerSchema). Answers the schema (newest when storing).
int SerializeSchema(Archive& archive, int newest, std::wstring_view record);

// Throws ArchiveException (kBadSchema) naming the record when schema is newer than newest.
void RefuseNewerSchema(int schema, int newest, std::wstring_view record);

// Throws ArchiveException (kBadSchema) naming the record when schema is older than oldest.
void RefuseOlderSchema(int schema, int oldest, std::wstring_view record);

}  // namespace fw
