#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/numerics/KRD_vector.h"
#include "tests/numerics/change_counter.h"
#include "tests/support/vector_values.h"

namespace {

using testsupport::Set;
using testsupport::Values;

TEST(TVector, NewVectorHoldsOneZeroAndOutsideAccessIsIgnored) {
  TVector v(nullptr);
  ChangeCounter changes(v);
  EXPECT_EQ(v.NrOfElem(), 1);
  EXPECT_EQ(v.GetVal(1), 0);
  EXPECT_TRUE(v.IsEmpty());
  v.SetVal(0, 5);
  v.SetVal(2, 5);
  EXPECT_EQ(v.GetVal(0), 0);
  EXPECT_EQ(v.GetVal(2), 0);
  EXPECT_TRUE(v.IsEmpty());
  v.SetNrOfElem(0);
  EXPECT_EQ(v.NrOfElem(), 1);
  EXPECT_EQ(changes.Take(), 0);
  v.SetVal(1, 5);
  EXPECT_FALSE(v.IsEmpty());
  EXPECT_EQ(changes.Take(), 1);
}

TEST(TVector, ResizeKeepsValuesAndRefusesSizesBelowOne) {
  TVector v(nullptr);
  Set(v, {1.0, 2.0, 3.0});
  ChangeCounter changes(v);
  EXPECT_FALSE(v.Resize(0));
  EXPECT_FALSE(v.Resize(-3));
  EXPECT_TRUE(v.Resize(3));
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_TRUE(v.Resize(5));
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3, 0, 0}));
  v.Resize(2);
  EXPECT_EQ(Values(v), (std::vector<double>{1, 2}));
}

