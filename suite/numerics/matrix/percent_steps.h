#pragma once
// The percentage progress of the matrix file and checksum loops over N items (values or pixels): with
// s = max(1, N div 100), OnPercentDone fires before the c-th item (counted from 1) whenever c is a multiple of
// s, with Round(c * 100 / N) (ties to even). So N = 50 gives 50 events, N = 10000 gives 100; the last is 100
// whenever N is a multiple of s.

#include <algorithm>

#include "platform/runtime/rounding.h"
#include "platform/runtime/types.h"

namespace detail {

// s = max(1, N div 100).
inline Int64 PercentStepSize(Int64 N) noexcept { return std::max<Int64>(1, N / 100); }
// Round(c * 100 / N), halves to even.
inline Integer PercentOf(Int64 c, Int64 N) {
  return static_cast<Integer>(Round(static_cast<double>(c) * 100.0 / static_cast<double>(N)));
}

// Calls Process(First, Count) for consecutive stretches of the items 0..N-1 (0-based First) and Fire(percent)
// between them, exactly before each item that is due. Fire is called only when Enabled; the stretches then end
// at the due items, else Process receives all N items at once.
template <class ProcessF, class FireF>
void WithPercentSteps(Int64 N, bool Enabled, ProcessF&& Process, FireF&& Fire) {
  if (N <= 0) return;
  if (!Enabled) {
    Process(Int64{0}, N);
    return;
  }
  const Int64 step = PercentStepSize(N);
  Int64 done = 0;
  for (Int64 due = step; due <= N; due += step) {
    if (due - 1 > done) Process(done, due - 1 - done);
    done = due - 1;
    Fire(PercentOf(due, N));
  }
  if (N > done) Process(done, N - done);
}

}  // namespace detail
