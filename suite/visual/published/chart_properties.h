#pragma once
// The published properties of the chart classes for the class library's run-time type information: what a form
// streams and what the translation of a form's texts reaches through them (the contour plot's caption and its
// axis settings ScaleX and ScaleY; an axis setting's caption, inscription and tick texts).

namespace detail {

// Registers them once; every later call returns at once. True.
bool RegisterChartProperties();

}  // namespace detail
