#pragma once
// Unit KRD_htmlsupport: HTML character references, written and read.

#include "suite/foundation/htmlsupport/htmlentities.h"
