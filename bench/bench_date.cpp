// Dates: Julian day numbers both ways, showing a stored day count as
// "mm/dd/yyyy" and reading "mm/dd/yyyy" back with validation, against
// libstdc++'s <chrono> calendar and strftime/strptime in the same process
// and run, on 4,096 fixed-seed dates from 1900 to 2100.
//
// Peers: std::chrono::year_month_day from and to sys_days (the day-number
// conversions); gmtime_r + strftime("%m/%d/%Y") from the same dates as
// seconds; strptime("%m/%d/%Y"), which accepts 02/30 and so does less work
// than a validating reader. Before timing, both sides' results are checked
// against each other. The table at the end gives nanoseconds per date and
// the ratios (ours / peer, lower is better).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kvlb16/datetime.h"
#include "kvlb16/intl.h"
#include "kvlb16/types.h"
#include "ratio_reporter.h"

namespace {

constexpr int kDates = 4096;
constexpr char kPicture[] = "mm/dd/yyyy";
constexpr LONG kJulian1900 = 2415021;  // day 0 of the Q layout

struct Stored {
    BYTE bytes[8];  // a/Q: days since 1900-01-01, milliseconds since midnight
};

struct Data {
    std::vector<LONG> julian;
    std::vector<std::chrono::sys_days> days;  // the same dates for <chrono>
    std::vector<std::chrono::year_month_day> ymd;
    std::vector<Stored> stored;
    std::vector<time_t> seconds;    // the same dates for gmtime_r
    std::vector<std::string> text;  // "mm/dd/yyyy"
};

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench_date: %s differ between ours and the peer\n", what);
        std::exit(1);
    }
}

const Data& TheData() {
    static const Data data = [] {
        Data d;
        SETDATESEP('/');
        std::mt19937 random(1995);
        std::uniform_int_distribution<LONG> day(DATETOJUL(1900, 1, 1), DATETOJUL(2100, 12, 31));
        for (int i = 0; i < kDates; ++i) {
            LONG jd = day(random);
            d.julian.push_back(jd);
            std::chrono::sys_days days{std::chrono::days{jd - 2440588}};  // 1970-01-01
            d.days.push_back(days);
            d.ymd.emplace_back(days);
            DATETIME v{};
            int year;
            JULTODATE(jd, &year, &v.bMonth, &v.bDay);
            v.nYear = static_cast<int16_t>(year);
            const std::chrono::year_month_day& c = d.ymd.back();
            Check(int{c.year()} == year && unsigned{c.month()} == v.bMonth &&
                      unsigned{c.day()} == v.bDay,
                  "day numbers");
            Stored s;
            DATETIMETODATA(&v, s.bytes, 'Q');
            d.stored.push_back(s);
            d.seconds.push_back(static_cast<time_t>(jd - 2440588) * 86400);
            char ours[16], theirs[16];
            FORMATDATA(s.bytes, 'a', 'Q', kPicture, ours, sizeof(ours), nullptr, FALSE);
            std::tm tm;
            gmtime_r(&d.seconds.back(), &tm);
            std::strftime(theirs, sizeof(theirs), "%m/%d/%Y", &tm);
            Check(std::strcmp(ours, theirs) == 0, "formatted dates");
            d.text.push_back(ours);
            Stored back;
            Check(PARSEDATA(back.bytes, 'a', 'Q', kPicture, ours, FALSE) == 0 &&
                      std::memcmp(back.bytes, s.bytes, 8) == 0,
                  "dates read back");
            std::tm parsed{};
            strptime(ours, "%m/%d/%Y", &parsed);
            Check(parsed.tm_year + 1900 == year && parsed.tm_mon + 1 == v.bMonth &&
                      parsed.tm_mday == v.bDay,
                  "parsed dates");
        }
        return d;
    }();
    return data;
}

void PerDate(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kDates);
}

void BM_JulToDate(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (LONG jd : d.julian) {
            int year;
            BYTE month, day;
            JULTODATE(jd, &year, &month, &day);
            benchmark::DoNotOptimize(year);
            benchmark::DoNotOptimize(month);
            benchmark::DoNotOptimize(day);
        }
    }
    PerDate(state);
}
BENCHMARK(BM_JulToDate);

void BM_Chrono_YmdFromDays(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (std::chrono::sys_days days : d.days) {
            std::chrono::year_month_day ymd{days};
            benchmark::DoNotOptimize(ymd);
        }
    }
    PerDate(state);
}
BENCHMARK(BM_Chrono_YmdFromDays);

void BM_DateToJul(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::chrono::year_month_day& ymd : d.ymd) {
            benchmark::DoNotOptimize(DATETOJUL(int{ymd.year()},
                                               static_cast<int>(unsigned{ymd.month()}),
                                               static_cast<int>(unsigned{ymd.day()})));
        }
    }
    PerDate(state);
}
BENCHMARK(BM_DateToJul);

void BM_Chrono_DaysFromYmd(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::chrono::year_month_day& ymd : d.ymd) {
            std::chrono::year_month_day copy{ymd.year(), ymd.month(), ymd.day()};
            benchmark::DoNotOptimize(std::chrono::sys_days{copy});
        }
    }
    PerDate(state);
}
BENCHMARK(BM_Chrono_DaysFromYmd);

void BM_FormatData_Q(benchmark::State& state) {
    const Data& d = TheData();
    char out[16];
    for (auto _ : state) {
        for (const Stored& s : d.stored) {
            benchmark::DoNotOptimize(
                FORMATDATA(s.bytes, 'a', 'Q', kPicture, out, sizeof(out), nullptr, FALSE));
            benchmark::ClobberMemory();
        }
    }
    PerDate(state);
}
BENCHMARK(BM_FormatData_Q);

void BM_Strftime(benchmark::State& state) {
    const Data& d = TheData();
    char out[16];
    for (auto _ : state) {
        for (time_t t : d.seconds) {
            std::tm tm;
            gmtime_r(&t, &tm);
            benchmark::DoNotOptimize(std::strftime(out, sizeof(out), "%m/%d/%Y", &tm));
            benchmark::ClobberMemory();
        }
    }
    PerDate(state);
}
BENCHMARK(BM_Strftime);

void BM_ParseData_Q(benchmark::State& state) {
    const Data& d = TheData();
    Stored s;
    for (auto _ : state) {
        for (const std::string& text : d.text) {
            benchmark::DoNotOptimize(PARSEDATA(s.bytes, 'a', 'Q', kPicture, text.c_str(), FALSE));
            benchmark::ClobberMemory();
        }
    }
    PerDate(state);
}
BENCHMARK(BM_ParseData_Q);

void BM_Strptime(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::string& text : d.text) {
            std::tm tm{};
            benchmark::DoNotOptimize(strptime(text.c_str(), "%m/%d/%Y", &tm));
            benchmark::DoNotOptimize(tm);
        }
    }
    PerDate(state);
}
BENCHMARK(BM_Strptime);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TheData();  // checks ours against the peers before anything is timed
    kvbench::RatioReporter reporter(kDates, "date");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({
        {"BM_JulToDate", "BM_Chrono_YmdFromDays"},
        {"BM_DateToJul", "BM_Chrono_DaysFromYmd"},
        {"BM_FormatData_Q", "BM_Strftime"},
        {"BM_ParseData_Q", "BM_Strptime"},
    });
    benchmark::Shutdown();
    return 0;
}
