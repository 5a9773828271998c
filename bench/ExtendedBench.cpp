// Each operation of the software extended arithmetic beside the same
// operation on the x87 long double, over the same prepared values. The
// "per_op" counter is the time of one operation.

#include "Extended.h"
#include "X87LongDouble.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using tarvel::Extended;
using tarvel::testsupport::toLongDouble;

// Each timed iteration runs this many operations, and reportPerOperation divides the iteration
// time by the same count, so the two must stay in step.
constexpr std::size_t inputCount = 1024;

// Finite normal values of moderate size, random signs: no operation below
// faults on them.
Extended randomValue(std::mt19937_64 &rng)
{
    // The low bit of one draw picks the sign; a separate draw picks the exponent and a third fills
    // the significand.
    const bool negative = (rng() & 1) != 0;
    // rng() % 61 gives 0 to 60, so the exponent lies between the bias minus 30 and the bias plus
    // 30: magnitudes from about 2^-30 up to just under 2^31.
    const auto exponent = static_cast<std::uint16_t>(Extended::exponentBias - 30 + rng() % 61);
    return Extended::fromParts(negative, exponent, Extended::integerBit | rng());
}

// a and hardwareA (likewise b and hardwareB) hold the same values index for index, so each
// software benchmark and its hardware twin compute on identical operands.
struct Inputs {
    std::vector<Extended> a, b;
    std::vector<long double> hardwareA, hardwareB;
    std::vector<std::int64_t> integers;
};

const Inputs &inputs()
{
    // Built once, on the first call, from the fixed seed 42: every benchmark and every run sees
    // the same values, and none of the preparation falls inside a timed loop.
    static const Inputs prepared = [] {
        Inputs in;
        std::mt19937_64 rng(42);
        for (std::size_t i = 0; i < inputCount; ++i) {
            in.a.push_back(randomValue(rng));
            in.b.push_back(randomValue(rng));
            in.hardwareA.push_back(toLongDouble(in.a.back()));
            in.hardwareB.push_back(toLongDouble(in.b.back()));
            // The random value is shifted right by a random 0 to 63 bits, so the integers spread
            // over many bit lengths rather than nearly all being 64 bits wide.
            in.integers.push_back(static_cast<std::int64_t>(rng() >> (rng() % 64)) * ((rng() & 1) != 0 ? 1 : -1));
        }
        return in;
    }();
    return prepared;
}

void reportPerOperation(benchmark::State &state)
{
    // kIsIterationInvariantRate multiplies the count by the iterations and divides by the elapsed
    // time; kInvert turns that rate into time per operation. For example, 1024 operations in 10 µs
    // per iteration report about 9.8 ns.
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(inputCount),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Value, typename Operation>
void runBinary(benchmark::State &state, const std::vector<Value> &a, const std::vector<Value> &b, Operation operation)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < inputCount; ++i) {
            // DoNotOptimize keeps each result observable, so the compiler cannot drop an operation
            // whose value goes unused.
            auto z = operation(a[i], b[i]);
            benchmark::DoNotOptimize(z);
        }
    }
    reportPerOperation(state);
}

template <typename Value, typename Operation>
void runUnary(benchmark::State &state, const std::vector<Value> &x, Operation operation)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < inputCount; ++i) {
            auto z = operation(x[i]);
            benchmark::DoNotOptimize(z);
        }
    }
    reportPerOperation(state);
}

void softwareAdd(benchmark::State &s) { runBinary(s, inputs().a, inputs().b, [](Extended a, Extended b) { return a + b; }); }
void hardwareAdd(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareB, [](long double a, long double b) { return a + b; }); }
void softwareSubtract(benchmark::State &s) { runBinary(s, inputs().a, inputs().b, [](Extended a, Extended b) { return a - b; }); }
void hardwareSubtract(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareB, [](long double a, long double b) { return a - b; }); }
void softwareMultiply(benchmark::State &s) { runBinary(s, inputs().a, inputs().b, [](Extended a, Extended b) { return a * b; }); }
void hardwareMultiply(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareB, [](long double a, long double b) { return a * b; }); }
void softwareDivide(benchmark::State &s) { runBinary(s, inputs().a, inputs().b, [](Extended a, Extended b) { return a / b; }); }
void hardwareDivide(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareB, [](long double a, long double b) { return a / b; }); }
void softwareLess(benchmark::State &s) { runBinary(s, inputs().a, inputs().b, [](Extended a, Extended b) { return a < b; }); }
void hardwareLess(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareB, [](long double a, long double b) { return a < b; }); }
// Equal operands, so that the comparison runs down to the significands.
void softwareEqual(benchmark::State &s) { runBinary(s, inputs().a, inputs().a, [](Extended a, Extended b) { return a == b; }); }
void hardwareEqual(benchmark::State &s) { runBinary(s, inputs().hardwareA, inputs().hardwareA, [](long double a, long double b) { return a == b; }); }
void softwareToInt64(benchmark::State &s) { runUnary(s, inputs().a, [](Extended x) { return x.toInt64(); }); }
// llrintl rounds by the current floating-point rounding mode, which is round-to-nearest unless
// changed.
void hardwareToInt64(benchmark::State &s) { runUnary(s, inputs().hardwareA, [](long double x) { return llrintl(x); }); }
void softwareFromInt64(benchmark::State &s) { runUnary(s, inputs().integers, [](std::int64_t v) { return Extended::fromInt64(v); }); }
void hardwareFromInt64(benchmark::State &s) { runUnary(s, inputs().integers, [](std::int64_t v) { return static_cast<long double>(v); }); }

// Each software benchmark is registered just before its hardware twin, so the report lists them in
// adjacent pairs.
BENCHMARK(softwareAdd);
BENCHMARK(hardwareAdd);
BENCHMARK(softwareSubtract);
BENCHMARK(hardwareSubtract);
BENCHMARK(softwareMultiply);
BENCHMARK(hardwareMultiply);
BENCHMARK(softwareDivide);
BENCHMARK(hardwareDivide);
BENCHMARK(softwareLess);
BENCHMARK(hardwareLess);
BENCHMARK(softwareEqual);
BENCHMARK(hardwareEqual);
BENCHMARK(softwareToInt64);
BENCHMARK(hardwareToInt64);
BENCHMARK(softwareFromInt64);
BENCHMARK(hardwareFromInt64);

} // namespace

// Supplies main, which reads the benchmark command-line flags and runs every benchmark registered
// above.
BENCHMARK_MAIN();
