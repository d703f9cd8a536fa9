#include "suite/foundation/math1/sorting.h"

#include <utility>

#include "suite/foundation/krdbase/progress.h"
#include "suite/foundation/math1/comb_sort.h"

namespace {

template <class T>
void CombSort(std::span<T> Data, bool Ascending) {
  const auto n = static_cast<Int64>(Data.size());
  auto at = [&](Int64 i) -> T& { return Data[static_cast<std::size_t>(i)]; };
  detail::CombSortPositions(
      0, n - 1, n, [&](Int64 i, Int64 j) { return Ascending ? at(i) > at(j) : at(j) > at(i); },
      [&](Int64 i, Int64 j) { std::swap(at(i), at(j)); }, [] { detail::ProgressStep(); });
}

}  // namespace

void SortDoubleArray(std::span<double> Data, bool Ascending) { CombSort(Data, Ascending); }

void SortIntArray(std::span<Integer> Data, bool Ascending) { CombSort(Data, Ascending); }
