#pragma once
// The hidden form that makes artificial background photos of the data cube.

#include "module/auxcplot/tfrmauxcplot.h"
