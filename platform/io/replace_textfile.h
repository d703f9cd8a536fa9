#pragma once
// Writing a whole text file through detail::TReplacementFile: the text goes to a temporary file in the target's
// folder that is renamed over the target when Body has returned, so a failure leaves the target as it was.

#include <functional>
#include <string_view>

#include "platform/io/textfile.h"

namespace detail {

enum class TTextFileStart { Empty, KeepExisting };

// Opens the temporary file for writing (with KeepExisting it starts with a copy of an existing target, so Body
// appends to it), calls Body, closes and commits. Errors raise EInOutError with the system's code; an exception of
// Body passes on and the target stays untouched.
void WriteTextFileReplacing(std::string_view FName, TTextFileStart Start, const std::function<void(TextFile&)>& Body);

}  // namespace detail
