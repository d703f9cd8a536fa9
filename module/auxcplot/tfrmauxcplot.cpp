#include "module/auxcplot/tfrmauxcplot.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "module/commdata/cube_plot.h"
#include "module/commdata/globals.h"
#include "module/commdata/photo_transform.h"
#include "platform/graphics/jpeg_writer.h"
#include "platform/gui/application.h"
#include "platform/gui/place_control.h"
#include "platform/io/posix_file.h"
#include "platform/io/whole_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/filesys/paths.h"
#include "suite/foundation/math1/elementary.h"
#include "suite/foundation/krdbase/progress.h"
#include "suite/foundation/stringl/trimpad.h"

TFrmAuxCplot* FrmAuxCplot = nullptr;
TProgBar* AuxProgressBar = nullptr;

namespace {

constexpr Integer AuxClientW = 960, AuxClientH = 605;
constexpr Integer WorkSize = 1000;  // the form and the plot while a photo is made
constexpr Integer MaxNameSerial = 1000;
constexpr TColor DotsDark = 0x000000, DotsLight = 0xAAAAAA;
constexpr TColor TintDark = 0x555555, TintLight = 0xFFFFFF;

// Clears the progress bar and the hook when an operation ends, also when it fails.
class TProgressScope {
public:
  TProgressScope() = default;
  ~TProgressScope() {
    AuxProgressBar = nullptr;
    FeedbackHook = nullptr;
  }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;
};

TMetaData& Meta() {
  if (MetaData == nullptr) throw EQuarnelo("no meta data");
  return *MetaData;
}

bool PhotoNameRegistered(const TMetaData& meta, const std::string& Name) {
  for (Integer i = 1; i <= std::min(meta.NumPhotos, static_cast<Integer>(MaxPhotos)); ++i)
    if (meta.Photos[i].FName == Name) return true;
  return false;
}

// The new photo record of the picture FName (Width x Height pixels): calibration points of its four corners
// and the transforms fitted to them.
void RegisterPhoto(TMetaData& meta, const std::string& FName, Integer Width, Integer Height) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetCubeWorldRange(meta, x1, y1, x2, y2);
  TPhotoInfo& photo = meta.Photos[meta.NumPhotos + 1];
  if (!photo.CalPoints) photo.CalPoints = std::make_unique<TMatrix>(nullptr);
  if (!photo.PTF) photo.PTF = std::make_unique<TMatrix>(nullptr);
  if (!photo.PTFInv) photo.PTFInv = std::make_unique<TMatrix>(nullptr);
  TMatrix& cal = *photo.CalPoints;
  cal.Resize(4, 4);
  const double w = Width, h = Height;
  const double points[4][4] = {{x1, y1, 0, h}, {x2, y1, w, h}, {x2, y2, w, 0}, {x1, y2, 0, 0}};
  for (Integer r = 1; r <= 4; ++r)
    for (Integer c = 1; c <= 4; ++c) cal.SetVal(c, r, points[r - 1][c - 1]);
  photo.PTF->Resize(3, 2);
  photo.PTFInv->Resize(3, 2);
  CalcPhotoTransform(cal, *photo.PTF, *photo.PTFInv, photo.RsqrX, photo.RsqrY);
  photo.FName = FName;
  photo.Layer = 1;
  photo.TSlot = 1;
  meta.NumPhotos += 1;
}

}  // namespace

void AuxPlotProgress(double count) {
  if (AuxProgressBar != nullptr) AuxProgressBar->SetValue(count);
  Application()->ProcessMessages();
}

TFrmAuxCplot::TFrmAuxCplot(TComponent* AOwner) : TForm(AOwner) {
  SetName("FrmAuxCplot");
  SetCaption("auxiliary plot");
  Font()->SetName("Tahoma");
  Font()->SetHeight(-13);
  SetBounds(0, 0, AuxClientW, AuxClientH);

  Cpl = detail::PlaceControl<TContourPlot>(this, this, "Cpl", 8, 8, 500, 500);
  Cpl->SetMarginLeft(0);
  Cpl->SetMarginRight(1);
  Cpl->SetMarginTop(0);
  Cpl->SetMarginBottom(1);
  Cpl->SetMouseAction(maNone);
  Cpl->SetShadowWidth(0);
  Cpl->SetChartColor(clWhite);
  Cpl->SetChartFrameColor(clBlack);
  Cpl->CrossHair()->SetMode(chOff);
  for (TScaleProps* axis : {static_cast<TScaleProps*>(Cpl->ScaleX()), static_cast<TScaleProps*>(Cpl->ScaleY())}) {
    axis->SetMinRange(1e-10);
    axis->SetMinTicks(3);
    axis->SetDecPlaces(-2);
  }
  Cpl->ScaleX()->SetScaleLocation(slBottom);
  Cpl->ScaleY()->SetScaleLocation(slLeft);
  Cpl->SetRange(-5.2, -5.2, 5.2, 5.2);
  Cpl->SetPlotMode(cpmColorSurface);
  Cpl->SetNumPivotsX(49);
  Cpl->SetNumPivotsY(49);
  Cpl->SetIsoParams(-1, 1, 0.1);
  // Written last, as the stored form does: the grid is the one the resolution gives on the plot's data area.
  Cpl->SetPivotResolution(245);

  Img = detail::PlaceControl<TImage>(this, this, "Img", 8, 8, 753, 588);
  ImgMat = new TMatrix(this);
  ImgMat->SetName("ImgMat");

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
}

