// Broadcast payload.
#include "model/cmd/BroadcastResources.h"

// Fills a broadcast payload from a bare context and target or from a sender's parent resources;
// ParentResources stays null until RefreshParentResources packs the current fields into a new
// record.
kBroadcastResources::kBroadcastResources(void* ctx, fw::Object* tgt) : context(ctx), target(tgt) {}

kBroadcastResources::kBroadcastResources(const kParentResources& parent)
    : context(parent.context),
      document(parent.document),
      workbook(parent.workbook),
      drawing(parent.drawing),
      editorContext(parent.eventContext) {}

kBroadcastResources::~kBroadcastResources() = default;

void kBroadcastResources::RefreshParentResources() {
  // Dropped first, so a payload lacking one of the three answers null instead of an outdated
  // record.
  parentResources_.reset();
  if (document && workbook && drawing) {
    auto fresh = std::make_unique<kParentResources>();
    fresh->context = context;
    fresh->document = document;
    fresh->workbook = workbook;
    fresh->drawing = drawing;
    fresh->eventContext = editorContext;
    parentResources_ = std::move(fresh);
  }
}
