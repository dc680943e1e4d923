// Console output of a benchmark run plus the ratio of two benchmarks' real times, for the
// programs that measure a routine against a reference tool on the same input.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints "<label>: <time of numerator / time of denominator>" at the end of the run.
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
        numerator_(std::move(numerator)),
        denominator_(std::move(denominator)),
        label_(std::move(label)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const std::string name = run.benchmark_name();
        times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto top = times_.find(numerator_);
    const auto bottom = times_.find(denominator_);
    if (top != times_.end() && bottom != times_.end() && bottom->second > 0) {
      std::printf("%s: %.3f\n", label_.c_str(), top->second / bottom->second);
    }
  }

 private:
  std::string numerator_;
  std::string denominator_;
  std::string label_;
  std::map<std::string, double> times_;
};

}  // namespace bench
