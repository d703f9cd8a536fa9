#pragma once
// The tick positions of a linear axis.

#include "platform/runtime/types.h"

// Chooses TickStep as the largest of 1, 2 and 5 times a power of ten not above the raw step
// |RangeHigh - RangeLow| / MinTicks (a raw mantissa of exactly 2 or 5 falls to the next lower choice), negative
// when RangeHigh < RangeLow; FirstTick as the first multiple of TickStep at or beyond RangeLow in the direction of
// the axis (within a thousandth of a step); NrMinor as the minor intervals per step (5, 4, 5 for 1, 2, 5).
// MinTicks 0 asks for steps of 1 (NrMinor 5 for a span up to 10, else 1); an empty range gives TickStep 0,
// FirstTick RangeLow, NrMinor 1. MinTicks must not be negative. On a range too large for its step to move
// FirstTick (huge or non-finite values) the search for FirstTick stops where it stands.
void NiceTickStep(Integer MinTicks, double RangeLow, double RangeHigh, double& FirstTick, double& TickStep,
                  SmallInt& NrMinor);
