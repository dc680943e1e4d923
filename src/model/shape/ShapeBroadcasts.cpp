// The shape base's named broadcasts, form-row notices, overflow copies and saved properties.
#include "model/shape/Shape.h"

// Broadcasts and form-row notices come with the form layout.
int kShape::Ntfy_broadcast(const std::wstring& /*name*/, const std::wstring& /*text*/,
                           kBroadcastResources* /*payload*/) {
  return 0;
}

void kShape::Form_RowReposition(int /*kind*/, const CRowKey& /*changed*/, int /*unused*/,
                                std::int32_t /*delta*/, kShapeColl* /*container*/,
                                ShapePathCollector* /*collector*/) {}

void kShape::Form_OverflowCopy(CloneContext* /*cloneContext*/, std::int32_t /*dx*/,
                               std::int32_t /*dy*/, int /*unused*/, kLayer* /*target*/) {}

void kShape::Exec_SaveOriginalProps() { SetProperty(kPropRowKeyShadow, Qry_Property(kPropRowKey)); }
