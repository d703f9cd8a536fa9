#pragma once
// Pieces shared by the text forms of the matrices (the XML files, the table text file, the sparse text file and
// the stream form): numbers read back strictly, the cap on sizes that a file states without holding the cells,
// and writing a text file through a temporary file renamed over the target.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/io/textfile.h"
#include "platform/runtime/types.h"

namespace detail {

// The largest number of cells a matrix file may ask for where its cells cannot be counted against the bytes
// there (the XML files leave zero cells out; a table's block need not start at cell 1): 2^28 cells.
inline constexpr Int64 MaxMatrixCellsFromFile = Int64(1) << 28;
// Whether every count is 0 or more and their product is at most MaxMatrixCellsFromFile.
bool CellsWithinFileCap(std::initializer_list<Integer> Counts);

// Whether Text, without the blanks and control characters at both ends, is one real number: decimal with a
// point as the only separator and an optional exponent, read as ScanFloatNumber reads it (a magnitude beyond the
// Double range reads as the largest Double with its sign), or a text of a non-finite value as the suite writes them
// ("NAN", "INF", "-INF", "Nan", "+Inf", "-Inf"; the case does not matter). "2,5" and "" are not numbers.
bool WholeRealNumber(std::string_view Text, double& Value);
// Whether Text, without the blanks and control characters at both ends, is one decimal Integer: an optional
// sign and digits, within the Integer range.
bool WholeInteger(std::string_view Text, Integer& Value);

// Writes FileName through a temporary file in its folder: Body writes the open text file, which is then
// closed and put in the target's place. EInOutError of the platform passes to the caller; the target is then
// as it was.
void WriteReplacingTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Body);
// The same, with False instead of the error.
bool TryWriteReplacingTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Body);

}  // namespace detail
