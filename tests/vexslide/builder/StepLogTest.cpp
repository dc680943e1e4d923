// The builders' failure handling: unarmed failures pass on, armed ones become log lines.
#include <gtest/gtest.h>

#include "vexslide/builder/StepLog.h"
#include "vexslide/support/RecordingLog.h"

namespace vexslide_builder_step_log_test {
namespace {

TEST(StepLog, UnarmedFailurePassesOnArmedFailureIsLoggedAndTheNextStepRuns) {
  test::RecordingLog log;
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
      << log.Text();
}

}  // namespace
}  // namespace vexslide_builder_step_log_test
