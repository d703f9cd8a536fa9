// The contour plot's rendering of a 128 x 128 pivot grid with a trivial handler: (a) the main window's preview
// size, a 219 x 218 data bitmap; (b) a 1000 x 1000 data bitmap, whose cells are shaded in sub-cells. Each
// rendering asks every pivot, renders the surface and draws the frame. The floor of each: every pixel of the
// same bitmap written once through its scan lines, plus what the pivot loop cannot leave out: the same trivial
// handler called once per pivot through the same kind of callable, and the application's messages served at
// the loop's rate (once per column up to 100 columns). The counter "allocs" is the number of heap allocations
// per rendering.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/support/allocation_count.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/application.h"
#include "suite/visual/KRD_dodari.h"

namespace {

constexpr Integer kPivots = 128;

TEstimateZValEvent TrivialHandler() {
  return [](TObject*, double x, double y, Integer, Integer, double& z, Byte&) { z = (x + y) / 10.4; };
}

// A plot with no margins whose data bitmap is W x H pixels; z rises along both axes over the iso range, so
// that neighbouring pivots differ in colour.
class TBenchPlot : public TContourPlot {
public:
  TBenchPlot(Integer W, Integer H) : TContourPlot(nullptr) {
    SetMarginLeft(0);
    SetMarginRight(0);
    SetMarginTop(0);
    SetMarginBottom(0);
    SetBounds(0, 0, W - 1, H - 1);
    SetNumPivotsX(kPivots);
    SetNumPivotsY(kPivots);
    OnEstimateZVal = TrivialHandler();
    GrafBmp->SetSize(W, H);
  }
  void Render() {
    DrawPlot();  // painting is off: this only invalidates
    RenderData(GrafBmp.get(), 0, 0, false, false);
  }
  TBitmap& Bitmap() { return *GrafBmp; }
  void SurfaceOnly() { RenderSurface(GrafBmp.get(), 0, 0); }
};

void Count(benchmark::State& state, long long Allocations) {
  state.counters["allocs"] = static_cast<double>(Allocations) / static_cast<double>(state.iterations());
}

void RenderPlot(benchmark::State& state, Integer W, Integer H) {
  TBenchPlot plot(W, H);
  plot.Render();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = benchsupport::AllocationCount();
    plot.Render();
    allocations += benchsupport::AllocationCount() - before;
  }
  Count(state, allocations);
}

void RenderSurfaceOnly(benchmark::State& state, Integer W, Integer H) {
  TBenchPlot plot(W, H);
  plot.Render();
  for (auto _ : state) plot.SurfaceOnly();
}

void CalculatePivots(benchmark::State& state, Integer W, Integer H) {
  TBenchPlot plot(W, H);
  for (auto _ : state) plot.CalculatePivotPoints(false);
}

void WritePixels(benchmark::State& state, Integer W, Integer H) {
  TBitmap bmp(W, H);
  const TEstimateZValEvent handler = TrivialHandler();
  const Integer step = std::max(kPivots / 100, 1);
  std::uint32_t value = 0xFF000000u;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = benchsupport::AllocationCount();
    double sum = 0;
    for (Integer pivx = 1; pivx <= kPivots; ++pivx) {
      if (pivx % step == 0) Application()->ProcessMessages();
      const double x = -5.2 + (10.4 * (pivx - 1)) / (kPivots - 1);
      for (Integer pivy = 1; pivy <= kPivots; ++pivy) {
        double z = 0;
        Byte mask = 0;
        handler(nullptr, x, -5.2 + (10.4 * (pivy - 1)) / (kPivots - 1), pivx, pivy, z, mask);
        sum += z;
      }
    }
    benchmark::DoNotOptimize(sum);
    ++value;
    for (Integer r = 0; r < H; ++r) {
      auto* line = reinterpret_cast<std::uint32_t*>(bmp.ScanLine(r));
      for (Integer c = 0; c < W; ++c) line[c] = value + static_cast<std::uint32_t>(c);
    }
    benchmark::DoNotOptimize(bmp.ScanLine(0));
    allocations += benchsupport::AllocationCount() - before;
  }
  Count(state, allocations);
}

void BM_Contour_Preview_219x218(benchmark::State& state) { RenderPlot(state, 219, 218); }
void BM_Floor_Pixels_219x218(benchmark::State& state) { WritePixels(state, 219, 218); }
void BM_Contour_SubCells_1000x1000(benchmark::State& state) { RenderPlot(state, 1000, 1000); }
void BM_Floor_Pixels_1000x1000(benchmark::State& state) { WritePixels(state, 1000, 1000); }

void BM_Contour_PivotsOnly_219x218(benchmark::State& state) { CalculatePivots(state, 219, 218); }
void BM_Contour_SurfaceOnly_219x218(benchmark::State& state) { RenderSurfaceOnly(state, 219, 218); }
void BM_Contour_SurfaceOnly_1000x1000(benchmark::State& state) { RenderSurfaceOnly(state, 1000, 1000); }

BENCHMARK(BM_Contour_PivotsOnly_219x218)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour_SurfaceOnly_219x218)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour_SurfaceOnly_1000x1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour_Preview_219x218)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_Pixels_219x218)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour_SubCells_1000x1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_Pixels_1000x1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
