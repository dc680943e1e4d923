// The street's answers to what the model asks of it (StreetHooks), installed with the shape
// classes.
#pragma once

struct StreetHooks;

namespace street_hooks {

// Fills the construction, layout, containment, rotation, width, profile and border entries.
void Install(StreetHooks& hooks);

}  // namespace street_hooks
