#include "bench/support/timing.h"

#include <algorithm>

namespace benchsupport {

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t n = V.size();
  return n == 0 ? 0 : n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

}  // namespace benchsupport
