// The file-type icon routines, which have no desktop shell to take icons from.
#include "shapes/FileIcons.h"

#include <gtest/gtest.h>

#include "foundation/Log.h"
#include "model/dc/Offscreen.h"
#include "settings/ResourcePath.h"
#include "support/LogFile.h"

namespace shapes_file_icons_test {
namespace {

TEST(FileIconTest, IconsAreNotAvailableAndSaidSoOnce) {
  test::LogCapture log;
  kResourcePath resource;
  ASSERT_TRUE(resource.SetPath(L"D:\\photos\\scene.jpg"));
  kOffscreen offscreen;
  EXPECT_FALSE(shapes::RiraFileIcon(resource, offscreen, 32, nullptr));
  EXPECT_FALSE(shapes::RiraFileIcon(resource, offscreen, 16, nullptr));
  EXPECT_EQ(log.Count(Log::kWrn, "kResourcePath::RiraFileIcon", "not available"), 1);
}

}  // namespace
}  // namespace shapes_file_icons_test
