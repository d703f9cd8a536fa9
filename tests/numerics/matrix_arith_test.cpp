#include <climits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "suite/numerics/KRD_matrix.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/change_counter.h"
#include "tests/numerics/linalg_support.h"

namespace {

template <class M, class T>
void ExpectRows(const M& m, std::initializer_list<std::initializer_list<T>> rows) {
  ASSERT_EQ(m.NrOfRows(), static_cast<Integer>(rows.size()));
  Integer r = 1;
  for (const auto& row : rows) {
    ASSERT_EQ(m.NrOfColumns(), static_cast<Integer>(row.size()));
    Integer c = 1;
    for (T v : row) EXPECT_EQ(m.GetVal(c++, r), v) << "column " << c - 1 << ", row " << r;
    ++r;
  }
}

template <class V, class T>
void ExpectElems(const V& v, std::initializer_list<T> elems) {
  ASSERT_EQ(v.NrOfElem(), static_cast<Integer>(elems.size()));
  Integer i = 1;
  for (T e : elems) EXPECT_EQ(v.GetVal(i++), e);
}

TEST(MatrixArith, ProductsAndTheirSizes) {
  TMatrix a(nullptr), b(nullptr), res(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}, {5, 6}});  // 2 columns x 3 rows
  SetRows<TMatrix, double>(b, {{1, 0, 2}, {-1, 3, 1}});   // 3 columns x 2 rows
  ASSERT_TRUE(a.Multiply(&b, &res));
  ExpectRows<TMatrix, double>(res, {{-1, 6, 4}, {-1, 12, 10}, {-1, 18, 16}});
  ASSERT_TRUE(b.Multiply(&a, &res));
  ExpectRows<TMatrix, double>(res, {{11, 14}, {13, 16}});
  ASSERT_TRUE(a.TransposeAndMultiply(&a, &res));
  ExpectRows<TMatrix, double>(res, {{35, 44}, {44, 56}});
  ASSERT_TRUE(a.MultiplyTransposed(&a, &res));
  ExpectRows<TMatrix, double>(res, {{5, 11, 17}, {11, 25, 39}, {17, 39, 61}});
  ASSERT_TRUE(a.EMult(&a, &res));
  ExpectRows<TMatrix, double>(res, {{1, 4}, {9, 16}, {25, 36}});
  // Sizes that do not fit, or nothing to write into: False, the result unchanged.
  EXPECT_FALSE(a.Multiply(&a, &res));
  EXPECT_FALSE(a.MultiplyTransposed(&b, &res));
  EXPECT_FALSE(a.TransposeAndMultiply(&b, &res));
  EXPECT_FALSE(a.EMult(&b, &res));
  EXPECT_FALSE(a.Multiply(&b, nullptr));
  EXPECT_FALSE(a.Multiply(static_cast<TMatrix*>(nullptr), &res));
  ExpectRows<TMatrix, double>(res, {{1, 4}, {9, 16}, {25, 36}});
}

TEST(MatrixArith, ProductEventsFireOncePerResultCellAndOnceOnSelf) {
  TMatrix a(nullptr), b(nullptr), res(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}, {5, 6}});
  SetRows<TMatrix, double>(b, {{1, 0, 2}, {-1, 3, 1}});
  res.Resize(3, 3);
  ChangeCounter selfChanges(a), resChanges(res);
  ASSERT_TRUE(a.Multiply(&b, &res));
  EXPECT_EQ(selfChanges.Take(), 1);
  EXPECT_EQ(resChanges.Take(), 9);
  EXPECT_FALSE(a.Multiply(&a, &res));
  EXPECT_EQ(selfChanges.Take() + resChanges.Take(), 0);
}

TEST(MatrixArith, AResultThatIsAnOperandIsComputedAside) {
  TMatrix a(nullptr), b(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}});
  ASSERT_TRUE(a.Multiply(&a, &a));
  ExpectRows<TMatrix, double>(a, {{7, 10}, {15, 22}});
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}});
  SetRows<TMatrix, double>(b, {{0, 1}, {1, 0}});
  ASSERT_TRUE(a.Multiply(&b, &b));
  ExpectRows<TMatrix, double>(b, {{2, 1}, {4, 3}});
  ASSERT_TRUE(a.TransposeAndMultiply(&a, &a));
  ExpectRows<TMatrix, double>(a, {{10, 14}, {14, 20}});
  TVector v(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}});
  v.Resize(2);
  v.SetVal(1, 1);
  v.SetVal(2, 1);
  ASSERT_TRUE(a.Multiply(&v, &v));
  ExpectElems<TVector, double>(v, {3, 7});
}

TEST(MatrixArith, VectorProducts) {
  TMatrix a(nullptr);
  TVector x(nullptr), y(nullptr), res(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}, {5, 6}});
  x.Resize(2);
  x.SetVal(1, 1);
  x.SetVal(2, -1);
  y.Resize(3);
  y.Fill(1);
  ASSERT_TRUE(a.Multiply(&x, &res));
  ExpectElems<TVector, double>(res, {-1, -1, -1});
  ASSERT_TRUE(a.TransposeAndMultiply(&y, &res));
  ExpectElems<TVector, double>(res, {9, 12});
  EXPECT_FALSE(a.Multiply(&y, &res));
  EXPECT_FALSE(a.TransposeAndMultiply(&x, &res));
  ExpectElems<TVector, double>(res, {9, 12});
}

