#include "shapes/picture/ResampleImage.h"
#include "shapes/picture/Pending.h"

kResult ResampleImage(const std::wstring&, std::wstring&, const kImageConversionSettings&) {
  PendingPicture("x");
}
