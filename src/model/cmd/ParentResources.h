// The parent context handed down the model with an event, a broadcast or a conversion: the
// document, workbook, drawing and layer, the chain of containers that leads to the shape being
// handled, and the caller's own data.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/DocumentRef.h"

class kWrkBk;
class kDrawing;
class kLayer;
class kEventContext;
class kShape;

struct kParentResources {
  // Repaints the shape's bounding rectangle in the editor window of eventContext when that
  // window shows this drawing; nothing otherwise. Defined by the model library, which owns
  // both classes.
  void InvalidateShape(const kShape& shape) const;

  // The parent chain: outermost container first, ending with the shape being handled. An entry
  // may be null while its container has not set it yet.
  using ParentChain = std::vector<kShape*>;

  // One entry of the chain for the length of a container's pass: pushed (null) by the
  // constructor, set to each member in turn, popped by the destructor on every way out, also
  // when a member throws.
  class ChainEntry {
   public:
    explicit ChainEntry(kParentResources& resources);
    ~ChainEntry();
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;
    void Set(kShape* shape);

   private:
    kParentResources& resources_;
    std::size_t index_;
  };

  void* context = nullptr;  // the sender's frame or view
  DocumentRef document;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
  // The editor window's context when a window sent the event (not owned).
  kEventContext* eventContext = nullptr;
  ParentChain parents;
  // Whatever the builder of the context wants to carry; no model code reads it.
  void* callerData = nullptr;
};
