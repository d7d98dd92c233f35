// Number and money text: DOUBLETOSTRING, MONEYTOSTRING, STRINGTODOUBLE and
// STRINGTOMONEY against peers in the same process and run, on 4,096
// fixed-seed values in +-1,000,000.00.
//
// Peers: ICU's DecimalFormat (C API) with the same pattern "#,##0.00", both
// ways; {fmt}'s compiled "{:.2f}", std::to_chars fixed with two places and
// snprintf("%.2f"), which do no grouping, as the floor for formatting; std::from_chars and strtod
// on the plain texts as the floor for reading. Each benchmark runs the whole set once per
// iteration; the table at the end gives nanoseconds per value and the ratios (ours / peer, lower is
// better).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kvlb16/intl.h"
#include "kvlb16/money.h"
#include "kvlb16/number.h"
#include "ratio_reporter.h"

#if KV_HAVE_FMT
#include <fmt/compile.h>
#include <fmt/format.h>
#endif
#if KV_HAVE_ICU
#include <unicode/unum.h>
#include <unicode/ustring.h>
#endif

namespace {

constexpr int kValues = 4096;
constexpr char kPicture[] = "#,##0.00";

struct Data {
    std::vector<double> values;        // +-1,000,000.00, two places
    std::vector<MONEY> amounts;        // the same values as amounts
    std::vector<std::string> grouped;  // "#,##0.00" with "," and "."
    std::vector<std::string> plain;    // "%.2f"
#if KV_HAVE_ICU
    std::vector<std::u16string> grouped16;
#endif
};

const Data& TheData() {
    static const Data data = [] {
        Data d;
        std::mt19937_64 random(42);
        std::uniform_int_distribution<int64_t> cents(-100000000, 100000000);
        SETDECIMALSEP('.');
        SETTHOUSANDSSEP(',');
        for (int i = 0; i < kValues; ++i) {
            int64_t c = cents(random);
            d.values.push_back(static_cast<double>(c) / 100.0);
            MONEY m;
            MoneySet(&m, c * 100);
            d.amounts.push_back(m);
            char text[64];
            DOUBLETOSTRING(d.values.back(), kPicture, text, sizeof(text), FALSE);
            d.grouped.emplace_back(text);
            std::snprintf(text, sizeof(text), "%.2f", d.values.back());
            d.plain.emplace_back(text);
#if KV_HAVE_ICU
            d.grouped16.emplace_back(d.grouped.back().begin(), d.grouped.back().end());
#endif
        }
        return d;
    }();
    return data;
}

void Run(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kValues);
}

// ---- Formatting ------------------------------------------------------------
void BM_DoubleToString_Comma_Dot(benchmark::State& state) {
    const Data& d = TheData();
    SETDECIMALSEP('.');
    SETTHOUSANDSSEP(',');
    char out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            benchmark::DoNotOptimize(DOUBLETOSTRING(v, kPicture, out, sizeof(out), FALSE));
            benchmark::ClobberMemory();
        }
    }
    Run(state);
}
BENCHMARK(BM_DoubleToString_Comma_Dot);

void BM_DoubleToString_Dot_Comma(benchmark::State& state) {
    const Data& d = TheData();
    SETDECIMALSEP(',');
    SETTHOUSANDSSEP('.');
    char out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            benchmark::DoNotOptimize(DOUBLETOSTRING(v, kPicture, out, sizeof(out), FALSE));
            benchmark::ClobberMemory();
        }
    }
    SETDECIMALSEP('.');
    SETTHOUSANDSSEP(',');
    Run(state);
}
BENCHMARK(BM_DoubleToString_Dot_Comma);

void BM_MoneyToString(benchmark::State& state) {
    const Data& d = TheData();
    char out[32];
    for (auto _ : state) {
        for (const MONEY& m : d.amounts) {
            benchmark::DoNotOptimize(MONEYTOSTRING(&m, kPicture, out, sizeof(out), nullptr, FALSE));
            benchmark::ClobberMemory();
        }
    }
    Run(state);
}
BENCHMARK(BM_MoneyToString);

void BM_ToChars_Fixed2(benchmark::State& state) {
    const Data& d = TheData();
    char out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            auto r = std::to_chars(out, out + sizeof(out), v, std::chars_format::fixed, 2);
            *r.ptr = '\0';
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    }
    Run(state);
}
BENCHMARK(BM_ToChars_Fixed2);

void BM_Snprintf_2f(benchmark::State& state) {
    const Data& d = TheData();
    char out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%.2f", v));
            benchmark::ClobberMemory();
        }
    }
    Run(state);
}
BENCHMARK(BM_Snprintf_2f);