TEST(TVector, SortFiresOneExchangeEventPerSwapThenOneChange) {
  TVector v(nullptr);
  Set(v, {3.0, 1.0, 2.0});
  std::vector<std::tuple<int, int, int>> swaps;
  v.OnSortExchange = [&](TObject* Sender, std::uint8_t What, Integer i1, Integer i2, Integer first, Integer last) {
    EXPECT_EQ(Sender, &v);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    swaps.emplace_back(What, i1, i2);
  };
  ChangeCounter changes(v);
  v.SortElems(true, 0, 0);
  EXPECT_EQ(Values(v), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(swaps, (std::vector<std::tuple<int, int, int>>{{0, 1, 2}, {0, 2, 3}}));
  EXPECT_EQ(changes.Take(), 1);
  v.SortElems(false, 3, 1);
  EXPECT_EQ(Values(v), (std::vector<double>{3, 2, 1}));
  swaps.clear();
  changes.Take();
  v.SortElems(true, 2, 2);
  EXPECT_TRUE(swaps.empty());
  EXPECT_EQ(changes.Take(), 0);
}

TEST(TVector, NearestValueSearches) {
  TVector v(nullptr);
  Set(v, {1.0, 2.0, 4.0, 8.0});
  EXPECT_EQ(v.FindInSortedVector(true, 5), 3);
  EXPECT_EQ(v.FindInSortedVector(true, 6), 4);
  EXPECT_EQ(v.FindInSortedVector(true, 100), 4);
  EXPECT_EQ(v.FindInSortedVector(true, -100), 1);
  v.Mirror();
  EXPECT_EQ(v.FindInSortedVector(false, 5), 2);
  Set(v, {1.0, 3.0});
  EXPECT_EQ(v.Find(0, 0, 2), 1);
  Set(v, {NAN, NAN});
  EXPECT_EQ(v.Find(0, 0, 2), 0);
}

TEST(TVector, IntegrateOverFractionalPositions) {
  TVector v(nullptr);
  Set(v, {1.0, 2.0, 3.0, 4.0, 5.0});
  struct Case {
    double Low, High;
    TIntegMethod Method;
    double Expected;
  } cases[] = {
      {1, 5, imSimple, 12},         {1, 5, imTrapezoidal, 12},  {1, 5, imSimpson, 12},
      {1.5, 4.5, imSimpson, 9},     {0, 10, imSimpson, 12},     {5, 1, imTrapezoidal, 12},
      {2.2, 2.7, imSimple, 1.25},   {2.2, 2.7, imTrapezoidal, 1.225}, {1.5, 2.5, imSimpson, 2},
      {5, 5, imTrapezoidal, 0},     {1, 5, static_cast<TIntegMethod>(7), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " method " << int(c.Method));
    EXPECT_NEAR(v.Integrate(c.Low, c.High, c.Method), c.Expected, 1e-12);
  }
  // Simpson's longer rules integrate a straight line exactly.
  v.Resize(12);
  for (Integer i = 1; i <= 12; ++i) v.SetVal(i, 2.0 * i);
  for (double high : {4.0, 5.0, 6.0, 8.0, 11.5, 12.0}) {
    SCOPED_TRACE(high);
    EXPECT_NEAR(v.Integrate(1, high, imSimpson), high * high - 1, 1e-9);
  }
}

TEST(TVector, LengthDistanceAndDimensionErrors) {
  TVector a(nullptr);
  TVector b(nullptr);
  Set(a, {0.0, 0.0});
  Set(b, {3.0, 4.0});
  EXPECT_EQ(a.EuclideanDistance(&b), 5);
  EXPECT_EQ(b.Leng(), 5);
  EXPECT_THROW(a.SetLeng(1), EKRDVectorError);
  b.SetLeng(1);
  EXPECT_DOUBLE_EQ(b.GetVal(1), 0.6);
  EXPECT_DOUBLE_EQ(b.GetVal(2), 0.8);
  TVector c(nullptr);
  c.SetName("vc");
  Set(c, {1.0, 2.0, 3.0});
  try {
    a.EuclideanDistance(&c);
    FAIL();
  } catch (const EKRDVectorError& e) {
    EXPECT_EQ(e.Message(), "EuclideanDistance: dimensions of vectors do not match");
  }
  try {
    c.Add(&a);
    FAIL();
  } catch (const EKRDVectorError& e) {
    EXPECT_EQ(e.Message(), "Component \"vc\": vectors have different dimensions");
  }
  EXPECT_EQ(Values(c), (std::vector<double>{1, 2, 3}));
  EXPECT_THROW(c.DotProduct(&a), EKRDVectorError);
  EXPECT_EQ(c.DotProduct(nullptr), 0);
}

TEST(TIntVector, ArithmeticWrapsModulo2To32) {
  TIntVector a(nullptr);
  TIntVector b(nullptr);
  Set(a, {INT_MAX, INT_MIN, 65536});
  Set(b, {1, 1, 65536});
  a.Add(&b);
  EXPECT_EQ(Values(a), (std::vector<Integer>{INT_MIN, INT_MIN + 1, 131072}));
  EXPECT_EQ(b.DotProduct(&b), 2);  // 1 + 1 + 2^32 wraps to 2
  a.Subtract(&b);
  a.SMult(2);
  EXPECT_EQ(Values(a), (std::vector<Integer>{-2, 0, 131072}));
  Set(a, {INT_MIN, -3});
  a.AbsVal();
  EXPECT_EQ(Values(a), (std::vector<Integer>{INT_MIN, 3}));
  EXPECT_DOUBLE_EQ(a.Leng(), std::sqrt(4611686018427387904.0 + 9));
}

TEST(TVector, AssignCopyAndCopyFrom) {
  TVector a(nullptr);
  Set(a, {1.0, 2.0, 3.0, 4.0});
  int fired = 0;
  a.OnChange = [&](TObject*) { ++fired; };
  TVector b(nullptr);
  b.Assign(&a);
  EXPECT_EQ(Values(b), Values(a));
  EXPECT_FALSE(b.IsEmpty());
  fired = 0;
  b.SetVal(1, 9);
  EXPECT_EQ(fired, 1);  // the handler came along
  TIntVector iv(nullptr);
  EXPECT_THROW(b.Assign(&iv), EConvertError);

  // Overlapping copy within one vector reads the block first; 0, 0 means element 1 alone.
  a.CopyFrom(&a, 1, 3, 2);
  EXPECT_EQ(Values(a), (std::vector<double>{1, 1, 2, 3}));
  a.CopyFrom(&b, 0, 0, 4);
  EXPECT_EQ(Values(a), (std::vector<double>{1, 1, 2, 9}));
  a.CopyFrom(&b, 4, 1, INT_MAX - 1);
  EXPECT_EQ(Values(a), (std::vector<double>{1, 1, 2, 9}));
}

TEST(TVector, ShuffleKeepsTheValuesAndFiresNothing) {
  TVector v(nullptr);
  v.Resize(50);
  for (Integer i = 1; i <= 50; ++i) v.SetVal(i, i);
  ChangeCounter changes(v);
  v.OnSortExchange = [](TObject*, std::uint8_t, Integer, Integer, Integer, Integer) { FAIL(); };
  v.ShuffleElems();
  EXPECT_EQ(changes.Take(), 0);
  auto values = Values(v);
  std::sort(values.begin(), values.end());
  for (Integer i = 1; i <= 50; ++i) EXPECT_EQ(values[i - 1], i);
}

}  // namespace
