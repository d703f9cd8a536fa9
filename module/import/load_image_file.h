#pragma once
// Reading a whole JCAMP-DX image file of the microscope into a list of spectra: what the main form's load does
// between picking the file and building the layout list, free of the form so that it runs and is tested alone.
//
// The file is a LINK block whose BLOCKS value n is the number of spectra, followed by n spectrum blocks of the
// same NPOINTS, FIRSTX and DELTAX. It is read once, sequentially, into a spectra list of its own, which takes
// the place of the target's cells only when the whole file was read and found sound: on any refusal, error or
// cancellation the target keeps its size and cells.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/types.h"
#include "module/import/data_list.h"

// What a load found besides the spectra.
struct TImageFileInfo {
  Integer NrOfSpectra = 0;  // n, the BLOCKS value of the LINK block
  Integer NrOfPoints = 0;   // points per spectrum (NPOINTS), the layers of the data cube
  double FirstX = 0;        // abscissa of point 1 and step between points, of the last block read
  double DeltaX = 0;
  std::string Title;        // TITLE of the last block read, as the file writes it after "="
};

// How a load tells its progress and lets its caller serve the user meanwhile.
struct TImageLoadFeedback {
  // Called with 0 once the LINK block is read, then with i / n x 100 before spectrum i is read.
  std::function<void(double PercentDone)> OnProgress;
  // Called once per spectrum, after OnProgress and before the spectrum is read: the caller may process pending
  // window messages here. False cancels the load. The load touches nothing of the caller's between two calls.
  std::function<bool()> OnSpectrum;
};

// Reads the image file FileName into Target: spectrum s of the file, its point k = ordinate k. True when the
// spectra were loaded, False when OnSpectrum cancelled (Target and Info untouched). Target fires OnChange once
// after it took the spectra over.
//
// Refusals raise EKRDJcampError with a message that names the file's block and the reason: no LINK block or a
// BLOCKS value below 1, a BLOCKS value that the file's size cannot hold, a block missing before n spectrum blocks
// were read, a block that is no JCAMP-DX block, a spectrum block without NPOINTS or with NPOINTS below 1, without
// an (X++(Y..Y)) table or with fewer ordinates than NPOINTS, one whose NPOINTS, FIRSTX or DELTAX differs from
// the first spectrum block's, and a DELTAX of 0; the decoding and label errors of TJcampDx get the block's name
// in front of their message. n x NPOINTS is checked against the file's size before the list is allocated, and the
// list is had once the first spectrum block is read whole: memory is taken as the spectra arrive, so that a file
// costs the memory of what it holds, not of what it claims. Cells that the memory cannot hold are refused naming
// the file, the block and the claim. A file that cannot be opened or read raises EInOutError.
bool LoadImageFile(std::string_view FileName, TSpectraList& Target, TImageFileInfo& Info,
                   const TImageLoadFeedback& Feedback = {});
