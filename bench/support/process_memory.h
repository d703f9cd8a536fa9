#pragma once
// What the benchmarks read of this process's memory: its resident size and peak (from /proc/self/status) and the
// page faults that it took.

#include <string_view>

namespace benchsupport {

// A field of /proc/self/status that counts kB ("VmRSS:", "VmHWM:"), in bytes; 0 where it cannot be read.
double StatusBytes(std::string_view Field);

// Resets the peak resident size (VmHWM) to the current one.
void ResetPeakRss();

// The minor page faults of this process so far.
long MinorFaults();

}  // namespace benchsupport
