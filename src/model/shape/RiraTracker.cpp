// The draw tracker node.
#include "model/shape/RiraTracker.h"

// Overrides the tracker query to return itself, so finding one needs no cast.
FW_IMPLEMENT_DYNAMIC(ksRiraTracker, kBaseStyle)

ksRiraTracker* ksRiraTracker::Qry_RiraTracker() { return this; }

const ksRiraTracker* ksRiraTracker::Qry_RiraTracker() const { return this; }
