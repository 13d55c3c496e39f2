#pragma once
// A console reporter that also keeps each benchmark's real time per iteration, for the ratios a
// benchmark prints against a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanosPerIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanosPerIteration[run.benchmark_name()] = run.real_accumulated_time * 1e9 / run.iterations;
      }
    }
  }
};

}  // namespace bench
