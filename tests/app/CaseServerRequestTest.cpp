// Where a case-server request puts its local copy: View below the view folder, the other
// requests in the cache folder, the extension from the server's file name, and names that would
// leave the folder refused.
#include "app/CaseServerRequest.h"

#include <gtest/gtest.h>

#include "cloud/DravelinCloud.h"

namespace app_case_server_request_test {
namespace {

// Checks how a user folder, an operation, a formset, an incident and the server's file path become
// the local path of a case. The first test follows accepted names through folder, file name and
// full path; the second feeds in names that must give no result at all. The function is called
// directly with made-up paths, and no folder is created for it.
constexpr const wchar_t* kUser = L"C:\\Users\\u\\Pyrelta 8.0";

TEST(ComposeCaseCachePaths, FolderByOperationAndExtensionFromTheServerFileName) {
  // Formset and incident are joined by an underscore, and only the text from the last dot of the
  // file name is added: "cases/x.tar.qtv" gives "F1_I1.qtv". In "v1.2/x" the dot belongs to a
  // folder, so the local name stays "F1_I1".
  const struct {
    const char* name;
    int operation;
    const wchar_t* dravelinFilepath;
    const wchar_t* localFileName;
    const wchar_t* localPath;
  } cases[] = {
      {"View", CDravelinCloud::kView, L"cases/x.qtv", L"F1_I1.qtv",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\ViewOnly\\F1_I1.qtv"},
      {"CheckOut", CDravelinCloud::kCheckOut, L"cases/x.qtv", L"F1_I1.qtv",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1.qtv"},
      {"CheckIn", CDravelinCloud::kCheckIn, L"a/b/c.kvd", L"F1_I1.kvd",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1.kvd"},
      {"Cancel", CDravelinCloud::kCancel, L"x.qtv", L"F1_I1.qtv",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1.qtv"},
      {"backslashes", CDravelinCloud::kCheckOut, L"cases\\x.qtv", L"F1_I1.qtv",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1.qtv"},
      {"only the last dot", CDravelinCloud::kCheckOut, L"cases/x.tar.qtv", L"F1_I1.qtv",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1.qtv"},
      {"dot in a folder only", CDravelinCloud::kCheckOut, L"v1.2/x", L"F1_I1",
       L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\F1_I1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paths =
        app::ComposeCaseCachePaths(kUser, c.operation, L"F1", L"I1", c.dravelinFilepath);
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(paths.has_value());
    // Both folders are filled in for every operation; the operation decides only which of them
    // localPath uses.
    EXPECT_EQ(paths->cacheFolder, L"C:\\Users\\u\\Pyrelta 8.0\\Explorer");
    EXPECT_EQ(paths->viewFolder, L"C:\\Users\\u\\Pyrelta 8.0\\Explorer\\ViewOnly");
    EXPECT_EQ(paths->localFileName, c.localFileName);
    EXPECT_EQ(paths->localPath, c.localPath);
  }
}

// The last case has harmless names, but the extension of "cases/x." is a lone dot, which would
// make the local name "F1_I1.".
TEST(ComposeCaseCachePaths, NamesThatLeaveTheFolderAreRefused) {
  const struct {
    const char* name;
    const wchar_t* formset;
    const wchar_t* incident;
    const wchar_t* dravelinFilepath;
  } cases[] = {
      {"backslash in the formset", L"..\\..\\x", L"I1", L"cases/x.qtv"},
      {"slash in the incident", L"F1", L"../../etc/x", L"cases/x.qtv"},
      {"drive in the formset", L"C:", L"I1", L"cases/x.qtv"},
      {"wildcard", L"F*", L"I1", L"cases/x.qtv"},
      {"control character", L"F1", L"I\n1", L"cases/x.qtv"},
      {"trailing dot from an empty extension", L"F1", L"I1", L"cases/x."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A name is refused whatever the operation, so each case runs through all four.
    for (const int operation : {CDravelinCloud::kView, CDravelinCloud::kCheckOut,
                                CDravelinCloud::kCancel, CDravelinCloud::kCheckIn}) {
      EXPECT_FALSE(
          app::ComposeCaseCachePaths(kUser, operation, c.formset, c.incident, c.dravelinFilepath)
              .has_value())
          << operation;
    }
  }
}

}  // namespace
}  // namespace app_case_server_request_test
