#include "module/import/import_cube.h"

#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_krdbase.h"

TSpectraInCube::TSpectraInCube(TSpectraList& Spectra, Integer PixelsPerRow, Integer Rows, TMat4D& Cube)
    : FSpectra(Spectra),
      FCube(Cube),
      FNrOfSpectra(Spectra.NrOfColumns()),
      FNrOfPoints(Spectra.NrOfRows()),
      FCubeCounts{Cube.NrOfColumns(), Cube.NrOfRows(), Cube.NrOfLayers(), Cube.NrOfTimeSlots()} {
  if (PixelsPerRow < 1 || Rows < 1 || FNrOfPoints < 1 || static_cast<Int64>(PixelsPerRow) * Rows != FNrOfSpectra)
    throw EKRDMatrixError("the spectra do not fill an image of " + IntToStr(PixelsPerRow) + " x " + IntToStr(Rows) +
                          " pixels");
  TMat4D::TCells cells;
  FSpectra.ExchangeCells(cells, 0, 0);
  try {
    FCube.ExchangeCells(cells, PixelsPerRow, Rows, FNrOfPoints, 1);
  } catch (...) {
    FSpectra.ExchangeCells(cells, FNrOfSpectra, FNrOfPoints);
    throw;
  }
  // The list keeps the cube's former cells until they go back or are freed.
  FSpectra.ExchangeCells(cells, 0, 0);
}

TSpectraInCube::~TSpectraInCube() {
  if (FKept) return;
  TMat4D::TCells cells;
  FSpectra.ExchangeCells(cells, 0, 0);
  // The counts are those the cells came with, so the exchange cannot be refused.
  FCube.ExchangeCells(cells, FCubeCounts[0], FCubeCounts[1], FCubeCounts[2], FCubeCounts[3]);
  FSpectra.ExchangeCells(cells, FNrOfSpectra, FNrOfPoints);
}

void TSpectraInCube::Keep() noexcept {
  FKept = true;
  TMat4D::TCells none;
  FSpectra.ExchangeCells(none, 0, 0);
}

void SetInfraredImageMetaData(TMetaData& MetaData, const TMat4D& Cube, const TImportSource& Source) {
  if (Source.DeltaX == 0) throw EInvalidOp("Floating point division by zero");
  MetaData.ResizeContainers(Cube.NrOfColumns(), Cube.NrOfRows(), Cube.NrOfLayers(), Cube.NrOfTimeSlots());
  MetaData.Clear();
  for (Integer l = 1; l <= Cube.NrOfLayers(); ++l) {
    MetaData.SclFactor[dimL]->SetVal(l, 1.0);
    MetaData.SclCoeffs[dimL]->SetVal(1, l, Source.DeltaX);
    MetaData.SclOffset[dimL]->SetVal(l, Source.FirstX);
    MetaData.SclFactorInv[dimL]->SetVal(l, 1.0);
    MetaData.SclCoeffsInv[dimL]->SetVal(1, l, 1.0 / Source.DeltaX);
    MetaData.SclOffsetInv[dimL]->SetVal(l, (0 - Source.FirstX) / Source.DeltaX);
    MetaData.ReverseFlag[dimL]->SetBit(l, true);
    MetaData.PropLabels[dimL]->SetString(1, l, "1/cm");
    MetaData.GroupNr->SetVal(l, 1);
    MetaData.LayerCType->SetVal(l, ctIRspec);
  }
  MetaData.DFileDate = Now();
  MetaData.DFileAuthor = "J. Marbeck";
  MetaData.DFileAxIds[dimX] = "Pixels";
  MetaData.DFileAxIds[dimY] = "Pixels";
  MetaData.DFileAxIds[dimL] = "Layers";
  MetaData.DFileAxIds[dimT] = "Time";
  MetaData.DFileSampleID = Source.DataFname;
  MetaData.DFileProtocol =
      "Imported from Hyperion 3000 JCAMP/DX file: \"" + Source.DialogFileName + "\"<p>" + Source.Description;
}
