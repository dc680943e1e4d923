// Console output of a benchmark run plus ratios of benchmarks' real times, for the programs
// that measure a routine against a reference on the same input. A ratio compares the medians of
// the repetitions of the two benchmarks (run with --benchmark_repetitions=15 or more), and
// when every repetition was reported, their minimums too.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Fewer repetitions than this give no ratio: one slow or fast run moves a small median.
  static constexpr std::size_t kMinRepetitions = 15;

  // Prints "<label>: <median time of numerator / median time of denominator>" at the end of
  // the run.
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {
    Add(std::move(numerator), std::move(denominator), std::move(label));
  }

  // One more ratio printed after the first.
  void Add(std::string numerator, std::string denominator, std::string label) {
    ratios_.push_back({std::move(numerator), std::move(denominator), std::move(label)});
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      Times& times = times_[name.substr(0, name.find('/'))];
      if (run.run_type == Run::RT_Iteration) {
        times.repetitions.push_back(run.GetAdjustedRealTime());
      } else if (run.aggregate_name == "median") {
        // With --benchmark_report_aggregates_only only the aggregates arrive.
        times.median = run.GetAdjustedRealTime();
        times.count = static_cast<std::size_t>(run.repetitions);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& ratio : ratios_) Print(ratio);
  }

 private:
  struct Ratio {
    std::string numerator;
    std::string denominator;
    std::string label;
  };

  struct Times {
    std::vector<double> repetitions;
    double median = 0;
    std::size_t count = 0;

    [[nodiscard]] std::size_t Count() const {
      return repetitions.empty() ? count : repetitions.size();
    }
    [[nodiscard]] double Median() const {
      if (repetitions.empty()) return median;
      std::vector<double> values = repetitions;
      std::sort(values.begin(), values.end());
      const std::size_t middle = values.size() / 2;
      if (values.size() % 2 == 1) return values[middle];
      return (values[middle - 1] + values[middle]) / 2;
    }
    // 0 with aggregates only.
    [[nodiscard]] double Minimum() const {
      return repetitions.empty() ? 0 : *std::min_element(repetitions.begin(), repetitions.end());
    }
  };

  void Print(const Ratio& ratio) const {
    const auto top = times_.find(ratio.numerator);
    const auto bottom = times_.find(ratio.denominator);
    if (top == times_.end() || bottom == times_.end()) return;
    const std::size_t topCount = top->second.Count();
    const std::size_t bottomCount = bottom->second.Count();
    if (std::min(topCount, bottomCount) < kMinRepetitions) {
      std::printf(
          "%s: no ratio, %zu repetitions of %s and %zu of %s; run with "
          "--benchmark_repetitions=%zu or more\n",
          ratio.label.c_str(), topCount, ratio.numerator.c_str(), bottomCount,
          ratio.denominator.c_str(), kMinRepetitions);
      return;
    }
    const double denominator = bottom->second.Median();
    if (!(denominator > 0)) return;
    std::printf("%s: %.3f (medians of %zu and %zu repetitions)\n", ratio.label.c_str(),
                top->second.Median() / denominator, topCount, bottomCount);
    const double bottomMinimum = bottom->second.Minimum();
    if (bottomMinimum > 0) {
      std::printf("%s: %.3f (minimums)\n", ratio.label.c_str(),
                  top->second.Minimum() / bottomMinimum);
    }
  }

  std::vector<Ratio> ratios_;
  std::map<std::string, Times> times_;
};

}  // namespace bench
