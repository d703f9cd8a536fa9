#pragma once
// The suite's shared types, exceptions, progress protocol, constants and small helpers,
// the chart settings objects (crosshair, date/time label format, text label) and frame and marker drawing.

#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/krdbase/crosshair.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/foundation/krdbase/dtlabel.h"
#include "suite/foundation/krdbase/enums.h"
#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/krdbase/helpers.h"
#include "suite/foundation/krdbase/progress.h"
#include "suite/foundation/krdbase/records.h"
#include "suite/foundation/krdbase/textlabel.h"
