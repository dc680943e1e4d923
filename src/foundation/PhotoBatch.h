// Reading a batch of photos, each at the size its use needs, on a worker pool.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"

class WorkerPool;

struct PhotoAtSize {
  std::wstring path;
  unsigned kind = CISImageEx::kKindNone;  // kKindNone: from the file's content
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct LoadedPhoto {
  unsigned code = CISImageEx::kOk;    // as LoadFromFileAtSize answers it
  std::unique_ptr<CISImageEx> image;  // null unless code is kOk
};

// Reads every photo with LoadFromFileAtSize as a job of the pool; the results are in the order
// of photos, each with its own code.
[[nodiscard]] std::vector<LoadedPhoto> LoadPhotosAtSize(WorkerPool& pool,
                                                        std::span<const PhotoAtSize> photos);
