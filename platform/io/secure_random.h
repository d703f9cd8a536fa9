#pragma once
// Random values from the operating system's secure source (getrandom, or /dev/urandom where that call is
// missing), for proposals that must not be guessable, such as passwords. Unlike Random() it has no seed and does
// not touch the process-wide pseudo-random generator.

#include <cstddef>

#include "platform/runtime/types.h"

namespace detail {

// Fills Count bytes of Buffer. Raises EInOutError with the system's code when neither source delivers.
void SecureRandomBytes(void* Buffer, std::size_t Count);

// A uniform integer in [0, Range), without the bias of a plain modulo; 0 for Range <= 0.
Integer SecureRandom(Integer Range);

}  // namespace detail
