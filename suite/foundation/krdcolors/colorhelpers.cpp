#include "suite/foundation/krdcolors/colorhelpers.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(TColor C, int Shift) { return (C >> Shift) & 0xFF; }

}  // namespace

TColor InterpolateColor(TColor First, TColor Second, double Fraction) {
  const double f = std::clamp(Fraction, 0.0, 1.0);
  TColor result = 0;
  for (const int shift : {0, 8, 16}) {
    const int a = Channel(First, shift);
    const int b = Channel(Second, shift);
    result |= static_cast<TColor>(std::trunc(a + f * (b - a))) << shift;
  }
  return result;
}

TColor ComplementColor(TColor Color) { return ~Color & 0x00FFFFFF; }

double ColorDistance(TColor First, TColor Second) {
  double sum = 0;
  for (const int shift : {0, 8, 16}) {
    const double d = Channel(First, shift) - Channel(Second, shift);
    sum += d * d;
  }
  return std::sqrt(sum / 195075.0);
}
