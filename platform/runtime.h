#pragma once
// The runtime core of the platform: value types, exceptions, the object model, strings, rounding, random numbers.

#include "platform/runtime/classes.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/random.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/types.h"
