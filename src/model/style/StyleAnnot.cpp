// The annotation node: its record and query.
#include "model/style/StyleAnnot.h"

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"

// Stores the annotation text ahead of the base record and answers the annotation query with the
// node itself, so callers reach the text through the returned pointer.
FW_IMPLEMENT_SERIAL(ksAnnot, kBaseStyle, 1)

void ksAnnot::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  if (archive.IsStoring()) {
    archive.WriteString(AnnotText);
  } else {
    AnnotText = archive.ReadString();
  }
  kBaseStyle::Serialize(archive);
}

ksAnnot* ksAnnot::Qry_Annot() { return this; }

const ksAnnot* ksAnnot::Qry_Annot() const { return this; }
