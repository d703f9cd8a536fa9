#pragma once
// The two steps of the import that turn the spectra of a loaded image file into the host's data set: the cube
// and the meta data of an infrared image. Free of the main window so that each is tested alone.

#include <string>

#include "module/commdata/metadata.h"
#include "module/import/data_list.h"
#include "suite/numerics/KRD_matrix.h"

// The import's data cube over the spectra's own storage: constructed, it lends the cells of Spectra to Cube
// as a PixelsPerRow x Rows x NrOfRows x 1 cube without a copy. Pixel (j, i) then holds spectrum
// s = (i - 1) x PixelsPerRow + j, its points 1..NrOfRows as layers, so the spectra fill the image row by row,
// the first at column 1 of row 1. Meanwhile Spectra reads 0 x 0. Unless Keep was called, the destructor hands
// the cells back: Spectra and Cube as they were before. A layout whose PixelsPerRow x Rows is not the number
// of spectra, or a list without spectra, raises EKRDMatrixError before anything changes.
class TSpectraInCube {
public:
  TSpectraInCube(TSpectraList& Spectra, Integer PixelsPerRow, Integer Rows, TMat4D& Cube);
  ~TSpectraInCube();
  TSpectraInCube(const TSpectraInCube&) = delete;
  TSpectraInCube& operator=(const TSpectraInCube&) = delete;

  // The import went through: the cube keeps the spectra, the list stays empty, the cube's former cells are
  // freed.
  void Keep() noexcept;

private:
  TSpectraList& FSpectra;
  TMat4D& FCube;
  Integer FNrOfSpectra;
  Integer FNrOfPoints;
  Integer FCubeCounts[4];
  bool FKept = false;
};

// What the import knows of the file besides the spectra.
struct TImportSource {
  double FirstX = 0;          // abscissa of point 1, cm-1
  double DeltaX = 0;          // step between points; never 0 for a loaded file
  std::string DataFname;      // the image file's path
  std::string DialogFileName; // its name as the open dialog gave it
  std::string Description;    // the user's description text
};

// MetaData sized for Cube and cleared, then the calibration of an infrared image on the layer axis (layer l at
// FirstX + l x DeltaX, the inverse (x - FirstX) / DeltaX, reversed, "1/cm", group 1, infrared spectra), the date
// (now), author, axis names, sample id and protocol. A DeltaX of 0 raises EInvalidOp before MetaData is touched.
void SetInfraredImageMetaData(TMetaData& MetaData, const TMat4D& Cube, const TImportSource& Source);
