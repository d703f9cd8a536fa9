// The chart's display-list rendering: 100,000 line points (tkLineto) and 10,000 marks on a 1000 x 800 chart,
// drawn by RenderDisplayList onto a bitmap, beside the floor: the same canvas points drawn directly, one
// Polyline call per 200 points (consecutive calls sharing their end points) and one DrawMarkerSymbol per mark.
// The counter "allocs" is the number of heap allocations per rendering, to show that items allocate nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/allocation_count.h"
#include "platform/graphics/bitmap.h"
#include "suite/foundation/krdbase/drawing.h"
#include "suite/visual/KRD_dodari.h"

namespace {

constexpr Integer kWidth = 1000;
constexpr Integer kHeight = 800;
constexpr int kPoints = 100000;
constexpr int kMarks = 10000;
constexpr Byte kMarkKind = 4;
constexpr TColor kLineColor = 0x0000FF;
constexpr TColor kMarkColor = 0xFF0000;

// A chart whose X range 0..kPoints and Y range -1.2..1.2 hold a sine wave of kPoints vertices and kMarks marks
// on it.
class TBenchChart : public TCustomDOdari {
public:
  TBenchChart() : TCustomDOdari(nullptr) {
    SetBounds(0, 0, kWidth, kHeight);
    SetRange(1, 0, -1.2, kPoints, 1.2);
    std::vector<TrcChartItem> items;
    TrcChartItem start;
    start.ItemKind = tkMoveTo;
    start.Layer = 1;
    start.LWid = 1;
    start.y = Wave(0);
    items.push_back(start);
    for (int i = 1; i <= kPoints; ++i) {
      TrcChartItem it = start;
      it.ItemKind = tkLineto;
      it.x = i;
      it.y = Wave(i);
      it.Color = kLineColor;
      items.push_back(it);
    }
    for (int m = 0; m < kMarks; ++m) {
      TrcChartItem it = start;
      it.ItemKind = tkMarkAt;
      it.x = m * (kPoints / kMarks);
      it.y = Wave(m * (kPoints / kMarks));
      it.Color = kMarkColor;
      it.MarkOrAlign = kMarkKind;
      items.push_back(it);
    }
    FDataContainer = std::move(items);
    FNumChartItems = FNumAllocated = static_cast<Integer>(FDataContainer.size());
  }

  static double Wave(int i) { return std::sin(i * 0.002) + 0.1 * std::sin(i * 0.37); }

  // The canvas pixel of a world point of layer 1 on the data-area bitmap, as the renderer places it.
  TPoint Pixel(double x, double y) const {
    return {LayerMap(1, false).ToPixel(x) - MarginLeft(), LayerMap(1, true).ToPixel(y) - MarginTop()};
  }
};

TBenchChart& Chart() {
  static TBenchChart* chart = new TBenchChart();
  return *chart;
}

TBitmap& Target() {
  static TBitmap* bmp = [] {
    auto* b = new TBitmap();
    b->SetSize(kWidth, kHeight);
    return b;
  }();
  return *bmp;
}

void Count(benchmark::State& state, long long Allocations) {
  state.counters["allocs"] = static_cast<double>(Allocations) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * (kPoints + kMarks));
}

void BM_Chart_RenderDisplayList(benchmark::State& state) {
  TBenchChart& chart = Chart();
  TCanvas* canvas = Target().Canvas();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = benchsupport::AllocationCount();
    chart.RenderDisplayList(canvas, 0, 0, false, false);
    allocations += benchsupport::AllocationCount() - before;
  }
  Count(state, allocations);
}

void BM_Canvas_DirectDrawing(benchmark::State& state) {
  TBenchChart& chart = Chart();
  TCanvas* canvas = Target().Canvas();
  std::vector<std::vector<TPoint>> batches;
  std::vector<TPoint> batch{chart.Pixel(0, TBenchChart::Wave(0))};
  for (int i = 1; i <= kPoints; ++i) {
    batch.push_back(chart.Pixel(i, TBenchChart::Wave(i)));
    if (batch.size() == 200 || i == kPoints) {
      batches.push_back(batch);
      batch = {batch.back()};
    }
  }
  std::vector<TPoint> marks;
  for (int m = 0; m < kMarks; ++m)
    marks.push_back(chart.Pixel(m * (kPoints / kMarks), TBenchChart::Wave(m * (kPoints / kMarks))));
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = benchsupport::AllocationCount();
    canvas->Pen()->SetColor(kLineColor);
    for (const std::vector<TPoint>& b : batches) canvas->Polyline(b);
    canvas->Pen()->SetColor(kMarkColor);
    for (const TPoint& p : marks) DrawMarkerSymbol(canvas, kMarkKind, p.X, p.Y);
    allocations += benchsupport::AllocationCount() - before;
  }
  Count(state, allocations);
}

BENCHMARK(BM_Chart_RenderDisplayList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas_DirectDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
