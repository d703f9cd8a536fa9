#pragma once
// The image layouts of a JCAMP-DX image file: the file holds its spectra one after the other, row by row, without
// the image's width and height, so every pair pixels per row x rows whose product is the number of spectra n is a
// possible layout. The main form lists them (CLBoxGeom), keeps their pixels per row (IVecFacs) and preselects one.

#include <string>
#include <vector>

#include "platform/runtime/types.h"
#include "suite/foundation/dstruct/bitfld.h"

struct TImageLayoutList {
  std::vector<Integer> PixelsPerRow;  // one per divisor p of n, ascending; item i (0-based) has p = element i
  std::vector<std::string> Items;     // the list texts: p, "x", n div p ("2x3")
  Integer Preselected = -1;           // 0-based item preselected by a load; -1 when the list is empty
};

// The layouts of NSpectra spectra. BitComb (the form's divisor marks) is sized to NSpectra and cleared, then every
// product of a subset of the prime factors of NSpectra and of the complementary subset is marked; the marked
// bits, ascending, are the divisors, 1 and NSpectra included. The preselected item is (number of items) div 2 - 1,
// the largest divisor below the square root of NSpectra (12 gives 3x4, 16 gives 2x8, a prime n gives 1xn); a
// single spectrum gives the one layout 1x1, preselected. NSpectra below 1 gives an empty list and leaves BitComb
// as it was.
TImageLayoutList BuildImageLayouts(Integer NSpectra, TBitFld& BitComb);

// Column and row (both 1-based) of a pixel of the image.
struct TImagePixel {
  Integer Column = 0;
  Integer Row = 0;
};

// The pixel of spectrum s (1-based) in a layout of PixelsPerRow (at least 1): column ((s - 1) mod p) + 1 of row
// ((s - 1) div p) + 1.
TImagePixel SpectrumPixel(Integer s, Integer PixelsPerRow);

// The size text of the layout in force: ncols, " x ", nrows, " x ", nlayers.
std::string ImageSizeText(Integer ncols, Integer nrows, Integer nlayers);
