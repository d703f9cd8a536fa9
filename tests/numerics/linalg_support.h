#pragma once
// Helpers of the linear-algebra tests: matrices written row by row, and a probe on the progress hook.

#include <initializer_list>

#include "suite/foundation/KRD_krdbase.h"

// Resizes M to the given rows (each a list of its cells from column 1 on) and writes them.
template <class M, class T>
void SetRows(M& m, std::initializer_list<std::initializer_list<T>> rows) {
  const auto nr = static_cast<Integer>(rows.size());
  const auto nc = nr == 0 ? 0 : static_cast<Integer>(rows.begin()->size());
  m.Resize(nc, nr);
  Integer r = 1;
  for (const auto& row : rows) {
    Integer c = 1;
    for (T v : row) m.SetVal(c++, r, v);
    ++r;
  }
}

// Counts the calls of FeedbackHook and sets AbortComputation on call AbortAt (0: never). Clears the hook and
// the flag again when it goes out of scope.
struct ProgressProbe {
  static inline int Calls = 0;
  static inline int AbortAt = 0;
  explicit ProgressProbe(int abortAt = 0) {
    Calls = 0;
    AbortAt = abortAt;
    AbortComputation = false;
    FeedbackHook = Hook;
  }
  ~ProgressProbe() {
    FeedbackHook = nullptr;
    AbortComputation = false;
  }
  ProgressProbe(const ProgressProbe&) = delete;
  ProgressProbe& operator=(const ProgressProbe&) = delete;
  static void Hook(double) {
    if (++Calls == AbortAt) AbortComputation = true;
  }
};
