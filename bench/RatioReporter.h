// Console output of a benchmark run plus ratios of benchmarks' real times, for the programs
// that measure a routine against a reference on the same input. A ratio compares the medians of
// the repetitions of the two benchmarks (run with --benchmark_repetitions=15 or more), and their
// minimums. RunAlternately runs the benchmarks of a program a repetition at a time, in turn.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <string_view>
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

  // The context once, however many runs report to this object.
  bool ReportContext(const Context& context) override {
    if (contextShown_) return true;
    contextShown_ = true;
    return ConsoleReporter::ReportContext(context);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    if (holding_) return;
    for (const Ratio& ratio : ratios_) Print(ratio);
  }

  // While held, the end of a run prints no ratios.
  void Hold(bool holding) { holding_ = holding; }

  // The median real time of the benchmark's repetitions (in its unit), 0 when none ran.
  [[nodiscard]] double MedianOf(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second.Median();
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
    // Zero when only the aggregates arrived.
    [[nodiscard]] double Minimum() const {
      return repetitions.empty() ? 0 : *std::min_element(repetitions.begin(), repetitions.end());
    }
    [[nodiscard]] double Median() const {
      if (repetitions.empty()) return median;
      std::vector<double> values = repetitions;
      std::sort(values.begin(), values.end());
      const std::size_t middle = values.size() / 2;
      if (values.size() % 2 == 1) return values[middle];
      return (values[middle - 1] + values[middle]) / 2;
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
    const double bottomMinimum = bottom->second.Minimum();
    if (bottomMinimum > 0) {
      std::printf("%s: %.3f (medians of %zu and %zu repetitions; minimums %.3f)\n",
                  ratio.label.c_str(), top->second.Median() / denominator, topCount, bottomCount,
                  top->second.Minimum() / bottomMinimum);
    } else {
      std::printf("%s: %.3f (medians of %zu and %zu repetitions)\n", ratio.label.c_str(),
                  top->second.Median() / denominator, topCount, bottomCount);
    }
  }

  std::vector<Ratio> ratios_;
  std::map<std::string, Times> times_;
  bool contextShown_ = false;
  bool holding_ = false;
};

// benchmark::Initialize with 15 repetitions in random interleaving unless the command line
// says otherwise.
inline void InitializeInterleaved(int argc, char** argv) {
  std::vector<char*> args = {argv[0]};
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(repetitions.data());
  args.push_back(interleave.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
}

// The rounds a program that runs alternately makes: --benchmark_repetitions=<n> of the command
// line (read before benchmark::Initialize takes it), else fallback.
inline int AlternateRounds(int argc, char** argv, int fallback = 15) {
  constexpr std::string_view kFlag = "--benchmark_repetitions=";
  int rounds = fallback;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kFlag.size()) == kFlag) rounds = std::atoi(argv[i] + kFlag.size());
  }
  return rounds;
}

// Runs the benchmarks (registered with one repetition each, so that the flag does not multiply
// them) a repetition at a time: each round all of them in turn, the first moving on by one each
// round, so that both sides of a ratio see the same state of the machine. --benchmark_filter
// still chooses among them. The ratios print once, at the end.
inline void RunAlternately(RatioReporter& reporter, const std::vector<std::string>& names,
                           int rounds) {
  const std::string filter = benchmark::GetBenchmarkFilter();
  std::vector<std::string> chosen;
  for (const std::string& name : names) {
    if (filter.empty() || filter == "all" || std::regex_search(name, std::regex(filter))) {
      chosen.push_back(name);
    }
  }
  reporter.Hold(true);
  for (int round = 0; round < rounds && !chosen.empty(); ++round) {
    for (std::size_t turn = 0; turn < chosen.size(); ++turn) {
      const std::string& name = chosen[(turn + static_cast<std::size_t>(round)) % chosen.size()];
      benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "(/|$)");
    }
  }
  reporter.Hold(false);
  reporter.Finalize();
}

}  // namespace bench
