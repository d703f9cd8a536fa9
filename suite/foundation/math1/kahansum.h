#pragma once
// Compensated (Kahan) summation: Sum carries the running total, cps the low-order part that the last additions
// lost, so long sums of values of mixed magnitude keep their small contributions.

#include "platform/runtime/classes.h"

class TKahanSum : public TComponent {
public:
  explicit TKahanSum(TComponent* AOwner);

  void Reset();
  void Add(double ANumber);

  double Sum = 0;

private:
  double cps = 0;
};
