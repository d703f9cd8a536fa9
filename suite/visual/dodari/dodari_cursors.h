#pragma once
// The chart's own mouse cursors in the screen's cursor table.

#include "platform/gui/cursors.h"

// Numbers of the chart's cursors in the screen's cursor table.
constexpr TCursor crChartHand = 1, crChartZoomWindow = 2, crChartZoomDrag = 3, crChartZoomPoint = 4;

// Registers the four chart cursors under 1..4; only the first call of the process does it.
void RegisterChartCursors();
