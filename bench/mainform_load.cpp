// The load of a JCAMP-DX image file of 128 x 128 spectra of 1700 points through the main window's own path (the
// load button's handler with its progress bar, the message serving after every spectrum and the preview that
// follows), next to the reference measured in the same iterations: LoadImageFile alone on the same file into a
// fresh spectra list. The window is shown on the offscreen platform unless another one is chosen. Each iteration
// runs both loads; the window's time is reported with its multiple of the reference (x_load_alone, from the sums
// of all iterations, and x_median_pair, the median of the iterations' own ratios).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "module/import/load_image_file.h"
#include "module/mainform.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/gui_init.h"
#include "platform/io/streams.h"
#include "platform/runtime/cmdline.h"
#include "tests/gen/jcamp_image.h"

namespace {

namespace fs = std::filesystem;

// Picks the bench's file in the open dialog and answers every message box with OK.
class TBenchDialogs : public TDialogProvider {
public:
  explicit TBenchDialogs(std::string FileName) : FFileName(std::move(FileName)) {}
  Integer MessageBox(const std::string&, const std::string&, Integer) override { return IDOK; }
  bool ExecuteOpenDialog(TOpenDialog& Dialog) override {
    Dialog.SetFileName(FFileName);
    return true;
  }
  TModalResult ShowModal(TForm&) override { return mrOk; }

private:
  std::string FFileName;
};

void WriteText(const std::string& Name, const std::string& Text) {
  TFileStream out(Name, fmCreate);
  out.WriteBuffer(Text.data(), static_cast<Int64>(Text.size()));
}

struct TBench {
  fs::path dir;
  std::string image;
  TFrmImportHyperion* form = nullptr;
};

TBench& Bench() {
  static TBench bench;
  return bench;
}

// A module folder with its language sources, a semaphore folder with the host's basic information, the command
// line the host gives, and the window made and shown as the program makes it.
void PrepareWindow(TBench& B) {
  fs::create_directories(B.dir / "prog");
  fs::create_directories(B.dir / "semaph");
  for (const char* lang : {"eng", "ger", "fra", "esp"})
    WriteText((B.dir / "prog" / (std::string("jdximport-") + lang + ".itl")).string(), "[x]=x|$$\r\n");
  WriteText((B.dir / "semaph" / "m_basicinfo.xml").string(),
            "<basicinfo><language>lgEnglish</language><userinfo>outfile=data1</userinfo></basicinfo>");
  detail::SetCommandLine(std::vector<std::string>{(B.dir / "prog" / "jdximport_64").string(), "usmname=m",
                                                  "semaphdir=" + (B.dir / "semaph").string() + "/"});
  SetDialogProvider(std::make_unique<TBenchDialogs>(B.image));
  B.form = new TFrmImportHyperion(nullptr);
  B.form->AfterConstruction();
  B.form->Show();
  Application()->ProcessMessages();
}

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double LoadAlone(benchmark::State& state) {
  TSpectraList spectra(nullptr);
  TImageFileInfo info;
  const auto start = std::chrono::steady_clock::now();
  if (!LoadImageFile(Bench().image, spectra, info)) state.SkipWithError("load cancelled");
  const double s = Seconds(start);
  benchmark::DoNotOptimize(spectra.GetVal(1, 1));
  return s;
}

double WindowLoad(benchmark::State& state) {
  TFrmImportHyperion& form = *Bench().form;
  const auto start = std::chrono::steady_clock::now();
  form.SButLoadRawData->Click();
  const double s = Seconds(start);
  if (form.DataList->NrOfColumns() != 128 * 128) state.SkipWithError("the window did not load the file");
  return s;
}

// The two loads take turns at going first, so that neither gains from the other's traces in the caches.
void BM_WindowLoad(benchmark::State& state) {
  double window = 0, alone = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    double w = 0, a = 0;
    if (ratios.size() % 2 == 0) {
      a = LoadAlone(state);
      w = WindowLoad(state);
    } else {
      w = WindowLoad(state);
      a = LoadAlone(state);
    }
    state.SetIterationTime(w);
    window += w;
    alone += a;
    ratios.push_back(w / a);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["load_alone_s"] = alone / static_cast<double>(state.iterations());
  state.counters["x_load_alone"] = window / alone;
  state.counters["x_median_pair"] = ratios[ratios.size() / 2];
}

BENCHMARK(BM_WindowLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  InitPlatformGui(argc, argv);
  TBench& b = Bench();
  b.dir = fs::temp_directory_path() / ("jdx_bench_window_" + std::to_string(::getpid()));
  b.image = (b.dir / "image.dx").string();
  fs::create_directories(b.dir);
  TJcampImageSpec spec;
  spec.Width = 128;
  spec.Height = 128;
  spec.Points = 1700;
  WriteJcampImageFile(b.image, spec);
  PrepareWindow(b);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete b.form;
  fs::remove_all(b.dir);
  return 0;
}
