#include "module/auxcplot/image_cell.h"

#include "suite/foundation/math1/elementary.h"

double InterpolateImageCell(const TMatrix& Img, Integer ix, Integer iy, double rx, double ry) {
  return BilinearInterpolate(Img.GetVal(ix, iy), Img.GetVal(ix, iy + 1), Img.GetVal(ix + 1, iy),
                             Img.GetVal(ix + 1, iy + 1), rx, ry);
}