void TFrmAuxCplot::FormCreate(TObject*) { AuxProgressBar = nullptr; }

void TFrmAuxCplot::EstimateZValBilinear(TObject*, double x, double y, Integer, Integer, double& z, Byte&) {
  if (MetaData == nullptr) return;
  double rx = 0, ry = 0;
  const Integer ix = MetaData->WorldToIndex(dimX, x, 0, rx);
  const Integer iy = MetaData->WorldToIndex(dimY, y, 0, ry);
  if (ix < 1 || ix > ImgMat->NrOfColumns() || iy < 1 || iy > ImgMat->NrOfRows()) return;
  // The last column and row interpolate towards the cells beyond them, which read 0; inside the cube's range
  // their weight rx or ry is 0 there (up to rounding).
  z = BilinearInterpolate(ImgMat->GetVal(ix, iy), ImgMat->GetVal(ix, iy + 1), ImgMat->GetVal(ix + 1, iy),
                          ImgMat->GetVal(ix + 1, iy + 1), rx, ry);
}

void TFrmAuxCplot::Prepare(TProgBar* ProgressBar) {
  SetWidth(WorkSize);
  SetHeight(WorkSize);
  Cpl->SetWidth(WorkSize);
  Cpl->SetHeight(WorkSize);
  AuxProgressBar = ProgressBar;
  ProgressCounter = 0;
  FeedbackHook = AuxPlotProgress;
}

void TFrmAuxCplot::SetIsoRange() {
  const double p = BgPhotoPercentile;
  const Integer nc = ImgMat->NrOfColumns(), nr = ImgMat->NrOfRows();
  const double lo = ImgMat->Percentile(p, 1, 1, nc, nr, PercentileSampleSize);
  const double hi = ImgMat->Percentile(100 - p, 1, 1, nc, nr, PercentileSampleSize);
  Cpl->SetSuppressPaint(true);
  SetPlotRangeToCube(*MetaData, *Cpl);
  Cpl->SetIsoParams(lo, hi, (hi - lo) / 10);
}

void TFrmAuxCplot::Render(TBitmap& Bitmap) {
  Cpl->SetSuppressPaint(false);
  Cpl->CopyToBitmapDAOnly(&Bitmap, false);
}

void TFrmAuxCplot::UseBilinearEstimate() {
  Cpl->OnEstimateZVal = [this](TObject* Sender, double x, double y, Integer px, Integer py, double& z, Byte& m) {
    EstimateZValBilinear(Sender, x, y, px, py, z, m);
  };
}

void TFrmAuxCplot::RenderDots(TBitmap& Bitmap) {
  Cpl->SetSuppressPaint(true);
  Cpl->SetPlotMode(cpmDots);
  AdjustPivotsToRange(Meta(), *Cpl);
  const TColor greys[] = {DotsDark, DotsLight};
  Cpl->IsoColors->FillByInterpolation(0, greys);
  Render(Bitmap);
  Cpl->SetVisible(false);
}

void TFrmAuxCplot::Compose(Integer Width, Integer Height, const TBitmap* Surface, const TBitmap* Dots) {
  TBitmap& pic = *Img->Picture();
  pic.SetSize(Width, Height);
  for (Integer y = 0; y < Height; ++y) std::memset(pic.ScanLine(y), 0xFF, static_cast<std::size_t>(Width) * 4);
  for (const TBitmap* layer : {Surface, Dots}) {
    if (layer == nullptr) continue;
    const Integer w = std::min(Width, layer->Width());
    const Integer h = std::min(Height, layer->Height());
    for (Integer y = 0; y < h; ++y) {
      Byte* dst = pic.ScanLine(y);
      const Byte* src = layer->ScanLine(y);
      for (Integer i = 0; i < w * 4; ++i) dst[i] &= src[i];
    }
  }
}

