#pragma once
// In-place sorting of Double and Integer arrays by the suite's comb sort: the gap shrinks as gap * 10 div 13 down
// to 1, comparisons are strict (equal values and NaNs are never exchanged by a comparison), and passes repeat until
// a pass with gap 1 exchanges nothing. Not stable. Each pass is one progress step (ProgressCounter, FeedbackHook);
// an array of one element or none takes none.

#include <span>

#include "platform/runtime/types.h"

void SortDoubleArray(std::span<double> Data, bool Ascending);
void SortIntArray(std::span<Integer> Data, bool Ascending);
