#include "suite/numerics/vector/tvector.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "suite/numerics/vector/stat_core.h"
#include "suite/numerics/vector/tintvector.h"
#include "suite/numerics/vector/vector_text.h"

void TVector::SetLeng(double NewLength) {
  const double length = Leng();
  if (length == 0) throw EKRDVectorError("vector has zero length");
  const double factor = NewLength / length;
  for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] *= factor;
  Changed();
}

void TVector::FillRandomUniform(double RangeLow, double RangeHigh) {
  for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] = RangeLow + (RangeHigh - RangeLow) * Random();
  SetIsEmpty(false);
  Changed();
}

void TVector::FillRandomGauss(double Mean, double StdDev) {
  for (Integer i = 0; i < NrOfElem(); ++i) Cells()[i] = Mean + StdDev * GaussRandomValue();
  SetIsEmpty(false);
  Changed();
}

double TVector::Integrate(double BoundLow, double BoundHigh, TIntegMethod Method) const {
  const Integer n = NrOfElem();
  auto V = [&](Int64 k) { return Cells()[k - 1]; };
  // Linear interpolation at x in [1, n]; the last sample stands for itself.
  auto f = [&](double x) {
    const auto k = static_cast<Int64>(std::floor(x));
    if (k >= n) return V(n);
    return V(k) + (V(k + 1) - V(k)) * (x - static_cast<double>(k));
  };
  double a = std::clamp(BoundLow, 1.0, static_cast<double>(n));
  double b = std::clamp(BoundHigh, 1.0, static_cast<double>(n));
  if (a > b) std::swap(a, b);
  const double w = b - a;
  // A NaN bound raises EInvalidOp here.
  const Int64 i = Trunc(std::ceil(a));
  const Int64 j = Trunc(std::floor(b));
  const double left = i > a ? (f(a) + V(i)) / 2 * (static_cast<double>(i) - a) : 0.0;
  const double right = b > j ? (V(j) + f(b)) / 2 * (b - static_cast<double>(j)) : 0.0;
  auto trapezoids = [&] {
    double s = left + right;
    for (Int64 k = i; k < j; ++k) s += (V(k) + V(k + 1)) / 2;
    return s;
  };
  switch (Method) {
    case imSimple: {
      if (j < i) return (V(j) + V(j + 1)) / 2 * w;
      double s = 0;
      for (Int64 k = i; k <= j; ++k) s += V(k);
      return s / static_cast<double>(j - i + 1) * w;
    }
    case imTrapezoidal:
      if (j < i) return (f(a) + f(b)) / 2 * w;
      return trapezoids();
    case imSimpson: {
      const Int64 d = j - i;
      if (d < 0) return (f(a) + f(b)) / 2 * w;
      const double lr = left + right;
      switch (d) {
        case 0:
        case 1:
          return trapezoids();
        case 2:
          return lr + (V(i) + 4 * V(i + 1) + V(i + 2)) / 3;
        case 3:
          return lr + 3.0 / 8 * (V(i) + 3 * V(i + 1) + 3 * V(i + 2) + V(i + 3));
        case 4:
          return lr + 2.0 / 45 * (7 * V(i) + 32 * V(i + 1) + 12 * V(i + 2) + 32 * V(i + 3) + 7 * V(i + 4));
        default: {
          double s = lr + 3.0 / 8 * V(i) + 7.0 / 6 * V(i + 1) + 23.0 / 24 * V(i + 2);
          for (Int64 k = i + 3; k <= j - 3; ++k) s += V(k);
          return s + 23.0 / 24 * V(j - 2) + 7.0 / 6 * V(j - 1) + 3.0 / 8 * V(j);
        }
      }
    }
  }
  return 0;
}

bool TVector::LoadFromFile(const std::string& FileName, bool AdjustVectorSize, bool AutoDetect) {
  if (!AutoDetect) return LoadFromFile(FileName, AdjustVectorSize);
  Integer count = 0;
  std::vector<double> values;
  try {
    TextFile f;
    AssignFile(f, FileName);
    Reset(f);
    Int64 lines = 0;
    std::string line;
    while (!Eof(f)) {
      ReadLn(f, line);
      if (std::any_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) ++lines;
    }
    count = AdjustVectorSize && lines >= 1 ? static_cast<Integer>(std::min<Int64>(lines, INT32_MAX)) : NrOfElem();
    Reset(f);
    values.resize(static_cast<std::size_t>(count));
    for (double& v : values)
      if (!detail::ReadElementToken(f, v)) return false;
    CloseFile(f);
  } catch (const EInOutError&) {
    return false;
  }
  return StoreLoaded(1, count, values, AdjustVectorSize);
}

bool TVector::StoreOnFile(Integer FirstElem, Integer LastElem, Integer Precision, const std::string& FileName) const {
  Precision = std::clamp<Integer>(Precision, -2, 20);
  const int width = Precision == -2 ? 26 : Precision == -1 ? 13 : 1;
  return detail::StoreVectorText(FileName, FirstElem, LastElem, NrOfElem(),
                                 [&](Integer k) { return StrReal(GetVal(k), width, Precision); });
}

bool TVector::Histogram(Integer FirstElem, Integer LastElem, double FirstBin, double LastBin, double BinWidth,
                        TIntVector* Histo, Integer& Underflow, Integer& Overflow, Integer& MaxCnt) const {
  return detail::RealHistogramOf(
      [&](auto visit) {
        for (Int64 k = FirstElem; k <= LastElem; ++k) visit(GetVal(static_cast<Integer>(k)));
      },
      FirstBin, LastBin, BinWidth, Histo, Underflow, Overflow, MaxCnt);
}
