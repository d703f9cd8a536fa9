// CRCofData of the matrices: the checksum strings of crc/element_crc.h over the cells in each class's order.

#include <algorithm>
#include <vector>

#include "suite/numerics/crc/crc_shift.h"
#include "suite/numerics/crc/element_crc.h"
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
// The registers of a tile of pixels stay within this many bytes, so that they remain in the cache while the
// layers stream past.
constexpr std::size_t kTileRegisterBytes = 128 * 1024;
}  // namespace

// The checksum visits each pixel's values (layers, time slot innermost) pixel after pixel, column outermost:
// across the storage, whose column runs fastest. Walking that order directly would touch a new cache line for
// nearly every value. Instead the registers of every pixel of a tile of whole columns are run from 0 over the
// pixel's own values, slice (layer, time slot) after slice, each slice read row by row along the tile's
// columns; then the pixels' registers are joined in the visiting order with the shift over one pixel's values
// (crc/crc_shift.h). The result is bit for bit that of the direct walk.
std::string TMat4D::CRCofData() {
  constexpr int N = 8;
  const Int64 perPixel = static_cast<Int64>(FNumZ) * FNumT;
  const detail::TCrcShift shift(perPixel);
  const Integer tileCols = std::clamp<Integer>(
      static_cast<Integer>(kTileRegisterBytes / (static_cast<std::size_t>(FNumY) * N * 4)), 1, FNumX);
  std::vector<std::uint32_t> pixelReg(static_cast<std::size_t>(tileCols) * FNumY * N);

  // The first cell of slice q (0-based, layer outer and time slot inner) of a pixel's values.
  const auto SliceStart = [this](Int64 q) {
    return FCells.data() + static_cast<std::size_t>(q / FNumT) * FStrideZ + static_cast<std::size_t>(q % FNumT) * FStrideT;
  };
  std::array<std::uint32_t, N> reg;
  reg.fill(0xFFFFFFFFu);
  const Int64 pixels = static_cast<Int64>(FNumX) * FNumY;
  const Int64 step = detail::PercentStepSize(pixels);
  Int64 pixel = 0;
  for (Integer x0 = 1; x0 <= FNumX; x0 += tileCols) {
    const Integer k = std::min(tileCols, FNumX - x0 + 1);
    std::fill(pixelReg.begin(), pixelReg.end(), 0u);
    // The slices in each pixel's order (layer, then time slot), four at a time while there are four.
    Int64 slice = 0;
    for (; slice + 4 <= perPixel; slice += 4) {
      std::array<const double*, 4> from;
      for (int q = 0; q < 4; ++q) from[q] = SliceStart(slice + q) + (x0 - 1);
      for (Integer y = 0; y < FNumY; ++y) {
        const std::size_t rowOffset = static_cast<std::size_t>(y) * FStrideY;
        std::uint32_t* r = pixelReg.data() + static_cast<std::size_t>(y) * k * N;
        for (Integer i = 0; i < k; ++i, r += N) {
          std::uint64_t e[4];
          for (int q = 0; q < 4; ++q) e[q] = detail::TElementCrc<double>::Bits(from[q][rowOffset + i]);
          detail::CrcStep4Elements<N>(r, e);
        }
      }
    }
    for (; slice < perPixel; ++slice) {
      const double* from = SliceStart(slice) + (x0 - 1);
      for (Integer y = 0; y < FNumY; ++y) {
        const double* row = from + static_cast<std::size_t>(y) * FStrideY;
        std::uint32_t* r = pixelReg.data() + static_cast<std::size_t>(y) * k * N;
        for (Integer i = 0; i < k; ++i, r += N) detail::CrcStepBytes<N>(r, detail::TElementCrc<double>::Bits(row[i]));
      }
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