#if KV_HAVE_FMT
void BM_Fmt_2f(benchmark::State& state) {
    const Data& d = TheData();
    char out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            *fmt::format_to(out, FMT_COMPILE("{:.2f}"), v) = '\0';
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    }
    Run(state);
}
BENCHMARK(BM_Fmt_2f);
#endif

#if KV_HAVE_ICU
UNumberFormat* OpenIcu(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string pattern(kPicture, kPicture + std::strlen(kPicture));
    UNumberFormat* f = unum_open(UNUM_PATTERN_DECIMAL, pattern.data(),
                                 static_cast<int32_t>(pattern.size()), locale, nullptr, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
        std::exit(1);
    }
    return f;
}

void IcuFormat(benchmark::State& state, const char* locale) {
    const Data& d = TheData();
    UNumberFormat* f = OpenIcu(locale);
    UChar out[32];
    for (auto _ : state) {
        for (double v : d.values) {
            UErrorCode status = U_ZERO_ERROR;
            benchmark::DoNotOptimize(unum_formatDouble(f, v, out, 32, nullptr, &status));
            benchmark::ClobberMemory();
        }
    }
    unum_close(f);
    Run(state);
}
void BM_Icu_Format_en_US(benchmark::State& state) {
    IcuFormat(state, "en_US");
}
void BM_Icu_Format_de_DE(benchmark::State& state) {
    IcuFormat(state, "de_DE");
}
BENCHMARK(BM_Icu_Format_en_US);
BENCHMARK(BM_Icu_Format_de_DE);

void BM_Icu_Parse_en_US(benchmark::State& state) {
    const Data& d = TheData();
    UNumberFormat* f = OpenIcu("en_US");
    for (auto _ : state) {
        for (const std::u16string& text : d.grouped16) {
            UErrorCode status = U_ZERO_ERROR;
            int32_t position = 0;
            benchmark::DoNotOptimize(unum_parseDouble(
                f, text.data(), static_cast<int32_t>(text.size()), &position, &status));
        }
    }
    unum_close(f);
    Run(state);
}
BENCHMARK(BM_Icu_Parse_en_US);
#endif

// ---- Reading ---------------------------------------------------------------
void BM_StringToDouble(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::string& text : d.grouped) {
            benchmark::DoNotOptimize(STRINGTODOUBLE(text.c_str()));
        }
    }
    Run(state);
}
BENCHMARK(BM_StringToDouble);

void BM_StringToMoney(benchmark::State& state) {
    const Data& d = TheData();
    MONEY m;
    for (auto _ : state) {
        for (const std::string& text : d.grouped) {
            STRINGTOMONEY(&m, text.c_str());
            benchmark::DoNotOptimize(m);
        }
    }
    Run(state);
}
BENCHMARK(BM_StringToMoney);

void BM_FromChars_Plain(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::string& text : d.plain) {
            double v;
            std::from_chars(text.data(), text.data() + text.size(), v);
            benchmark::DoNotOptimize(v);
        }
    }
    Run(state);
}
BENCHMARK(BM_FromChars_Plain);

void BM_Strtod_Plain(benchmark::State& state) {
    const Data& d = TheData();
    for (auto _ : state) {
        for (const std::string& text : d.plain) {
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
    Run(state);
}
BENCHMARK(BM_Strtod_Plain);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    kvbench::RatioReporter reporter(kValues, "value");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios({
        {"BM_DoubleToString_Comma_Dot", "BM_Icu_Format_en_US"},
        {"BM_DoubleToString_Dot_Comma", "BM_Icu_Format_de_DE"},
        {"BM_DoubleToString_Comma_Dot", "BM_Fmt_2f"},
        {"BM_DoubleToString_Comma_Dot", "BM_ToChars_Fixed2"},
        {"BM_DoubleToString_Comma_Dot", "BM_Snprintf_2f"},
        {"BM_MoneyToString", "BM_Icu_Format_en_US"},
        {"BM_MoneyToString", "BM_Fmt_2f"},
        {"BM_MoneyToString", "BM_ToChars_Fixed2"},
        {"BM_StringToDouble", "BM_Icu_Parse_en_US"},
        {"BM_StringToMoney", "BM_Icu_Parse_en_US"},
        {"BM_StringToDouble", "BM_FromChars_Plain"},
        {"BM_StringToDouble", "BM_Strtod_Plain"},
    });
    benchmark::Shutdown();
    return 0;
}
