// The benchmarks' ratio table: a console reporter that keeps each
// benchmark's time per item (the items a run processes per iteration) and,
// after the runs, prints those times and the ratios ours / peer for the
// pairs a program names. A pair whose side was filtered out, or whose peer
// is not built on this machine, is left out of the table.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace kvbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `items` is how many items one iteration handles; `unit` names them
    // ("value", "date").
    RatioReporter(double items, const char* unit) : items_(items), unit_(unit) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                ns_per_item_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit) / items_;
            }
        }
    }

    // Prints the times, then one line per (ours, peer) pair.
    void PrintRatios(const std::vector<std::pair<const char*, const char*>>& pairs) const {
        std::string heading = std::string("per ") + unit_;
        std::printf("\n%-40s %10s\n", heading.c_str(), "ns");
        for (const auto& [name, ns] : ns_per_item_) std::printf("%-40s %10.2f\n", name.c_str(), ns);
        std::printf("\nratio (ours / peer, lower is better)\n");
        for (const auto& [ours, peer] : pairs) {
            auto a = ns_per_item_.find(ours), b = ns_per_item_.find(peer);
            if (a == ns_per_item_.end() || b == ns_per_item_.end() || b->second <= 0) continue;
            std::printf("%-30s / %-30s %8.3f\n", Short(ours), Short(peer), a->second / b->second);
        }
    }

private:
    static double NanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1.0;
        }
    }
    // Benchmark names without their "BM_" prefix.
    static const char* Short(const char* name) {
        return std::string_view(name).starts_with("BM_") ? name + 3 : name;
    }

    double items_;
    const char* unit_;
    std::map<std::string, double> ns_per_item_;
};

}  // namespace kvbench
