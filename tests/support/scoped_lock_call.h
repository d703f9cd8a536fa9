#pragma once
// The call by which every lock file of the process is tried (detail::SetLockCall) for a scope: flock again on every
// exit, also when an assertion ends the test early.

#include <utility>

#include "platform/io/file_lock.h"

namespace testsupport {

class TScopedLockCall {
public:
  explicit TScopedLockCall(detail::TLockCall Call) { detail::SetLockCall(std::move(Call)); }
  ~TScopedLockCall() { detail::SetLockCall({}); }
  TScopedLockCall(const TScopedLockCall&) = delete;
  TScopedLockCall& operator=(const TScopedLockCall&) = delete;
};

}  // namespace testsupport
