// Photos read as a batch on a pool: each at its own size, in order, failures with their codes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageTestTools.h"
#include "foundation/PhotoBatch.h"
#include "foundation/WorkerPool.h"
#include "support/TempTree.h"

namespace foundation_photo_batch_test {
namespace {

// Saves generated pictures as JPEG, PNG and BMP in a temporary tree, loads a list of requests
// through the pool, then repeats each request alone with LoadFromFileAtSize. The lone load
// supplies the expected code, depth and pixel bytes, so no reference pixels are stored. Results
// are matched to requests by index, and two failing requests are also checked against fixed codes.
TEST(PhotoBatch, EachPhotoIsReadAtItsSizeAsAloneOrFailsWithItsCode) {
  test::TempTree tree;
  CISImageEx picture;
  imagetest::FillColourful(picture, 320, 240);
  // Palette reads reduce the colours: a small picture keeps them quick.
  CISImageEx small;
  imagetest::FillColourful(small, 64, 48);
  for (const auto& [name, source] :
       {std::pair{"a.jpg", &picture}, std::pair{"b.png", &picture}, std::pair{"c.bmp", &small}}) {
    const std::wstring path = tree.Path(name);
    ASSERT_EQ(source->SaveToFile(path, CISImageEx::GetFileTypeFromExtension(path)), 0u);
  }
  const std::vector<PhotoAtSize> photos = {
      {tree.Path("a.jpg"), CISImageEx::kKindJpeg, 160, 120},
      {tree.Path("missing.jpg"), CISImageEx::kKindJpeg, 160, 120},
      {tree.Path("b.png"), CISImageEx::kKindNone, 100, 30},  // kind from the content
      {tree.Path("a.jpg"), CISImageEx::kKindJpeg, 0, 120},
      {tree.Path("c.bmp"), CISImageEx::kKindBmp8, 32, 24},
      {tree.Path("a.jpg"), CISImageEx::kKindJpeg, 640, 480},
  };
  // Two workers share six requests, so loads may finish out of order; the comparison by index
  // below catches a result put in the wrong slot.
  WorkerPool pool(2);
  const std::vector<LoadedPhoto> loaded = LoadPhotosAtSize(pool, photos);
  ASSERT_EQ(loaded.size(), photos.size());
  for (std::size_t i = 0; i < photos.size(); ++i) {
    SCOPED_TRACE(i);
    const PhotoAtSize& photo = photos[i];
    CISImageEx alone;
    const unsigned code =
        alone.LoadFromFileAtSize(photo.path, photo.kind, photo.width, photo.height);
    EXPECT_EQ(loaded[i].code, code);
    if (code != CISImageEx::kOk) {
      EXPECT_EQ(loaded[i].image, nullptr);
      continue;
    }
    ASSERT_NE(loaded[i].image, nullptr);
    const CISImageEx& image = *loaded[i].image;
    EXPECT_EQ(image.m_nWidth, photo.width);
    EXPECT_EQ(image.m_nHeight, photo.height);
    // Must stop on a mismatch: the byte count below comes from the batch image's depth and is used
    // to read both buffers.
    ASSERT_EQ(image.m_nBitsPerPixel, alone.m_nBitsPerPixel);
    EXPECT_EQ(std::memcmp(image.GetBits(), alone.GetBits(),
                          CISImageEx::GetBufferSize(image.m_nWidth, image.m_nHeight,
                                                    image.m_nBitsPerPixel)),
              0);
  }
  // The loop would pass if both ways of loading gave the same wrong code, so the missing file and
  // the zero width are pinned here.
  EXPECT_EQ(loaded[1].code, CISImageEx::kFileOpen);
  EXPECT_EQ(loaded[3].code, CISImageEx::kBadParam);
}

}  // namespace
}  // namespace foundation_photo_batch_test
