#include <optional>

#include "module/KRD_jcampdx.h"
#include "module/Lingvar2000.h"
#include "module/import/image_layouts.h"
#include "module/import/load_image_file.h"
#include "module/mainform/busy_controls.h"
#include "module/mainform/frmimporthyperion.h"
#include "module/msgdialogs.h"
#include "platform/gui/application.h"

void TFrmImportHyperion::SButLoadRawDataClick(TObject*) {
  const std::string title = "Please select a JCAMP/DX Image File";
  const std::string dialogFileName = ODiag->FileName();
  ODiag->SetTitle(LVLocal ? LVLocal->Translate(title) : title);
  ODiag->SetFilter("JCAMP/DX Img Data|*.dx");
  ODiag->SetFileName("*.dx");
  if (!ODiag->Execute()) {
    ODiag->SetFileName(dialogFileName);
    return;
  }

  // A load that does not go through leaves the window naming the file whose spectra it holds.
  const std::string previousFile = DataFname;
  const std::string previousLabel = LblDataFile->Caption();
  const auto restoreFile = [&] {
    DataFname = previousFile;
    LblDataFile->SetCaption(previousLabel);
    ODiag->SetFileName(dialogFileName);
  };

  TImageFileInfo info;
  bool loaded = false;
  std::optional<std::string> refusal;
  {
    detail::TBusyControls busy(*this);
    DataFname = ODiag->FileName();
    ShowDataFile(DataFname);
    Application()->ProcessMessages();

    TImageLoadFeedback feedback;
    feedback.OnProgress = [this](double PercentDone) {
      PBar1->SetValue(PercentDone);
      PBar1->SetVisible(true);
    };
    // A window closed meanwhile ends the application: the rest of the file is not worth reading.
    feedback.OnSpectrum = [] {
      Application()->ProcessMessages();
      return !Application()->Terminated();
    };
    try {
      loaded = LoadImageFile(DataFname, *DataList, info, feedback);
    } catch (const EKRDJcampError& E) {
      refusal = E.Message();
    } catch (const Exception&) {
      restoreFile();
      throw;
    }
    if (loaded) {
      // The bar's end, which the screen's pace may still hold back, shows before the bar goes.
      PBar1->Update();
      busy.Succeeded();
    }
  }
  if (!loaded) {
    restoreFile();
    if (refusal) ShowMsgDialog(*refusal, mtError, TMsgDlgButtons{mbOK}, 0);
    return;
  }

  nlayers = info.NrOfPoints;
  FirstX = info.FirstX;
  DeltaX = info.DeltaX;
  EdSampleName->SetText(info.Title);

  const TImageLayoutList layouts = BuildImageLayouts(info.NrOfSpectra, *BitComb);
  const auto count = static_cast<Integer>(layouts.Items.size());
  CLBoxGeom->Items()->Clear();
  for (const std::string& item : layouts.Items) CLBoxGeom->Items()->Add(item);
  IVecFacs->SetNrOfElem(count);
  for (Integer c = 1; c <= count; ++c) IVecFacs->SetVal(c, layouts.PixelsPerRow[static_cast<std::size_t>(c - 1)]);
  CLBoxGeom->SetItemIndex(layouts.Preselected);
  ApplyLayout(true);
}

void TFrmImportHyperion::CLBoxGeomClick(TObject*) { ApplyLayout(false); }

void TFrmImportHyperion::ApplyLayout(bool NewSpectra) {
  const Integer item = CLBoxGeom->ItemIndex();
  // IVecFacs holds one element even before a load; the list is empty then.
  if (item < 0 || item >= CLBoxGeom->Items()->Count() || item >= IVecFacs->NrOfElem()) return;
  ncols = IVecFacs->GetVal(item + 1);
  nrows = DataList->NrOfColumns() / ncols;
  for (Integer i = 0; i < CLBoxGeom->Items()->Count(); ++i) CLBoxGeom->SetChecked(i, i == item);
  // The plot's settings change one by one; it renders once, when all are made.
  const bool painting = !CPlot->SuppressPaint();
  CPlot->SetSuppressPaint(true);
  try {
    if (NewSpectra) SetUpLayerPreview();
    FitPreviewToLayout();
    LblNMess->SetCaption(ImageSizeText(ncols, nrows, nlayers));
  } catch (...) {
    CPlot->SetSuppressPaint(!painting);
    throw;
  }
  DrawLayerPreview(painting);
}
