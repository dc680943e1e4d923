// The framing job's text: which strategy a job text asks for.
#include <gtest/gtest.h>

#include <string>

#include "vexslide/framer/Pictrane.h"
#include "vexslide/support/RecordingLog.h"

namespace {

struct StrategyCase {
  const char* name;
  std::wstring job;
  std::wstring expected;
};

TEST(PictraneJobTest, GetScaleStrategyReadsOnlyTheExactCropElement) {
  const StrategyCase cases[] = {
      {"empty", L"", L"None"},
      {"crop", L"<Image><ScaleStrategy>Crop</ScaleStrategy></Image>", L"Crop"},
      {"lower_case", L"<Image><ScaleStrategy>crop</ScaleStrategy></Image>", L"None"},
      {"resize", L"<Image><ScaleStrategy>Resize</ScaleStrategy></Image>", L"None"},
      {"blank_inside", L"<ScaleStrategy> Crop</ScaleStrategy>", L"None"},
  };
  for (const StrategyCase& c : cases) {
    test::RecordingLog log;
    vex::Pictrane job(log, "/tmp");
    job.SetXMLText(c.job);
    EXPECT_EQ(job.GetScaleStrategy(), c.expected) << c.name;
  }
}

}  // namespace
