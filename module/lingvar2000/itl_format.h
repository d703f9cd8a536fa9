#pragma once
// The language-table file (".itl"): 8-bit text (each byte is the character of its code), cut into records at
// every end marker "|$$". A record is "[" key "]=" text "|$$"; whatever stands before the first "[" of a piece
// is ignored, the key ends at its first "]=", the text at the marker. There is no escape for either sequence.

#include <string>
#include <string_view>

namespace detail {

inline constexpr std::string_view ItlEndMarker = "|$$";

struct TItlRecord {
  std::string Key;   // raw, as written
  std::string Text;  // raw, as written
};

// Key and text of one piece that ends with the marker. Positions as the format defines them: the key is what
// lies between the first "[" and the first "]=", the text what lies between "]=" and the marker; an empty or
// reversed range gives "".
TItlRecord CutItlPiece(std::string_view Piece);

// A key in the form the table keeps: ASCII letters lowered; CR, LF and TAB become blanks; runs of blanks
// become one; leading blanks go. Trailing blanks stay.
std::string NormaliseItlKey(std::string_view RawKey);

// A text in the form the table keeps: CR and LF become blanks, then backslash + "n" becomes CR LF, then
// "<%APPNAME%>" (any letter case) becomes AppName.
std::string ExpandItlText(std::string_view RawText, std::string_view AppName);

// The name of the table that an engine writes of itself: the executable's file name without its directory,
// its extension replaced by ".itl" (added when it has none).
std::string AutoCreateItlFileName(std::string_view ExecutablePath);

}  // namespace detail
