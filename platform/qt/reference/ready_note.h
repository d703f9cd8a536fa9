#pragma once
// What the floors of the module's start-up benchmark (bench/startup.cpp) share: once their window has been
// painted and the event loop is about to wait for the first time after that, they write one line to the file
// named by JDX_BENCH_READY_FILE and end:
//   <monotonic clock in ns> <peak resident memory in KiB> <width> <height>
// The benchmark's module run reports the same line at the same moment of its own window.

#include <time.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

namespace jdx_reference {

inline long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Writes the line and quits the event loop the first time it is about to wait once *Painted is true.
inline void NoteReadyOnceWaiting(const QWidget& Window, const bool* Painted) {
  const char* ready = std::getenv("JDX_BENCH_READY_FILE");
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &Window,
                   [&Window, Painted, ready] {
                     if (!*Painted) return;
                     timespec now{};
                     clock_gettime(CLOCK_MONOTONIC, &now);
                     if (ready != nullptr)
                       std::ofstream(ready) << (static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec)
                                            << ' ' << PeakResidentKiB() << ' ' << Window.width() << ' '
                                            << Window.height() << '\n';
                     QCoreApplication::quit();
                   });
}

}  // namespace jdx_reference
