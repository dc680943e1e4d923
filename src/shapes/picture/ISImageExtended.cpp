#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/Pending.h"

unsigned kISImageExtended::MakeThumbnail(const std::wstring&, std::uint32_t*) {
  PendingPicture("x");
}
unsigned kISImageExtended::RiraBorder() { PendingPicture("x"); }
unsigned kISImageExtended::StretchRira(fw::DeviceContext&, const fw::Rect&) const {
  PendingPicture("x");
}
unsigned kISImageExtended::FitInto(std::uint32_t, std::uint32_t) { PendingPicture("x"); }
unsigned kISImageExtended::CopyToDataSource(std::vector<ClipboardItem>&) const {
  PendingPicture("x");
}
