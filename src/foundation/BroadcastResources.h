// Payload of a named broadcast sent down the model tree: the sender's context, slots in which
// receivers leave results, and a flag that says whether anything changed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/ParentResources.h"
#include "fw/core/Object.h"

class kEventContext;
namespace fw {
class XmlDocument;
}

class kBroadcastResources : public fw::Object {
 public:
  using TextMap = std::map<std::wstring, std::wstring>;

  kBroadcastResources(void* context, fw::Object* target);
  explicit kBroadcastResources(const kParentResources& parent);
  kBroadcastResources(const kBroadcastResources&) = delete;
  kBroadcastResources& operator=(const kBroadcastResources&) = delete;
  ~kBroadcastResources() override;

  // Rebuilds the parent resources from document, workbook and drawing (all three needed).
  void RefreshParentResources();
  const kParentResources* ParentResources() const { return parentResources_.get(); }

  std::wstring text1;
  std::wstring text2;
  std::wstring text3;
  void* context = nullptr;
  CDravelinDoc* document = nullptr;
  kWrkBk* workbook = nullptr;
  kDrawing* drawing = nullptr;
  // The layer whose members hear the broadcast, while it passes it on.
  kLayer* currentLayer = nullptr;
  void* dataRecord = nullptr;
  fw::Object* target = nullptr;
  TextMap* map1 = nullptr;  // owned by the sender
  TextMap* map2 = nullptr;  // owned by the sender
  // The editor window's context, when a window sends the broadcast (not owned).
  kEventContext* editorContext = nullptr;
  // The document that collecting broadcasts add their elements to (owned by the sender).
  fw::XmlDocument* outputXml = nullptr;
  int changed = 0;

 private:
  std::unique_ptr<kParentResources> parentResources_;
};
