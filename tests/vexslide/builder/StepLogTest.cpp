// The builders' failure handling: unarmed failures pass on, armed ones become log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexslide/builder/StepLog.h"

namespace {

struct LinesLog : vex::RunLog {
  std::vector<std::wstring> lines;
  std::wstring current;
  void LogProcessError(std::wstring_view text) override { lines.emplace_back(text); }
  const std::wstring& CurrentTemplate() const override { return current; }
};

TEST(StepLog, UnarmedFailurePassesOnArmedFailureIsLoggedAndTheNextStepRuns) {
  LinesLog log;
  vex::StepLog steps(log, L"FormItemInfoCls::FillText - ");
  EXPECT_THROW(steps.Step([] { throw vex::VexError(vex::kErrNoSuchItem, L"gone"); }),
               vex::VexError);
  EXPECT_TRUE(log.lines.empty());
  steps.Arm();
  EXPECT_FALSE(steps.Step([] { throw vex::VexError(vex::kErrNoSuchItem, L"gone"); }));
  bool ran = false;
  EXPECT_TRUE(steps.Step([&] { ran = true; }));
  EXPECT_TRUE(ran);
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_EQ(log.lines[0].rfind(L"FormItemInfoCls::FillText - 1004 (vexslide) gone", 0), 0U)
      << std::string(log.lines[0].begin(), log.lines[0].end());
}

}  // namespace
