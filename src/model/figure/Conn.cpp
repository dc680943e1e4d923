// The connection records: their stored forms and the scale of the outline connection.
#include "model/figure/Conn.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"

// Writes and reads each record's fields in the same order, and rescales the outline distances as
// whole units.
FW_IMPLEMENT_SERIAL(kConn, fw::Serializable, 1)
FW_IMPLEMENT_SERIAL(kLnConn, kConn, 1)

void kConn::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive << value;
  } else {
    archive >> value;
  }
}

void kLnConn::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    // Both fields are 32-bit integers, so a changed order would load swapped distances without an
    // error.
    archive << offset << lateral;
  } else {
    archive >> offset >> lateral;
  }
}

void kLnConn::Scale(double factor) {
  // Rounding loses fractions: 5 scaled by 0.5 and then by 2 does not return to 5.
  offset = RoundToInt(offset * factor);
  lateral = RoundToInt(lateral * factor);
}
