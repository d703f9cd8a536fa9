#pragma once
// The auxiliary plot form: a hidden work form that turns the data cube (DataCube) into artificial background
// photos of the data set. It reduces a range of layers to one image of a pixel statistic (ImgMat), renders that
// image with its contour plot (Cpl) as a colour surface, as iso-level dots or both, composes the picture in Img,
// writes it as a JPEG file into the data set's folder (MetaData.DataFPath) and registers it as a photo of
// MetaData, with calibration points that tie the picture's corners to the cube's world coordinates. The form is
// made at start-up and never shown; its components are only drawing surfaces. Progress goes to a caller's
// progress bar through the suite's FeedbackHook while a photo is made.
//
// A photo's file name is never one that exists already in the folder: when the name of the current second is
// taken, "_2", "_3", ... is put before ".jpg". The JPEG file is written under a temporary name and renamed; a
// file that cannot be written raises EInOutError, and no photo is registered then. In every case the hook and
// the progress bar are cleared at the end.

#include "module/commdata/bgphoto_types.h"
#include "platform/gui/forms.h"
#include "platform/gui/stdctrls.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/visual/KRD_ProgBar.h"
#include "suite/visual/KRD_dodari.h"

class TFrmAuxCplot : public TForm {
public:
  explicit TFrmAuxCplot(TComponent* AOwner);

  TContourPlot* Cpl;
  TImage* Img;       // its picture holds the last composed picture
  TMatrix* ImgMat;   // the statistic image: columns and rows of the cube

  // AuxProgressBar := none.
  void FormCreate(TObject* Sender);

  // One photo of the statistic StatOp over the layers LayerFrom..LayerTo of time slot TimeSlot (both ranges as
  // the cube's statistics take them: reversed ends exchanged, clamped to the cube). ColPal colours the surface
  // from the lowest iso level to the highest. The new number of photos of MetaData, or -1 when it holds 10
  // already (nothing at all is done then). EQuarnelo without a data cube or meta data.
  Integer CreateArtificialBgPhotoEx(TStatOp StatOp, Integer LayerFrom, Integer LayerTo, Integer TimeSlot,
                                    TProgBar* ProgressBar, TPlotMode PlotMode, TColorPalette ColPal);
  // One grey photo of the layer mean, with its dots, for each spectral group 1 .. min(HighestGroupNr, 4), while
  // MetaData holds fewer than 10 photos. 0.
  Integer CreateArtificialBgPhoto(TProgBar* ProgressBar);

  // Cpl's OnEstimateZVal: z at world (x, y) interpolated bilinearly in ImgMat between the pixel the meta data's
  // inverse calibration gives and its neighbours to the right and above (a neighbour outside ImgMat reads 0). A
  // point outside ImgMat leaves z and Mask as the plot preset them.
  void EstimateZValBilinear(TObject* Sender, double x, double y, Integer pivx, Integer pivy, double& z, Byte& Mask);

private:
  // Sizes, progress bar and hook, for one operation.
  void Prepare(TProgBar* ProgressBar);
  // The iso range from the percentiles of ImgMat, after the plot's range is set to the cube.
  void SetIsoRange();
  void UseBilinearEstimate();
  // Renders the data area of Cpl into Bitmap.
  void Render(TBitmap& Bitmap);
  // Cpl as black-to-grey iso-level dots, rendered into Bitmap; Cpl is hidden afterwards.
  void RenderDots(TBitmap& Bitmap);
  // Img's picture := white of Width x Height with Surface (when given) and then Dots (when given) ANDed onto it.
  void Compose(Integer Width, Integer Height, const TBitmap* Surface, const TBitmap* Dots);
  // Writes Img's picture as a JPEG file named Base + time stamp (+ a serial when taken) + ".jpg" in the data
  // set's folder and registers it as a new photo.
  void SaveAndRegister(const std::string& Base);
};

// The form's one instance, made by the entry point after the main window; nullptr before.
extern TFrmAuxCplot* FrmAuxCplot;
// The bar that receives progress while a photo is made; nullptr outside.
extern TProgBar* AuxProgressBar;

// The FeedbackHook while a photo is made: AuxProgressBar's Value := count (when there is a bar), then the pending
// messages of the user interface are handled.
void AuxPlotProgress(double count);
