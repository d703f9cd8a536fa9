// CRCofData of the matrices: the checksum strings of crc/element_crc.h over the cells in each class's order.

#include <algorithm>
#include <vector>

#include "suite/numerics/crc/crc_shift.h"
#include "suite/numerics/crc/element_crc.h"
#include "suite/numerics/crc/pixel_crc.h"
#include "suite/numerics/matrix/percent_steps.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmat3d.h"
#include "suite/numerics/matrix/tmat4d.h"
#include "suite/numerics/matrix/tmatrix.h"

std::string TMatrix::CRCofData() const {
  detail::TElementCrc<double> crc;
  for (Integer c = 1; c <= FNCol && FNRow > 0; ++c) crc.AddRange(ColumnData(c), static_cast<std::size_t>(FNRow));
  return crc.Text();
}

std::string TIntMatrix::CRCofData() const {
  detail::TElementCrc<Integer> crc;
  for (Integer c = 1; c <= FNCol && FNRow > 0; ++c) {
    if (!FIsSparse) {
      crc.AddRange(ColumnData(c), static_cast<std::size_t>(FNRow));
      continue;
    }
    for (Integer r = 1; r <= FNRow; ++r) crc.Add(GetVal(c, r));
  }
  return crc.Text();
}

std::string TMat3D::CRCofData() const {
  // The storage runs layer fastest, then row, then column: the checksum's own order.
  detail::TElementCrc<double> crc;
  crc.AddRange(FCells.data(), FCells.size());
  return crc.Text();
}

namespace {
// The registers of a tile of pixels stay within this many bytes, so that they remain in the cache until they
// are joined.
constexpr std::size_t kTileRegisterBytes = 1024 * 1024;
// Pixels per run of the register kernel where the tile holds whole image rows: rows follow each other in every
// layer, so a run of several rows reads one contiguous stretch of each layer, long enough to stream.
constexpr std::size_t kRunPixels = 256;
}  // namespace

// The checksum visits each pixel's values (layers, time slot innermost) pixel after pixel, column outermost:
// across the storage, whose column runs fastest. Walking that order directly would touch a new cache line for
// nearly every value. Instead the registers of every pixel of a tile of whole columns are run from 0 over the
// pixel's own values (crc/pixel_crc.h), along the tile's image rows (several rows in one run when the tile is
// the whole image width); then the pixels' registers are joined in the visiting order with the shift over one
// pixel's values (crc/crc_shift.h). The result is bit for bit that of the direct walk.
std::string TMat4D::CRCofData() const {
  constexpr int N = 8;
  const Int64 perPixel = static_cast<Int64>(FNumZ) * FNumT;
  const detail::TCrcShift shift(perPixel);
  const detail::TCrcKernel kernel = detail::ActiveCrcKernel();
  const Integer tileCols = std::clamp<Integer>(
      static_cast<Integer>(kTileRegisterBytes / (static_cast<std::size_t>(FNumY) * N * 4)), 1, FNumX);
  // Image rows per run: several only when the tile's rows lie end to end.
  const Integer runRows =
      tileCols == FNumX
          ? std::clamp<Integer>(static_cast<Integer>(kRunPixels / static_cast<std::size_t>(FNumX)), 1, FNumY)
          : 1;
  std::vector<std::uint32_t> pixelReg(static_cast<std::size_t>(tileCols) * FNumY * N);
  // The first cell of slice q (0-based, layer outer and time slot inner) of a pixel's values.
  std::vector<std::size_t> slices(static_cast<std::size_t>(perPixel));
  for (Int64 q = 0; q < perPixel; ++q)
    slices[static_cast<std::size_t>(q)] =
        static_cast<std::size_t>(q / FNumT) * FStrideZ + static_cast<std::size_t>(q % FNumT) * FStrideT;

  std::array<std::uint32_t, N> reg;
  reg.fill(0xFFFFFFFFu);
  const Int64 pixels = static_cast<Int64>(FNumX) * FNumY;
  const Int64 step = detail::PercentStepSize(pixels);
  Int64 pixel = 0;
  for (Integer x0 = 1; x0 <= FNumX; x0 += tileCols) {
    const Integer k = std::min(tileCols, FNumX - x0 + 1);
    for (Integer y = 0; y < FNumY; y += runRows) {
      const Integer rows = std::min(runRows, FNumY - y);
      detail::PixelCrcRegisters(kernel, FCells.data() + static_cast<std::size_t>(y) * FStrideY + (x0 - 1),
                                slices.data(), slices.size(), static_cast<std::size_t>(k) * rows,
                                pixelReg.data() + static_cast<std::size_t>(y) * k * N);
    }
    // Pixel (x0 + i, y) of the tile, in the visiting order: column, then row.
    for (Integer i = 0; i < k; ++i)
      for (Integer y = 1; y <= FNumY; ++y) {
        ++pixel;
        if (pixel % step == 0 && OnPercentDone)
          FirePercentDone(detail::PercentOf(pixel, pixels));
        const std::uint32_t* r = pixelReg.data() + (static_cast<std::size_t>(y - 1) * k + i) * N;
        for (int j = 0; j < N; ++j) reg[j] = shift(reg[j]) ^ r[j];
      }
  }
  for (auto& r : reg) r = ~r;
  return detail::CrcRegistersText(reg.data(), N);
}
