#pragma once
// TSpectraList: the spectra of a loaded image file, addressed (spectrum s, point k) as a matrix of one column per
// spectrum and one row per point, both 1-based.
//
// The cells lie point by point: point k of spectrum s at (k - 1) x NrOfColumns + (s - 1). That is the place of
// the pixel's layer k in the data cube of every image layout whose width x height is the number of spectra
// (column fastest, then row, then layer), so that the import's cube takes the storage over without a copy
// (TSpectraInCube) and hands it back when the import fails. A read outside the counts gives 0, a write outside
// them is ignored.

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"
#include "suite/numerics/matrix/tmat4d.h"

class TSpectraList : public TComponent {
public:
  // No spectra: 0 x 0.
  explicit TSpectraList(TComponent* AOwner) : TComponent(AOwner) {}

  // The number of spectra and of points per spectrum.
  Integer NrOfColumns() const noexcept { return FSpectra; }
  Integer NrOfRows() const noexcept { return FPoints; }

  // Point k of spectrum s, or 0 outside the counts.
  double GetVal(Integer s, Integer k) const noexcept { return Inside(s, k) ? FCells[Offset(s, k)] : 0.0; }
  // Writes the cell when it lies inside the counts; fires nothing.
  void SetVal(Integer s, Integer k, double Value) noexcept {
    if (Inside(s, k)) FCells[Offset(s, k)] = Value;
  }
  // The cells in their order; point k of every spectrum is the contiguous run from (k - 1) x NrOfColumns.
  double* Data() noexcept { return FCells.data(); }
  const double* Data() const noexcept { return FCells.data(); }

  // Spectra spectra of Points points each (a count below 1 gives 0 x 0), all 0, then OnChange. Out of memory
  // raises EKRDMatrixError and keeps the list as it was.
  void Resize(Integer Spectra, Integer Points);
  // As Resize, without OnChange, for a list that is then filled a little of every point's run at a time (a load
  // in the order of the spectra): the cells read 0 without having been written, and a page of a large list takes
  // memory only when first written. Without HugePages none is backed by a huge page until AllowHugePages: a first
  // write then takes 4 KiB, not 2 MiB, of which a group of spectra fills a little.
  void Reserve(Integer Spectra, Integer Points, bool HugePages);
  // Huge pages may back the cells from their next first touch on: the file accounts for them, or they are filled.
  void AllowHugePages() noexcept;

  // Over all cells, as TMatrix does over its whole range: the smallest and the largest value, searched from
  // -+MaxReal (kept when there is no cell below or above them); NaN cells are passed over. Equal values go to
  // the one first in the order of spectra ascending, points ascending within a spectrum (which tells +0 and -0
  // apart).
  void MinMax(double& Minimum, double& Maximum) const;
  // As MinMax, with the cells that hold the two values: (MinSpectrum, MinPoint) and (MaxSpectrum, MaxPoint), the
  // first among equal ones in that order; 0, 0 for a value that no cell gave (the start value kept).
  struct TExtremes {
    double Minimum = 0, Maximum = 0;
    Integer MinSpectrum = 0, MinPoint = 0, MaxSpectrum = 0, MaxPoint = 0;
  };
  TExtremes Extremes() const;
  // The cell nearest to Value (spectrum ColIx, point RowIx), the first in the order of spectra ascending, points
  // ascending within a spectrum, among equally near ones; 0, 0 when no cell is nearer than MaxRealDouble (no
  // cells, or only NaN).
  void Find(double Value, Integer& ColIx, Integer& RowIx) const noexcept;

  // Exchanges counts and cells with Other; owner, name and events stay. Nothing fires.
  void SwapCells(TSpectraList& Other) noexcept;
  // Exchanges the storage with Cells, which holds the cells of Spectra x Points spectra in this order (or none
  // for 0 x 0). Cells then holds the former cells. Nothing fires. Used to lend the storage to a cube.
  void ExchangeCells(TMat4D::TCells& Cells, Integer Spectra, Integer Points) noexcept;

  void Changed() {
    if (OnChange) OnChange(this);
  }

  TNotifyEvent OnChange;

private:
  bool Inside(Integer s, Integer k) const noexcept { return s >= 1 && s <= FSpectra && k >= 1 && k <= FPoints; }
  std::size_t Offset(Integer s, Integer k) const noexcept {
    return static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(FSpectra) + static_cast<std::size_t>(s - 1);
  }

  Integer FSpectra = 0;
  Integer FPoints = 0;
  TMat4D::TCells FCells;
};