TEST(MatrixArith, CellWiseAndScalarArithmetic) {
  TMatrix a(nullptr), b(nullptr), c(nullptr);
  SetRows<TMatrix, double>(a, {{1, 2}, {3, 4}});
  SetRows<TMatrix, double>(b, {{10, 20}, {30, 40}});
  c.Resize(2, 1);
  ChangeCounter changes(a);
  ASSERT_TRUE(a.Add(&b));
  ExpectRows<TMatrix, double>(a, {{11, 22}, {33, 44}});
  ASSERT_TRUE(a.Subtract(&a));
  ExpectRows<TMatrix, double>(a, {{0, 0}, {0, 0}});
  a.SAdd(1.5);
  a.SMult(2);
  ExpectRows<TMatrix, double>(a, {{3, 3}, {3, 3}});
  EXPECT_EQ(changes.Take(), 4);
  EXPECT_FALSE(a.Add(&c));
  EXPECT_FALSE(a.Subtract(nullptr));
  EXPECT_EQ(changes.Take(), 0);
}

TEST(IntMatrixArith, WrapsAndMultipliesLikeTheRealMatrix) {
  TIntMatrix a(nullptr), b(nullptr), res(nullptr);
  SetRows<TIntMatrix, Integer>(a, {{INT_MAX, 2}, {3, 4}});
  SetRows<TIntMatrix, Integer>(b, {{1, 1}, {1, 1}});
  ASSERT_TRUE(a.Add(&b));
  ExpectRows<TIntMatrix, Integer>(a, {{INT_MIN, 3}, {4, 5}});
  a.SMult(2);
  ExpectRows<TIntMatrix, Integer>(a, {{0, 6}, {8, 10}});
  SetRows<TIntMatrix, Integer>(a, {{1, 2}, {3, 4}, {5, 6}});
  SetRows<TIntMatrix, Integer>(b, {{1, 0, 2}, {-1, 3, 1}});
  ASSERT_TRUE(a.Multiply(&b, &res));
  ExpectRows<TIntMatrix, Integer>(res, {{-1, 6, 4}, {-1, 12, 10}, {-1, 18, 16}});
  ASSERT_TRUE(a.TransposeAndMultiply(&a, &res));
  ExpectRows<TIntMatrix, Integer>(res, {{35, 44}, {44, 56}});
  ASSERT_TRUE(a.MultiplyTransposed(&a, &a));
  ExpectRows<TIntMatrix, Integer>(a, {{5, 11, 17}, {11, 25, 39}, {17, 39, 61}});
  TIntVector x(nullptr), v(nullptr);
  x.Resize(3);
  x.Fill(1);
  ASSERT_TRUE(a.Multiply(&x, &v));
  ExpectElems<TIntVector, Integer>(v, {33, 75, 117});
  ASSERT_TRUE(b.Multiply(&v, &v));
  ExpectElems<TIntVector, Integer>(v, {267, 309});
  ASSERT_TRUE(b.TransposeAndMultiply(&v, &v));
  ExpectElems<TIntVector, Integer>(v, {-42, 927, 843});
}

TEST(IntMatrixArith, SparseOperands) {
  TIntMatrix dense(nullptr), res(nullptr);
  std::unique_ptr<TIntMatrix> sparse(TIntMatrix::CreateSparse(nullptr, 4));
  SetRows<TIntMatrix, Integer>(dense, {{1, 2, 3}, {4, 5, 6}});
  // An empty sparse matrix adds nothing to any non-empty matrix.
  ChangeCounter changes(dense);
  EXPECT_TRUE(dense.Add(sparse.get()));
  EXPECT_EQ(changes.Take(), 1);
  sparse->SetVal(3, 2, 10);
  sparse->SetVal(1, 1, -1);
  ASSERT_TRUE(dense.Add(sparse.get()));
  ExpectRows<TIntMatrix, Integer>(dense, {{0, 2, 3}, {4, 5, 16}});
  sparse->SetVal(4, 1, 1);
  EXPECT_FALSE(dense.Add(sparse.get()));
  // A sparse Self adds nothing; sparse operands of the other operations give False.
  EXPECT_FALSE(sparse->Add(&dense));
  EXPECT_FALSE(dense.EMult(sparse.get(), &res));
  EXPECT_FALSE(sparse->Multiply(&dense, &res));
  EXPECT_EQ(changes.Take(), 1);
  // A sparse result stores every cell of the product.
  std::unique_ptr<TIntMatrix> sparseRes(TIntMatrix::CreateSparse(nullptr, 1));
  ASSERT_TRUE(dense.MultiplyTransposed(&dense, sparseRes.get()));
  EXPECT_EQ(sparseRes->SparseNumElem(), 4);
  ExpectRows<TIntMatrix, Integer>(*sparseRes, {{13, 58}, {58, 297}});
}

}  // namespace
