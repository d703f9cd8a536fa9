// Mirrors, cutting, resampling and transposing of TMat4D.

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/runtime/exceptions.h"
#include "suite/numerics/matrix/allocation.h"
#include "suite/numerics/matrix/percent_steps.h"
#include "suite/numerics/matrix/tmat4d.h"

namespace {

// Reverses the order of the n sub-blocks of Inner cells within every run of n * Inner cells.
void MirrorBlocks(TMat4D::TCells& Cells, std::size_t Inner, Integer n) {
  const std::size_t run = Inner * static_cast<std::size_t>(n);
  for (std::size_t base = 0; base < Cells.size(); base += run)
    for (Integer i = 0; i < n / 2; ++i) {
      auto a = Cells.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(i) * Inner);
      auto b = Cells.begin() + static_cast<std::ptrdiff_t>(base + static_cast<std::size_t>(n - 1 - i) * Inner);
      std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(Inner), b);
    }
}

// The percentage progress of a reshaping over N planned steps: OnPercentDone fires with Round(c * 100 / N)
// whenever the step count c is a multiple of max(1, N div 100).
class TReshapeProgress {
 public:
  TReshapeProgress(TMat4D& Mat, Int64 N) : FMat(Mat), FN(N), FStep(detail::PercentStepSize(N)) {}
  void Step() {
    ++FCount;
    if (FCount % FStep == 0) FMat.FirePercentDone(detail::PercentOf(FCount, FN));
  }
  void Steps(Int64 n) {
    for (Int64 i = 0; i < n; ++i) Step();
  }

 private:
  TMat4D& FMat;
  Int64 FN;
  Int64 FStep;
  Int64 FCount = 0;
};

// A zeroed block of the given extents; a failure is the platform's out-of-memory error.
TMat4D::TCells NewBlockOrOutOfMemory(Int64 nx, Int64 ny, Int64 nz, Int64 nt) {
  try {
    return detail::NewCells<double>(detail::CheckedCellCount({nx, ny, nz, nt}, sizeof(double)));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  throw EOutOfMemory("Out of memory");
}

// Offset mod Div in 0..Div - 1.
Integer ResampleOffset(Integer Offset, Integer Div) {
  return static_cast<Integer>((static_cast<Int64>(Offset) % Div + Div) % Div);
}

// The number of cells kept along a dimension of n cells.
Integer ResampledCount(Integer n, Integer Div, Integer Offset) {
  return static_cast<Integer>((static_cast<Int64>(n) - Offset - 1) / Div + 1);
}

}  // namespace

void TMat4D::MirrorColumns() {
  MirrorBlocks(FCells, 1, FNumX);
  Changed();
}

void TMat4D::MirrorRows() {
  MirrorBlocks(FCells, FStrideY, FNumY);
  Changed();
}

void TMat4D::MirrorLayers() {
  MirrorBlocks(FCells, FStrideZ, FNumZ);
  Changed();
}

void TMat4D::MirrorTimeSlots() {
  MirrorBlocks(FCells, FStrideT, FNumT);
  Changed();
}

void TMat4D::Cut(Integer LowCol, Integer HighCol, Integer LowRow, Integer HighRow, Integer LowLayer, Integer HighLayer,
                 Integer LowTimeslot, Integer HighTimeslot) {
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  MakeValidLayerRange(LowLayer, HighLayer);
  MakeValidTSlotRange(LowTimeslot, HighTimeslot);
  const Integer nx = HighCol - LowCol + 1;
  const Integer ny = HighRow - LowRow + 1;
  const Integer nz = HighLayer - LowLayer + 1;
  const Integer nt = HighTimeslot - LowTimeslot + 1;
  TReshapeProgress progress(*this, static_cast<Int64>(nz) * 2 * nt);
  TCells cells = NewBlockOrOutOfMemory(nx, ny, nz, nt);
  std::size_t to = 0;
  for (Integer t = 1; t <= nt; ++t)
    for (Integer z = 1; z <= nz; ++z) {
      for (Integer y = 1; y <= ny; ++y) {
        const double* from = FCells.data() + Index(LowCol, LowRow + y - 1, LowLayer + z - 1, LowTimeslot + t - 1);
        std::copy_n(from, nx, cells.data() + to);
        to += static_cast<std::size_t>(nx);
      }
      progress.Step();
    }
  // The second half of the steps stands for storing the block, which here is a move.
  Commit(std::move(cells), nx, ny, nz, nt);
  progress.Steps(static_cast<Int64>(nz) * nt);
  Changed();
}

