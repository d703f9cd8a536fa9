#include <gtest/gtest.h>

#include <algorithm>

#include "suite/numerics/matrix/allocation.h"

namespace {

bool AllZero(const detail::TCellVector<double>& Cells) {
  return std::all_of(Cells.begin(), Cells.end(), [](double v) { return v == 0; });
}

// New blocks read 0 whether they are mapped on their own or come from the heap, and so does memory a vector
// takes back into use after its cells were written, right after NewCells built it as well as later.
TEST(CellAllocation, EveryCellReadsZeroBeforeItIsWritten) {
  for (const std::size_t bytes : {std::size_t{8}, detail::kLargeCellBlock - 8, detail::kLargeCellBlock,
                                  3 * detail::kLargeCellBlock + 8}) {
    SCOPED_TRACE(bytes);
    const std::size_t n = bytes / sizeof(double);
    detail::TCellVector<double> cells = detail::NewCells<double>(n);
    ASSERT_EQ(cells.size(), n);
    EXPECT_TRUE(AllZero(cells));
    std::fill(cells.begin(), cells.end(), 5.0);
    cells.resize(0);
    cells.resize(n);
    EXPECT_TRUE(AllZero(cells));
    std::fill(cells.begin(), cells.end(), 6.0);
    cells.resize(n / 2);
    detail::TCellVector<double> other = detail::NewCells<double>(n);
    cells.resize(n);
    EXPECT_TRUE(std::all_of(cells.begin(), cells.begin() + n / 2, [](double v) { return v == 6; }));
    EXPECT_TRUE(std::all_of(cells.begin() + n / 2, cells.end(), [](double v) { return v == 0; }));
    EXPECT_TRUE(AllZero(other));
  }
}

}  // namespace
