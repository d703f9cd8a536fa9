#pragma once
// The screen's cursor: one cursor shown over every window of the program while it is not crDefault (the wait
// cursor during a long operation); crDefault lets each window show its own again.

#include <cstdint>

using TCursor = int16_t;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crHourGlass = -11, crHandPoint = -21, crSizeAll = -22;

TCursor ScreenCursor();
void SetScreenCursor(TCursor Value);
