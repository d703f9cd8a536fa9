#include "module/import/data_list.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/random.h"
#include "suite/foundation/krdbase/constants.h"
#include "suite/numerics/KRD_matrix.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The spectra as a list of spectra, each a list of points.
using TCells = std::vector<std::vector<double>>;

void Fill(TSpectraList& List, TMatrix& Matrix, const TCells& Cells) {
  const auto n = static_cast<Integer>(Cells.size());
  const auto points = n > 0 ? static_cast<Integer>(Cells[0].size()) : 0;
  List.Resize(n, points);
  Matrix.Resize(n, points);
  for (Integer s = 1; s <= n; ++s)
    for (Integer k = 1; k <= points; ++k) {
      List.SetVal(s, k, Cells[s - 1][k - 1]);
      Matrix.SetVal(s, k, Cells[s - 1][k - 1]);
    }
}

// The extremes with their cells as the matrix gives them over its whole range: the values (zeros with their sign)
// and, for a finite extreme, the cell that Find gives; none for a start value that no cell passed.
void ExpectExtremesAsTheMatrix(const TSpectraList& List, const TMatrix& Matrix) {
  double mmin = 0, mmax = 0;
  Matrix.MinMax(1, 1, Matrix.NrOfColumns(), Matrix.NrOfRows(), mmin, mmax);
  const TSpectraList::TExtremes e = List.Extremes();
  EXPECT_EQ(e.Minimum, mmin);
  EXPECT_EQ(e.Maximum, mmax);
  EXPECT_EQ(std::signbit(e.Minimum), std::signbit(mmin));
  EXPECT_EQ(std::signbit(e.Maximum), std::signbit(mmax));
  const struct {
    double Value, Start;
    Integer Spectrum, Point;
  } extremes[] = {{e.Minimum, MaxReal, e.MinSpectrum, e.MinPoint}, {e.Maximum, -MaxReal, e.MaxSpectrum, e.MaxPoint}};
  for (const auto& x : extremes) {
    if (x.Value == x.Start) {
      EXPECT_EQ(x.Spectrum, 0);
      EXPECT_EQ(x.Point, 0);
    } else if (std::isfinite(x.Value)) {
      Integer col = -1, row = -1;
      List.Find(x.Value, col, row);
      EXPECT_EQ(x.Spectrum, col) << x.Value;
      EXPECT_EQ(x.Point, row) << x.Value;
    }
  }
}

// The searches give what TMatrix gives over its whole range for the same cells: the order spectrum by spectrum
// decides among equal candidates although the list keeps its cells point by point.
TEST(SpectraList, MinMaxAndFindAgreeWithTheMatrixOverAllCells) {
  const struct {
    const char* Name;
    TCells Cells;
    double Value;       // searched by Find
    Integer Col, Row;   // Find's answer
  } cases[] = {
      {"first of two maxima in spectrum order, not in memory order",
       {{0, 0, 0}, {0, 0, 9}, {0, 0, 0}, {0, 9, 0}}, 9, 2, 3},
      {"equally near below and above", {{1, 5}, {3, 2}}, 4, 1, 2},
      {"constant cells", {{2, 2}, {2, 2}, {2, 2}}, 2, 1, 1},
      {"signed zeros", {{1, -0.0}, {0.0, 1}}, 0, 1, 2},
      {"NaN cells passed over", {{NaN, NaN}, {NaN, -3}, {7, NaN}}, 7, 3, 1},
      {"only NaN", {{NaN}, {NaN}}, 0, 0, 0},
      {"beyond the start values", {{2e38, 3e38}}, 3e38, 1, 2},
      {"one cell", {{-4}}, 100, 1, 1},
      {"no cells", {}, 0, 0, 0},
      {"maxima in three points, the first spectrum's in the last point",
       {{0, 0, 0}, {0, 0, 9}, {0, 0, 0}, {-1, 0, 0}, {9, 0, 0}, {0, 9, -1}}, 9, 2, 3},
      {"below every start value", {{-2e38, -3e38}}, -3e38, 1, 2},
      {"a cell at the maximum's start value", {{-MaxReal}}, -MaxReal, 1, 1},
      {"infinite", {{1, std::numeric_limits<double>::infinity()}, {-std::numeric_limits<double>::infinity(), 2}},
       2, 2, 2},
      {"NaN cells eight spectra after the extremes",
       {{0}, {-5}, {0}, {6}, {0}, {0}, {0}, {0}, {0}, {NaN}, {0}, {NaN}, {0}, {0}, {0}, {0}, {0}}, -5, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpectraList list(nullptr);
    TMatrix matrix(nullptr);
    Fill(list, matrix, c.Cells);

    double min = 0, max = 0, mmin = 0, mmax = 0;
    list.MinMax(min, max);
    matrix.MinMax(1, 1, matrix.NrOfColumns(), matrix.NrOfRows(), mmin, mmax);
    EXPECT_EQ(min, mmin);
    EXPECT_EQ(max, mmax);
    EXPECT_EQ(std::signbit(min), std::signbit(mmin));
    EXPECT_EQ(std::signbit(max), std::signbit(mmax));

    Integer col = -1, row = -1, mcol = -1, mrow = -1;
    list.Find(c.Value, col, row);
    matrix.Find(1, matrix.NrOfColumns(), 1, matrix.NrOfRows(), c.Value, mcol, mrow);
    EXPECT_EQ(col, mcol);
    EXPECT_EQ(row, mrow);
    EXPECT_EQ(col, c.Col);
    EXPECT_EQ(row, c.Row);

    ExpectExtremesAsTheMatrix(list, matrix);
  }
}

// Points of many spectra: the search runs through the cells of a point in blocks, lane by lane. Small integers
// make ties and extremes in one lane or in several, NaN cells (also after a lane's extreme) and zeros of both
// signs fall into every lane and into the cells after the last whole block.
TEST(SpectraList, ExtremesOfManySpectraAgreeWithTheMatrixWhateverLaneTheCellsFallIn) {
  SetRandSeed(17);
  for (const Integer spectra : {8, 9, 15, 16, 17, 23, 40})
    for (int round = 0; round < 6; ++round) {
      TCells cells(static_cast<std::size_t>(spectra), std::vector<double>(static_cast<std::size_t>(1 + round % 3)));
      for (auto& spectrum : cells)
        for (double& v : spectrum) {
          const Integer r = Random(30);
          v = r < 3 ? NaN : r == 3 ? -0.0 : static_cast<double>(r - 16);
        }
      SCOPED_TRACE(testing::Message() << spectra << " spectra, round " << round);
      TSpectraList list(nullptr);
      TMatrix matrix(nullptr);
      Fill(list, matrix, cells);
      ExpectExtremesAsTheMatrix(list, matrix);
    }
}

}  // namespace
