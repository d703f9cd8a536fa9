#pragma once
// The numeric input control TNumIO2 with its input formats TInFormat and its error
// EKRDNumIO2Error (declared with the suite's error family), and the text rules it validates edits by.

#include "suite/visual/numio/numio.h"
#include "suite/visual/numio/text_rules.h"
