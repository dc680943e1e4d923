#include "shapes/picture/ImageConversionSettings.h"
#include "shapes/picture/Pending.h"

const ImageFormatRow* ImageFormatTable(std::size_t&) { PendingPicture("x"); }
const ImageFormatRow* FindImageFormat(std::wstring_view, std::int32_t) { PendingPicture("x"); }
void kImageConversionSettings::Load(std::wstring_view, std::wstring_view, std::wstring_view,
                                    std::int32_t, std::int32_t) {
  PendingPicture("x");
}
void kImageConversionSettings::SetFormat(std::int32_t) { PendingPicture("x"); }
