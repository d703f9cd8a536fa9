#pragma once
// The aggregate that EdgeVector forms per row or per column of a matrix.

#include <cstdint>

enum TEdgeOp : std::uint8_t { eopMin, eopMax, eopSum, eopMean };
