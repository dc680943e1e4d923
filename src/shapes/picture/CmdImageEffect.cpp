// The undoable change of a picture's brightness, contrast and midtones.
#include "shapes/picture/CmdImageEffect.h"

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "shapes/picture/Image.h"

// Puts three enhancement values on the target picture, for the base class's Do with the next
// values and its Undo with the previous ones. Apply sets them, invalidates the picture's area and
// then has the drawing's image cache dropped where the layer calls for it.
kCmdImageEffect::kCmdImageEffect(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                                 std::int64_t timeStamp, std::uint16_t flags,
                                 const Values& previous, const Values& next)
    : kCmdImageSetting(drawing, path, labelId, timeStamp, flags, previous, next) {}

int kCmdImageEffect::Apply(kEventContext& context, const Values& values) {
  auto* picture = dynamic_cast<kImage*>(Qry_Target());
  // A null target fails the cast too; the 0 becomes the result of Do.
  if (picture == nullptr) return 0;
  picture->SetEnhancement(values[0], values[1], values[2]);
  InvalidateShapeArea(context, *picture);
  DropDrawingImageCache(*this);
  return 1;
}

bool kCmdImageEffect::OnImageLayer(const kCmd& command) {
  const kLayer* layer = command.Qry_Layer();
  return layer != nullptr && layer->GetName() == L"Image";
}

void kCmdImageEffect::DropDrawingImageCache(const kCmd& command) {
  if (!OnImageLayer(command)) return;
  if (kDrawing* drawing = command.Qry_Drawing()) drawing->DropImageCache();
}
