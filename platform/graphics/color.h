#pragma once
// Colour values: $00BBGGRR for a plain colour; a high byte of $FF names a system colour.

#include "platform/runtime/types.h"

using TColor = Integer;
