#pragma once
// The two steps of the import that turn the spectra of a loaded image file into the host's data set: the cube
// fill and the meta data of an infrared image. Free of the main window so that each is tested alone.

#include <functional>
#include <string>

#include "module/commdata/metadata.h"
#include "suite/numerics/KRD_matrix.h"

// Resizes Cube to PixelsPerRow x Rows x Layers x 1 and fills it image row by image row: pixel (j, i) takes
// spectrum s = (i - 1) x PixelsPerRow + j, column s of Spectra, its points 1..Layers as layers 1..Layers. The
// spectra thus fill the image row by row, the first at column 1 of row 1. BeforeRow, when set, is called with i
// before row i is filled (the import serves window messages and shows progress there); False from it stops the
// fill, and the result is False. Spectra must hold PixelsPerRow x Rows columns of at least Layers rows; fewer
// raise EKRDMatrixError before the cube is touched.
bool FillCubeFromSpectra(const TMatrix& Spectra, Integer PixelsPerRow, Integer Rows, Integer Layers, TMat4D& Cube,
                         const std::function<bool(Integer Row)>& BeforeRow);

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
