#pragma once
// The suite's 1-based vectors of Doubles (TVector) and of 32-bit integers (TIntVector), with
// their stream record, text file and descriptive statistics.

#include "suite/numerics/vector/tintvector.h"
#include "suite/numerics/vector/tvector.h"
