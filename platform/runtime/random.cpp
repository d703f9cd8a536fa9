#include "platform/runtime/random.h"

#include <chrono>

namespace {
// splitmix64: small, fast, passes the usual statistical batteries, and any 64-bit state is valid.
struct Generator {
  Cardinal seed = 0;
  UInt64 state = 0;

  void Seed(Cardinal s) {
    seed = s;
    state = 0x9E3779B97F4A7C15ull ^ s;
  }
  UInt64 Next() {
    UInt64 z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

Generator& Gen() {
  static Generator g = [] {
    Generator x;
    x.Seed(0);
    return x;
  }();
  return g;
}
}  // namespace

double Random() {
  // The top 53 bits give every double of [0, 1) on a grid of 2^-53.
  return static_cast<double>(Gen().Next() >> 11) * 0x1.0p-53;
}

Integer Random(Integer Range) {
  if (Range <= 0) return 0;
  const auto r = static_cast<Integer>(Random() * static_cast<double>(Range));
  return r < Range ? r : Range - 1;
}

Cardinal RandSeed() { return Gen().seed; }

void SetRandSeed(Cardinal Seed) { Gen().Seed(Seed); }

void Randomize() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  SetRandSeed(static_cast<Cardinal>(static_cast<UInt64>(ticks) ^ (static_cast<UInt64>(ticks) >> 32)));
}
