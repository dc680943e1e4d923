// Photo batches: one pool job a photo, collected in order.
#include "foundation/PhotoBatch.h"

#include <future>
#include <new>

#include "foundation/WorkerPool.h"

std::vector<LoadedPhoto> LoadPhotosAtSize(WorkerPool& pool, std::span<const PhotoAtSize> photos) {
  std::vector<std::future<LoadedPhoto>> jobs;
  jobs.reserve(photos.size());
  const auto submit = [&](const PhotoAtSize& photo) {
    // The job holds a reference into the caller's span, not a copy, so the photos must stay alive
    // and unchanged until it has run.
    jobs.push_back(pool.Submit([&photo] {
      LoadedPhoto loaded;
      loaded.image = std::make_unique<CISImageEx>();
      loaded.code =
          loaded.image->LoadFromFileAtSize(photo.path, photo.kind, photo.width, photo.height);
      // A failed load drops its image, so a non-null image implies kOk.
      if (loaded.code != CISImageEx::kOk) loaded.image.reset();
      return loaded;
    }));
  };
  try {
    for (const PhotoAtSize& photo : photos) submit(photo);
  } catch (...) {
    for (auto& job : jobs) job.wait();  // they read photos: done before it can go
    throw;
  }
  std::vector<LoadedPhoto> results(photos.size());
  // Jobs may finish in any order; collecting by index keeps results[i] matched to photos[i].
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    try {
      results[i] = jobs[i].get();
    } catch (const std::bad_alloc&) {
      // The image stays null here, and the remaining photos are still collected.
      results[i].code = CISImageEx::kNoMemory;
    }
  }
  return results;
}
