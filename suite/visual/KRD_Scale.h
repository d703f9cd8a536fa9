#pragma once
// The axis scale TScale, drawn on its own or driven as a helper by charts and the colour scale.

#include "suite/visual/scale/scale.h"
#include "suite/visual/scale/scale_labels.h"
