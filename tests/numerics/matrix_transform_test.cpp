#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/change_counter.h"

namespace {

// Column c of the matrix holds Columns[c - 1].
void SetColumns(TMatrix& m, const std::vector<std::vector<double>>& Columns) {
  m.Resize(static_cast<Integer>(Columns.size()), static_cast<Integer>(Columns[0].size()));
  for (std::size_t c = 0; c < Columns.size(); ++c)
    for (std::size_t r = 0; r < Columns[c].size(); ++r)
      m.SetVal(static_cast<Integer>(c + 1), static_cast<Integer>(r + 1), Columns[c][r]);
}

std::vector<double> ColumnOf(const TMatrix& m, Integer c) {
  std::vector<double> v;
  for (Integer r = 1; r <= m.NrOfRows(); ++r) v.push_back(m.GetVal(c, r));
  return v;
}

template <class V>
std::vector<double> ElementsOf(const V& v) {
  std::vector<double> e;
  for (Integer i = 1; i <= v.NrOfElem(); ++i) e.push_back(v.GetVal(i));
  return e;
}

template <class V, class T>
void SetElements(V& v, const std::vector<T>& e) {
  v.Resize(static_cast<Integer>(e.size()));
  for (std::size_t i = 0; i < e.size(); ++i) v.SetVal(static_cast<Integer>(i + 1), e[i]);
}

TEST(VectorTransform, StandardizeUsesTheSampleVarianceAndFiresNothing) {
  TVector v(nullptr);
  SetElements(v, std::vector<double>{1, 2, 3, 4});
  ChangeCounter changes(v);
  double mean = 0, sd = 0;
  v.Standardize(mean, sd);
  EXPECT_DOUBLE_EQ(mean, 2.5);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(5.0 / 3.0));
  EXPECT_DOUBLE_EQ(v.GetVal(1), -1.5 / sd);
  EXPECT_DOUBLE_EQ(v.GetVal(4), 1.5 / sd);

  TVector flat(nullptr);
  SetElements(flat, std::vector<double>{7, 7, 7});
  flat.Standardize(mean, sd);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(ElementsOf(flat), (std::vector<double>{7, 7, 7}));

  EXPECT_DOUBLE_EQ(v.MeanCenter(), 0);
  EXPECT_EQ(changes.Take(), 0);
}

TEST(VectorTransform, QNormalizeScalesByTheDistanceOfMedianAndReferenceQuantile) {
  TVector v(nullptr);
  SetElements(v, std::vector<double>{5, 1, 3, 9, 7});
  double median = 0, diff = 0;
  v.QNormalize(25, median, diff);
  EXPECT_DOUBLE_EQ(median, 5);
  EXPECT_DOUBLE_EQ(diff, 2);
  EXPECT_EQ(ElementsOf(v), (std::vector<double>{0, -2, -1, 2, 1}));

  TVector m(nullptr);
  SetElements(m, std::vector<double>{2, 4});
  EXPECT_DOUBLE_EQ(m.MeanCenter(), 3);
  EXPECT_EQ(ElementsOf(m), (std::vector<double>{-1, 1}));
}

