// Number texts in any process locale, the crossing of two circles, and the file and path
// routines of the batch tools.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/DiskFile.h"
#include "foundation/SharedMemFile.h"
#include "plotvane/Number.h"
#include "support/CommaLocale.h"
#include "support/OutsideTool.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace plotvane_number_test {
namespace {

using plotvane::FormatNumber;

struct NumberCase {
  double value;
  unsigned decimals;
  const wchar_t* want;
};

constexpr NumberCase kNumberCases[] = {
    {3.14159, 2, L"3.14"}, {100.0, 2, L"100"}, {0.004, 2, L"0"},
    {-0.004, 2, L"-0"},    {1.5, 0, L"1"},     {2.5, 0, L"2"},
    {-2.5, 0, L"-2"},      {2.6, 0, L"3"},     {-2.6, 0, L"-3"},
    {0.5, 3, L"0.5"},      {12.0, 1, L"12"},   {1234567.125, 3, L"1234567.125"},
    {-7.25, 1, L"-7.2"},   {0.0, 4, L"0"},     {1e20, 1, L"100000000000000000000"},
};

void ExpectNumberCases() {
  for (const NumberCase& c : kNumberCases) {
    EXPECT_EQ(FormatNumber(c.value, c.decimals), c.want) << c.value << " with " << c.decimals;
  }
}

TEST(NumberTest, FormatNumberTable) { ExpectNumberCases(); }

TEST(NumberTest, FormatNumberIgnoresADecimalCommaLocale) {
  test::TempTree tree;
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, false), "the de_DE locale cannot be compiled");
  ExpectNumberCases();
  std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberTest, IntersectCircles) {
  SPoint first(99, 99);
  SPoint second(99, 99);
  // The pivot is B (radius 8); P is (2, 0) turned by +acos 0.8 and then by -acos 0.8 as the
  // model turns points (counter-clockwise): (3.6, -4.8) and (3.6, 4.8), rounded.
  ASSERT_EQ(plotvane::IntersectCircles({0, 0}, 6, {10, 0}, 8, first, second), 2);
  EXPECT_EQ(first, SPoint(4, -5));
  EXPECT_EQ(second, SPoint(4, 5));

  // A the pivot: the larger circle leads whichever argument it is.
  ASSERT_EQ(plotvane::IntersectCircles({10, 0}, 8, {0, 0}, 6, first, second), 2);
  EXPECT_EQ(first, SPoint(4, -5));
  EXPECT_EQ(second, SPoint(4, 5));

  // Equal radii: B is the pivot, so the turn runs about B.
  ASSERT_EQ(plotvane::IntersectCircles({0, 0}, 5, {6, 0}, 5, first, second), 2);
  EXPECT_EQ(first, SPoint(3, -4));
  EXPECT_EQ(second, SPoint(3, 4));

  const struct {
    const char* name;
    SPoint a;
    double ra;
    SPoint b;
    double rb;
  } none[] = {
      {"same centre", {5, 5}, 3, {5, 5}, 3},      {"one inside the other", {0, 0}, 10, {1, 0}, 2},
      {"apart", {0, 0}, 2, {10, 0}, 3},           {"touching outside", {0, 0}, 4, {10, 0}, 6},
      {"touching inside", {0, 0}, 10, {4, 0}, 6},
  };
  for (const auto& c : none) {
    SPoint p(7, 7);
    SPoint q(7, 7);
    EXPECT_EQ(plotvane::IntersectCircles(c.a, c.ra, c.b, c.rb, p, q), 0) << c.name;
    EXPECT_EQ(p, SPoint(7, 7)) << c.name;
  }

  // Large circles crossing at a sliver round to one point.
  ASSERT_EQ(plotvane::IntersectCircles({0, 0}, 1000.0, {2000, 0}, 1000.0001, first, second), 1);
  EXPECT_EQ(first, second);
}

TEST(NumberTest, PathRoutines) {
  const struct {
    std::wstring path;
    std::wstring extension;
  } extensions[] = {
      {L"/a/b/drawing.svg", L"svg"}, {L"C:\\x\\y.Z.TXT", L"TXT"}, {L"/a.b/noext", L""},
      {L"name..kvd", L"kvd"},        {L"/a/.hidden", L"hidden"},  {L"", L""},
  };
  for (const auto& c : extensions)
    EXPECT_EQ(plotvane::PathExtension(c.path), c.extension) << c.path;

  const struct {
    std::wstring text;
    std::wstring ending;
    std::wstring want;
  } replaced[] = {
      {L"/a/b/drawing.kvd", L".svg", L"/a/b/drawing.svg"},
      {L"a.tar.gz", L".zip", L"a.tar.zip"},
      {L"/folder.d/name", L".svg", L"/folder.svg"},  // the folder's dot
      {L"plain", L".svg", L"plain"},
  };
  for (const auto& c : replaced) {
    EXPECT_EQ(plotvane::ReplaceExtension(c.text, c.ending), c.want) << c.text;
  }
}

TEST(NumberTest, FileExists) {
  test::TempTree tree;
  const std::wstring file = tree.WriteFile("there.kvd", "x");
  const std::wstring folder = tree.MakeDir("folder");
  const std::wstring locked = tree.WriteFile("locked.kvd", "x");
  ASSERT_EQ(::chmod((tree.Root() / "locked.kvd").c_str(), 0), 0);
  EXPECT_TRUE(plotvane::FileExists(file));
  EXPECT_TRUE(plotvane::FileExists(folder));
  EXPECT_TRUE(plotvane::FileExists(locked));
  EXPECT_FALSE(plotvane::FileExists(tree.Path("missing.kvd")));
  EXPECT_FALSE(plotvane::FileExists(tree.Path("missing/inner.kvd")));
  EXPECT_FALSE(plotvane::FileExists(L""));
}

TEST(NumberTest, CopyFileContents) {
  test::TempTree tree;
  std::string content(600000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  const std::wstring path = tree.WriteFile("source.bin", content);
  const std::vector<std::uint8_t> want(content.begin(), content.end());

  {  // A shared memory file gets the source's bytes as its block.
    DiskFile source;
    ASSERT_TRUE(source.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone));
    source.Seek(100);
    SharedMemFile target(GlobalBlock{1, 2, 3});
    EXPECT_TRUE(plotvane::CopyFileContents(source, target));
    EXPECT_EQ(target.Data(), want);
    EXPECT_EQ(target.GetPosition(), 0u);
    EXPECT_EQ(source.GetPosition(), 0u);
  }
  {  // Any other file gets the bytes appended in chunks.
    DiskFile source;
    ASSERT_TRUE(source.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone));
    DiskFile target;
    const std::wstring out = tree.WriteFile("target.bin", "head");
    ASSERT_TRUE(target.Open(out, fw::File::Access::ReadWrite, fw::File::Share::DenyNone));
    target.Seek(4);
    EXPECT_TRUE(plotvane::CopyFileContents(source, target));
    EXPECT_EQ(target.GetLength(), 4 + want.size());
    EXPECT_EQ(target.GetPosition(), 0u);
    std::vector<std::uint8_t> got(static_cast<std::size_t>(target.GetLength()));
    ASSERT_EQ(target.Read(got.data(), got.size()), got.size());
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 4, got.end()), want);
  }
  {  // An empty source leaves a shared memory file as it was.
    SharedMemFile empty;
    SharedMemFile target(GlobalBlock{9});
    EXPECT_TRUE(plotvane::CopyFileContents(empty, target));
    EXPECT_EQ(target.Data(), GlobalBlock{9});
  }
}

}  // namespace
}  // namespace plotvane_number_test
