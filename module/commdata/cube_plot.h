#pragma once
// The contour plot fitted to the process-wide data cube (DataCube): its size by the cube's aspect ratio
// (KeepCubeAspect), its axis ranges from the calibrated extent of the cube (the meta data's calibration of the
// columns and rows) and its pivot grid from the index range it shows. FitPlotToCubeAspect and AdjustPivotsToRange
// change the plot with its painting suppressed and put the plot's SuppressPaint back at their end, also when they
// fail. Each routine that needs the cube raises EQuarnelo "no data cube" when there is none, or one without
// columns or rows.

#include "module/commdata/metadata.h"
#include "suite/visual/KRD_dodari.h"

// Sizes and aligns the plot inside a client area of Width x Height pixels. With KeepCubeAspect False it fills its
// parent (client alignment) at Width x Height. Otherwise its data area takes the cube's shape (rows / columns),
// as wide as the area allows: top-aligned at the full width, or left-aligned at the full height when the full
// width would need more than Height.
void FitPlotToCubeAspect(TContourPlot& plot, Integer Width, Integer Height);

// The world coordinates of the cube's first and last column (xLo, xHi) and of its first and last row (yLo, yHi),
// each pair exchanged when bit 1 of its axis' ReverseFlag is set. An axis whose ends coincide (one column or
// row) is widened by half a pixel step to either side, the step being that of the other axis, or 1 when that has
// none either, so that the range always has a width.
void GetCubeWorldRange(const TMetaData& meta, double& xLo, double& yLo, double& xHi, double& yHi);

// The plot's layer-1 range := GetCubeWorldRange, after the minimum range of each axis := half its pixel step
// (the step GetCubeWorldRange widens by when the axis has none).
void SetPlotRangeToCube(const TMetaData& meta, TContourPlot& plot);

// The pivot grid from the index range the plot shows: the dot modes get PivotResolution 1000; cpmColorSurface
// one pivot per shown column and row, at most the cube's columns and rows and at least 20 each;
// cpmColorSurfNoIp one per shown column and row (the plot clamps the counts to its own limits).
void AdjustPivotsToRange(const TMetaData& meta, TContourPlot& plot);
