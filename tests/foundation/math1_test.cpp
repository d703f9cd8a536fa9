#include <cmath>
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "platform/runtime/random.h"
#include "suite/foundation/KRD_krdbase.h"
#include "suite/foundation/KRD_math1.h"

namespace {

TEST(KahanSum, KeepsWhatAPlainSumLoses) {
  TKahanSum k(nullptr);
  double naive = 1;
  k.Add(1);
  for (int i = 0; i < 10; ++i) {
    k.Add(1e-16);
    naive += 1e-16;
  }
  EXPECT_EQ(naive, 1.0);
  EXPECT_GT(k.Sum, 1.0);
  EXPECT_NEAR(k.Sum, 1 + 1e-15, 2e-16);
  k.Reset();
  k.Add(2.5);
  EXPECT_EQ(k.Sum, 2.5);
}

TEST(SelectKth, PicksTheOrderStatistic) {
  struct Case {
    std::vector<double> data;
    Integer k, first, last;
    double expected;
  };
  const Case cases[] = {
      {{1, 0}, 0, 0, 1, 0},
      {{3, 1, 2}, 1, 0, 2, 2},
      {{4, 4, 4}, 1, 0, 2, 4},
      {{5, 9, 1, 7, 3, 8, 2}, 0, 0, 6, 1},
      {{5, 9, 1, 7, 3, 8, 2}, 6, 0, 6, 9},
      {{5, 9, 1, 7, 3, 8, 2}, 3, 0, 6, 5},
      {{5, 9, 1, 7, 3, 8, 2}, 3, 2, 4, 3},  // within the range 1, 7, 3
      {{5, 5, 1, 5, 5}, 4, 0, 4, 5},
      {{2, 1}, 0, 1, 0, 0},                 // Last < First
      {{3, 1, 2}, -5, 0, 2, 1},             // K below the range: clamped to First
      {{3, 1, 2}, 9, 0, 2, 3},              // K above the range: clamped to Last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data) + " k=" + std::to_string(c.k));
    std::vector<double> d = c.data;
    EXPECT_EQ(SelectKthValue(d, c.k, c.first, c.last), c.expected);
    std::vector<double> a = c.data, b = d;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);  // reordered, nothing lost
  }
  std::vector<double> same = {4, 4, 4};
  SelectKthValue(same, 0, 0, 2);
  EXPECT_EQ(same, (std::vector<double>{4, 4, 4}));
}

TEST(SelectKth, MatchesSortingOnRandomData) {
  SetRandSeed(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<double> d(static_cast<std::size_t>(1 + Random(40)));
    for (double& v : d) v = Random(10);  // many duplicates
    std::vector<double> sorted = d;
    std::sort(sorted.begin(), sorted.end());
    const Integer k = Random(static_cast<Integer>(d.size()));
    EXPECT_EQ(SelectKthValue(d, k, 0, static_cast<Integer>(d.size()) - 1), sorted[static_cast<std::size_t>(k)]);
  }
}

