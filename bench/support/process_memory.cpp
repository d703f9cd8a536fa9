#include "bench/support/process_memory.h"

#include <sys/resource.h>

#include <charconv>
#include <fstream>
#include <string>

namespace benchsupport {

double StatusBytes(std::string_view Field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, Field.size(), Field) != 0) continue;
    const char* first = line.data() + Field.size();
    const char* const last = line.data() + line.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    long long kilobytes = 0;
    std::from_chars(first, last, kilobytes);
    return static_cast<double>(kilobytes) * 1024.0;
  }
  return 0;
}

void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

}  // namespace benchsupport