void TFrmAuxCplot::SaveAndRegister(const std::string& Base) {
  TMetaData& meta = Meta();
  const TBitmap& pic = *Img->Picture();
  const std::string bytes = EncodeJpeg(pic.Width(), pic.Height(), [&pic](Integer Row) { return pic.ScanLine(Row); });
  const std::string dir = AppendBackslash(meta.DataFPath);
  const std::string stem = Base + FormatDateTime("yyyymmddhhnnss", Now());
  for (Integer serial = 1; serial <= MaxNameSerial; ++serial) {
    const std::string name = stem + (serial == 1 ? "" : "_" + IntToStr(serial)) + ".jpg";
    if (PhotoNameRegistered(meta, name)) continue;
    if (!WriteNewWholeFile(dir + name, bytes)) continue;
    RegisterPhoto(meta, name, pic.Width(), pic.Height());
    return;
  }
  detail::RaiseInOutError(dir + stem + ".jpg", EEXIST);
}

Integer TFrmAuxCplot::CreateArtificialBgPhotoEx(TStatOp StatOp, Integer LayerFrom, Integer LayerTo,
                                                Integer TimeSlot, TProgBar* ProgressBar, TPlotMode PlotMode,
                                                TColorPalette ColPal) {
  TMetaData& meta = Meta();
  if (meta.NumPhotos >= MaxPhotos) return -1;
  const TMat4D& cube = detail::FilledDataCube();
  TProgressScope scope;
  Prepare(ProgressBar);
  switch (StatOp) {
    case soMean: cube.MeanOfLayersToMatrix(ImgMat, 0, 0, 0, 0, LayerFrom, LayerTo, TimeSlot, TimeSlot); break;
    case soStdDev: cube.StdDevOfLayersToMatrix(ImgMat, 0, 0, 0, 0, LayerFrom, LayerTo, TimeSlot, TimeSlot); break;
    case soMin: cube.MinimumOfLayersToMatrix(ImgMat, 0, 0, 0, 0, LayerFrom, LayerTo, TimeSlot, TimeSlot); break;
    case soMax: cube.MaximumOfLayersToMatrix(ImgMat, 0, 0, 0, 0, LayerFrom, LayerTo, TimeSlot, TimeSlot); break;
  }
  SetIsoRange();
  UseBilinearEstimate();
  const bool withSurface = PlotMode == pmSurface || PlotMode == pmSurfIso;
  const bool withDots = PlotMode == pmIsoLines || PlotMode == pmSurfIso;
  // The surface's pivot grid follows the surface mode, whatever mode the last photo left the plot in.
  if (withSurface) Cpl->SetPlotMode(cpmColorSurface);
  AdjustPivotsToRange(meta, *Cpl);
  Cpl->IsoColors->SetSize(2 * ColorPaletteSize);
  for (Integer i = 1; i <= ColorPaletteSize; ++i) {
    Cpl->IsoColors->SetColorElem(2 * i - 1, ColPal[static_cast<std::size_t>(i - 1)]);
    Cpl->IsoColors->SetColorElem(2 * i, ColPal[static_cast<std::size_t>(i - 1)]);
  }
  FitPlotToCubeAspect(*Cpl, WorkSize, WorkSize);
  std::unique_ptr<TBitmap> surface, dots;
  if (withSurface) {
    Cpl->SetPlotMode(cpmColorSurface);
    surface = std::make_unique<TBitmap>();
    Render(*surface);
  }
  if (withDots) {
    dots = std::make_unique<TBitmap>();
    RenderDots(*dots);
  }
  const TBitmap& last = dots ? *dots : *surface;
  Compose(last.Width(), last.Height(), surface.get(), dots.get());
  SaveAndRegister(RemoveFileExtension(meta.DataFName) + "_$" + IntToStr(StatOp) + IntToStr(PlotMode) + "$_");
  return meta.NumPhotos;
}

Integer TFrmAuxCplot::CreateArtificialBgPhoto(TProgBar* ProgressBar) {
  TMetaData& meta = Meta();
  const TMat4D& cube = detail::FilledDataCube();
  TProgressScope scope;
  Prepare(ProgressBar);
  const Integer groups = std::min(meta.HighestGroupNr(), static_cast<Integer>(4));
  for (Integer g = 1; g <= groups && meta.NumPhotos < MaxPhotos; ++g) {
    Integer first = 1, last = 1;
    meta.ObtainGroupLayerLimits(g, first, last);
    cube.MeanOfLayersToMatrix(ImgMat, 0, 0, 0, 0, first, last, 1, 1);
    SetIsoRange();
    Cpl->SetPlotMode(cpmColorSurface);
    UseBilinearEstimate();
    AdjustPivotsToRange(meta, *Cpl);
    const TColor tint[] = {TintDark, TintLight};
    Cpl->IsoColors->FillByInterpolation(0, tint);
    FitPlotToCubeAspect(*Cpl, WorkSize, WorkSize);
    TBitmap surface;
    Render(surface);

    TBitmap dots;
    RenderDots(dots);

    Compose(surface.Width(), surface.Height(), &surface, &dots);
    SaveAndRegister(RemoveFileExtension(meta.DataFName) + "_tint$" + IntToStr(g) + "_");
  }
  return 0;
}
