#include "suite/foundation/math1/selection.h"

#include <algorithm>
#include <utility>

namespace {

// Partitions Data[Left..Right] around the value at position Q; returns the pivot's final position: every value
// left of it is smaller, every value right of it is not.
Int64 Partition(std::span<double> Data, Int64 Left, Int64 Right, Int64 Q) {
  const double pivot = Data[Q];
  Data[Q] = Data[Left];
  Data[Left] = pivot;
  Int64 s = Left + 1;
  while (s <= Right && Data[s] < pivot) ++s;
  for (Int64 i = s + 1; i <= Right; ++i) {
    if (Data[i] < pivot) {
      std::swap(Data[i], Data[s]);
      ++s;
    }
  }
  --s;
  Data[Left] = Data[s];
  Data[s] = pivot;
  return s;
}

}  // namespace

double SelectKthValue(std::span<double> Data, Integer K, Integer First, Integer Last) {
  Int64 first = std::max<Int64>(First, 0);
  Int64 last = std::min<Int64>(Last, static_cast<Int64>(Data.size()) - 1);
  if (last < first) return 0;
  const Int64 k = std::clamp<Int64>(K, first, last);
  const double v0 = Data[first];
  if (std::all_of(Data.begin() + first, Data.begin() + last + 1, [v0](double v) { return v == v0; })) return v0;
  while (true) {
    const Int64 p = Partition(Data, first, last, (first + last) / 2);
    if (k < p) {
      last = p;
    } else if (k > p) {
      first = p + 1;
      if (first > last) return v0;
    } else {
      return Data[k];
    }
  }
}
