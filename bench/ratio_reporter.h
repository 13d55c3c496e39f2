#pragma once
// The benchmarks' one reporter: Google Benchmark's console table, with each benchmark's real time
// per iteration kept for the ratios a benchmark prints after its runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanos_[run.benchmark_name()] = run.real_accumulated_time * 1e9 / run.iterations;
      }
    }
  }

  // Nanoseconds per iteration of the first benchmark whose name starts with `name` (a run's name
  // carries suffixes such as "/real_time"); 0 when none ran.
  double Nanos(const std::string& name) const {
    for (const auto& [run, nanos] : nanos_) {
      if (run.rfind(name, 0) == 0) return nanos;
    }
    return 0;
  }

 private:
  std::map<std::string, double> nanos_;
};
