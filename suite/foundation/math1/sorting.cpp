#include "suite/foundation/math1/sorting.h"

#include <utility>

#include "suite/foundation/krdbase/progress.h"

namespace {

template <class T>
void CombSort(std::span<T> Data, bool Ascending) {
  const std::size_t n = Data.size();
  if (n <= 1) return;
  std::size_t gap = n;
  bool exchanged = true;
  while (gap > 1 || exchanged) {
    gap = gap * 10 / 13;
    if (gap == 0) gap = 1;
    exchanged = false;
    for (std::size_t i = 0; i + gap < n; ++i) {
      const bool outOfOrder = Ascending ? Data[i] > Data[i + gap] : Data[i + gap] > Data[i];
      if (outOfOrder) {
        std::swap(Data[i], Data[i + gap]);
        exchanged = true;
      }
    }
    detail::ProgressStep();
  }
}

}  // namespace

void SortDoubleArray(std::span<double> Data, bool Ascending) { CombSort(Data, Ascending); }

void SortIntArray(std::span<Integer> Data, bool Ascending) { CombSort(Data, Ascending); }
