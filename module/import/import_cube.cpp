#include "module/import/import_cube.h"

#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/KRD_krdbase.h"

bool FillCubeFromSpectra(const TMatrix& Spectra, Integer PixelsPerRow, Integer Rows, Integer Layers, TMat4D& Cube,
                         const std::function<bool(Integer Row)>& BeforeRow) {
  if (PixelsPerRow < 1 || Rows < 1 || Layers < 1 ||
      static_cast<Int64>(PixelsPerRow) * Rows > Spectra.NrOfColumns() || Layers > Spectra.NrOfRows())
    throw EKRDMatrixError("the spectra do not fill an image of " + IntToStr(PixelsPerRow) + " x " + IntToStr(Rows) +
                          " pixels of " + IntToStr(Layers) + " layers");
  Cube.Resize(PixelsPerRow, Rows, Layers, 1);
  // Layer k of image row i is one contiguous run of PixelsPerRow cells; the spectra of the row are read side by
  // side, point by point, so that both the reads and the writes stay within a few cache lines.
  double* cells = Cube.Data();
  std::vector<const double*> spectra(static_cast<std::size_t>(PixelsPerRow));
  for (Integer i = 1; i <= Rows; ++i) {
    if (BeforeRow && !BeforeRow(i)) return false;
    for (Integer j = 1; j <= PixelsPerRow; ++j) spectra[j - 1] = Spectra.ColumnData((i - 1) * PixelsPerRow + j);
    for (Integer k = 1; k <= Layers; ++k) {
      double* run = cells + Cube.Index(1, i, k, 1);
      for (Integer j = 0; j < PixelsPerRow; ++j) run[j] = spectra[j][k - 1];
    }
  }
  return true;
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
