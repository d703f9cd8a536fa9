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

class TMatrix;
class TIntMatrix;

namespace detail {

// The largest number of cells a matrix file may ask for, whatever its bytes: 2^28 cells.
inline constexpr Int64 MaxMatrixCellsFromFile = Int64(1) << 28;
// Whether every count is 0 or more and the cells of a store of these counts (a count of 0 kept as 1) are at most
// MaxMatrixCellsFromFile.
bool CellsWithinFileCap(std::initializer_list<Integer> Counts);

// The cells that Matrix allocates when it is resized to Cols x Rows: those of its dense store, 0 for a sparse
// TIntMatrix (which holds only the elements set).
Int64 StoreCells(const TMatrix& Matrix, Integer Cols, Integer Rows);
Int64 StoreCells(const TIntMatrix& Matrix, Integer Cols, Integer Rows);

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