TEST(Primes, TableAndFactorisation) {
  EXPECT_EQ(NthPrime(0), 0);
  EXPECT_EQ(NthPrime(1), 2);
  EXPECT_EQ(NthPrime(4792), 46337);
  EXPECT_EQ(NthPrime(4793), 0);
  struct Case {
    Integer n;
    TIntArray factors;
  };
  const Case cases[] = {
      {-12, {}},
      {0, {}},
      {1, {}},
      {2, {2}},
      {4, {2, 2}},  // squares of primes: the trial divisors must reach the square root itself
      {9, {3, 3}},
      {25, {5, 5}},
      {49, {7, 7}},
      {2147117569, {46337, 46337}},
      {12, {2, 2, 3}},
      {97, {97}},
      {46337 * 2, {2, 46337}},
      {2147483647, {2147483647}},
      {2147483646, {2, 3, 3, 7, 11, 31, 151, 331}},
      {1073741824, TIntArray(30, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(PrimeFactors(c.n), c.factors);
  }
}

int ProgressSteps = 0;
void CountStep(double) { ++ProgressSteps; }

TEST(Sorting, CombSortOrdersAndCountsPasses) {
  struct Case {
    std::vector<double> data;
    bool ascending;
    std::vector<double> sorted;
    int passes;
  };
  const Case cases[] = {
      {{}, true, {}, 0},
      {{7}, true, {7}, 0},
      {{3, 1, 2}, true, {1, 2, 3}, 3},  // gaps 2, 1, 1
      {{1, 2, 3}, true, {1, 2, 3}, 2},  // gaps 2, 1
      {{1, 3, 2, 3}, false, {3, 3, 2, 1}, -1},
      {{5, -1, 5, 0, 2, 9, -7, 2, 2, 8, 1}, true, {-7, -1, 0, 1, 2, 2, 2, 5, 5, 8, 9}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    std::vector<double> d = c.data;
    ProgressSteps = 0;
    const double counter = ProgressCounter;
    FeedbackHook = CountStep;
    SortDoubleArray(d, c.ascending);
    FeedbackHook = nullptr;
    EXPECT_EQ(d, c.sorted);
    if (c.passes >= 0) {
      EXPECT_EQ(ProgressSteps, c.passes);
    }
    EXPECT_EQ(ProgressCounter - counter, ProgressSteps);
  }
  std::vector<Integer> ints = {4, -2, 9, 0, 4};
  SortIntArray(ints, false);
  EXPECT_EQ(ints, (std::vector<Integer>{9, 4, 4, 0, -2}));
}

TEST(Elementary, FloorAndBilinear) {
  const std::pair<double, Integer> floors[] = {{2.5, 2}, {-2.5, -3}, {3, 3}, {-0.5, -1}, {0.5, 0}, {-3, -3},
                                               {1.5, 1}, {-1e12, std::numeric_limits<Integer>::min()}};
  for (auto [x, f] : floors) EXPECT_EQ(FloorInt(x), f) << x;
  EXPECT_EQ(BilinearInterpolate(0, 1, 2, 3, 0.5, 0.5), 1.5);
  EXPECT_EQ(BilinearInterpolate(4, 1, 2, 3, 0, 0), 4);
  EXPECT_EQ(BilinearInterpolate(0, 1, 2, 3, 1, 1), 3);
  EXPECT_EQ(BilinearInterpolate(0, 0, 1, 1, 2, 0), 2);  // extrapolates
}

TEST(Elementary, ErrorFunctionAgainstReferenceValues) {
  EXPECT_NEAR(ErrorFunction(0), -3.0e-8, 1e-8);
  const std::pair<double, double> refs[] = {{0.5, 0.5204998778}, {1, 0.8427007929}, {2, 0.9953222650},
                                            {3, 0.9999779095}, {6, 1.0}};
  for (auto [x, erf] : refs) {
    EXPECT_NEAR(ErrorFunction(x), erf, 1.2e-7) << x;
    EXPECT_NEAR(ErrorFunction(-x), -ErrorFunction(x), 1e-15) << x;
  }
}

TEST(Ticks, NiceTickStepCases) {
  struct Case {
    Integer minTicks;
    double low, high;
    double step, first;
    SmallInt minor;
  };
  const Case cases[] = {
      {5, 0, 100, 10, 0, 5},      {4, 0, 100, 20, 0, 4},      {5, -3.7, 12.2, 2, -2, 4},
      {5, 100, 0, -10, 100, 5},   {0, 2.3, 40, 1, 3, 1},      {0, 2.3, 9, 1, 3, 5},
      {5, 0.5, 0.5, 0, 0.5, 1},   {1, 0, 20, 10, 0, 5},       {1, 0, 50, 20, 0, 4},
      {1, 0, 10, 10, 0, 5},       {3, 0.01, 0.07, 0.01, 0.01, 5}, {2, -1e-3, 1e-3, 1e-3, -1e-3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minTicks) + " " + std::to_string(c.low) + " " + std::to_string(c.high));
    double first = -99, step = -99;
    SmallInt minor = -1;
    NiceTickStep(c.minTicks, c.low, c.high, first, step, minor);
    EXPECT_NEAR(step, c.step, 1e-12 * std::fabs(c.step) + 1e-15);
    EXPECT_NEAR(first, c.first, 1e-9 * std::fabs(c.step) + 1e-15);
    EXPECT_EQ(minor, c.minor);
  }
}

TEST(Ticks, NiceTickStepReturnsOnRangesItsStepCannotWalk) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> ranges[] = {{1e300, 1e300 * 1.0000001}, {1e20, 1e20 + 1e6}, {0, inf},
                                              {-inf, inf}, {std::nan(""), 1}};
  for (auto [low, high] : ranges) {
    for (Integer minTicks : {0, 5}) {
      double first = 0, step = 0;
      SmallInt minor = 0;
      NiceTickStep(minTicks, low, high, first, step, minor);  // must come back
      SUCCEED();
    }
  }
}

}  // namespace
