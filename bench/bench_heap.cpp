// The library heap against glibc malloc and tcmalloc: alloc+free pairs, a
// churn over 10,000 live blocks, and a list of records built and freed.
//
// tcmalloc is loaded with dlopen (RTLD_LOCAL) and called through tc_malloc
// and tc_free, so it does not replace malloc for the process; without the
// package its cases are skipped. Every allocator is called through a
// function pointer so none is inlined away. HMALLOC zero-fills its blocks,
// the peers' malloc does not: the pair cases include that difference.
//
// After the runs the ratios ours / peer are printed per case.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kvlb16/heap.h"

namespace {

struct Allocator {
    const char* name;
    void* (*allocate)(size_t);
    void (*release)(void*);
};

void* OurAllocate(size_t n) {
    return HMALLOC(static_cast<WORD>(n), FALSE);
}
void OurRelease(void* p) {
    HMFREE(p);
}
void* GlibcAllocate(size_t n) {
    return std::malloc(n);
}
void GlibcRelease(void* p) {
    std::free(p);
}

Allocator g_ours{"heap", OurAllocate, OurRelease};
Allocator g_glibc{"glibc", GlibcAllocate, GlibcRelease};
Allocator g_tcmalloc{"tcmalloc", nullptr, nullptr};

bool LoadTcmalloc() {
    void* lib = dlopen("libtcmalloc_minimal.so.4", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr)
        return false;
    g_tcmalloc.allocate = reinterpret_cast<void* (*)(size_t)>(dlsym(lib, "tc_malloc"));
    g_tcmalloc.release = reinterpret_cast<void (*)(void*)>(dlsym(lib, "tc_free"));
    return g_tcmalloc.allocate != nullptr && g_tcmalloc.release != nullptr;
}

// One allocation and its release, with another block kept live beside it
// (an application always has some), so our chunk stays between pairs.
void BM_Pair(benchmark::State& state, Allocator* a) {
    if (a->allocate == nullptr) {
        state.SkipWithError("not loaded");
        return;
    }
    size_t size = static_cast<size_t>(state.range(0));
    void* resident = a->allocate(64);
    for (auto _ : state) {
        void* p = a->allocate(size);
        benchmark::DoNotOptimize(p);
        a->release(p);
    }
    a->release(resident);
}

// The same with nothing else live: our chunk is made and released by every
// pair.
void BM_PairAlone(benchmark::State& state, Allocator* a) {
    if (a->allocate == nullptr) {
        state.SkipWithError("not loaded");
        return;
    }
    size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* p = a->allocate(size);
        benchmark::DoNotOptimize(p);
        a->release(p);
    }
}

// 10,000 live blocks of 8-1,024 bytes; each step frees a random one and
// allocates a new random size in its place.
void BM_Churn(benchmark::State& state, Allocator* a) {
    if (a->allocate == nullptr) {
        state.SkipWithError("not loaded");
        return;
    }
    constexpr int kLive = 10000, kSteps = 1 << 16;
    std::mt19937 rng(7);
    std::vector<int> slot(kSteps);
    std::vector<size_t> size(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        slot[i] = std::uniform_int_distribution<int>(0, kLive - 1)(rng);
        size[i] = std::uniform_int_distribution<size_t>(8, 1024)(rng);
    }
    std::vector<void*> live(kLive);
    for (int i = 0; i < kLive; ++i)
        live[i] = a->allocate(size[i]);
    int step = 0;
    for (auto _ : state) {
        int s = slot[step];
        a->release(live[s]);
        live[s] = a->allocate(size[step]);
        benchmark::DoNotOptimize(live[s]);
        step = (step + 1) & (kSteps - 1);
    }
    for (void* p : live)
        a->release(p);
}

// A list of N 32-byte records built and freed in building order, timed per
// record: the cost per record must not grow with N.
void BM_List(benchmark::State& state, Allocator* a) {
    if (a->allocate == nullptr) {
        state.SkipWithError("not loaded");
        return;
    }
    size_t n = static_cast<size_t>(state.range(0));
    std::vector<void*> items(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i)
            items[i] = a->allocate(32);
        for (size_t i = 0; i < n; ++i)
            a->release(items[i]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void Register() {
    for (Allocator* a : {&g_ours, &g_glibc, &g_tcmalloc}) {
        std::string name = a->name;
        benchmark::RegisterBenchmark(("pair/" + name).c_str(), BM_Pair, a)
            ->Arg(16)
            ->Arg(256)
            ->Arg(4096);
        benchmark::RegisterBenchmark(("pair_alone/" + name).c_str(), BM_PairAlone, a)->Arg(16);
        benchmark::RegisterBenchmark(("churn/" + name).c_str(), BM_Churn, a);
        benchmark::RegisterBenchmark(("list/" + name).c_str(), BM_List, a)->Arg(1000)->Arg(10000);
    }
}

// Collects each case's time per iteration (per item for the list cases).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            double ns = run.GetAdjustedRealTime();
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0) {
                ns = 1e9 / items->second.value;
            }
            times_[run.benchmark_name()] = ns;
        }
    }

    // "case/allocator/arg" -> ratio of ours to each peer.
    void PrintRatios() const {
        std::printf("\n%-24s %12s %14s %16s\n", "case", "heap ns", "heap/glibc", "heap/tcmalloc");
        for (const auto& [name, ns] : times_) {
            size_t first = name.find('/');
            size_t second = name.find('/', first + 1);
            if (name.compare(first + 1,
                             second == std::string::npos ? std::string::npos : second - first - 1,
                             "heap") != 0) {
                continue;
            }
            std::string tail = second == std::string::npos ? "" : name.substr(second);
            std::string head = name.substr(0, first);
            std::printf("%-24s %12.1f", (head + tail).c_str(), ns);
            for (const char* peer : {"glibc", "tcmalloc"}) {
                auto it = times_.find(head + "/" + peer + tail);
                if (it == times_.end()) {
                    std::printf(" %15s", "n/a");
                } else {
                    std::printf(" %15.2f", ns / it->second);
                }
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!LoadTcmalloc())
        std::printf("tcmalloc not found: its cases are skipped\n");
    Register();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
