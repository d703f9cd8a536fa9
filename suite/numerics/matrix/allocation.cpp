#include "suite/numerics/matrix/allocation.h"

#include <cstdint>
#include <limits>

#include "suite/foundation/KRD_krdbase.h"

namespace detail {

std::size_t CheckedCellCount(std::initializer_list<Int64> Extents, std::size_t CellSize) {
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()) / CellSize;
  std::uint64_t cells = 1;
  for (Int64 e : Extents) {
    if (e < 0) throw std::bad_alloc();
    const auto u = static_cast<std::uint64_t>(e);
    if (u != 0 && cells > limit / u) throw std::bad_alloc();
    cells *= u;
  }
  return static_cast<std::size_t>(cells);
}

void RaiseNoMemory(const TComponent* Matrix) {
  RaiseComponentError<EKRDMatrixError>(Matrix, "not enough memory on heap");
}

}  // namespace detail
