#include "shapes/picture/Image.h"
#include "shapes/picture/Pending.h"

void kImage::Reset() {
  visibility_ = 100;
  imageType_ = 0;
  brightness_ = 0;
  contrast_ = 0;
  midtones_ = 0;
  sourceBitDepth_ = 0;
  decodedRotation_ = 0;
  decoded_.Free();
  storageKey_.clear();
  memFile_.Attach(GlobalBlock{});
  DropDisplayCache();
}
bool kImage::Exec_LoadMemfileFromExternalFile(const std::wstring&, std::wstring&) {
  PendingPicture("x");
}
bool kImage::LoadFromDocStream(CDravelinDoc*, std::wstring&) { PendingPicture("x"); }
void kImage::StoreToDocStorage(fw::Storage&, const std::wstring&, std::wstring) {
  PendingPicture("x");
}
void kImage::ReleaseImageData() { PendingPicture("x"); }
bool kImage::LoadFromImageList(const kGlobalLocale::SpinnerImageList&, int, std::int32_t,
                               std::int32_t, const kRect&, std::wstring&) {
  PendingPicture("x");
}
void kImage::CopyFrom(const kImage&) { PendingPicture("x"); }
bool kImage::EnsureDecoded(std::wstring&) { PendingPicture("x"); }
bool kImage::Decode(int, std::wstring&) { PendingPicture("x"); }
bool kImage::PlaceAtNaturalSize(const SPoint&, SDC&, std::wstring&) { PendingPicture("x"); }
bool kImage::RefitToContext(SDC&) { PendingPicture("x"); }
