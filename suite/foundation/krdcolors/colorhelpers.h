#pragma once
// Colour arithmetic on the red, green and blue bytes of a TColor (0x00BBGGRR); the top byte is ignored and every
// result has it 0.

#include "platform/graphics/color.h"

// Each channel a + f * (b - a), cut toward zero, with Fraction clamped to 0..1.
TColor InterpolateColor(TColor First, TColor Second, double Fraction);
// Each channel 255 minus the channel.
TColor ComplementColor(TColor Color);
// The Euclidean distance of the channels divided by that of black and white: 0 for equal colours, 1 for black and
// white.
double ColorDistance(TColor First, TColor Second);
