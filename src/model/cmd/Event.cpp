// The editor event.
#include "model/cmd/Event.h"

#include <utility>

kEvent::kEvent(std::unique_ptr<kParentResources> resources) : resources_(std::move(resources)) {}

kEvent::~kEvent() = default;
