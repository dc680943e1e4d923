// The street's answers to what the model asks of it (StreetHooks), installed with the shape
// classes.
#pragma once

struct StreetHooks;
struct StreetLayerHooks;

namespace street_hooks {

// Fills the construction, layout, containment, rotation, width, profile and border entries.
void Install(StreetHooks& hooks);
// Fills the street layer's entries: the layer itself, its rebuild, lane widths, the street at a
// point and the deferred rejoining.
void InstallLayer(StreetLayerHooks& hooks);

}  // namespace street_hooks
