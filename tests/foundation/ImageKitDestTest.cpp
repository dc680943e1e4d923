// The file destination of the imaging kit: the bytes arrive only on close, a new image file
// follows the umask and a replaced one keeps its permission bits.
#include "foundation/ImageKitDest.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fw/core/PosixPath.h"
#include "support/TempTree.h"

namespace foundation_image_kit_dest_test {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

unsigned WriteImage(const std::wstring& path, std::vector<std::uint8_t> bytes) {
  ImageKitDest dest;
  if (const unsigned code = dest.OpenFile(path); code != 0) return code;
  dest.Put(std::move(bytes));
  return dest.Close();
}

TEST(ImageKitDestFile, NewFileFollowsTheUmaskAndAReplacedOneKeepsItsBits) {
  for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    const test::TempTree tree;
    const std::wstring path = tree.Path("image.png");
    const auto native = fw::ToPosixPath(path);
    const mode_t old = ::umask(mask);
    EXPECT_EQ(WriteImage(path, {'P', 'N', 'G'}), 0u);
    EXPECT_EQ(ModeOf(native), 0666 & ~mask);
    ASSERT_EQ(::chmod(native.c_str(), 0604), 0);
    EXPECT_EQ(WriteImage(path, {'G', 'I', 'F'}), 0u);
    ::umask(old);
    EXPECT_EQ(ModeOf(native), 0604u);
    EXPECT_EQ(Read(native), "GIF");
    // Nothing is left beside the image.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 1);
  }
}

}  // namespace
}  // namespace foundation_image_kit_dest_test
