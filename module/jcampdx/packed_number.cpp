#include "module/jcampdx/packed_number.h"

#include <string>

#include "suite/foundation/krdbase/errors.h"

namespace detail {

void RaiseJcampDecodingError(std::string_view Text) {
  throw EKRDJcampError("error during Jcamp/dx decoding: " + std::string(Text));
}

}  // namespace detail
