// The parent context handed down the model with an event, a broadcast or a conversion.
#pragma once

class CDravelinDoc;
class kWrkBk;
class kDrawing;
class kLayer;

struct kParentResources {
  void* context = nullptr;  // the sender's frame or view
  CDravelinDoc* document = nullptr;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
};
