// The chart's data rendering step of the repaint.

#include "suite/visual/dodari/dodari.h"

void TCustomDOdari::RenderData(TBitmap*, Integer, Integer, bool, bool) {}
