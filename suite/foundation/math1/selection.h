#pragma once
// Selection of an order statistic without sorting.

#include <span>

#include "platform/runtime/types.h"

// The value that would stand at position K (0-based) if Data[First..Last] were sorted ascending; that range is
// partly reordered in place (quick-select, strict comparisons, a NaN counts as not less). Last < First gives 0
// and touches nothing; a range whose values all equal Data[First] is returned without reordering. K outside
// First..Last is clamped into it, and the range is clamped to the positions that Data has.
double SelectKthValue(std::span<double> Data, Integer K, Integer First, Integer Last);
