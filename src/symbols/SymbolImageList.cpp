// The symbol icons.
#include "symbols/SymbolImageList.h"

CSymbolImageList::CSymbolImageList() {
  images_.reserve(kInitialCapacity);
  images_.emplace_back(kWidth, kHeight, kDefaultColor);
}

int CSymbolImageList::Add(const fw::ImageBuffer& image) {
  if (image.IsEmpty() || image.Width() != kWidth || image.Height() != kHeight) return -1;
  if (images_.size() == images_.capacity()) images_.reserve(images_.size() + kGrowth);
  fw::ImageBuffer copy(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const std::uint32_t* from = image.Row(y);
    std::uint32_t* to = copy.Row(y);
    for (int x = 0; x < kWidth; ++x) to[x] = from[x] | 0xFF000000u;
  }
  images_.push_back(std::move(copy));
  return static_cast<int>(images_.size()) - 1;
}

const fw::ImageBuffer* CSymbolImageList::Image(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= images_.size()) return nullptr;
  return &images_[static_cast<std::size_t>(index)];
}
