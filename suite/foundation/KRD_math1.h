#pragma once
// The suite's numeric building blocks that belong to no vector or matrix class, and its number
// conversion and date parsing. Its normal random numbers and value exchange live with the suite base.

#include "suite/foundation/krdbase/helpers.h"
#include "suite/foundation/math1/dateparse.h"
#include "suite/foundation/math1/elementary.h"
#include "suite/foundation/math1/kahansum.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/foundation/math1/primes.h"
#include "suite/foundation/math1/scanfloat.h"
#include "suite/foundation/math1/selection.h"
#include "suite/foundation/math1/sorting.h"
#include "suite/foundation/math1/ticks.h"
