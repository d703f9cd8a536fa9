#include <cmath>
#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "suite/foundation/KRD_krdbase.h"

namespace {

TEST(KrdBase, EnumerationsAreOneByteWithTheirOrdinals) {
  static_assert(sizeof(TMouseActMode) == 1 && sizeof(TDims) == 1 && sizeof(TTxtLblMode) == 1);
  EXPECT_EQ(maZoomPanColors, 18);
  EXPECT_EQ(tlsimple, 1);
  EXPECT_EQ(fsEngraved, 5);
  EXPECT_EQ(dimT, 3);
  EXPECT_EQ(lgSpanish, 4);
  EXPECT_EQ(dtAllTicks, 3);
}

TEST(KrdBase, RectViewsShareStorage) {
  TRectDouble r{1, 2, 3, 4};
  r.SetTopLeft({10, 20});
  EXPECT_EQ(r.Left, 10);
  EXPECT_EQ(r.Top, 20);
  r.Bottom = 7;
  EXPECT_EQ(r.BottomRight().Y, 7);
}

TEST(KrdBase, Crc32CheckValue) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char* p = "123456789"; *p; ++p) c = Crc32Step(static_cast<std::uint8_t>(*p), c);
  EXPECT_EQ(~c, 0xCBF43926u);
}

TEST(KrdBase, GaussRandomValueReturnsCachedPairInOrder) {
  ResetGaussRandomValue();
  SetRandSeed(99);
  const double first = GaussRandomValue();
  const double second = GaussRandomValue();
  // Redo the draw by hand from the same seed: the first value is v*f, the cached one u*f.
  SetRandSeed(99);
  double u, v, s;
  do {
    u = 2 * Random() - 1;
    v = 2 * Random() - 1;
    s = u * u + v * v;
  } while (s >= 1 || s == 0);
  const double f = std::sqrt(-2 * std::log(s) / s);
  EXPECT_EQ(first, v * f);
  EXPECT_EQ(second, u * f);
  // The second call used no uniform value; the third draws anew and consumes the generator.
  SetRandSeed(99);
  ResetGaussRandomValue();
  GaussRandomValue();
  GaussRandomValue();
  const double afterTwo = Random();
  SetRandSeed(99);
  ResetGaussRandomValue();
  GaussRandomValue();
  GaussRandomValue();
  GaussRandomValue();
  EXPECT_NE(Random(), afterTwo);
}

TEST(KrdBase, GaussRandomValueHasUnitSpread) {
  SetRandSeed(7);
  ResetGaussRandomValue();
  double sum = 0, sum2 = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double g = GaussRandomValue();
    sum += g;
    sum2 += g * g;
  }
  EXPECT_NEAR(sum / n, 0.0, 0.01);
  EXPECT_NEAR(sum2 / n, 1.0, 0.02);
}

TEST(KrdBase, SwapValues) {
  std::int32_t a = 1, b = 2;
  SwapValues(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  SwapValues(a, a);
  EXPECT_EQ(a, 2);
  double x = 1.5, y = -3;
  SwapValues(x, y);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 1.5);
}

TEST(KrdBase, ComponentMessageNamesTheComponent) {
  TComponent unnamed(nullptr);
  EXPECT_EQ(detail::ComponentMessage(&unnamed, "not enough memory on heap"),
            "Component \"\": not enough memory on heap");
  TComponent named(nullptr);
  named.SetName("Mat1");
  try {
    detail::RaiseComponentError<EKRDMatrixError>(&named, "index out of range");
    ADD_FAILURE();
  } catch (const EKRDError& e) {
    EXPECT_EQ(e.Message(), "Component \"Mat1\": index out of range");
  }
}

TEST(KrdBase, ExceptionFamily) {
  static_assert(std::is_base_of_v<EKRDError, EKRDMatrixError>);
  static_assert(std::is_base_of_v<EKRDError, EKRDProgBar>);
  static_assert(std::is_base_of_v<Exception, EKRDSLineError>);
  static_assert(!std::is_base_of_v<EKRDError, EKRDSLineError>);
  SUCCEED();
}

TEST(KrdBase, ProgressStepCountsAndCallsTheHook) {
  static double seen = -1;
  ProgressCounter = 0;
  FeedbackHook = [](double count) { seen = count; };
  detail::ProgressStep();
  detail::ProgressStep();
  FeedbackHook = nullptr;
  EXPECT_EQ(ProgressCounter, 2);
  EXPECT_EQ(seen, 2);
}

}  // namespace
