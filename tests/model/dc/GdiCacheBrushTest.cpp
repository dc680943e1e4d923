// Tests of the one-entry brush cache and of pattern brushes from library bitmaps.
#include "model/dc/GdiCacheBrush.h"

#include <gtest/gtest.h>

#include "fw/core/Profile.h"
#include "resources/BitmapIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace model_dc_gdi_cache_brush_test {
namespace {

// Checks that the cache holds a single brush: an equal description gives the same brush back, a
// different one takes its place, and a description that yields no brush leaves the held one alone.
// The pattern case needs the profile path, the settings and the globals in place before the en-US
// library is loaded, and unloads that library at its end.
fw::LogBrush Solid(fw::ColorRef color) { return fw::LogBrush{0, color, 0}; }

TEST(GdiCacheBrush, SameDescriptionReusesTheBrush) {
  CGdiCacheBrush cache;
  const auto red = cache.GetBrush(Solid(0x0000FF));
  ASSERT_TRUE(red);
  EXPECT_EQ(cache.GetBrush(Solid(0x0000FF)), red);
  const auto blue = cache.GetBrush(Solid(0xFF0000));
  EXPECT_NE(blue, red);
  // Blue has taken the only entry, so red has to be made again: a new brush with the same colour.
  const auto redAgain = cache.GetBrush(Solid(0x0000FF));
  EXPECT_NE(redAgain, red);
  EXPECT_EQ(redAgain->Color(), 0x0000FFu);
}

TEST(GdiCacheBrush, BrushThatCannotBeMadeLeavesTheCache) {
  CGdiCacheBrush cache;
  const auto red = cache.GetBrush(Solid(0x0000FF));
  // A pattern whose bitmap is not in any library, and an unknown style.
  EXPECT_EQ(cache.GetBrush(fw::LogBrush{CGdiCacheBrush::kPatternStyle, 0, 4321}), nullptr);
  EXPECT_EQ(cache.GetBrush(fw::LogBrush{77, 0, 0}), nullptr);
  // Both failures returned null, yet the red brush from before them is still the entry.
  EXPECT_EQ(cache.Cached(), red);
}

TEST(GdiCacheBrush, PatternBrushFromTheLibraryBitmap) {
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("app.ini", ""));
  CKVSettings settings;
  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals.LoadResourceLibrary());
  CGdiCacheBrush cache;
  const auto brush = cache.GetBrush(
      fw::LogBrush{CGdiCacheBrush::kPatternStyle, 0, ids::bitmaps::kWindowBackground});
  ASSERT_TRUE(brush);
  ASSERT_TRUE(brush->Pattern());
  EXPECT_GT(brush->Pattern()->Width(), 0);
  // Loaded once for the process.
  EXPECT_EQ(CGdiCacheBrush::PatternBitmap(ids::bitmaps::kWindowBackground), brush->Pattern());
  kGlobalLocale::UnloadResourceLibrary();
}

}  // namespace
}  // namespace model_dc_gdi_cache_brush_test
