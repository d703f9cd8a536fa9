#pragma once
// The runtime core of the platform: value types, exceptions, the object model, strings, number formatting
// and conversion, date and time, rounding and the pseudo-random generator.

#include "platform/runtime/classes.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/types.h"
