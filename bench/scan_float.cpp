// ScanFloatNumber over a line buffer of packed integers, as the JCAMP-DX reader meets them ("1234-567+89 12"),
// next to std::from_chars on the same text. Both report numbers per second (items_per_second).

#include <charconv>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "suite/foundation/KRD_math1.h"

namespace {

constexpr int Count = 1 << 20;

const std::string& PackedIntegers() {
  static const std::string text = [] {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> value(-99999, 99999);
    std::uniform_int_distribution<int> gap(0, 3);
    std::string s;
    for (int i = 0; i < Count; ++i) {
      const int v = value(rng);
      // Values are packed: a sign separates them, a blank now and then.
      if (v >= 0) s += gap(rng) == 0 ? " " : "+";
      s += std::to_string(v);
    }
    return s;
  }();
  return text;
}

void BM_ScanFloatNumber(benchmark::State& state) {
  const std::string& text = PackedIntegers();
  const int length = static_cast<int>(text.size());
  for (auto _ : state) {
    double sum = 0;
    int pos = 1;
    while (pos <= length) sum += ScanFloatNumber(text, true, 3, pos);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Count);
}

void BM_FromChars(benchmark::State& state) {
  const std::string& text = PackedIntegers();
  const char* end = text.data() + text.size();
  for (auto _ : state) {
    double sum = 0;
    const char* p = text.data();
    while (p < end) {
      while (p < end && (*p == ' ' || *p == '+')) ++p;
      double v = 0;
      p = std::from_chars(p, end, v).ptr;
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Count);
}

}  // namespace

BENCHMARK(BM_ScanFloatNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
