#include "platform/runtime/rounding.h"

#include <cmath>
#include <limits>

#include "platform/runtime/exceptions.h"

namespace {
// 2^63 is exactly representable; every finite double below it (and at or above -2^63) fits Int64.
constexpr double kTwo63 = 9223372036854775808.0;

bool FitsInt64(double X) { return X >= -kTwo63 && X < kTwo63; }

[[noreturn]] void RaiseInvalidOp() { throw EInvalidOp("Invalid floating point operation"); }
}  // namespace

Int64 Round(double X) {
  const double r = std::nearbyint(X);  // the default rounding mode rounds halves to even
  if (!FitsInt64(r)) RaiseInvalidOp();
  return static_cast<Int64>(r);
}

Int64 Trunc(double X) {
  const double t = std::trunc(X);
  if (!FitsInt64(t)) RaiseInvalidOp();
  return static_cast<Int64>(t);
}

namespace detail {
static Integer Clamp(double r) {
  if (std::isnan(r)) return 0;
  if (r <= static_cast<double>(std::numeric_limits<Integer>::min())) return std::numeric_limits<Integer>::min();
  if (r >= static_cast<double>(std::numeric_limits<Integer>::max())) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(r);
}

Integer RoundClampInt32(double X) { return Clamp(std::nearbyint(X)); }
Integer TruncClampInt32(double X) { return Clamp(std::trunc(X)); }

Integer ClampInt32(Int64 X) {
  if (X < std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (X > std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(X);
}
}  // namespace detail

Int64 detail::RoundSaturated(double X) {
  if (std::isnan(X)) return 0;
  const double r = std::nearbyint(X);
  if (r >= kTwo63) return std::numeric_limits<Int64>::max();
  if (r < -kTwo63) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(r);
}
