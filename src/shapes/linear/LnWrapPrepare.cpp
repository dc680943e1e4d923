// A new linear shape made ready for a layer of a drawing.
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/LabelText.h"
#include "shapes/linear/LnWrap.h"

void kLnWrap::PrepareForLayer(kDrawing* drawing, std::int32_t layerId) {
  if (drawing != nullptr) {
    Style.Inherit(drawing->GetStyle());
    if (kLayer* layer = drawing->FindLayerById(layerId)) InheritStyle(&layer->GetStyle());
  }
  // The whole default face name where the text style in effect sets no font.
  (void)EnsureTextNode(Style, drawing, ShapeIdPath{layerId});
}
