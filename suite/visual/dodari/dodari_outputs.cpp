// The chart's outputs: bitmap copies (clipboard, a given bitmap, a BMP file) and vector outputs (an SVG picture
// on the clipboard, the printer).
//
// Geometry of the vector outputs: the chart is drawn in its own screen pixels, mapped onto the device by the
// device's pixels per inch over the screen's (isotropic: the smaller of the two factors for both axes). The
// data area's clip rectangle is computed in device pixels from the same factors; it takes in what the data-area
// bitmap holds on the screen, the frame's right column and bottom row included.

#include <algorithm>
#include <cmath>

#include "platform/graphics/clipboard.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/printer.h"
#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/rounding.h"
#include "suite/visual/dodari/dodari.h"

using detail::ScreenPixelsPerInch;

namespace {

// Origin + Round(v), saturated to the Integer range.
Integer ToDevice(Int64 Origin, double v) { return detail::ClampInt32(Origin + Round(v)); }

// The isotropic mapping of screen pixels onto a device whose viewport extents are (ViewX, ViewY) per
// ScreenPixelsPerInch.
void MapIsotropic(TCanvas& Canvas, Integer ViewX, Integer ViewY, Integer OriginX, Integer OriginY) {
  const double s = double(std::min(ViewX, ViewY)) / ScreenPixelsPerInch;
  Canvas.SetMapping(s, s, OriginX, OriginY);
}

// The clip rectangle of a canvas for a scope: removed on every exit.
class TClipScope {
public:
  TClipScope(TCanvas& Canvas, const TRect& Clip) : FCanvas(Canvas) { Canvas.SetClipRect(Clip); }
  ~TClipScope() { FCanvas.ResetClip(); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

private:
  TCanvas& FCanvas;
};

// A print job from BeginDoc on: End finishes it; any other exit aborts it. Either way the printer's canvas loses
// the job's mapping and clip.
class TPrintJob {
public:
  explicit TPrintJob(TPrinter& Printer) : FPrinter(Printer) { Printer.BeginDoc(); }
  ~TPrintJob() {
    if (!FPrinter.Printing()) return;
    Reset();
    FPrinter.Abort();
  }
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;
  void End() {
    Reset();
    FPrinter.EndDoc();
  }

private:
  void Reset() {
    FPrinter.Canvas()->ResetClip();
    FPrinter.Canvas()->ResetMapping();
  }
  TPrinter& FPrinter;
};

// The BMP file's name for FName: the folder part kept; in the file-name part up to 255 bytes taken away from
// the first "." on; ".bmp" appended.
std::string BmpFileName(const std::string& FName) {
  const std::size_t slash = FName.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string name = FName.substr(nameStart);
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot, 255);
  return FName.substr(0, nameStart) + name + ".bmp";
}

}  // namespace

// The output's start told to RenderedDataChanged; painting suppressed (the field), the black-and-white colours
// when asked and the helper axes' canvas, put back in the reverse order by Finish or, when a step failed, by the
// destructor; the error of the failed step is the one that passes on.
class TCustomDOdari::TOutputScope {
public:
  TOutputScope(TCustomDOdari& Chart, bool BlkWhite) : F(Chart) {
    F.RenderedDataChanged();
    F.FSuppressPaint = true;
    if (BlkWhite) {
      FSwitched = true;
      F.SwitchToBlackWhite();
    }
  }
  ~TOutputScope() {
    if (!FPending) return;
    try {
      Restore();
    } catch (...) {
      F.FSuppressPaint = false;
    }
  }
  TOutputScope(const TOutputScope&) = delete;
  TOutputScope& operator=(const TOutputScope&) = delete;

  // All 32 helper axes draw on Canvas until the scope ends.
  void DrawScalesOn(TCanvas* Canvas) {
    FScalesMoved = true;
    UseScaleCanvas(Canvas);
  }
  void Finish() {
    Restore();
    FPending = false;
  }

private:
  void UseScaleCanvas(TCanvas* Canvas) {
    for (Integer L = 1; L <= MaxLayers; ++L) {
      F.FScalesX[L]->UseForeignCanvas(Canvas, 0, 0);
      F.FScalesY[L]->UseForeignCanvas(Canvas, 0, 0);
    }
  }
  void Restore() {
    if (FScalesMoved) {
      FScalesMoved = false;
      UseScaleCanvas(F.ChartBmp->Canvas());
    }
    if (FSwitched) {
      FSwitched = false;
      F.RestoreColors();
    }
    F.FSuppressPaint = false;
  }

  TCustomDOdari& F;
  bool FSwitched = false;
  bool FScalesMoved = false;
  bool FPending = true;
};

void TCustomDOdari::RenderOutputBitmap(TBitmap& Temp, bool WholeControl, bool BlkWhite, bool IncludeCrossHairs) {
  if (WholeControl) DrawChartFrame(ChartBmp->Canvas());
  SizeDataArea(true, true);
  Temp.SetSize(GrafBmp->Width(), GrafBmp->Height());
  DrawDataAreaBackground(Temp.Canvas(), 0, 0, Temp.Width(), Temp.Height());
  RenderData(&Temp, 0, 0, BlkWhite, false);
  if (IncludeCrossHairs) DrawCrossHairs(RcLRim, RcTRim, &Temp);
  if (WholeControl) {
    ChartBmp->Canvas()->SetCopyMode(cmSrcCopy);
    ChartBmp->Canvas()->Draw(RcLRim, RcTRim, &Temp);
  }
}

