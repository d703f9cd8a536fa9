#pragma once
// The kinds of artificial background photos made from the data cube: the per-pixel statistic over a range of
// layers, what the photo shows, and the palette of its surface.

#include <array>
#include <cstdint>

#include "platform/graphics/color.h"

// The statistic of each pixel over the chosen layers; the ordinal goes into the photo's file name.
enum TStatOp : std::uint8_t { soMean, soStdDev, soMin, soMax };

// What the photo shows: the colour surface, iso-level dots on white, or the dots over the surface; the ordinal
// goes into the photo's file name.
enum TPlotMode : std::uint8_t { pmSurface, pmIsoLines, pmSurfIso };

inline constexpr int ColorPaletteSize = 500;
// A palette of 500 colours from the lowest value to the highest; palette colour i (1..500) is element i - 1.
using TColorPalette = std::array<TColor, ColorPaletteSize>;
