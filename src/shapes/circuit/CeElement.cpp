// The circuit element: construction and the record.
#include "shapes/circuit/CeElement.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/cmd/Event.h"

// Builds circuit elements on the network element base and stores them as schema, flag word, shape
// record and element part, in that order.
FW_IMPLEMENT_SERIAL(ceElement, kShape, 1)

ceElement::ceElement() = default;

ceElement::ceElement(std::int32_t wireId, const olLn& segment, double position, double length)
    : kNetElement(wireId, segment, position, length) {}

ceElement::~ceElement() = default;

void ceElement::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ceElement");
  // The schema just read tells this call whether the record holds a flag word, so it must follow
  // SerializeSchema directly.
  SerializeFlagWord(archive, schema);
  kShape::Serialize(archive);
  SerializeElementPart(archive);
}

bool ceElement::Qry_NudgeTenfold(const event_keyboard& event) const { return event.ShiftDown(); }
