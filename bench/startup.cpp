// The module's start-up: the time from starting its process until its main window is painted and the message loop
// is about to wait for the first time after that, and the peak resident memory at that moment, next to two floors
// measured in the same run, plain Qt Widgets programs of platform/qt that show a window of the main window's size
// and stop at the same moment: an empty window that draws no text (jdx_qt_empty_window), and the fair floor, a
// window of the main window's standard controls with their texts (jdx_qt_standard_window), which pays the font
// set-up as any window with text does. The module is started as the host stand-in starts it (its folder with the
// language tables, the semaphore folder, the registry, the command line), on the offscreen platform unless another
// one is chosen. The three runs of an iteration take turns at going first, second and third; the medians are
// compared (x_standard_window, x_empty_window).
//
// This program is also the module of those runs: started with JDX_BENCH_READY_FILE in its environment (under the
// module's name, in the module's folder) it runs the module's own entry sequence, notes the moment and the memory
// in that file and ends.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/host_standin.h"
#include "module/program/run_module.h"
#include "platform/gui/application.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ReadyVariable = "JDX_BENCH_READY_FILE";

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A one-pixel control in the corner of the main window that notes when the window system paints it: the window's
// controls are painted together, so once it is painted the window is.
class TPaintProbe : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  bool Painted = false;

protected:
  void Paint() override { Painted = true; }
};

int RunModuleUntilPainted(int argc, char** argv, const std::string& ReadyFile) {
  return RunImportModule(argc, argv, [&] {
    TForm* form = Application()->MainForm();
    if (form == nullptr) return;
    auto* probe = new TPaintProbe(form);
    probe->SetBounds(0, 0, 1, 1);
    probe->SetParent(form);
    form->Show();
    Application()->RunLoopUntil([probe] { return probe->Painted; });
    std::ofstream(ReadyFile) << MonotonicNs() << ' ' << PeakResidentKiB() << ' ' << form->Width() << ' '
                             << form->Height() << '\n';
    Application()->Terminate();
  });
}

struct TReady {
  double Seconds = 0;
  double PeakMiB = 0;
};

struct TBench {
  fs::path dir;
  std::unique_ptr<detail::THostStandIn> host;
  int width = 0;
  int height = 0;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

struct TReadyLine {
  long long At = 0;
  long KiB = 0;
  int Width = 0;
  int Height = 0;
};

// Runs Start (which starts a program and waits for its end) with the ready file named in the environment; False
// when the program did not end or noted no painted window.
template <class F>
bool NotedRun(F Start, TReadyLine& Line) {
  const std::string ready = (Bench().dir / "ready.txt").string();
  fs::remove(ready);
  setenv(ReadyVariable, ready.c_str(), 1);
  const bool ended = Start();
  unsetenv(ReadyVariable);
  std::ifstream in(ready);
  return ended && static_cast<bool>(in >> Line.At >> Line.KiB >> Line.Width >> Line.Height);
}

bool StartModule() {
  Bench().host->Start();
  return Bench().host->WaitForEnd(120000);
}

template <class F>
TReady TimedRun(benchmark::State& state, F Start) {
  TReadyLine line;
  const long long start = MonotonicNs();
  if (!NotedRun(Start, line)) {
    state.SkipWithError("a run did not report its painted window");
    return {};
  }
  return {static_cast<double>(line.At - start) / 1e9, static_cast<double>(line.KiB) / 1024.0};
}

TReady RunModule(benchmark::State& state) { return TimedRun(state, StartModule); }

TReady RunFloor(benchmark::State& state, const char* Exe) {
  return TimedRun(state, [Exe] {
    detail::TModuleProcess p;
    p.Start(Exe, {std::to_string(Bench().width), std::to_string(Bench().height)});
    return p.WaitForEnd(120000);
  });
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V.empty() ? 0 : V[V.size() / 2];
}

void BM_Startup(benchmark::State& state) {
  struct TSeries {
    std::vector<double> Seconds, PeakMiB;
  } module, empty, standard;
  const std::function<TReady()> runs[3] = {[&] { return RunModule(state); },
                                           [&] { return RunFloor(state, JDX_EMPTY_WINDOW_EXE); },
                                           [&] { return RunFloor(state, JDX_STANDARD_WINDOW_EXE); }};
  TSeries* series[3] = {&module, &empty, &standard};
  int iteration = 0;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      const int which = (iteration + k) % 3;
      const TReady r = runs[which]();
      series[which]->Seconds.push_back(r.Seconds);
      series[which]->PeakMiB.push_back(r.PeakMiB);
    }
    state.SetIterationTime(module.Seconds.back());
    ++iteration;
  }
  state.counters["standard_window_ms"] = Median(standard.Seconds) * 1e3;
  state.counters["x_standard_window"] = Median(module.Seconds) / Median(standard.Seconds);
  state.counters["empty_window_ms"] = Median(empty.Seconds) * 1e3;
  state.counters["x_empty_window"] = Median(module.Seconds) / Median(empty.Seconds);
  state.counters["peak_MiB"] = Median(module.PeakMiB);
  state.counters["standard_window_peak_MiB"] = Median(standard.PeakMiB);
  state.counters["empty_window_peak_MiB"] = Median(empty.PeakMiB);
}

BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(27);

// The module's folder (this program under the module's name, its language tables), the host's files and a
// registry of the run's own; one run that learns the window's size and warms the caches.
bool Prepare(TBench& B) {
  B.dir = fs::temp_directory_path() / ("jdx_bench_startup_" + std::to_string(::getpid()));
  fs::create_directories(B.dir / "prog");
  fs::create_directories(B.dir / "config");
  setenv("XDG_CONFIG_HOME", (B.dir / "config").c_str(), 1);
  const fs::path exe = B.dir / "prog" / JDX_MODULE_NAME;
  std::error_code ec;
  fs::create_hard_link(fs::read_symlink("/proc/self/exe"), exe, ec);
  if (ec) fs::copy_file(fs::read_symlink("/proc/self/exe"), exe);
  for (const auto& entry : fs::directory_iterator(JDX_LANG_DIR))
    if (entry.path().extension() == ".itl") fs::copy_file(entry.path(), B.dir / "prog" / entry.path().filename());
  detail::THostSetup setup;
  setup.ModuleExe = exe.string();
  setup.SessionDir = (B.dir / "session").string();
  B.host = std::make_unique<detail::THostStandIn>(setup);
  B.host->Prepare();

  TReadyLine line;
  if (!NotedRun(StartModule, line)) return false;
  B.width = line.Width;
  B.height = line.Height;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* ready = std::getenv(ReadyVariable)) return RunModuleUntilPainted(argc, argv, ready);

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TBench& b = Bench();
  if (!Prepare(b)) {
    std::fprintf(stderr, "bench_startup: the module did not show its window\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  b.host.reset();
  fs::remove_all(b.dir);
  return 0;
}
