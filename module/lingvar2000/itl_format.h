#pragma once
// The language-table file (".itl"): 8-bit text (each byte is the character of its code), cut into records at
// every end marker "|$$". A record is "[" key "]=" text "|$$"; whatever stands before the first "[" of a piece
// is ignored, the key ends at its first "]=", the text at the marker. There is no escape for either sequence.

#include <string>
#include <string_view>

namespace detail {

inline constexpr std::string_view ItlEndMarker = "|$$";

// What a language table may take. The module's tables hold a few dozen texts in a kilobyte, the host's some
// thousand in a few hundred kilobytes; a table is copied beside the module and read whole, its texts held twice
// while it loads. 4 MiB is far above any real table and keeps a file that is no such thing from being copied and
// loaded at its size.
inline constexpr long long MaxItlBytes = 4 * 1024 * 1024;

// Raises EInOutError `Language table "<FileName>": more than the 4194304 bytes a language table may take` when
// the regular file FileName is longer; nothing for a name that is missing or no regular file (its open tells).
void CheckItlFileSize(const std::string& FileName);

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
