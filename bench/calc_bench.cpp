// Speed of the calculator: one press of "Calcola" in its common cases, against a bare baseline of
// the same arithmetic and one printf, and on pasted texts of one and ten megabytes.
#include "calc/format_result.h"
#include "calc/network.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

void BM_Baseline(benchmark::State& state)
{
    double f = 10, rl = 50, rs = 200;
    char buf[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(rl);
        benchmark::DoNotOptimize(rs);
        const double root = std::sqrt(rs * rl);
        const double w = 2 * calc::PI_VALUE * f;
        std::snprintf(buf, sizeof buf, "%.2E", root / w);
        std::snprintf(buf, sizeof buf, "%.2E", 1e6 / (w * root));
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Baseline);

void BM_CalculateTypical(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate("10", "50", "200"));
}
BENCHMARK(BM_CalculateTypical);

void BM_CalculateRefusal(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate("10", "50", "x"));
}
BENCHMARK(BM_CalculateRefusal);

void BM_CalculateEqual(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate("1", "50", "50"));
}
BENCHMARK(BM_CalculateEqual);

// A field of state.range(0) bytes: digits that spell exactly 1, then the two other fields.
void BM_CalculateHugeField(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string exponent = "e-" + std::to_string(size);
    const std::string text = "1" + std::string(size, '0') + exponent;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate(text, "50", "200"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalculateHugeField)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The same size of text refused at its first character, as a paste of letters would be.
void BM_CalculateHugeRefusal(benchmark::State& state)
{
    const std::string text(static_cast<std::size_t>(state.range(0)), '-');
    for (auto _ : state)
        benchmark::DoNotOptimize(calc::Calculate(text, "50", "200"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalculateHugeRefusal)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_FormatResult(benchmark::State& state)
{
    double value = 1.5915494309189535;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::FormatResult(value));
    }
}
BENCHMARK(BM_FormatResult);

void BM_FormatResultTiny(benchmark::State& state)
{
    double value = 4.9406564584124654e-324; // the longest exact expansion a double has
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::FormatResult(value));
    }
}
BENCHMARK(BM_FormatResultTiny);

void BM_FormatResultTie(benchmark::State& state)
{
    double value = 100.125; // exactly halfway between two hundredths: rounds away from zero
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::FormatResult(value));
    }
}
BENCHMARK(BM_FormatResultTie);

} // namespace

BENCHMARK_MAIN();
