// The failure texts every run-log line of a failure is made of.
#include "vexslide/store/FailureText.h"

#include <gtest/gtest.h>

TEST(FailureText, NumberSourceDescriptionAndSystemCode) {
  const vex::VexError error(vex::kErrNoSuchItem, L"No slide 4", 2);
  EXPECT_EQ(vex::FailureText(L"FormItemInfoCls::AddDiagram - ", error),
            L"FormItemInfoCls::AddDiagram - 1004 (vexslide) No slide 4 2");
  EXPECT_EQ(vex::FailureTextAtStep(L"", error, 7), L"1004 (vexslide) No slide 4 2 Error Line: 7");
  EXPECT_EQ(vex::VexError(vex::kErrOverflow, L"Überlauf").what(), std::string("\xC3\x9C"
                                                                              "berlauf"));
}
