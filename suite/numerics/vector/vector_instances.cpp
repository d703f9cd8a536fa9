// The two vector classes share one template; its members are defined in the *_impl.h files and instantiated
// here, once for Doubles and once for Integers.

#include "suite/numerics/vector/vector_core_impl.h"
#include "suite/numerics/vector/vector_files_impl.h"
#include "suite/numerics/vector/vector_stats_impl.h"

namespace detail {
template class TVectorOf<double>;
template class TVectorOf<Integer>;
}  // namespace detail
