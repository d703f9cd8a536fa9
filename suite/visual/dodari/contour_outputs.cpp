// The contour plot's outputs: the chart's, after the cached data are marked invalid, so that a bitmap copy
// renders the pivots anew into the copy.

#include "suite/visual/dodari/contour.h"

void TContourPlot::CopyToClipboard(bool BlkWhite, bool IncludeCrossHairs) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToClipboard(BlkWhite, IncludeCrossHairs);
}

void TContourPlot::CopyToClipboardDAOnly(bool BlkWhite, bool IncludeCrossHairs) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToClipboardDAOnly(BlkWhite, IncludeCrossHairs);
}

void TContourPlot::CopyToBitmap(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToBitmap(ABitmap, BlkWhite, IncludeCrossHairs);
}

void TContourPlot::CopyToBitmapDAOnly(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToBitmapDAOnly(ABitmap, BlkWhite, IncludeCrossHairs);
}

void TContourPlot::CopyToBMP(const std::string& FName, bool BlkWhite) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToBMP(FName, BlkWhite);
}

void TContourPlot::CopyToClipBoardWMF(bool BlkWhite) {
  FInvalidDataBmp = true;
  TCustomDOdari::CopyToClipBoardWMF(BlkWhite);
}

void TContourPlot::PrintIt(double ScaleF, bool BlkWhite) {
  FInvalidDataBmp = true;
  TCustomDOdari::PrintIt(ScaleF, BlkWhite);
}
