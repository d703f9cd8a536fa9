#pragma once
// What the statistics of the matrices share: validated ranges that are empty for a matrix without cells,
// and the sampled percentile.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/runtime/random.h"
#include "platform/runtime/types.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/numerics/vector/stat_core.h"

namespace detail {

// One validated dimension of a range: Low..High, empty (Count 0) when the dimension has no entries.
struct TValidSpan {
  Integer Low = 1;
  Integer High = 0;
  Int64 Count() const noexcept { return High >= Low ? static_cast<Int64>(High) - Low + 1 : 0; }
};

// Low, High made valid by Validate (a MakeValid*Range of the matrix) on a dimension of n entries.
template <class F>
TValidSpan ValidSpan(Integer Low, Integer High, Integer n, F&& Validate) {
  if (n <= 0) return {};
  Validate(Low, High);
  return {Low, High};
}

// The percentile of SampleSize cells drawn with replacement from the validated spans when
// 0 < SampleSize < the number of cells there: the generator is reseeded from the clock, and each draw takes
// a random index per dimension in the order of Spans (Cell receives the indices). Otherwise the result of
// Plain(), the percentile of every cell. E is the owner's error class for an allocation failure.
template <class E, std::size_t D, class Get, class PlainF>
double SampledPercentile(const TComponent* Owner, double prob, const std::array<TValidSpan, D>& Spans,
                         Integer SampleSize, Get&& Cell, PlainF&& Plain) {
  prob = ClampProb(prob);
  Int64 n = 1;
  for (const TValidSpan& s : Spans) n *= s.Count();
  if (SampleSize <= 0 || SampleSize >= n) return Plain();
  std::vector<double> sample =
      GuardCopy<E>(Owner, [&] { return std::vector<double>(static_cast<std::size_t>(SampleSize)); });
  Randomize();
  for (double& v : sample) {
    std::array<Integer, D> ix;
    for (std::size_t d = 0; d < D; ++d)
      ix[d] = Spans[d].Low + Random(static_cast<Integer>(Spans[d].Count()));
    v = Cell(ix);
  }
  return SelectedPercentile(sample, prob);
}

}  // namespace detail
