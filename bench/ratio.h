#pragma once
// Runs the registered benchmarks and then prints, for each named pair, the
// ratio of a benchmark's time per iteration to that of its floor measured in
// the same run. The context header names ORVEL2_THREADS, the thread count the
// figures were made with.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // In colour only on a terminal, so that a saved run reads as plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                _seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "name / floor = ratio" for each pair (benchmark, floor) of names.
    void PrintRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const {
        std::printf("\n");
        for (const auto& [name, floor] : pairs) {
            const auto a = _seconds.find(name), b = _seconds.find(floor);
            if (a == _seconds.end() || b == _seconds.end() || b->second <= 0.0) continue;
            std::printf("ratio %-28s / %-28s = %.3f\n", name.c_str(), floor.c_str(),
                        a->second / b->second);
        }
    }

private:
    std::map<std::string, double> _seconds;
};

// Initialises Google Benchmark, runs everything and prints the ratios.
inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
    const char* threads = std::getenv("ORVEL2_THREADS");
    benchmark::AddCustomContext("ORVEL2_THREADS", threads ? threads : "unset");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
