#pragma once
// The number tokens and the line layout of the vectors' text files.

#include <functional>
#include <string>

#include "platform/io/textfile.h"
#include "platform/runtime/types.h"

namespace detail {

// The next whitespace-separated token of F as the element type: an Integer (what StrToInt accepts), a Double
// (decimal text with "." and an optional exponent), or a number rounded to the nearest Integer (halves to
// even). False at the end of the file, for a token that is no number, and for a value outside the Integer range.
bool ReadIntegerToken(TextFile& F, Integer& Value);
bool ReadElementToken(TextFile& F, double& Value);
bool ReadElementToken(TextFile& F, Integer& Value);

// X rounded to the nearest Integer, halves to even; False for NaN, the infinities and values beyond the range.
bool NearestInteger(double X, Integer& Value);

// Writes the text file of a vector of N elements: FirstElem and LastElem are exchanged when reversed, then
// FirstElem below 1 becomes 1 and LastElem above N becomes N; a header line "FirstElem LastElem", then the line
// ValueText(k) for k = FirstElem..LastElem. Each line ends with CR LF. The file is replaced only when everything
// was written; False on any failure.
bool StoreVectorText(const std::string& FileName, Integer FirstElem, Integer LastElem, Integer N,
                     const std::function<std::string(Integer k)>& ValueText);

}  // namespace detail
