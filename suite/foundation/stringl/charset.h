#pragma once
// Character sets written as text with macros.

#include <string>
#include <string_view>

// CharSet with its macros expanded: "//dig" the digits, "//lc" and "//uc" the ASCII lower- and upper-case
// letters, "//31dwn" the 32 bytes 0..31, "//128up" the 128 bytes 128..255 (each in ascending order). Each pass
// replaces the first occurrence of each macro, in this order; passes repeat until one replaces nothing. Macros are
// case-sensitive.
std::string ExpandCharSetMacros(std::string_view CharSet);

// True when some byte of Text belongs to the expanded CharSet; false for an empty Text or CharSet.
bool ContainsAnyChar(std::string_view Text, std::string_view CharSet);
