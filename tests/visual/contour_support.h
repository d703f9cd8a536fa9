#pragma once
// A contour plot that counts its handler calls and shows the protected state the contour tests read.

#include <algorithm>
#include <functional>
#include <vector>

#include "suite/visual/KRD_dodari.h"

class TProbePlot : public TContourPlot {
public:
  // A plot of AWidth x AHeight pixels, painting on; with Bare, every margin is 0, so that the data bitmap is
  // (AWidth + 1) x (AHeight + 1) pixels and the X and Y ranges map one unit onto one pixel when they span
  // AWidth and AHeight.
  TProbePlot(Integer AWidth, Integer AHeight, bool Bare) : TContourPlot(nullptr) {
    if (Bare) {
      SetMarginLeft(0);
      SetMarginRight(0);
      SetMarginTop(0);
      SetMarginBottom(0);
    }
    SetBounds(0, 0, AWidth, AHeight);
    OnEstimateZVal = [this](TObject*, double x, double y, Integer px, Integer py, double& z, Byte& m) {
      Calls.push_back({px, py, x, y});
      ++Depth;
      MaxDepth = std::max(MaxDepth, Depth);
      if (Z) Z(x, y, px, py, z, m);
      --Depth;
    };
  }

  struct TCall {
    Integer pivx, pivy;
    double x, y;
  };
  std::vector<TCall> Calls;
  Integer Depth = 0;
  Integer MaxDepth = 0;
  // The owner's part of the handler.
  std::function<void(double x, double y, Integer pivx, Integer pivy, double& z, Byte& Mask)> Z;

  void StartPainting() { SetSuppressPaint(false); }
  Integer Renderings() const { return FRenderCount; }
  const TBitmap& DataBitmap() const { return *GrafBmp; }
  void ZoomPan() { ZoomPanned(); }
  // Layer-1 ranges 0..W and 0..H, IsoColors of n entries where entry i is the colour i (n 0: kept).
  void Setup(Integer Nx, Integer Ny, Integer n) {
    SetRange(0, 0, Width() - MarginLeft() - MarginRight(), Height() - MarginTop() - MarginBottom());
    SetNumPivotsX(Nx);
    SetNumPivotsY(Ny);
    if (n > 0) {
      IsoColors->SetSize(n);
      for (Integer i = 1; i <= n; ++i) IsoColors->SetColorElem(i, static_cast<TColor>(i));
    }
  }
  using TContourPlot::Paint;
  using TContourPlot::RenderData;
  using TContourPlot::RenderSurface;
};
