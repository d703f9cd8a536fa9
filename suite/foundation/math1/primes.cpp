#include "suite/foundation/math1/primes.h"

#include <cmath>
#include <vector>

namespace {

constexpr Integer LargestTablePrime = 46337;

// Sieved once, on first use.
const std::vector<Integer>& PrimeTable() {
  static const std::vector<Integer> table = [] {
    std::vector<bool> composite(LargestTablePrime + 1, false);
    std::vector<Integer> primes;
    for (Integer i = 2; i <= LargestTablePrime; ++i) {
      if (composite[i]) continue;
      primes.push_back(i);
      for (Int64 j = Int64{i} * i; j <= LargestTablePrime; j += i) composite[static_cast<std::size_t>(j)] = true;
    }
    return primes;
  }();
  return table;
}

}  // namespace

Integer NthPrime(Integer Index) {
  const std::vector<Integer>& table = PrimeTable();
  if (Index < 1 || Index > static_cast<Integer>(table.size())) return 0;
  return table[static_cast<std::size_t>(Index - 1)];
}

// Trial division by the table's primes below Trunc(sqrt(N)) + 1 of the given N. Every prime up to 46337 covers
// the square root of any 32-bit N, so what remains after the division is 1 or a prime above every factor found.
TIntArray PrimeFactors(Integer N) {
  TIntArray factors;
  if (N < 2) return factors;
  const double limit = std::trunc(std::sqrt(static_cast<double>(N))) + 1;
  for (Integer p : PrimeTable()) {
    if (p >= limit) break;
    while (N % p == 0) {
      factors.push_back(p);
      N /= p;
    }
  }
  if (N > 1) factors.push_back(N);
  return factors;
}
