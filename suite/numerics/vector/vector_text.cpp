#include "suite/numerics/vector/vector_text.h"

#include <cmath>

#include "platform/io/replace_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/formatting.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/strings.h"

namespace detail {

bool ReadIntegerToken(TextFile& F, Integer& Value) {
  const std::string token = ReadNumberToken(F);
  return !token.empty() && TryStrToInt(token, Value);
}

bool ReadElementToken(TextFile& F, double& Value) {
  const std::string token = ReadNumberToken(F);
  return !token.empty() && TryStrToFloat(token, Value);
}

bool ReadElementToken(TextFile& F, Integer& Value) {
  double x = 0;
  return ReadElementToken(F, x) && NearestInteger(x, Value);
}

bool NearestInteger(double X, Integer& Value) {
  if (!(X > -2147483649.0 && X < 2147483648.0)) return false;
  const Int64 r = Round(X);
  if (r < INT32_MIN || r > INT32_MAX) return false;
  Value = static_cast<Integer>(r);
  return true;
}

bool StoreVectorText(const std::string& FileName, Integer FirstElem, Integer LastElem, Integer N,
                     const std::function<std::string(Integer k)>& ValueText) {
  if (LastElem < FirstElem) std::swap(FirstElem, LastElem);
  if (FirstElem < 1) FirstElem = 1;
  if (LastElem > N) LastElem = N;
  try {
    TReplacementFile target(FileName);
    if (target.CreateEmpty() != 0) return false;
    TextFile f;
    AssignFile(f, target.Name());
    Rewrite(f);
    WriteLn(f, IntToStr(FirstElem) + " " + IntToStr(LastElem));
    for (Integer k = FirstElem; k <= LastElem; ++k) WriteLn(f, ValueText(k));
    CloseFile(f);
    if (target.Commit() != 0) return false;
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}

}  // namespace detail
