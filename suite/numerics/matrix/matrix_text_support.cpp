#include "suite/numerics/matrix/matrix_text_support.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/io/posix_file.h"
#include "platform/io/replace_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/strings.h"
#include "suite/foundation/krdbase/constants.h"
#include "suite/foundation/math1/scanfloat.h"
#include "suite/numerics/file_cells.h"
#include "suite/numerics/matrix/tintmatrix.h"
#include "suite/numerics/matrix/tmatrix.h"

namespace {

std::string_view TrimControls(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= 32) S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= 32) S.remove_suffix(1);
  return S;
}

}  // namespace

namespace detail {

bool CellsWithinFileCap(std::initializer_list<Integer> Counts) {
  for (const Integer n : Counts)
    if (n < 0) return false;
  return DenseStoreCells(Counts) <= MaxMatrixCellsFromFile;
}

Int64 StoreCells(const TMatrix&, Integer Cols, Integer Rows) { return DenseStoreCells({Cols, Rows}); }

Int64 StoreCells(const TIntMatrix& Matrix, Integer Cols, Integer Rows) {
  return Matrix.IsSparse() ? 0 : DenseStoreCells({Cols, Rows});
}

bool WholeRealNumber(std::string_view Text, double& Value) {
  const std::string_view t = TrimControls(Text);
  if (SameText(t, "nan")) {
    Value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (SameText(t, "inf") || SameText(t, "+inf") || SameText(t, "-inf")) {
    Value = t.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  // The scanner takes "." or "1E" as numbers; a number needs a digit before its exponent.
  const std::size_t mantissaEnd = t.find_first_of("Ee");
  if (t.substr(0, mantissaEnd).find_first_of("0123456789") == std::string_view::npos) return false;
  int pos = 1;
  double v = ScanFloatNumber(t, true, 1, pos);
  if (pos != static_cast<int>(t.size()) + 1) return false;
  // The scanner clamps beyond its own bound; the text of the largest Double, rounded to 15 digits, lies just
  // beyond the Double range and is read as that Double.
  if (double exact = 0; TryStrToFloat(t, exact))
    v = exact;
  else if (std::fabs(v) >= MaxRealDouble)
    v = std::copysign(std::numeric_limits<double>::max(), v);
  Value = v;
  return true;
}

bool WholeInteger(std::string_view Text, Integer& Value) {
  std::string_view t = TrimControls(Text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() == '-') return false;
  }
  Integer v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (error != std::errc() || end != t.data() + t.size()) return false;
  Value = v;
  return true;
}

void WriteReplacingTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Body) {
  TReplacementFile target(FileName);
  if (const int error = target.CreateEmpty(); error != 0) RaiseInOutError(target.Target(), error);
  TextFile f;
  AssignFile(f, target.Name());
  Rewrite(f);
  Body(f);
  CloseFile(f);
  if (const int error = target.Commit(); error != 0) RaiseInOutError(target.Target(), error);
}

bool TryWriteReplacingTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Body) {
  try {
    WriteReplacingTextFile(FileName, Body);
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

}  // namespace detail
