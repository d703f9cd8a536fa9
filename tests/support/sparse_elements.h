#pragma once
// The stored cells of a sparse TIntMatrix as (column, row, value) triples in the matrix's own order, for tests
// that compare a sparse matrix as a whole.

#include <tuple>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/numerics/KRD_matrix.h"

namespace testsupport {

using Elements = std::vector<std::tuple<Integer, Integer, Integer>>;

inline Elements ElementsOf(const TIntMatrix& m) {
  Elements e;
  for (const TSpMatElemInt& s : m.SparseElements()) e.emplace_back(s.colidx, s.rowidx, s.value);
  return e;
}

}  // namespace testsupport
