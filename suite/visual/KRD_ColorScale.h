#pragma once
// The colour bar TColorScale with its value axis, cross-hair and colour-range dragging.

#include "suite/visual/colorscale/colorscale.h"
