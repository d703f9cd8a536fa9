// The chart's tiled background: a 1 x 1 PNG picture tiled over a 1600 x 1200 data area, one repaint of the
// background (DrawDataAreaBackground) per iteration, beside the floor: a 1600 x 1200 bitmap drawn once onto the
// same canvas, which any repaint of that area does at least.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/graphics/bitmap.h"
#include "suite/visual/KRD_dodari.h"

namespace {

constexpr Integer kWidth = 1600;
constexpr Integer kHeight = 1200;

// A 1 x 1 PNG picture of one colour.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x50, 0x68, 0x38, 0x00, 0x00, 0x02, 0x24, 0x01, 0x61, 0xe3,
    0xe9, 0x49, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class TBenchChart : public TCustomDOdari {
public:
  TBenchChart() : TCustomDOdari(nullptr) {}
  void Background(TCanvas* Canvas) { DrawDataAreaBackground(Canvas, 0, 0, kWidth, kHeight); }
};

TBitmap& Target() {
  static TBitmap* bmp = new TBitmap(kWidth, kHeight);
  return *bmp;
}

void BM_Chart_TiledBackgroundRepaint(benchmark::State& state) {
  const std::string file = "/tmp/bench_chart_background_" + std::to_string(::getpid()) + ".png";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
  TBenchChart chart;
  chart.BackGroundImg()->SetIncludePath(true);
  chart.BackGroundImg()->SetName(file);
  chart.BackGroundImg()->SetFillMode(bfTile);
  for (auto _ : state) chart.Background(Target().Canvas());
  if (chart.BackGroundImg()->Name().empty()) state.SkipWithError("the picture did not load");
  std::remove(file.c_str());
}

void BM_Canvas_DrawAreaBitmap(benchmark::State& state) {
  TBitmap area(kWidth, kHeight);
  for (auto _ : state) Target().Canvas()->Draw(0, 0, &area);
}

BENCHMARK(BM_Chart_TiledBackgroundRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canvas_DrawAreaBitmap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
