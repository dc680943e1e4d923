// Payload of a named broadcast sent down the model tree: the sender's context, slots in which
// receivers leave results, and a flag that says whether anything changed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "model/cmd/ParentResources.h"
#include "fw/core/Object.h"

class kEventContext;
class kShape;
class kBroadcastResources;
namespace fw {
class XmlDocument;
}

// Named broadcasts that the model itself does not know (the rendering library's) go to the
// extension the sender put on the payload; the model's containers forward them as any other.
class kBroadcastExtension {
 public:
  virtual ~kBroadcastExtension() = default;
  virtual void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                              kBroadcastResources& payload) const = 0;
};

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
  DocumentRef document;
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
  // Receives the commands the model does not handle itself (not owned; may be null).
  const kBroadcastExtension* extension = nullptr;
  int changed = 0;

 private:
  std::unique_ptr<kParentResources> parentResources_;
};
