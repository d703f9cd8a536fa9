#pragma once
// Resizing of the contiguous cell blocks of TMat3D and TMat4D.

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/matrix/allocation.h"

namespace detail {

// A new block of NewExt cells (Ext[0] the fastest-running index) holding the cells of Old (with extents
// OldExt) that lie inside both; the others 0. Throws std::bad_alloc when the block is too large.
template <std::size_t N, class TCells>
TCells ResizedBlock(const TCells& Old, const std::array<Integer, N>& OldExt,
                                 const std::array<Integer, N>& NewExt) {
  static_assert(N == 3 || N == 4);
  const std::size_t cells = [&] {
    if constexpr (N == 3) return CheckedCellCount({NewExt[0], NewExt[1], NewExt[2]}, 8);
    else return CheckedCellCount({NewExt[0], NewExt[1], NewExt[2], NewExt[3]}, 8);
  }();
  TCells block = [&] {
    if constexpr (std::is_same_v<TCells, TCellVector<double>>) return NewCells<double>(cells);
    else return TCells(cells);
  }();
  std::array<Integer, N> keep;
  for (std::size_t d = 0; d < N; ++d) keep[d] = std::min(OldExt[d], NewExt[d]);
  // One run of keep[0] contiguous cells per combination of the slower indices.
  std::array<Integer, N> ix{};
  for (;;) {
    std::size_t from = 0;
    std::size_t to = 0;
    for (std::size_t d = N - 1; d >= 1; --d) {
      from = (from + static_cast<std::size_t>(ix[d])) * static_cast<std::size_t>(OldExt[d - 1]);
      to = (to + static_cast<std::size_t>(ix[d])) * static_cast<std::size_t>(NewExt[d - 1]);
    }
    std::copy_n(Old.data() + from, keep[0], block.data() + to);
    std::size_t d = 1;
    while (d < N && ++ix[d] == keep[d]) ix[d++] = 0;
    if (d == N) break;
  }
  return block;
}

}  // namespace detail
