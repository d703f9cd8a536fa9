// The floor of the module's start-up benchmark (bench/startup.cpp): the least a Qt Widgets program does to show a
// window. It shows an empty top-level window of the size given on its command line ("empty_window WIDTH HEIGHT"),
// and once the window has been painted and the event loop is about to wait for the first time after that, it
// writes one line to the file named by JDX_BENCH_READY_FILE and ends:
//   <monotonic clock in ns> <peak resident memory in KiB> <width> <height>
// The benchmark's module run reports the same line at the same moment of its own window.

#include <time.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

class TEmptyWindow : public QWidget {
public:
  bool Painted = false;

protected:
  void paintEvent(QPaintEvent*) override { Painted = true; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int width = argc > 2 ? std::atoi(argv[1]) : 640;
  const int height = argc > 2 ? std::atoi(argv[2]) : 480;
  const char* ready = std::getenv("JDX_BENCH_READY_FILE");
  TEmptyWindow window;
  window.resize(width, height);
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window, [&] {
    if (!window.Painted) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (ready != nullptr)
      std::ofstream(ready) << (static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) << ' '
                           << PeakResidentKiB() << ' ' << window.width() << ' ' << window.height() << '\n';
    QCoreApplication::quit();
  });
  window.show();
  return app.exec();
}
