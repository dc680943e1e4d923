// The library's result record: construction, the location text, parameters, appending, copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plotvane/Result.h"
#include "plotvane/StringTable.h"

namespace plotvane_result_test {
namespace {

using plotvane::kResult;

// The first argument 1 makes this a success, and the id and place passed with it are then
// discarded instead of stored.
TEST(ResultTest, SuccessKeepsNoIdAndNoTexts) {
  const kResult ok(1, plotvane::kStrContentInvalid, "LegacyInput.cpp", 12);
  EXPECT_TRUE(ok.Ok());
  EXPECT_EQ(ok.messageId, 0);
  EXPECT_TRUE(ok.message.empty());
  EXPECT_TRUE(ok.detail.empty());
}

// The constant stands for id 7914, which selects the message and also goes into the detail,
// between a fixed prefix and the file name and line.
TEST(ResultTest, FailureLoadsItsMessageAndNamesItsPlace) {
  const kResult failure(0, plotvane::kStrContentInvalid, "LegacyInput.cpp", 12);
  EXPECT_FALSE(failure.Ok());
  EXPECT_EQ(failure.messageId, 7914);
  EXPECT_EQ(failure.message, L"Dravelin document content is invalid");
  EXPECT_EQ(failure.detail, L"[KVDWeb80-7914-LegacyInput.cpp-12]");

  // An id that has no text leaves the message empty, yet the detail is still built, so the place
  // of the failure is not lost.
  const kResult unknown(0, 4242, "x.cpp", 1);
  EXPECT_TRUE(unknown.message.empty());
  EXPECT_EQ(unknown.detail, L"[KVDWeb80-4242-x.cpp-1]");

  const kResult bare(0, 0, "x.cpp", 3);
  EXPECT_TRUE(bare.message.empty());
  EXPECT_EQ(bare.detail, L"[KVDWeb80-0-x.cpp-3]");
}

TEST(ResultTest, MacroRecordsThisFile) {
  const kResult failure = PV_FAILURE(plotvane::kStrFileOpenFailed);
  EXPECT_EQ(failure.message, L"File '%1' open failed - %2");
  // The search ends at the hyphen after the file name because the number behind it is the line of
  // the macro call, which shifts with edits above.
  EXPECT_NE(failure.detail.find(L"ResultTest.cpp-"), std::wstring::npos) << failure.detail;
}

TEST(ResultTest, MessageEditing) {
  const struct {
    const char* name;
    std::wstring message;
    std::function<void(kResult&)> edit;
    std::wstring want;
  } cases[] = {
      {"both %1 replaced", L"%1 and %1 at %2", [](kResult& r) { r.ReplaceArg1(L"a"); },
       L"a and a at %2"},
      {"no %1 appends", L"plain", [](kResult& r) { r.ReplaceArg1(L"x"); }, L"plain x"},
      {"%2 replaced", L"at %2.", [](kResult& r) { r.ReplaceArg2(L"y"); }, L"at y."},
      {"no %2 appends", L"at", [](kResult& r) { r.ReplaceArg2(L"y"); }, L"at y"},
      {"integers", L"File open error: %1, %2",
       [](kResult& r) { r.ReplaceArg1Int(2).ReplaceArg2Int(-13); }, L"File open error: 2, -13"},
      {"append to empty", L"", [](kResult& r) { r.AppendToMessage(L"text"); }, L"text"},
      {"append", L"first", [](kResult& r) { r.AppendToMessage(L"second"); }, L"first. second"},
      {"a replacement holding %1 is not replaced again", L"%1 %1",
       [](kResult& r) { r.ReplaceArg1(L"<%1>"); }, L"<%1> <%1>"},
  };
  for (const auto& c : cases) {
    kResult r(0, 0, "f", 1);
    // Overwriting the message lets the edit start from a chosen text, whatever the constructor
    // loaded for id 0.
    r.message = c.message;
    c.edit(r);
    EXPECT_EQ(r.message, c.want) << c.name;
  }
}

TEST(ResultTest, CopiesDropTheDetailMovesKeepIt) {
  kResult failure(0, plotvane::kStrContentInvalid, "f.cpp", 9);
  // The added text makes the message differ from the loaded one, so a copy that loaded it again by
  // id would fail below.
  failure.AppendToMessage(L"why");
  const kResult copy(failure);
  EXPECT_EQ(copy.ok, 0);
  EXPECT_EQ(copy.messageId, 7914);
  EXPECT_EQ(copy.message, L"Dravelin document content is invalid. why");
  EXPECT_TRUE(copy.detail.empty());

  kResult assigned = kResult::Success();
  assigned = failure;
  EXPECT_EQ(assigned.message, failure.message);
  EXPECT_TRUE(assigned.detail.empty());

  kResult moved = kResult::Success();
  // The macro's result is a temporary, so this assignment moves, and the detail survives where the
  // copies above lose it.
  moved = PV_FAILURE(plotvane::kStrContentInvalid);
  EXPECT_FALSE(moved.detail.empty());
}

}  // namespace
}  // namespace plotvane_result_test
