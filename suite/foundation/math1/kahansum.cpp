#include "suite/foundation/math1/kahansum.h"

TKahanSum::TKahanSum(TComponent* AOwner) : TComponent(AOwner) { Reset(); }

void TKahanSum::Reset() {
  Sum = 0;
  cps = 0;
}

// The order of the four steps is the algorithm: (t - Sum) - y is the rounding error of the last addition and is
// zero only algebraically. The build keeps IEEE semantics (no fast-math, no contraction), so it is evaluated as
// written.
void TKahanSum::Add(double ANumber) {
  const double y = ANumber - cps;
  const double t = Sum + y;
  cps = (t - Sum) - y;
  Sum = t;
}