TEST(MatrixTransform, StandardizeColumnsFillsOnlyThePositionsTheVectorsHold) {
  TMatrix m(nullptr);
  SetColumns(m, {{1, 2, 3, 4}, {5, 5, 5, 5}, {0, 0, 0, 8}});
  TVector means(nullptr);
  TVector sds(nullptr);
  sds.Resize(3);
  ChangeCounter changes(m);
  m.StandardizeColumns(&means, &sds);
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(means.NrOfElem(), 1);
  EXPECT_DOUBLE_EQ(means.GetVal(1), 2.5);
  EXPECT_DOUBLE_EQ(sds.GetVal(1), std::sqrt(5.0 / 3.0));
  EXPECT_EQ(sds.GetVal(2), 0);
  EXPECT_DOUBLE_EQ(sds.GetVal(3), 4);
  EXPECT_DOUBLE_EQ(m.GetVal(1, 1), -1.5 / std::sqrt(5.0 / 3.0));
  EXPECT_EQ(ColumnOf(m, 2), (std::vector<double>{5, 5, 5, 5}));
  EXPECT_EQ(ColumnOf(m, 3), (std::vector<double>{-0.5, -0.5, -0.5, 1.5}));

  m.StandardizeRows(nullptr, nullptr);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(MatrixTransform, MeanCenterSizesTheMeansAndQNormalizeUsesTheOrderStatistics) {
  TMatrix m(nullptr);
  SetColumns(m, {{1, 3}, {10, 20}, {-4, 0}});
  TVector means(nullptr);
  m.MeanCenterColumns(&means);
  EXPECT_EQ(ElementsOf(means), (std::vector<double>{2, 15, -2}));
  EXPECT_EQ(ColumnOf(m, 2), (std::vector<double>{-5, 5}));
  m.MeanCenterRows(&means);
  EXPECT_EQ(means.NrOfElem(), 2);
  EXPECT_DOUBLE_EQ(means.GetVal(1), -8.0 / 3);

  TMatrix q(nullptr);
  SetColumns(q, {{4, 8, 2, 6, 10}});
  TVector medians(nullptr);
  TVector diffs(nullptr);
  q.QNormalizeColumns(0, &medians, &diffs);
  EXPECT_EQ(medians.GetVal(1), 6);
  EXPECT_EQ(diffs.GetVal(1), 4);
  EXPECT_EQ(ColumnOf(q, 1), (std::vector<double>{-0.5, 0.5, -1, 0, 1}));
}

TEST(MatrixTransform, DiffTakesForwardDifferencesAndDropsRows) {
  struct Case {
    Integer order;
    std::vector<double> column;
  };
  const Case cases[] = {{1, {3, 5, 7}}, {2, {2, 2}}, {3, {0}}, {0, {1, 4, 9, 16}}, {4, {1, 4, 9, 16}},
                        {11, {1, 4, 9, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TMatrix m(nullptr);
    SetColumns(m, {{1, 4, 9, 16}, {0, 1, 0, 1}});
    ChangeCounter changes(m);
    m.Diff(c.order);
    EXPECT_EQ(ColumnOf(m, 1), c.column);
    EXPECT_EQ(changes.Take(), c.column.size() == 4 ? 0 : 1);
  }
  TMatrix m(nullptr);
  SetColumns(m, {{1, 4, 9, 16}, {0, 1, 0, 1}});
  m.Diff(1);
  EXPECT_EQ(ColumnOf(m, 2), (std::vector<double>{1, -1, 1}));
}

TEST(MatrixTransform, CorrelateOfMatricesTakenAsCellPairs) {
  TMatrix a(nullptr);
  a.SetName("A");
  SetColumns(a, {{1, 2}, {4, 3}});
  TMatrix b(nullptr);
  SetColumns(b, {{2, 4}, {8, 6}});
  EXPECT_NEAR(a.Correlate(&a), 1, 1e-15);
  EXPECT_NEAR(a.Correlate(&b), 1, 1e-15);
  b.SetVal(1, 1, 8);
  b.SetVal(2, 1, 2);
  EXPECT_LT(a.Correlate(&b), 0);

  TMatrix two(nullptr);
  SetColumns(two, {{1, 2}});
  EXPECT_EQ(two.Correlate(&two), 0);
  TMatrix flat(nullptr);
  SetColumns(flat, {{3, 3, 3}});
  EXPECT_EQ(flat.Correlate(&flat), 0);

  TMatrix other(nullptr);
  SetColumns(other, {{1, 2, 3}});
  EXPECT_THROW(
      {
        try {
          a.Correlate(&other);
        } catch (const EKRDMatrixError& e) {
          EXPECT_EQ(e.Message(), "Component \"A\": matrices do not match");
          throw;
        }
      },
      EKRDMatrixError);
  EXPECT_THROW(a.Correlate(nullptr), EKRDMatrixError);
}

TEST(MatrixTransform, EdgeVectorAggregatesPerRowOrColumn) {
  TMatrix m(nullptr);
  SetColumns(m, {{1, 2, 3, 4}, {-5, 6, 7, 10}});
  ChangeCounter changes(m);
  TVector v(nullptr);
  struct Case {
    TOrientation orient;
    TEdgeOp op;
    std::vector<double> expected;
  };
  const Case cases[] = {{orHoriz, eopMean, {2.5, 4.5}}, {orVert, eopMean, {-2, 4, 5, 7}},
                        {orVert, eopMin, {-5, 2, 3, 4}}, {orHoriz, eopMax, {4, 10}},
                        {orHoriz, eopSum, {10, 18}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    m.EdgeVector(c.orient, c.op, &v);
    EXPECT_EQ(ElementsOf(v), c.expected);
  }
  EXPECT_EQ(changes.Take(), 0);

  TIntMatrix im(nullptr);
  im.Resize(2, 1);
  im.SetVal(1, 1, INT32_MAX);
  im.SetVal(2, 1, INT32_MAX);
  im.EdgeVector(orVert, eopSum, &v);
  EXPECT_EQ(ElementsOf(v), (std::vector<double>{2.0 * INT32_MAX}));

  // The mean over no cells is the invalid operation 0 / 0.
  TMatrix noColumns(nullptr);
  noColumns.Resize(0, 2);
  EXPECT_THROW(noColumns.EdgeVector(orVert, eopMean, &v), EInvalidOp);
  m.EdgeVector(orVert, eopMean, nullptr);
}

TEST(MatrixVectorCopy, RowsAndColumnsIntoVectorsOfTheirOwnSize) {
  TMatrix m(nullptr);
  SetColumns(m, {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}});
  TVector v(nullptr);
  SetElements(v, std::vector<double>{-1, -1});
  m.CopyRowToVec(&v, 2, 0, 0);
  EXPECT_EQ(ElementsOf(v), (std::vector<double>{6, 7}));
  SetElements(v, std::vector<double>{-1, -1, -1, -1});
  m.CopyRowToVec(&v, 9, 4, 2);
  EXPECT_EQ(ElementsOf(v), (std::vector<double>{7, 8, 9, 0}));
  m.CopyColToVec(&v, 5, 0, 0);
  EXPECT_EQ(ElementsOf(v), (std::vector<double>{5, 10, 0, 0}));
  m.CopyColToVec(nullptr, 1, 0, 0);

  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 2));
  sparse->SetVal(3, 2, 7);
  TIntVector iv(nullptr);
  SetElements(iv, std::vector<Integer>{1, 1, 1});
  sparse->CopyRowToVec(&iv, 2, 0, 0);
  EXPECT_EQ(ElementsOf(iv), (std::vector<double>{0, 0, 7}));
}

TEST(MatrixVectorCopy, BlocksFromTheOtherMatrixClassesAndFromVectors) {
  TMatrix m(nullptr);
  m.Resize(3, 3);
  ChangeCounter changes(m);

  TMat3D cube(nullptr);
  cube.Resize(2, 2, 2);
  for (Integer x = 1; x <= 2; ++x)
    for (Integer y = 1; y <= 2; ++y)
      for (Integer z = 1; z <= 2; ++z) cube.SetVal(x, y, z, 100 * z + 10 * x + y);
  // Bounds clamped one by one (0 is 1, not the whole dimension), the layer clamped to 2.
  m.CopyFrom(&cube, 0, 2, 9, 0, 5, 2, 2);
  EXPECT_EQ(ColumnOf(m, 1), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(ColumnOf(m, 2), (std::vector<double>{0, 211, 212}));
  EXPECT_EQ(ColumnOf(m, 3), (std::vector<double>{0, 221, 222}));
  EXPECT_EQ(changes.Take(), 5);

  TIntMatrix im(nullptr);
  im.Resize(1, 2);
  im.SetVal(1, 1, 4);
  im.SetVal(1, 2, 5);
  m.CopyFrom(&im, 1, 1, 1, 2, 1, 1);
  EXPECT_EQ(ColumnOf(m, 1), (std::vector<double>{4, 5, 0}));

  TVector v(nullptr);
  SetElements(v, std::vector<double>{7, 8, 9});
  changes.Take();
  m.CopyFromVec(&v, 2, 3, 3, 2);
  EXPECT_EQ(ColumnOf(m, 3), (std::vector<double>{0, 8, 9}));
  m.CopyFromVec(dimX, &v, 0, 0, 2, 1);
  EXPECT_EQ(m.GetVal(2, 1), 7);
  EXPECT_EQ(m.GetVal(3, 1), 8);
  EXPECT_EQ(changes.Take(), 2 + 1 + 2 + 1);
  m.CopyFromVec(dimL, &v, 0, 0, 1, 1);
  EXPECT_EQ(changes.Take(), 1);
  m.CopyFromVec(dimT, nullptr, 0, 0, 1, 1);
  EXPECT_EQ(changes.Take(), 0);
}

}  // namespace