void TCustomDOdari::CopyToClipboard(bool BlkWhite, bool IncludeCrossHairs) {
  TBitmap temp;
  TOutputScope scope(*this, BlkWhite);
  RenderOutputBitmap(temp, true, BlkWhite, IncludeCrossHairs);
  Clipboard()->Assign(*ChartBmp);
  scope.Finish();
}

void TCustomDOdari::CopyToClipboardDAOnly(bool BlkWhite, bool IncludeCrossHairs) {
  TBitmap temp;
  TOutputScope scope(*this, BlkWhite);
  RenderOutputBitmap(temp, false, BlkWhite, IncludeCrossHairs);
  Clipboard()->Assign(temp);
  scope.Finish();
}

void TCustomDOdari::CopyToBitmap(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) {
  if (ABitmap == nullptr) return;
  TBitmap temp;
  TOutputScope scope(*this, BlkWhite);
  RenderOutputBitmap(temp, true, BlkWhite, IncludeCrossHairs);
  ABitmap->Assign(ChartBmp.get());
  scope.Finish();
}

void TCustomDOdari::CopyToBitmapDAOnly(TBitmap* ABitmap, bool BlkWhite, bool IncludeCrossHairs) {
  if (ABitmap == nullptr) return;
  TBitmap temp;
  TOutputScope scope(*this, BlkWhite);
  RenderOutputBitmap(temp, false, BlkWhite, IncludeCrossHairs);
  ABitmap->Assign(&temp);
  scope.Finish();
}

void TCustomDOdari::CopyToBMP(const std::string& FName, bool BlkWhite) {
  TBitmap temp;
  TOutputScope scope(*this, BlkWhite);
  RenderOutputBitmap(temp, true, BlkWhite, false);
  detail::TReplacementFile file(BmpFileName(FName));
  if (const int error = file.CreateEmpty(); error != 0) detail::RaiseInOutError(file.Target(), error);
  ChartBmp->SaveToFile(file.Name());
  if (const int error = file.Commit(); error != 0) detail::RaiseInOutError(file.Target(), error);
  scope.Finish();
}

void TCustomDOdari::DrawVectorOutput(TCanvas* Canvas, const TRect& Clip, bool BlkWhite, bool MarkBounds) {
  DrawChartFrame(Canvas);
  DrawDataAreaBackground(Canvas, RcLRim, RcTRim, GrafBmp->Width(), GrafBmp->Height());
  if (MarkBounds) {
    // A point at the far corner, so that the picture's bounds take in the whole control.
    Canvas->Pen()->SetColor(clBlack);
    Canvas->MoveTo(Width(), Height());
    Canvas->LineTo(Width(), Height());
  }
  const TClipScope clip(*Canvas, Clip);
  RenderDisplayList(Canvas, RcLRim, RcTRim, BlkWhite, false);
}

void TCustomDOdari::CopyToClipBoardWMF(bool BlkWhite) {
  TVectorPicture picture;
  TOutputScope scope(*this, BlkWhite);
  picture.BeginDraw(Width(), Height());
  TCanvas* c = picture.Canvas();
  const Int64 px = picture.PixelsPerInchX();
  const Int64 py = picture.PixelsPerInchY();
  constexpr double ppi = ScreenPixelsPerInch;
  MapIsotropic(*c, static_cast<Integer>(px), static_cast<Integer>(py), 0, 0);
  scope.DrawScalesOn(c);
  const TDataArea area = DataArea();
  const TRect clip{ToDevice(0, double(px * area.Left) / ppi), ToDevice(0, double(py * area.Top) / ppi),
                   ToDevice(0, double(px * (area.Right + 1)) / ppi),
                   ToDevice(0, double(py * (area.Bottom + 1)) / ppi)};
  DrawVectorOutput(c, clip, BlkWhite, true);
  picture.EndDraw();
  Clipboard()->Assign(picture);
  scope.Finish();
}

void TCustomDOdari::PrintIt(double ScaleF, bool BlkWhite) {
  TOutputScope scope(*this, BlkWhite);
  TPrinter& prn = *Printer();
  prn.SetTitle(!FChartCaption.empty() ? FChartCaption : Name());
  TPrintJob job(prn);
  TCanvas* c = prn.Canvas();
  const double px = prn.PixelsPerInchX();
  const double py = prn.PixelsPerInchY();
  const Int64 pw = prn.PageWidth();
  constexpr double ppi = ScreenPixelsPerInch;
  const Integer ox =
      detail::ClampInt32(std::max<Int64>((pw - Round(double(Width()) / ppi * ScaleF * px)) / 2, 0));
  const Integer oy = prn.PixelsPerInchY() / 2;
  MapIsotropic(*c, ToDevice(0, ScaleF * px), ToDevice(0, ScaleF * py), ox, oy);
  scope.DrawScalesOn(c);
  const TDataArea area = DataArea();
  const TRect clip{ToDevice(ox, ScaleF * px * area.Left / ppi), ToDevice(oy, ScaleF * py * area.Top / ppi),
                   ToDevice(ox, ScaleF * px * (area.Right + 1) / ppi),
                   ToDevice(oy, ScaleF * py * (area.Bottom + 1) / ppi)};
  DrawVectorOutput(c, clip, BlkWhite, false);
  job.End();
  scope.Finish();
}
