#pragma once
// Bilinear interpolation in a statistic image. Kept apart from the form because the chart's geometry helpers and
// the suite's elementary functions both declare a FloorInt of their own.

#include "suite/numerics/KRD_matrix.h"

// The value at (ix + rx, iy + ry) of Img, interpolated between its cells (ix, iy), (ix, iy + 1), (ix + 1, iy)
// and (ix + 1, iy + 1); a cell outside Img reads 0.
double InterpolateImageCell(const TMatrix& Img, Integer ix, Integer iy, double rx, double ry);
