#pragma once
// Small numeric functions: a floor to Integer, bilinear interpolation in a cell, the error function.

#include "platform/runtime/types.h"

// The largest integer not above X, for X within the Integer range (saturated outside it):
// FloorInt(2.5) = 2, FloorInt(-2.5) = -3.
Integer FloorInt(double X);

// Interpolates inside one cell whose corner Zxy lies at x offset x and y offset y:
// A = Z00 + Fx (Z10 - Z00), B = Z01 + Fx (Z11 - Z01), result A + Fy (B - A). Fx and Fy are not clamped: outside
// 0..1 the same formula extrapolates.
double BilinearInterpolate(double Z00, double Z01, double Z10, double Z11, double Fx, double Fy);

// erf(X) through a Chebyshev fit of the complementary error function, accurate to about 1.2e-7 everywhere
// (ErrorFunction(0) is about -3e-8); odd: ErrorFunction(-X) = -ErrorFunction(X).
double ErrorFunction(double X);
