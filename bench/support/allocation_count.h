#pragma once
// The heap allocations of a benchmark program: the support library replaces the global allocation functions with
// ones that count every allocation and forward to malloc and free.

namespace benchsupport {

// The number of allocations through operator new since the program started.
long long AllocationCount() noexcept;

}  // namespace benchsupport
