#pragma once
// The report-list table TRLData with its clipboard copy, its XML file and its HTML table.

#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/replist/rldata.h"
