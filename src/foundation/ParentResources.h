// The parent context handed down the model with an event, a broadcast or a conversion.
#pragma once

class CDravelinDoc;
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

  void* context = nullptr;  // the sender's frame or view
  CDravelinDoc* document = nullptr;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
  // The editor window's context when a window sent the event (not owned).
  kEventContext* eventContext = nullptr;
};
