#pragma once
// The smoothing cubic spline of Reinsch (1967): among all cubic splines through the knots x[n1..n2] it is the
// smoothest one whose weighted residual sum of (y[i] - a[i]) / dy[i] squared does not exceed the bound s.

#include <span>

#include "platform/runtime/types.h"

// On [x[i], x[i+1]] the spline is a[i] + b[i] t + c[i] t^2 + d[i] t^3 with t = x - x[i]. Reads x, y and dy (the
// standard deviations of the y values) at n1..n2; writes a and c at n1..n2, b and d at n1..n2 - 1. Every array
// must hold index n2, and n1 must be 0 or more. s 0 gives the interpolating natural spline. Raises
// EKRDMath2Error when n1 >= n2 ("n1 must not be greater than n2"), for equal neighbouring x ("two or more
// x-values are identical") and for decreasing x ("x-values must be increasing"), each message beginning with
// "PenalizedCubicSpline: ".
void PenalizedCubicSpline(Integer n1, Integer n2, double s, std::span<const double> x, std::span<const double> y,
                          std::span<const double> dy, std::span<double> a, std::span<double> b, std::span<double> c,
                          std::span<double> d);
