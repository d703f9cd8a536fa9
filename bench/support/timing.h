#pragma once
// The times of a benchmark's runs: the wall-clock seconds of one run and the median of a program's runs.

#include <chrono>
#include <vector>

namespace benchsupport {

// The seconds of the steady clock since Start.
double Seconds(std::chrono::steady_clock::time_point Start);

// The median of V: the middle value, or the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> V);

}  // namespace benchsupport
