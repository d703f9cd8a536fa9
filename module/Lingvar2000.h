#pragma once
// The translation engine TLingvar2000 and its language-table file (".itl").

#include "module/lingvar2000/itl_format.h"
#include "module/lingvar2000/lingvar2000.h"
