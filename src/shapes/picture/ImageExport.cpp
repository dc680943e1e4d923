#include "shapes/picture/Image.h"

#include "model/shape/BM.h"
#include "foundation/FreeSub.h"
#include "shapes/picture/Pending.h"

bool kImage::GetSourceNameAndExtension(std::wstring&, std::wstring&) const { PendingPicture("x"); }
bool kImage::Exec_CreateAnnotatedImage(CDravelinDoc*, kDrawing&, CISImageEx&,
                                       const std::optional<SPoint>&, std::wstring&) {
  PendingPicture("x");
}
std::unique_ptr<kBM> kImage::RenderToBitmapShape(CDravelinDoc*) { PendingPicture("x"); }

SPoint FitSizeToBox(const SPoint& size, std::int32_t boxWidth, std::int32_t boxHeight) {
  const SPoint box(boxWidth, boxHeight);
  if (size.x <= 0 || size.y <= 0) return box;
  SPoint fitted = box;
  if (static_cast<double>(boxHeight) / size.y > static_cast<double>(boxWidth) / size.x)
    fitted.y = RoundToInt(static_cast<double>(size.y) * boxWidth / size.x);
  else
    fitted.x = RoundToInt(static_cast<double>(size.x) * boxHeight / size.y);
  if (fitted.x <= 0 || fitted.y <= 0) return box;
  return fitted;
}
