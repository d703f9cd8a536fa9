#pragma once
// What the host checks of a data set that the module reports as written: the header base + ".qrnl", the cube
// base + ".cube" and the mask base + ".imsk" must all be there and agree in their sizes, the checksum recomputed
// from the cube must equal the header's "datacrc", and no temporary file of the writer may be left beside them.

#include <string>

#include "platform/runtime/types.h"

namespace detail {

struct TDataSetCheck {
  // Empty when the data set is sound, else the first problem found.
  std::string Problem;
  // From the header: "sizex", "sizey", "sizel", "sizet", "datacrc", "sampleid" and "author".
  Integer SizeX = 0, SizeY = 0, SizeL = 0, SizeT = 0;
  std::string HeaderCrc, SampleID, Author;
  // From the cube and the mask files.
  Integer CubeX = 0, CubeY = 0, CubeL = 0, CubeT = 0;
  Integer MaskX = 0, MaskY = 0, MaskedPixels = 0;
  double MinValue = 0, MaxValue = 0;  // over all cells of the cube
  std::string CubeCrc;                // recomputed

  bool Ok() const noexcept { return Problem.empty(); }
  // A few lines for the person who ran the import.
  std::string Summary() const;
};

// Base is the data set's path without extension.
TDataSetCheck CheckDataSet(const std::string& Base);

}  // namespace detail
