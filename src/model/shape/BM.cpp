// Bitmap shape of the check-box images.
#include "model/shape/BM.h"

#include "foundation/DibReader.h"
#include "fw/core/Exception.h"

kBM::kBM(ContentFile& bitmapFile) {
  std::optional<GlobalBlock> block;
  try {
    block = DibReader::ReadDIBFile(bitmapFile);
  } catch (const fw::Exception&) {
    return;
  }
  DibHeader header;
  if (!block || DibReader::Validate(*block, header) != DibReader::DibError::kNone) return;
  width_ = header.width;
  height_ = static_cast<int>(header.Rows());
  dib_ = std::move(*block);
}

std::shared_ptr<kBM> kBM::ReadUnselectable(ContentFile& bitmapFile) {
  auto image = std::make_shared<kBM>(bitmapFile);
  image->SetFlag(1, kFlagNoSelect, false);
  return image;
}

bool kBM::Qry_Flag(int word, std::uint32_t mask) const {
  if (word == 1) return (flags_ & mask) != 0;
  if (word == kExtFlagWord) return (extFlags_ & mask) != 0;
  return false;
}

void kBM::SetFlag(int word, std::uint32_t bits, bool on) {
  std::uint32_t* target = word == 1 ? &flags_ : word == kExtFlagWord ? &extFlags_ : nullptr;
  if (!target) return;
  *target = on ? (*target | bits) : (*target & ~bits);
}
