#pragma once
// The photo calibration fit: the two affine transforms between photo pixels and the world coordinates of the
// hyperspectral image, fitted by least squares to a photo's calibration points.

#include "suite/numerics/KRD_matrix.h"

// CalPoints: 4 columns (image x, image y, photo x, photo y), one row per point. PTF and PTFInv are the caller's
// 3 x 2 matrices: row 1 the x transform, row 2 the y transform, columns (factor of the first input coordinate,
// factor of the second, constant); PTF maps photo -> image, PTFInv image -> photo. RsqrX and RsqrY rate the
// rows of PTF: the squared correlation between the image coordinates of the points and those the row predicts
// (0 for fewer than three points or a coordinate without variance). A row whose solve fails keeps its values;
// RsqrX and RsqrY then stay 0.
void CalcPhotoTransform(const TMatrix& CalPoints, TMatrix& PTF, TMatrix& PTFInv, double& RsqrX, double& RsqrY);
