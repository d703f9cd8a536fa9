#pragma once
// The constant colour tables of the suite (TColor values 0x00BBGGRR).

#include <array>

#include "platform/graphics/color.h"
#include "platform/runtime/types.h"

// The 11 key colours of the default palette, from dark violet over blue, cyan, green, yellow and orange to red and
// dark red; the key-colour list that a new TColorArray is interpolated from.
inline constexpr std::array<TColor, 11> DefaultColors = {0x400020, 0x800060, 0xEF1200, 0xF56E00, 0xFFF400, 0x00FF18,
                                                         0x00F6FF, 0x00C1FF, 0x0013FF, 0x00008D, 0x000040};

// The 20 standard colours, indexed 1..20: black, maroon, green, olive, navy, purple, teal, gray, silver, red, lime,
// yellow, blue, fuchsia, aqua, white, money green, sky blue, cream, medium gray. An index outside gives black.
struct TStdColors {
  std::array<TColor, 20> Colors;
  constexpr TColor operator[](Integer ix) const {
    return ix >= 1 && ix <= 20 ? Colors[static_cast<std::size_t>(ix - 1)] : 0;
  }
};
inline constexpr TStdColors StdColors = {{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                          0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
                                          0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0}};
