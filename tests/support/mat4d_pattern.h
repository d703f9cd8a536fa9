#pragma once
// Cell patterns for the tests of the four-dimensional matrix TMat4D (1-based column x, row y, layer z, time
// slot t).

#include "platform/runtime/types.h"
#include "suite/numerics/KRD_matrix.h"

namespace testsupport {

// 1000 x + 100 y + 10 z + t: while every index stays below 10, a cell's value spells its indices.
inline double Pattern(Integer x, Integer y, Integer z, Integer t) { return 1000.0 * x + 100.0 * y + 10.0 * z + t; }

// Every cell of m at its current size set to Value(x, y, z, t).
template <class F>
void FillCells(TMat4D& m, F Value) {
  for (Integer x = 1; x <= m.NrOfColumns(); ++x)
    for (Integer y = 1; y <= m.NrOfRows(); ++y)
      for (Integer z = 1; z <= m.NrOfLayers(); ++z)
        for (Integer t = 1; t <= m.NrOfTimeSlots(); ++t) m.SetVal(x, y, z, t, Value(x, y, z, t));
}

// Every cell of m at its current size set to Pattern.
inline void FillPattern(TMat4D& m) { FillCells(m, Pattern); }

// m resized to nx x ny x nz x nt and every cell set to Pattern.
inline void FillPattern(TMat4D& m, Integer nx, Integer ny, Integer nz, Integer nt) {
  m.Resize(nx, ny, nz, nt);
  FillPattern(m);
}

}  // namespace testsupport