void TMat4D::Resample(Integer XDiv, Integer XOffset, Integer YDiv, Integer YOffset, Integer ZDiv, Integer ZOffset,
                      Integer TDiv, Integer TOffset, bool Average) {
  if (XDiv < 1 || YDiv < 1 || ZDiv < 1 || TDiv < 1)
    detail::RaiseComponentError<EKRDMatrixError>(this, "resampling divisor below 1");
  XOffset = ResampleOffset(XOffset, XDiv);
  YOffset = ResampleOffset(YOffset, YDiv);
  ZOffset = ResampleOffset(ZOffset, ZDiv);
  TOffset = ResampleOffset(TOffset, TDiv);
  const Integer nx = ResampledCount(FNumX, XDiv, XOffset);
  const Integer ny = ResampledCount(FNumY, YDiv, YOffset);
  const Integer nz = ResampledCount(FNumZ, ZDiv, ZOffset);
  const Integer nt = ResampledCount(FNumT, TDiv, TOffset);
  TReshapeProgress progress(*this, static_cast<Int64>(nt) * nz);
  TCells cells = NewBlockOrOutOfMemory(nx, ny, nz, nt);
  // The full block size divides every block, also the edge blocks that reach beyond the matrix.
  const double blockSize = static_cast<double>(XDiv) * YDiv * ZDiv * TDiv;
  // The first old index of new index i (1-based) along a dimension.
  auto first = [](Integer i, Integer Div, Integer Offset) {
    return static_cast<Int64>(Offset) + static_cast<Int64>(i - 1) * Div + 1;
  };
  auto last = [](Int64 First, Integer Div, Integer n) { return std::min<Int64>(First + Div - 1, n); };
  std::size_t to = 0;
  for (Integer t = 1; t <= nt; ++t)
    for (Integer z = 1; z <= nz; ++z) {
      const Int64 t0 = first(t, TDiv, TOffset);
      const Int64 z0 = first(z, ZDiv, ZOffset);
      for (Integer y = 1; y <= ny; ++y) {
        const Int64 y0 = first(y, YDiv, YOffset);
        for (Integer x = 1; x <= nx; ++x, ++to) {
          const Int64 x0 = first(x, XDiv, XOffset);
          if (!Average) {
            if (x0 <= FNumX && y0 <= FNumY && z0 <= FNumZ && t0 <= FNumT)
              cells[to] = FCells[Index(static_cast<Integer>(x0), static_cast<Integer>(y0), static_cast<Integer>(z0),
                                       static_cast<Integer>(t0))];
            continue;
          }
          double sum = 0;
          for (Int64 l = t0; l <= last(t0, TDiv, FNumT); ++l)
            for (Int64 k = z0; k <= last(z0, ZDiv, FNumZ); ++k)
              for (Int64 j = y0; j <= last(y0, YDiv, FNumY); ++j)
                for (Int64 i = x0; i <= last(x0, XDiv, FNumX); ++i)
                  sum += FCells[Index(static_cast<Integer>(i), static_cast<Integer>(j), static_cast<Integer>(k),
                                      static_cast<Integer>(l))];
          cells[to] = sum / blockSize;
        }
      }
      progress.Step();
    }
  Commit(std::move(cells), nx, ny, nz, nt);
  Changed();
}

bool TMat4D::Transpose() {
  const Integer oldX = FNumX;
  const Integer oldY = FNumY;
  TReshapeProgress progress(*this, static_cast<Int64>(oldX) * oldY * 2);
  TCells cells;
  detail::GuardAllocation(this, [&] { cells = detail::NewCells<double>(FCells.size()); });
  // New cell (y, x, z, t) := old cell (x, y, z, t); the new rows are oldX cells apart.
  const std::size_t newStrideY = static_cast<std::size_t>(oldY);
  for (Integer x = 1; x <= oldX; ++x)
    for (Integer y = 1; y <= oldY; ++y) {
      const std::size_t to = static_cast<std::size_t>(y - 1) + static_cast<std::size_t>(x - 1) * newStrideY;
      for (Integer t = 1; t <= FNumT; ++t)
        for (Integer z = 1; z <= FNumZ; ++z) {
          const std::size_t plane =
              (static_cast<std::size_t>(z) - 1) * FStrideZ + (static_cast<std::size_t>(t) - 1) * FStrideT;
          cells[plane + to] = FCells[Index(x, y, z, t)];
        }
      progress.Step();
    }
  // The second half of the steps stands for storing the block, which here is a move.
  Commit(std::move(cells), oldY, oldX, FNumZ, FNumT);
  progress.Steps(static_cast<Int64>(oldX) * oldY);
  Changed();
  return true;
}
