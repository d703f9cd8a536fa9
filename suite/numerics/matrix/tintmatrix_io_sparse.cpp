// The sparse text file of TIntMatrix: a keyword line, the element count and bounds, then one line per element.

#include <cctype>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/textfile.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/math1/numconv.h"
#include "suite/numerics/matrix/matrix_text_support.h"
#include "suite/numerics/matrix/tintmatrix.h"

namespace {

constexpr std::string_view Keyword = "KRD_sparse_matrix";

// V right-aligned in 6 characters, in full when it is longer.
std::string Field6(Integer V) {
  std::string s = IntToStr(V);
  if (s.size() < 6) s.insert(0, 6 - s.size(), ' ');
  return s;
}

// An element line "[column,row]=value" as the writer puts it (blanks around the numbers allowed).
bool ParseElementLine(std::string_view Line, TSpMatElemInt& E) {
  const std::size_t open = Line.find('[');
  const std::size_t comma = Line.find(',');
  const std::size_t close = Line.find("]=");
  if (open == std::string_view::npos || comma == std::string_view::npos || close == std::string_view::npos ||
      Line.substr(0, open).find_first_not_of(' ') != std::string_view::npos || comma < open || close < comma)
    return false;
  return detail::WholeInteger(Line.substr(open + 1, comma - open - 1), E.colidx) &&
         detail::WholeInteger(Line.substr(comma + 1, close - comma - 1), E.rowidx) &&
         detail::WholeInteger(Line.substr(close + 2), E.value);
}

// The element count at the start of the count line; False when the line does not begin with one.
bool ParseCount(const std::string& Line, Integer& N) {
  const std::size_t first = Line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::size_t digit = Line[first] == '-' || Line[first] == '+' ? first + 1 : first;
  if (digit >= Line.size() || !std::isdigit(static_cast<unsigned char>(Line[digit]))) return false;
  int pos = 1;
  N = ScanDecimalInt(Line, pos);
  return true;
}

}  // namespace

bool TIntMatrix::StoreSparseMat(const std::string& FileName) const {
  const bool written = detail::TryWriteReplacingTextFile(FileName, [&](TextFile& f) {
    if (!FIsSparse) {
      WriteLn(f, "this matrix is not a sparse matrix");
      return;
    }
    WriteLn(f, Keyword);
    WriteLn(f, Field6(SparseNumElem()) + "     // number of elements in sparse matrix");
    WriteLn(f, Field6(FBounds.LowCol) + " " + Field6(FBounds.HighCol) + "   // lowest and highest column");
    WriteLn(f, Field6(FBounds.LowRow) + " " + Field6(FBounds.HighRow) + "   // lowest and highest row");
    for (const TSpMatElemInt& e : FSpMat)
      WriteLn(f, "[" + IntToStr(e.colidx) + "," + IntToStr(e.rowidx) + "]=" + IntToStr(e.value));
  });
  return written && FIsSparse;
}

bool TIntMatrix::LoadSparseMat(const std::string& FileName) {
  std::vector<TSpMatElemInt> elements;
  try {
    TextFile f;
    AssignFile(f, FileName);
    Reset(f);
    std::string line;
    ReadLn(f, line);
    if (LowerCase(line).find(LowerCase(Keyword)) == std::string::npos) return false;
    ReadLn(f, line);
    Integer count = 0;
    if (!ParseCount(line, count) || count < 0) return false;
    if (count > 0) {
      // The bounds are not needed: SetVal keeps its own.
      ReadLn(f);
      ReadLn(f);
      while (!Eof(f)) {
        ReadLn(f, line);
        TSpMatElemInt e;
        if (static_cast<Integer>(elements.size()) == count || !ParseElementLine(line, e)) return false;
        elements.push_back(e);
      }
    }
    CloseFile(f);
    if (static_cast<Integer>(elements.size()) != count) return false;
    for (const TSpMatElemInt& e : elements) SetVal(e.colidx, e.rowidx, e.value);
  } catch (const EKRDMatrixError&) {
    return false;
  } catch (const EInOutError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
